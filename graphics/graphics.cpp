// The device, colours, primitives and text of Graphics.

#include "graphics/graphics.h"

#include "graphics/app_state.h"
#include "core/number_routines.h"
#include "core/text_routines.h"
#include "core/units.h"
#include "model/graphics_factory.h"
#include "platform/c_locale.h"
#include "platform/message_box.h"
#include "platform/screen.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>
#include <numbers>

namespace {

constexpr double pi = std::numbers::pi;
constexpr gfx::Colour pureYellow = gfx::rgb(255, 255, 0);

double whole(double x) {
    return kel::pround(x, 0);
}

// Moves a coordinate by d away from zero (towards zero for a negative d).
double awayFromZero(double v, double d) {
    return v >= 0.0 ? v + d : v - d;
}

// The number of x (or y) changes along the closed list of points.
int changes(const jt2* p, unsigned n, bool alongX) {
    int count = 0;
    for (unsigned i = 1; i < n; ++i) {
        const double a = alongX ? p[i - 1].x : p[i - 1].y;
        const double b = alongX ? p[i].x : p[i].y;
        if (a != b) ++count;
    }
    return count;
}

} // namespace

std::shared_ptr<Graphics> makeGraphics(Project* project) {
    return std::make_shared<Graphics>(project);
}

Graphics::Graphics(Project* project) : projectObject(project) {
    Init3d();
    BeginDraw();
}

Graphics::~Graphics() {
    End3D();
}

// ---- Device and frame -------------------------------------------------------

bool Graphics::Init3d() {
    gfx::Surface* active = gfx::activeSurface();
    // No view (a run without windows): nothing to draw on, and nothing to say.
    if (!active) return false;
    surface = active;
    halfScreenWidth = platform::screenSize().width / 2.0;
    halfScreenHeight = platform::screenSize().height / 2.0;
    device = surface->createDevice();
    if (!device) {
        platform::messageBox("Could not create Device", platform::applicationCaption(), platform::MB_OK);
        return false;
    }
    return true;
}

void Graphics::End3D() {
    // A view that has gone away has freed its back buffer with itself.
    if (device && surface && surface == gfx::activeSurface()) surface->releaseDevice(device);
    device = nullptr;
    surface = nullptr;
}

void Graphics::ClearView() {
    if (surface) backgroundColour = surface->backgroundColour();
    if (device) device->clear(gfx::PixelRect{0, 0, device->width(), device->height()}, backgroundColour);
}

bool Graphics::BeginDraw() {
    ClearView();
    blend = gfx::Blend::Off;
    if (device) device->setBlend(blend);
    return true;
}

void Graphics::EndDraw() {
    if (device) device->present();
}

gfx::PixelRect Graphics::clientRect() const {
    if (surface) return gfx::PixelRect{0, 0, surface->clientWidth(), surface->clientHeight()};
    return gfx::PixelRect{0, 0, static_cast<int>(drawWidth), static_cast<int>(drawHeight)};
}

void Graphics::openWorkstation() {
    if (surface) {
        drawWidth = static_cast<unsigned>(std::max(0, surface->clientWidth()));
        drawHeight = static_cast<unsigned>(std::max(0, surface->clientHeight()));
        backgroundColour = surface->backgroundColour();
    }
    marginTop = marginLeft = marginBottom = marginRight = 0;
    topTextBottom = 0.0;
    contrastColour = backgroundColour == blackReference ? gfx::WHITE : gfx::BLACK;
    textColour = lastTextColour = contrastColour;
    fillMode = FILL_SOLID;
    viewportX = viewportY = 0;
    viewportWidth = static_cast<int>(drawWidth);
    viewportHeight = static_cast<int>(drawHeight);
}

void Graphics::calculateDistance(CRect&) const {
    // Logical and device units are the same on the screen: nothing changes.
}

// ---- Colours and styles -------------------------------------------------------

gfx::Colour Graphics::substituteBrush(gfx::Colour colour) const {
    // A line or fill in the background colour would vanish.
    if (colour == backgroundColour) return backgroundColour == blackReference ? gfx::WHITE : gfx::BLACK;
    return colour;
}

gfx::Colour Graphics::substitute(gfx::Colour colour) const {
    const gfx::Colour c = substituteBrush(colour);
    // Yellow cannot be read on white paper or a light background.
    if (c == pureYellow && backgroundColour != blackReference) return gfx::BLACK;
    return c;
}

void Graphics::setLineType(int mode, gfx::Colour colour) {
    fillMode = mode;
    lineColour = substitute(colour);
}

void Graphics::SetBrushColor(gfx::Colour colour) {
    brushColour = substituteBrush(colour);
}

void Graphics::setTextColor(gfx::Colour colour) {
    const gfx::Colour c = substitute(colour);
    if (c == lastTextColour && c == textColour) return;
    textColour = lastTextColour = c;
}

void Graphics::setFontType(const std::string& face, int size, int weight, int flag) {
    font.face = face;
    fontSize = size;
    font.weight = weight;
    fontFlag = flag;
}

void Graphics::setTextAngle(double dx, double dy) {
    const double angle = std::fabs(dy) <= 0.0001 ? 0.0 : std::atan2(dy, std::fabs(dx)) * (180.0 / pi);
    if (angle != textAngle) textAngle = referenceAngle = angle;
}

void Graphics::setTextAlignment(const std::string& name) {
    struct Alignment {
        const char* name;
        unsigned flags;
    };
    static const Alignment alignments[] = {
        {"TOP_LEFT", gfx::DT_TOP | gfx::DT_LEFT},        {"TOP_CENTER", gfx::DT_TOP | gfx::DT_CENTER},
        {"TOP_RIGHT", gfx::DT_TOP | gfx::DT_RIGHT},      {"BOTTOM_LEFT", gfx::DT_BOTTOM | gfx::DT_LEFT},
        {"BOTTOM_CENTER", gfx::DT_BOTTOM | gfx::DT_CENTER}, {"BOTTOM_RIGHT", gfx::DT_BOTTOM | gfx::DT_RIGHT},
    };
    textAlignment = gfx::DT_TOP | gfx::DT_LEFT | gfx::DT_SINGLELINE;
    for (const Alignment& a : alignments) {
        if (kel::iequals(name.c_str(), a.name)) {
            textAlignment = a.flags | gfx::DT_SINGLELINE;
            return;
        }
    }
}

void Graphics::setBlendCombine(bool on) {
    // Combining adds light: over black the envelope minimum shows in its own
    // colour alone and over the maximum. Over white (a light background, the
    // printed picture) adding light leaves white, and the minimum would vanish
    // wherever the maximum does not lie under it; laid on as it is, it gives
    // there the picture the combination gives over black.
    blend = on && backgroundColour == blackReference ? gfx::Blend::Combine : gfx::Blend::Off;
    if (device) device->setBlend(blend);
}

// ---- Primitives -----------------------------------------------------------------

void Graphics::lineRaw(double x1, double y1, double x2, double y2, gfx::Colour colour) {
    if (!device) return;
    double px1, py1, px2, py2;
    project(x1, y1, px1, py1);
    project(x2, y2, px2, py2);
    device->line(px1, py1, px2, py2, colour);
}

void Graphics::drawLine(double x1, double y1, double x2, double y2) {
    lineRaw(whole(x1), whole(y1), whole(x2), whole(y2), lineColour);
}

int Graphics::drawFilledPolygon(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                                double y4) {
    if (x4 > noFourthPoint) {
        const jt2 p[4] = {{whole(x1), whole(y1)}, {whole(x2), whole(y2)}, {whole(x3), whole(y3)}, {0.0, 0.0}};
        const jt2 closed[4] = {p[0], p[1], p[2], p[0]};
        if (changes(closed, 4, true) == 0 || changes(closed, 4, false) == 0) return -1;
        polygon(p, 4);
        return 1;
    }
    jt2 p[5] = {{whole(x1), whole(y1)}, {whole(x2), whole(y2)}, {whole(x3), whole(y3)}, {whole(x4), whole(y4)},
                {0.0, 0.0}};
    if (closingPointSet) {
        p[4] = {closingX, closingY};
        closingPointSet = false;
    } else {
        p[4] = p[0];
    }
    if (changes(p, 5, true) == 0 || changes(p, 5, false) == 0) return -1;
    polygon(p, 5);
    return 1;
}

int Graphics::drawFilledPolygon(const jt2* points, unsigned count) {
    if (!points || count == 0) return -1;
    std::vector<jt2> p(points, points + count);
    for (jt2& q : p) q = {whole(q.x), whole(q.y)};
    if (changes(p.data(), count, true) == 0 || changes(p.data(), count, false) == 0) return -1;
    polygon(p.data(), count);
    return 1;
}

int Graphics::polygon(const jt2* p, unsigned n) {
    if (n != 4 && n != 5) return 1;
    if (device) {
        double px[5], py[5];
        for (unsigned i = 0; i < n; ++i) project(p[i].x, p[i].y, px[i], py[i]);
        device->triangle(px[0], py[0], px[1], py[1], px[2], py[2], brushColour);
        if (n == 5) device->triangle(px[3], py[3], px[4], py[4], px[2], py[2], brushColour);
    }
    if (n == 5 && (plotMode == PLOT_GEOMETRY || outlineRequest)) {
        setLineType(FILL_SOLID, gfx::BLACK);
        lineRaw(p[0].x, p[0].y, p[1].x, p[1].y, lineColour);
        lineRaw(p[1].x, p[1].y, p[2].x, p[2].y, lineColour);
        lineRaw(p[2].x, p[2].y, p[3].x, p[3].y, lineColour);
        lineRaw(p[3].x, p[3].y, p[0].x, p[0].y, lineColour);
        outlineRequest = false;
    }
    return 1;
}

void Graphics::drawArrow(double x1, double y1, double x2, double y2) {
    // Head length and half width in model units.
    const double L = 100.0 / 15.0;
    const double W = std::min(100.0 / 45.0, L / 3.0);
    const double dx = x2 - x1, dy = y2 - y1;
    if (!kel::checkTol(dx) && !kel::checkTol(dy)) return;

    const double a = kel::checkTol(dy) ? std::atan2(dy, dx) : (x2 < x1 ? pi : 0.0);
    const double bx = x2 - L * std::cos(a), by = y2 - L * std::sin(a);
    jt2 p1{bx - W * std::sin(a), by + W * std::cos(a)};
    jt2 p2{bx + W * std::sin(a), by - W * std::cos(a)};
    jt2 p3{x2, y2};

    // On the geometry picture the heads sit beside the members they point at.
    if (plotMode == PLOT_GEOMETRY) {
        if (arrowVariantA) {
            p1.x = awayFromZero(p1.x, 30.0);
            p1.y -= 20.0;
            p2.x = awayFromZero(p2.x, -30.0);
            p2.y += 20.0;
            p3.y += 20.0;
        } else if (arrowVariantB) {
            p1.y -= 30.0;
            p1.x = awayFromZero(p1.x, -20.0);
            p2.x = awayFromZero(p2.x, 20.0);
            p2.y += 10.0;
            p3.x = awayFromZero(p3.x, -10.0);
        } else {
            p1.x = awayFromZero(p1.x, 30.0);
            p1.y += 20.0;
            p2.x = awayFromZero(p2.x, -30.0);
            p2.y += 20.0;
        }
    }

    drawFilledPolygon(p1.x, p1.y, p2.x, p2.y, p3.x, p3.y);
    drawLine(p1.x, p1.y, p2.x, p2.y);
    drawLine(p2.x, p2.y, p3.x, p3.y);
    drawLine(p3.x, p3.y, p1.x, p1.y);
    drawLine(x1, y1, x2, y2);
}

void Graphics::drawArcEx(double x, double y, double start, double sweep, double radius, int arrows,
                         int direction) {
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(start) || !std::isfinite(sweep) ||
        !std::isfinite(radius))
        return;

    // The label: the sweep in the display unit of rotations, zeros trimmed
    // from both ends of its two-decimal text.
    std::string number = platform::formatC("%.2f", Rotation(sweep).conv());
    const std::size_t first = number.find_first_not_of('0');
    const std::size_t last = number.find_last_not_of('0');
    number = first == std::string::npos ? std::string() : number.substr(first, last - first + 1);
    const Rotation unit(0.0);
    const std::string label = number + " " + unit.abbr();

    const double turn = 2.0 * pi;
    if (std::fabs(sweep) < 0.0001) sweep = turn;
    if (std::fabs(start) > turn + 0.0001) start = std::fmod(start, turn);
    const double step = sweep * turn / arcStepsPerTurn;
    const double end = start + sweep;

    // The arc ends where the next step would come within one step of its end:
    // a fixed count from start + i·step, so that no angle can keep it going.
    const double ratio = std::fabs(sweep / step);
    const int steps = std::clamp(static_cast<int>(std::floor(ratio)), 1, arcStepsPerTurn);

    auto reduce = [turn](double a) { return std::fabs(a) > turn + 0.0001 ? std::fmod(a, turn) : a; };
    jt2 previous{x + radius * std::cos(start), y + radius * std::sin(start)};
    const jt2 first0 = previous;
    jt2 secondLast = previous;
    double previousAngle = start;
    bool labelled = false;
    for (int i = 1; i <= steps; ++i) {
        double angle = start + i * step;
        if (step > 0.0 ? angle > end : angle <= end) angle = end;
        const double t = reduce(angle);
        const jt2 point{x + radius * std::cos(t), y + radius * std::sin(t)};
        if (i == 1 && arrows == 1) drawArrow(point.x, point.y, first0.x, first0.y);
        if (!labelled && arrows == 1 && direction == 1 &&
            std::fabs(previousAngle - end) < std::fabs(previousAngle - start)) {
            DrawTextWithSprite(previous.x, previous.y, label);
            labelled = true;
        }
        drawLine(std::trunc(previous.x), std::trunc(previous.y), whole(point.x), whole(point.y));
        secondLast = previous;
        previous = point;
        previousAngle = angle;
    }
    if (direction == 1) {
        arrowVariantB = true;
        drawArrow(secondLast.x, secondLast.y, previous.x, previous.y);
        arrowVariantB = false;
    }
}

// ---- Text ---------------------------------------------------------------------------

gfx::Font Graphics::positiveFont() const {
    // The scale of a 100-pixel square through the screen mapping (the
    // identity), raised so that no font is smaller than 0.4 of a size unit.
    double s = 1.0;
    if (fontSize != 0 && 0.4 / fontSize > s) s = 0.4 / fontSize;
    gfx::Font f = font;
    f.height = std::abs(static_cast<int>(fontSize * s * 1.5));
    return f;
}

void Graphics::DrawpositiveText(double x, double y, const std::string& text) {
    if (!device) return;
    device->text(std::trunc(x), std::trunc(y), text, positiveFont(), textAlignment | gfx::DT_NOCLIP, 0.0,
                 textColour);
}

gfx::TextSize Graphics::measurePositiveText(const std::string& text) const {
    if (!device) return gfx::TextSize{};
    return device->measure(text, positiveFont());
}

void Graphics::DrawTextWithSprite(double x, double y, const std::string& text) {
    if (!device) return;
    double px, py;
    project(x, y, px, py);
    // 0.0174 rather than pi/180: the turn the labels have always been drawn with.
    const double angle = textAngle * 0.0174;
    device->text(px, py, text, gfx::Font{"Arial", 15, 700}, textAlignment | gfx::DT_NOCLIP, angle, textColour);
}
