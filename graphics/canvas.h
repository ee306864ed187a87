#pragma once
// What Graphics draws on. A canvas is the back buffer of one picture, in
// pixels with y down: the program's view paints it with QPainter, pictures are
// rendered onto images the same way, and tests record the calls. Graphics does
// every model-to-pixel step itself, so that all the arithmetic is the same
// whatever the canvas is.

#include <string>

namespace gfx {

// Colours as the settings and drawings give them: 0x00BBGGRR.
using Colour = unsigned;
constexpr Colour rgb(unsigned r, unsigned g, unsigned b) {
    return (r & 0xFFu) | ((g & 0xFFu) << 8) | ((b & 0xFFu) << 16);
}
constexpr unsigned redOf(Colour c) { return c & 0xFFu; }
constexpr unsigned greenOf(Colour c) { return (c >> 8) & 0xFFu; }
constexpr unsigned blueOf(Colour c) { return (c >> 16) & 0xFFu; }
constexpr Colour WHITE = 0xFFFFFFu;
constexpr Colour BLACK = 0u;

// Text formatting flags: the horizontal and vertical place of the anchor
// point on the text's box. Text is always one line and never clipped.
constexpr unsigned DT_TOP = 0x0, DT_LEFT = 0x0, DT_CENTER = 0x1, DT_RIGHT = 0x2, DT_VCENTER = 0x4,
                   DT_BOTTOM = 0x8, DT_SINGLELINE = 0x20, DT_NOCLIP = 0x100;

struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const PixelRect&) const = default;
};

struct Font {
    std::string face = "Arial";
    int height = 15; // pixels, the whole character cell
    int weight = 400; // 400 normal, 700 bold
    bool operator==(const Font&) const = default;
};

// The room a one-line text takes: its advance and the height of its line, in pixels.
struct TextSize {
    double width = 0.0;
    double height = 0.0;
};

// How a filled area meets what is already drawn: replace it, or combine with
// it (source + destination - source x destination per channel), so that two
// overlapping areas of different colours both stay visible.
enum class Blend { Off, Combine };

class Canvas {
public:
    virtual ~Canvas() = default;
    virtual int width() const = 0;
    virtual int height() const = 0;
    // Later primitives are clipped to this rectangle.
    virtual void setViewport(const PixelRect& area) = 0;
    // Fills the rectangle with the colour, whatever the viewport.
    virtual void clear(const PixelRect& area, Colour colour) = 0;
    virtual void setBlend(Blend blend) = 0;
    virtual void line(double x1, double y1, double x2, double y2, Colour colour) = 0;
    virtual void triangle(double x1, double y1, double x2, double y2, double x3, double y3, Colour colour) = 0;
    // Text anchored at (x, y) by the DT_ flags, turned about the anchor by
    // angle radians (positive turns the baseline up from left to right).
    virtual void text(double x, double y, const std::string& text, const Font& font, unsigned format,
                      double angle, Colour colour) = 0;
    // What text() would take of the picture in the font, before any turn:
    // drawings that must fit their texts into a band lay them out by it.
    virtual TextSize measure(const std::string& text, const Font& font) const = 0;
    // The picture is complete: the view may show it.
    virtual void present() = 0;
};

// The view that pictures are drawn for: its client size, the background
// colour of its document, and the back buffer of a paint.
class Surface {
public:
    virtual ~Surface() = default;
    virtual int clientWidth() const = 0;
    virtual int clientHeight() const = 0;
    virtual Colour backgroundColour() const = 0;
    // A back buffer of the client size; null when none can be made.
    virtual Canvas* createDevice() = 0;
    virtual void releaseDevice(Canvas* device) = 0;
};

// The view that is active, or null (a run without windows); returns the one
// it replaces.
Surface* setActiveSurface(Surface* surface);
Surface* activeSurface();

} // namespace gfx
