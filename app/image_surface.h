#pragma once
// A surface whose back buffer is an image of its own: pictures drawn without
// a window (saved pictures, tests, the start-up benchmark's reference).

#include "graphics/canvas.h"
#include "app/qpainter_canvas.h"

#include <QImage>
#include <memory>

class ImageSurface : public gfx::Surface {
public:
    // Becomes the active surface for as long as it lives.
    ImageSurface(int width, int height, gfx::Colour background);
    ~ImageSurface() override;
    ImageSurface(const ImageSurface&) = delete;
    ImageSurface& operator=(const ImageSurface&) = delete;

    int clientWidth() const override { return image.width(); }
    int clientHeight() const override { return image.height(); }
    gfx::Colour backgroundColour() const override { return background; }
    gfx::Canvas* createDevice() override;
    void releaseDevice(gfx::Canvas* device) override;

    // The picture; the painter is ended first so that the image is complete.
    const QImage& picture();

private:
    QImage image;
    gfx::Colour background;
    std::unique_ptr<QPainterCanvas> canvas;
    gfx::Surface* previous;
};
