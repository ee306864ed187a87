#pragma once
// A canvas that records what Graphics draws, in pixels, and a surface that
// hands it out as the active view's back buffer, so that tests check the
// drawing's arithmetic without a window.

#include "graphics/canvas.h"

#include <string>
#include <vector>

namespace testing_support {

struct RecordedLine {
    double x1, y1, x2, y2;
    gfx::Colour colour;
};
struct RecordedTriangle {
    double x[3], y[3];
    gfx::Colour colour;
    gfx::Blend blend;
};
struct RecordedText {
    double x, y;
    std::string text;
    gfx::Font font;
    unsigned format;
    double angle;
    gfx::Colour colour;
};
struct RecordedClear {
    gfx::PixelRect area;
    gfx::Colour colour;
};

class RecordingCanvas : public gfx::Canvas {
public:
    RecordingCanvas(int width, int height) : width_(width), height_(height) {}
    int width() const override { return width_; }
    int height() const override { return height_; }
    void setViewport(const gfx::PixelRect& area) override { viewports.push_back(area); }
    void clear(const gfx::PixelRect& area, gfx::Colour colour) override { clears.push_back({area, colour}); }
    void setBlend(gfx::Blend b) override { blend = b; }
    void line(double x1, double y1, double x2, double y2, gfx::Colour colour) override {
        lines.push_back({x1, y1, x2, y2, colour});
    }
    void triangle(double x1, double y1, double x2, double y2, double x3, double y3, gfx::Colour colour) override {
        triangles.push_back({{x1, x2, x3}, {y1, y2, y3}, colour, blend});
    }
    void text(double x, double y, const std::string& t, const gfx::Font& font, unsigned format, double angle,
              gfx::Colour colour) override {
        texts.push_back({x, y, t, font, format, angle, colour});
    }
    // No font is at hand: bold Arial's measure, 0.6 of the font height a
    // character and lines 1.15 of it, so that layouts that fit texts work.
    gfx::TextSize measure(const std::string& t, const gfx::Font& font) const override {
        std::size_t characters = 0;
        for (unsigned char c : t) characters += (c & 0xC0u) != 0x80u;
        return gfx::TextSize{0.6 * font.height * static_cast<double>(characters), 1.15 * font.height};
    }
    void present() override { ++presents; }

    void reset() {
        lines.clear();
        triangles.clear();
        texts.clear();
        clears.clear();
        viewports.clear();
        presents = 0;
    }

    std::vector<RecordedLine> lines;
    std::vector<RecordedTriangle> triangles;
    std::vector<RecordedText> texts;
    std::vector<RecordedClear> clears;
    std::vector<gfx::PixelRect> viewports;
    gfx::Blend blend = gfx::Blend::Off;
    int presents = 0;

private:
    int width_, height_;
};

// The active view for as long as it lives: its back buffer is the recording canvas.
class RecordingSurface : public gfx::Surface {
public:
    RecordingSurface(int width, int height, gfx::Colour background = gfx::BLACK)
        : canvas(width, height), background(background) {
        previous_ = gfx::setActiveSurface(this);
    }
    ~RecordingSurface() override { gfx::setActiveSurface(previous_); }
    RecordingSurface(const RecordingSurface&) = delete;
    RecordingSurface& operator=(const RecordingSurface&) = delete;

    int clientWidth() const override { return canvas.width(); }
    int clientHeight() const override { return canvas.height(); }
    gfx::Colour backgroundColour() const override { return background; }
    gfx::Canvas* createDevice() override {
        ++devicesCreated;
        return failDevice ? nullptr : &canvas;
    }
    void releaseDevice(gfx::Canvas*) override { ++devicesReleased; }

    RecordingCanvas canvas;
    gfx::Colour background;
    bool failDevice = false;
    int devicesCreated = 0;
    int devicesReleased = 0;

private:
    gfx::Surface* previous_;
};

} // namespace testing_support
