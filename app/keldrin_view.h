#pragma once
// The one view: paints its background and the current structure, which draws
// itself through its Graphics onto the view's back buffer; shows the cross
// cursor; hands right clicks to the structure; saves and prints the picture.

#include "graphics/canvas.h"

#include <QImage>
#include <QWidget>
#include <memory>

class CKeldrinDoc;
class QPainterCanvas;

class CKeldrinView : public QWidget, public gfx::Surface {
    Q_OBJECT
public:
    CKeldrinView(CKeldrinDoc* document, QWidget* parent = nullptr);
    ~CKeldrinView() override;

    CKeldrinDoc* GetDocument() const { return document; }

    // gfx::Surface
    int clientWidth() const override { return width(); }
    int clientHeight() const override { return height(); }
    gfx::Colour backgroundColour() const override;
    gfx::Canvas* createDevice() override;
    void releaseDevice(gfx::Canvas* device) override;

    // Print Screen: the picture on white saved as a BMP file, then printed.
    void OnPrintScreen();

    // The last picture the structure presented.
    const QImage& picture() const { return frontBuffer; }
    int paintCount() const { return paints; }
    int whiteForCapture = 0;

    // Saves the picture as a BMP file through a temporary file; false on failure.
    bool savePicture(const std::string& path) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void OnDraw(QPainter& painter);

    CKeldrinDoc* document;
    QImage backBuffer;
    QImage frontBuffer;
    std::unique_ptr<QPainterCanvas> canvas;
    bool presentedThisPaint = false;
    int paints = 0;
};

// 1 until the first paint has applied the saved background colour.
extern int firstPaint;
