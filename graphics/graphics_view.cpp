// The plot settings of Graphics, their lines in the structure file, and the
// view arithmetic that turns model extents into viewports and projections.

#include "graphics/graphics.h"

#include "graphics/app_state.h"
#include "core/number_field.h"
#include "core/number_routines.h"
#include "core/text_routines.h"
#include "model/structure.h"
#include "project/project.h"
#include "project/structure_files.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

const char* const plotModeNames[] = {"Geometry", "Load", "Detail", "Display", "Render"};
const char* const caseOrCombNames[] = {"Case", "Combination", "Envelope"};

// A pixel count cut to a whole number; values no screen can have are held
// at a bound instead of overflowing.
int cut(double v) {
    if (std::isnan(v)) return 0;
    constexpr double bound = 1e9;
    return static_cast<int>(std::trunc(std::clamp(v, -bound, bound)));
}

} // namespace

// ---- Plot settings ----------------------------------------------------------------

const char* Graphics::GetPlotModeName(int mode) {
    return mode >= 0 && mode <= PLOT_RENDER ? plotModeNames[mode] : "";
}

const char* Graphics::GetCaseOrCombName(int value) {
    return value >= 0 && value <= 2 ? caseOrCombNames[value] : "";
}

void Graphics::setPlotMode(int mode) {
    if (mode >= PLOT_GEOMETRY && mode <= PLOT_RENDER) plotMode = static_cast<DisplayMode>(mode);
    if (plotMode == PLOT_DISPLAY) {
        // Results can only be shown when there are results.
        Structure* structure = projectObject ? projectObject->PStructure() : nullptr;
        if (!structure || structure->CheckForSolution() == 0) plotMode = PLOT_GEOMETRY;
    }
    if (plotMode == PLOT_DETAIL) plotMode = PLOT_GEOMETRY;
}

void Graphics::setPlotMode(const std::string& name) {
    for (int m = 0; m <= PLOT_RENDER; ++m) {
        if (kel::iequals(name.c_str(), plotModeNames[m])) {
            setPlotMode(m);
            return;
        }
    }
    kel::refuseEntry(kel::FieldStatus::UnknownName, "it takes Geometry, Load, Detail, Display or Render");
}

LoadDisplayMode Graphics::GetCaseOrComb() const {
    return static_cast<LoadDisplayMode>(caseOrComb);
}

void Graphics::setCaseOrComb(int value) {
    if (value >= 0 && value <= 2) caseOrComb = value;
}

void Graphics::setCaseOrComb(const std::string& name) {
    for (int v = 0; v <= 2; ++v) {
        if (kel::iequals(name.c_str(), caseOrCombNames[v])) {
            caseOrComb = v;
            return;
        }
    }
    kel::refuseEntry(kel::FieldStatus::UnknownName, "it takes Case, Combination or Envelope");
}

std::vector<kel::TwoWaySetting> Graphics::settings() {
    using kel::textSetting;
    using kel::yesNoSetting;
    return {{"GraphicsPlotMode", [this](std::ostream& out) { out << GetPlotModeName(plotMode); },
             [this](const char* value) { setPlotMode(std::string(value)); }},
            {"GraphicsCaseOrComb", [this](std::ostream& out) { out << GetCaseOrCombName(caseOrComb); },
             [this](const char* value) { setCaseOrComb(std::string(value)); }},
            yesNoSetting("GraphicsPlotLoads", plotLoads),
            yesNoSetting("GraphicsPlotShear", plotShear),
            yesNoSetting("GraphicsPlotMoment", plotMoment),
            yesNoSetting("GraphicsPlotTorsion", plotTorsion),
            yesNoSetting("GraphicsPlotDeflection", plotDeflection),
            yesNoSetting("GraphicsPlotDesignChecks", plotDesignChecks),
            textSetting("GraphicsLoadModeCaseToPlot", loadModeCase),
            textSetting("GraphicsDisplayModeCaseToPlot", caseToPlot),
            textSetting("GraphicsDisplayModeCombinationToPlot", combinationToPlot),
            textSetting("GraphicsDisplayModeEnvelopeToPlot", envelopeToPlot)};
}

void Graphics::Write(std::ostream& out) {
    kel::putSettings(out, settings());
}

void Graphics::Read(const char* key, const char* value) {
    if (!key) return;
    if (!kel::readSetting(key, value ? value : "", settings())) kel::noteUnknownKey();
}

// ---- Projection -------------------------------------------------------------------

void Graphics::setProjection(double left, double right, double bottom, double top) {
    projectionSet = true;
    projLeft = left;
    projRight = right;
    projBottom = bottom;
    projTop = top;
}

void Graphics::project(double x, double y, double& px, double& py) const {
    // Orthographic projection off centre onto -1..1, then the viewport with y down.
    const double nx = (2.0 * x - (projRight + projLeft)) / kel::check0(projRight - projLeft);
    const double ny = (2.0 * y - (projTop + projBottom)) / kel::check0(projTop - projBottom);
    px = deviceViewport.x + (1.0 + nx) * deviceViewport.width / 2.0;
    py = deviceViewport.y + (1.0 - ny) * deviceViewport.height / 2.0;
}

void Graphics::setDeviceViewport(const gfx::PixelRect& area, bool clear) {
    // A viewport of no size is refused, as the device refuses it; the last one stays.
    if (area.width <= 0 || area.height <= 0) return;
    deviceViewport = area;
    if (!device) return;
    device->setViewport(area);
    if (clear) device->clear(area, backgroundColour);
}

// ---- Viewports ------------------------------------------------------------------------

void Graphics::setViewport(double x1, double y1, double x2, double y2) {
    if (!(x1 >= 0.0)) x1 = 0.0;
    if (!(y1 >= 0.0)) y1 = 0.0;
    if (!(x2 <= 100.0)) x2 = 100.0;
    if (!(y2 <= 100.0)) y2 = 100.0;
    const double W = drawWidth, H = drawHeight;
    viewportWidth = cut(std::fabs(W * (x2 - x1) / 100.0));
    viewportHeight = cut(std::fabs(H * (y2 - y1) / 100.0));
    // Nothing drawn is ever smaller than 5 pixels.
    if (viewportWidth <= 5) viewportWidth = 5;
    if (viewportHeight <= 5) viewportHeight = 5;
    viewportX = cut(marginLeft + W * x1 / 100.0);
    viewportY = cut(H * y1 / 100.0 - marginTop);
}

void Graphics::calculateViewportScale(double x1, double y1, double x2, double y2, int centre) {
    baseX = std::floor(x1);
    baseY = std::floor(y1);
    extentWidth = std::ceil(x2 - x1);
    extentHeight = std::ceil(y2 - y1);
    if (!(extentWidth > 10.0)) extentWidth = 10.0;
    if (!(extentHeight > 10.0)) extentHeight = 10.0;
    xmin = x1;
    ymin = y1;
    xmax = x2;
    ymax = y2;
    try {
        const bool column = theApp().structureKind == 1;
        if (plotMode == PLOT_GEOMETRY || plotMode == PLOT_LOAD) {
            if (column)
                setViewColumn(centre);
            else
                setView(centre);
        } else if (plotMode == PLOT_DISPLAY) {
            if (column)
                setViewDisplayColumn(centre);
            else
                setViewDisplay(centre);
        }
    } catch (...) {
        // A picture that cannot be laid out is left as it stands.
    }
}

void Graphics::centreOrigin(int centre) {
    if (centre == 0) {
        viewOriginX = baseX;
        viewOriginY = baseY;
        return;
    }
    const int w = cut(extentWidth), h = cut(extentHeight);
    const int offsetX = (viewportWidth - w) / 2;
    const int offsetY = -(viewportHeight + h) / 2;
    viewOriginX = baseX - offsetX;
    viewOriginY = baseY - offsetY;
}

void Graphics::setView(int centre) {
    centreOrigin(centre);
    // The beam stands below the notes written over its picture, whose lines
    // grow in number as the window narrows; the lower edge stays.
    gfx::PixelRect area = clientRect();
    const int below = topTextBottom > 0.0 ? static_cast<int>(std::ceil(topTextBottom)) + 2 : area.y;
    if (below > area.y && below < area.y + area.height) {
        area.height -= below - area.y;
        area.y = below;
    }
    setDeviceViewport(area, false);
    // Room around the beam for its supports, dimensions and load arrows.
    const float mx = std::fabs(static_cast<float>(viewOriginX * 0.37));
    const float my = std::fabs(static_cast<float>(viewOriginY * 0.25));
    xmin -= mx;
    xmax += mx;
    ymin -= my;
    ymax += my;
    setProjection(xmin, xmax, ymin, ymax);
}

void Graphics::setViewDisplay(int centre) {
    centreOrigin(centre);
    const gfx::PixelRect c = clientRect();
    const int L = c.x, T = c.y, R = c.x + c.width, B = c.y + c.height;
    if (panelColumns == 1 || panelColumns == 2) {
        const int n = panelsInColumn > 0 ? panelsInColumn : 1;
        // 150 pixels of the height are kept for the caption and the margins.
        const int h = ((B - T) - 150) / n;
        const int y = currentRow <= 1 ? std::abs(T + 50) : (currentRow - 1) * h + 50;
        int x, width;
        bool clear;
        if (panelColumns == 1) {
            x = std::abs(L);
            width = R - L;
            ++currentRow;
            clear = false;
        } else {
            width = (R - L) / 2;
            x = currentColumn <= 1 ? std::abs(L) : std::abs((R - L) / 2);
            ++currentRow;
            if (currentRow > 3) {
                ++currentColumn;
                currentRow = 1;
                panelsInColumn = panelCount - panelsInColumn;
            }
            clear = true;
        }
        setDeviceViewport(gfx::PixelRect{x, y, width, h}, clear);
        panelTop = y;
        panelLeft = x;
        panelBottom = y + h;
        panelRight = x + width;
    }
    setProjection(xmin, xmax, ymin, ymax);
}

void Graphics::setViewColumn(int centre) {
    centreOrigin(centre);
    const gfx::PixelRect c = clientRect();
    const int L = c.x, T = c.y, R = c.x + c.width, B = c.y + c.height;
    // Both panels are cleared as they open: they start below the notes written
    // over them, whose lines grow in number as the window narrows, and keep
    // their lower edges.
    const int below = static_cast<int>(std::ceil(topTextBottom)) + 2;
    if (!sectionPanelRequest && columnPanelRequest) {
        const bool twoStoryLoads = projectObject && projectObject->wizardColumnKind == 2 && plotMode == PLOT_LOAD;
        const int x = twoStoryLoads ? L + 20 : L;
        const int y = twoStoryLoads ? T + 115 : T + 105;
        const int shift = std::max(0, below - y);
        const int width = (!halfWidthColumnPanel && plotMode != PLOT_GEOMETRY) ? R - L : (R - L) / 2;
        const int height = shift > 0 ? std::max(1, (B - T) - 280 - shift) : (B - T) - 280;
        setDeviceViewport(gfx::PixelRect{x, y + shift, width, height}, true);
        columnPanelRequest = false;
    } else if (sectionPanelRequest && !columnPanelRequest) {
        const int half = (R - L) / 2;
        const int shift = std::max(0, below - (T + 105));
        const int height = shift > 0 ? std::max(1, half - 97 - shift) : half - 97;
        setDeviceViewport(gfx::PixelRect{half, T + 105 + shift, half, height}, true);
        if (plotMode == PLOT_LOAD) sectionPanelRequest = false;
    }
    setProjection(xmin, xmax, ymin, ymax);
}

void Graphics::setViewDisplayColumn(int centre) {
    centreOrigin(centre);
    const gfx::PixelRect c = clientRect();
    const int L = c.x, T = c.y, R = c.x + c.width, B = c.y + c.height;
    if (currentColumn >= 1) {
        const int columns = panelColumns > 0 ? panelColumns : 1;
        const int n = panelsInColumn > 0 ? panelsInColumn : 1;
        const int x = currentColumn == 1 ? L : (currentColumn - 1) * ((R - L) / columns);
        const int y = currentRow == 0 ? T + 50 : currentRow * ((B - T - 100) / n) + 50;
        const int width = (R - L) / columns;
        const int height = (B - T - 100) / n;
        setDeviceViewport(gfx::PixelRect{x, y, width, height}, false);
        ++currentRow;
        if (currentRow > 3) {
            ++currentColumn;
            currentRow = 0;
        }
        panelTop = y;
        panelLeft = x;
        panelBottom = y + height;
        panelRight = x + width;
    }
    setProjection(xmin, xmax, ymin, ymax);
}

void Graphics::ClearViewPort() {
    const gfx::PixelRect c = clientRect();
    setDeviceViewport(c, true);
}
