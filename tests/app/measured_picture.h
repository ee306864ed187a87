// A picture drawn through the view's own painter that keeps, beside the
// image, the box of each level text and each area cleared: tests of what
// covers or cuts a text off read them.

#pragma once

#include "graphics/canvas.h"
#include "app/qpainter_canvas.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QRect>
#include <QRectF>
#include <memory>
#include <string>
#include <vector>

namespace testing_support {

// Each text's box is measured here with the font the view's painter uses.
class MeasuredPicture : public gfx::Surface {
public:
    struct Text {
        std::string text;
        QRectF box;
        gfx::Colour colour;
        int fontHeight;
        std::size_t clearsBefore; // areas cleared before it was written
    };
    MeasuredPicture(int width, int height) : image(width, height, QImage::Format_RGB32) {
        image.fill(Qt::black);
        previous = gfx::setActiveSurface(this);
    }
    ~MeasuredPicture() override {
        canvas.reset();
        gfx::setActiveSurface(previous);
    }
    int clientWidth() const override { return image.width(); }
    int clientHeight() const override { return image.height(); }
    gfx::Colour backgroundColour() const override { return gfx::BLACK; }
    gfx::Canvas* createDevice() override {
        canvas = std::make_unique<Canvas>(image, *this);
        return canvas.get();
    }
    void releaseDevice(gfx::Canvas* device) override {
        if (device == canvas.get()) canvas.reset();
    }
    const QImage& picture() {
        if (canvas) canvas->finish();
        return image;
    }

    std::vector<Text> texts;
    std::vector<QRect> clears;

private:
    class Canvas : public QPainterCanvas {
    public:
        Canvas(QImage& image, MeasuredPicture& owner) : QPainterCanvas(image), owner(owner) {}
        void text(double x, double y, const std::string& t, const gfx::Font& font, unsigned format,
                  double angle, gfx::Colour colour) override {
            QFont f(QString::fromStdString(font.face));
            f.setPixelSize(font.height);
            f.setWeight(font.weight >= 600 ? QFont::Bold : QFont::Normal);
            const QFontMetricsF metrics(f);
            const double w = metrics.horizontalAdvance(QString::fromStdString(t)), h = metrics.height();
            const double left = format & gfx::DT_CENTER ? x - w / 2 : format & gfx::DT_RIGHT ? x - w : x;
            const double top = format & gfx::DT_BOTTOM ? y - h : format & gfx::DT_VCENTER ? y - h / 2 : y;
            if (angle == 0.0)
                owner.texts.push_back({t, QRectF(left, top, w, h), colour, font.height, owner.clears.size()});
            QPainterCanvas::text(x, y, t, font, format, angle, colour);
        }
        void clear(const gfx::PixelRect& area, gfx::Colour colour) override {
            owner.clears.push_back(QRect(area.x, area.y, area.width, area.height));
            QPainterCanvas::clear(area, colour);
        }

    private:
        MeasuredPicture& owner;
    };
    QImage image;
    std::unique_ptr<Canvas> canvas;
    gfx::Surface* previous;
};

} // namespace testing_support
