#pragma once
// The drawing object of one structure: lines, filled polygons, arrows, arcs
// and text in model units over a Canvas, the structure's plot settings, and
// the arithmetic that turns model extents into a viewport and an orthographic
// projection. The structure creates it with itself and draws every picture
// through it: the view re-creates the device on every paint (End3D, Init3d),
// then the structure's drawing opens the workstation, begins the scene, sets
// viewports and projections, draws, and ends with EndDraw.
//
// Implemented in graphics.cpp (device, colours, primitives, text) and
// graphics_view.cpp (plot settings, file lines, view arithmetic).

#include "graphics/canvas.h"
#include "core/jt2.h"

#include <ostream>
#include <string>
#include <vector>

class Project;
namespace kel {
struct TwoWaySetting;
}
enum LoadDisplayMode : int;

// What the view shows.
enum DisplayMode : int { PLOT_GEOMETRY = 0, PLOT_LOAD = 1, PLOT_DETAIL = 2, PLOT_DISPLAY = 3, PLOT_RENDER = 4 };


struct CRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

class Graphics {
public:
    // Fill mode of setLineType: solid.
    static constexpr int FILL_SOLID = 3;
    // drawFilledPolygon draws a triangle when x4 is beyond this.
    static constexpr double noFourthPoint = 1e99;
    // Segments of a full circle in drawArcEx.
    static constexpr int arcStepsPerTurn = 1000;

    explicit Graphics(Project* project);
    virtual ~Graphics();
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    // ---- Device and frame
    // Takes the active view's back buffer; false when there is no view or no buffer.
    bool Init3d();
    void End3D();
    bool BeginDraw();
    void EndDraw();
    void ClearView();
    void openWorkstation();
    // Logical to device units: the identity on the screen.
    void calculateDistance(CRect& rect) const;
    gfx::Canvas* GetDevice() const { return device; }

    // ---- Colours and styles
    void setLineType(int fillMode, gfx::Colour colour);
    void SetBrushColor(gfx::Colour colour);
    void setTextColor(gfx::Colour colour);
    void setFontType(const std::string& face, int size, int weight, int flag);
    void setTextAngle(double dx, double dy);
    void setTextAlignment(const std::string& name);
    // Envelope minimum areas combine with what lies under them.
    void setBlendCombine(bool on);

    // ---- Primitives, in model units of the current projection
    void drawLine(double x1, double y1, double x2, double y2);
    // A triangle when x4 > 1e99; 1 drawn, -1 degenerate.
    int drawFilledPolygon(double x1, double y1, double x2, double y2, double x3, double y3,
                          double x4 = 1e100, double y4 = 0.0);
    int drawFilledPolygon(const jt2* points, unsigned count);
    // n 4: the triangle of the first three points; n 5: the quadrilateral of
    // the first four, closed by the fifth. Points are whole model units.
    int polygon(const jt2* points, unsigned n);
    void drawArrow(double x1, double y1, double x2, double y2);
    void drawArcEx(double x, double y, double start, double sweep, double radius, int arrows, int direction);
    void drawArc(double x, double y, double start, double sweep, double radius) {
        drawArcEx(x, y, start, sweep, radius, 0, 0);
    }
    void drawArcArrow(double x, double y, double start, double sweep, double radius) {
        drawArcEx(x, y, start, sweep, radius, 1, 1);
    }
    void drawDirectedArcArrow(double x, double y, double start, double sweep, double radius) {
        drawArcEx(x, y, start, sweep, radius, 0, 1);
    }

    // ---- Text
    // At a pixel of the view, in the font of setFontType, not turned.
    void DrawpositiveText(double x, double y, const std::string& text);
    // The room DrawpositiveText would take for the text; none without a device.
    gfx::TextSize measurePositiveText(const std::string& text) const;
    // At a model point, turned by the text angle, in bold Arial 15.
    void DrawTextWithSprite(double x, double y, const std::string& text);

    // ---- State the drawings read and set
    gfx::Colour GetBackgroundColor() const { return backgroundColour; }
    gfx::Colour GetContrastColor() const { return contrastColour; }
    gfx::Colour GetLineColor() const { return lineColour; }
    gfx::Colour GetBrushColor() const { return brushColour; }
    gfx::Colour GetTextColor() const { return textColour; }
    int GetFillMode() const { return fillMode; }
    double GetTextAngle() const { return textAngle; }
    double GetReferenceAngle() const { return referenceAngle; }
    void SetReferenceAngle(double angle) { referenceAngle = angle; }
    unsigned GetTextAlignment() const { return textAlignment; }
    const gfx::Font& GetFont() const { return font; }
    int GetFontSize() const { return fontSize; }
    int GetFontFlag() const { return fontFlag; }
    void SetArrowVariantA(bool on) { arrowVariantA = on; }
    bool GetArrowVariantA() const { return arrowVariantA; }
    // One-shot: the next filled quadrilateral is outlined in every plot mode.
    void RequestOutline() { outlineRequest = true; }
    // One-shot: the next four-point filled polygon closes on this point.
    void SetClosingPoint(double x, double y) {
        closingPointSet = true;
        closingX = static_cast<float>(x);
        closingY = static_cast<float>(y);
    }
    unsigned GetDrawWidth() const { return drawWidth; }
    unsigned GetDrawHeight() const { return drawHeight; }

    // ---- Plot settings
    DisplayMode GetPlotMode() const { return plotMode; }
    void setPlotMode(int mode);
    void setPlotMode(const std::string& name);
    LoadDisplayMode GetCaseOrComb() const;
    void setCaseOrComb(int value);
    void setCaseOrComb(const std::string& name);
    int GetPlotLoads() const { return plotLoads; }
    void setPlotLoads(int on) { plotLoads = on; }
    int GetPlotShear() const { return plotShear; }
    void setPlotShear(int on) { plotShear = on; }
    int GetPlotMoment() const { return plotMoment; }
    void setPlotMoment(int on) { plotMoment = on; }
    int GetPlotTorsion() const { return plotTorsion; }
    void setPlotTorsion(int on) { plotTorsion = on; }
    int GetPlotDeflection() const { return plotDeflection; }
    void setPlotDeflection(int on) { plotDeflection = on; }
    int GetPlotDesignChecks() const { return plotDesignChecks; }
    void setPlotDesignChecks(int on) { plotDesignChecks = on; }
    int AllowMouseForLoads() const { return mouseForLoads; }
    void AllowMouseForLoads(int on) { mouseForLoads = on; }
    std::string GetLoadModeCase() const { return loadModeCase; }
    void setLoadModeCase(const std::string& name) { loadModeCase = name; }
    std::string GetLoadCaseToPlot() const { return caseToPlot; }
    void setLoadCaseToPlot(const std::string& name) { caseToPlot = name; }
    std::string GetLoadCombToPlot() const { return combinationToPlot; }
    void setLoadCombToPlot(const std::string& name) { combinationToPlot = name; }
    std::string GetLoadEnvelopeToPlot() const { return envelopeToPlot; }
    void setLoadEnvelopeToPlot(const std::string& name) { envelopeToPlot = name; }
    static const char* GetPlotModeName(int mode);
    static const char* GetCaseOrCombName(int value);

    // The Graphics lines of the structure's [Structure] block.
    void Write(std::ostream& out);
    void Read(const char* key, const char* value);

    // ---- View arithmetic
    // Per cent of the drawing area.
    void setViewport(double x1, double y1, double x2, double y2);
    // Extents in model units; centre 1 centres the picture in the viewport.
    void calculateViewportScale(double xmin, double ymin, double xmax, double ymax, int centre);
    void ClearViewPort();
    void setView(int centre);
    void setViewDisplay(int centre);
    void setViewColumn(int centre);
    void setViewDisplayColumn(int centre);

    // The pixel of the current viewport that a model point projects to.
    void project(double x, double y, double& px, double& py) const;

    // View state, recomputed for every picture.
    int GetViewportX() const { return viewportX; }
    int GetViewportY() const { return viewportY; }
    int GetViewportWidth() const { return viewportWidth; }
    int GetViewportHeight() const { return viewportHeight; }
    const gfx::PixelRect& GetDeviceViewport() const { return deviceViewport; }
    double GetXmin() const { return xmin; }
    double GetXmax() const { return xmax; }
    double GetYmin() const { return ymin; }
    double GetYmax() const { return ymax; }
    double GetBaseX() const { return baseX; }
    double GetBaseY() const { return baseY; }
    double GetExtentWidth() const { return extentWidth; }
    double GetExtentHeight() const { return extentHeight; }
    double GetViewOriginX() const { return viewOriginX; }
    double GetViewOriginY() const { return viewOriginY; }
    // The orthographic projection last set: left, right, bottom, top.
    bool HasProjection() const { return projectionSet; }
    double GetProjectionLeft() const { return projLeft; }
    double GetProjectionRight() const { return projRight; }
    double GetProjectionBottom() const { return projBottom; }
    double GetProjectionTop() const { return projTop; }

    // Panel grid of Display mode, driven by the structures' drawings.
    int panelColumns = 0;
    int currentColumn = 1;
    int panelCount = 1;
    int panelsInColumn = 0;
    int currentRow = 1;
    // Top, left, bottom, right in pixels of the last Display panel.
    double panelTop = 1.0, panelLeft = 1.0, panelBottom = 1.0, panelRight = 0.0;
    bool sectionPanelRequest = false;
    bool columnPanelRequest = false;
    bool halfWidthColumnPanel = false;
    // Set while a deflection panel draws: its support arrows are longer.
    bool deflectionPanel = false;
    // The pixel row where texts written across the top of the picture (the
    // notes) end; the column's panels and the beam's picture start below it.
    // 0 until such texts are written, and again for every picture.
    double topTextBottom = 0.0;

private:
    // The Graphics keys in the order they are written, each with how its
    // value is written and read.
    std::vector<kel::TwoWaySetting> settings();

    gfx::Colour substitute(gfx::Colour colour) const;
    gfx::Colour substituteBrush(gfx::Colour colour) const;
    void setProjection(double left, double right, double bottom, double top);
    void setDeviceViewport(const gfx::PixelRect& area, bool clear);
    gfx::PixelRect clientRect() const;
    void centreOrigin(int centre);
    void lineRaw(double x1, double y1, double x2, double y2, gfx::Colour colour);
    gfx::Font positiveFont() const;

    Project* projectObject;
    gfx::Surface* surface = nullptr;
    gfx::Canvas* device = nullptr;
    double halfScreenWidth = 0.0;
    double halfScreenHeight = 0.0;

    // drawing area: width, height, margins
    unsigned drawWidth = 0, drawHeight = 0;
    unsigned marginTop = 0, marginLeft = 0, marginBottom = 0, marginRight = 0;

    gfx::Colour backgroundColour = gfx::BLACK;
    gfx::Colour contrastColour = gfx::WHITE;
    static constexpr gfx::Colour blackReference = gfx::BLACK;
    gfx::Colour lineColour = gfx::WHITE;
    gfx::Colour brushColour = gfx::WHITE;
    gfx::Colour textColour = gfx::WHITE;
    gfx::Colour lastTextColour = gfx::WHITE;
    int fillMode = FILL_SOLID;
    double textAngle = 0.0;     // degrees
    double referenceAngle = 0.0;
    unsigned textAlignment = gfx::DT_TOP | gfx::DT_LEFT | gfx::DT_SINGLELINE;
    gfx::Font font;
    int fontSize = 10;
    int fontFlag = 0;
    bool arrowVariantA = false;
    bool arrowVariantB = false;
    bool outlineRequest = false;
    bool closingPointSet = false;
    float closingX = 0.0f, closingY = 0.0f;
    gfx::Blend blend = gfx::Blend::Off;

    // plot settings
    DisplayMode plotMode = PLOT_GEOMETRY;
    int caseOrComb = 1;
    int plotLoads = 1, plotShear = 1, plotMoment = 1, plotTorsion = 0, plotDeflection = 1, plotDesignChecks = 1;
    int mouseForLoads = 0;
    std::string loadModeCase, caseToPlot, combinationToPlot, envelopeToPlot;

    // view state
    int viewportX = 0, viewportY = 0, viewportWidth = 0, viewportHeight = 0;
    gfx::PixelRect deviceViewport;
    double xmin = 0.0, xmax = 0.0, ymin = 0.0, ymax = 0.0;
    double baseX = 0.0, baseY = 0.0, extentWidth = 10.0, extentHeight = 10.0;
    double viewOriginX = 0.0, viewOriginY = 0.0;
    bool projectionSet = false;
    double projLeft = -1.0, projRight = 1.0, projBottom = -1.0, projTop = 1.0;
};
