#include "app/qpainter_canvas.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPolygonF>
#include <cmath>

namespace {

bool finite(double a, double b) {
    return std::isfinite(a) && std::isfinite(b);
}

// Coordinates far outside any screen are clipped away anyway; holding them
// near the image keeps the rasteriser's integer arithmetic safe.
double held(double v) {
    constexpr double bound = 1e6;
    return std::clamp(v, -bound, bound);
}

// Pixel (i, j) of the drawing is the pixel whose centre is at (i, j); a
// painter's pixel centres lie half a pixel further on, so a one-pixel line
// on a whole row fills that row instead of blurring over two.
constexpr double centre = 0.5;

QFont qtFont(const gfx::Font& font) {
    QFont f(QString::fromStdString(font.face));
    if (font.height > 0) f.setPixelSize(font.height);
    f.setWeight(font.weight >= 600 ? QFont::Bold : QFont::Normal);
    return f;
}

} // namespace

QPainterCanvas::QPainterCanvas(QImage& image) : image_(image), painter_(std::make_unique<QPainter>(&image)) {
    viewport_ = image.rect();
    // Lines are drawn antialiased, as the screen drawing always was.
    painter_->setRenderHint(QPainter::Antialiasing, true);
    painter_->setRenderHint(QPainter::TextAntialiasing, true);
}

QPainterCanvas::~QPainterCanvas() {
    finish();
}

void QPainterCanvas::finish() {
    if (painter_ && painter_->isActive()) painter_->end();
    painter_.reset();
}

int QPainterCanvas::width() const {
    return image_.width();
}

int QPainterCanvas::height() const {
    return image_.height();
}

QColor QPainterCanvas::toQColor(gfx::Colour c) {
    return QColor(static_cast<int>(gfx::redOf(c)), static_cast<int>(gfx::greenOf(c)), static_cast<int>(gfx::blueOf(c)));
}

void QPainterCanvas::setViewport(const gfx::PixelRect& area) {
    if (!painter_) return;
    viewport_ = QRect(area.x, area.y, area.width, area.height);
    painter_->setClipRect(viewport_);
}

void QPainterCanvas::clear(const gfx::PixelRect& area, gfx::Colour colour) {
    if (!painter_) return;
    painter_->save();
    painter_->setClipping(false);
    painter_->setCompositionMode(QPainter::CompositionMode_Source);
    painter_->fillRect(QRect(area.x, area.y, area.width, area.height), toQColor(colour));
    painter_->restore();
}

void QPainterCanvas::setBlend(gfx::Blend blend) {
    if (!painter_) return;
    // Combine: source + destination - source x destination, per channel.
    painter_->setCompositionMode(blend == gfx::Blend::Combine ? QPainter::CompositionMode_Screen
                                                              : QPainter::CompositionMode_SourceOver);
}

void QPainterCanvas::line(double x1, double y1, double x2, double y2, gfx::Colour colour) {
    if (!painter_ || !finite(x1, y1) || !finite(x2, y2)) return;
    painter_->setPen(QPen(toQColor(colour), 1.0));
    painter_->drawLine(QPointF(held(x1) + centre, held(y1) + centre), QPointF(held(x2) + centre, held(y2) + centre));
}

void QPainterCanvas::triangle(double x1, double y1, double x2, double y2, double x3, double y3,
                              gfx::Colour colour) {
    if (!painter_ || !finite(x1, y1) || !finite(x2, y2) || !finite(x3, y3)) return;
    QPolygonF polygon;
    polygon << QPointF(held(x1) + centre, held(y1) + centre) << QPointF(held(x2) + centre, held(y2) + centre)
            << QPointF(held(x3) + centre, held(y3) + centre);
    painter_->setPen(Qt::NoPen);
    painter_->setBrush(toQColor(colour));
    // Filled areas are made of many triangles side by side (a diagram is two
    // per station). Antialiased, each triangle covers the pixels of a shared
    // edge only in part and the background shows through between them as a
    // light seam; filled whole pixels by their centres, neighbours tile
    // without a gap. The outlines drawn over the areas stay antialiased.
    painter_->setRenderHint(QPainter::Antialiasing, false);
    painter_->drawPolygon(polygon);
    painter_->setRenderHint(QPainter::Antialiasing, true);
    painter_->setBrush(Qt::NoBrush);
}

void QPainterCanvas::text(double x, double y, const std::string& text, const gfx::Font& font, unsigned format,
                          double angle, gfx::Colour colour) {
    if (!painter_ || !finite(x, y) || !std::isfinite(angle) || text.empty()) return;
    const QFont f = qtFont(font);
    const QString s = QString::fromStdString(text);
    const QFontMetricsF metrics(f, &image_);
    const double w = metrics.horizontalAdvance(s);
    const double h = metrics.height();
    double dx = 0.0, dy = 0.0;
    if (format & gfx::DT_CENTER)
        dx = -w / 2.0;
    else if (format & gfx::DT_RIGHT)
        dx = -w;
    if (format & gfx::DT_BOTTOM)
        dy = -h;
    else if (format & gfx::DT_VCENTER)
        dy = -h / 2.0;

    painter_->save();
    // Text is never clipped to the viewport.
    painter_->setClipping(false);
    painter_->setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter_->translate(held(x), held(y));
    // Screen y points down: turning the baseline up is a negative turn here.
    painter_->rotate(-angle * 180.0 / M_PI);
    painter_->setFont(f);
    painter_->setPen(toQColor(colour));
    painter_->drawText(QPointF(dx, dy + metrics.ascent()), s);
    painter_->restore();
}

gfx::TextSize QPainterCanvas::measure(const std::string& text, const gfx::Font& font) const {
    const QFontMetricsF metrics(qtFont(font), &image_);
    return gfx::TextSize{metrics.horizontalAdvance(QString::fromStdString(text)), metrics.height()};
}
