#pragma once
// A canvas over a QImage: the back buffer of the view and of saved pictures.
// One QPainter lives for the whole picture, so nothing is made or freed per
// primitive.

#include "graphics/canvas.h"

#include <QImage>
#include <QPainter>
#include <memory>

class QPainterCanvas : public gfx::Canvas {
public:
    // Draws on the image, which must outlive the canvas.
    explicit QPainterCanvas(QImage& image);
    ~QPainterCanvas() override;

    int width() const override;
    int height() const override;
    void setViewport(const gfx::PixelRect& area) override;
    void clear(const gfx::PixelRect& area, gfx::Colour colour) override;
    void setBlend(gfx::Blend blend) override;
    void line(double x1, double y1, double x2, double y2, gfx::Colour colour) override;
    void triangle(double x1, double y1, double x2, double y2, double x3, double y3, gfx::Colour colour) override;
    void text(double x, double y, const std::string& text, const gfx::Font& font, unsigned format, double angle,
              gfx::Colour colour) override;
    gfx::TextSize measure(const std::string& text, const gfx::Font& font) const override;
    void present() override { ++presents_; }

    int presentCount() const { return presents_; }
    // Ends the painter; the image then holds the picture.
    void finish();

    static QColor toQColor(gfx::Colour colour);

private:
    QImage& image_;
    std::unique_ptr<QPainter> painter_;
    QRect viewport_;
    int presents_ = 0;
};
