// Draws the program's pictures into data/pictures: the two splash windows,
// the About picture, the toolbar strip and the OK, Cancel and Help button
// icons, at the sizes the windows show them. Run from the source tree after a change:
//   cmake --build build/test --target draw_pictures
//   QT_QPA_PLATFORM=offscreen build/test/draw_pictures data/pictures

#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QString>
#include <cstdio>

namespace {

const QColor navy(16, 38, 74), steel(44, 86, 140), timber(196, 148, 86), timberDark(128, 88, 44),
    paper(246, 244, 238), ink(30, 30, 30), accent(232, 180, 40), red(200, 40, 40), blue(40, 90, 200);

// A two-span timber beam on three supports with a uniform load, in a box.
void drawBeam(QPainter& p, const QRectF& box, bool diagram) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const double left = box.left() + 12, right = box.right() - 12;
    const double beamY = box.top() + box.height() * 0.48, depth = box.height() * 0.1;
    // load arrows
    p.setPen(QPen(accent, 1.6));
    const double loadTop = box.top() + box.height() * 0.12;
    p.drawLine(QPointF(left, loadTop), QPointF(right, loadTop));
    for (int i = 0; i <= 12; ++i) {
        const double x = left + (right - left) * i / 12.0;
        p.drawLine(QPointF(x, loadTop), QPointF(x, beamY - 3));
        QPolygonF head;
        head << QPointF(x, beamY - 2) << QPointF(x - 3, beamY - 8) << QPointF(x + 3, beamY - 8);
        p.setBrush(accent);
        p.drawPolygon(head);
    }
    // the beam, grain lines
    QLinearGradient wood(0, beamY, 0, beamY + depth);
    wood.setColorAt(0, timber.lighter(115));
    wood.setColorAt(1, timberDark);
    p.setPen(QPen(timberDark.darker(130), 1));
    p.setBrush(wood);
    p.drawRect(QRectF(left, beamY, right - left, depth));
    p.setPen(QPen(timberDark, 0.6));
    for (int i = 1; i < 3; ++i) p.drawLine(QPointF(left + 4, beamY + depth * i / 3), QPointF(right - 4, beamY + depth * i / 3));
    // supports: pin, roller, roller
    p.setPen(QPen(Qt::white, 1.2));
    p.setBrush(steel);
    for (double x : {left + 6, (left + right) / 2, right - 6}) {
        QPolygonF s;
        s << QPointF(x, beamY + depth) << QPointF(x - 9, beamY + depth + 14) << QPointF(x + 9, beamY + depth + 14);
        p.drawPolygon(s);
        p.drawLine(QPointF(x - 12, beamY + depth + 16), QPointF(x + 12, beamY + depth + 16));
    }
    if (diagram) {
        // bending moment of two equal spans under a uniform load (wL^2/14 in the spans, -wL^2/8 over the middle support)
        const double base = box.bottom() - box.height() * 0.18, scale = box.height() * 0.14;
        QPainterPath path;
        path.moveTo(left, base);
        const int n = 80;
        for (int i = 0; i <= n; ++i) {
            const double t = static_cast<double>(i) / n; // 0..1 over both spans
            const double x = t <= 0.5 ? t * 2 : (1 - t) * 2; // position in a span from its outer end
            const double m = 3.0 / 8.0 * x - 0.5 * x * x;    // w = L = 1
            path.lineTo(left + (right - left) * t, base - m / 0.125 * scale);
        }
        path.lineTo(right, base);
        path.closeSubpath();
        p.setPen(QPen(QColor(120, 170, 255), 1.2));
        p.setBrush(QColor(60, 110, 220, 150));
        p.drawPath(path);
        p.setPen(QPen(Qt::white, 0.8));
        p.drawLine(QPointF(left, base), QPointF(right, base));
    }
    p.restore();
}

QImage splash(int w, int h, const QString& line, bool diagram) {
    QImage image(w, h, QImage::Format_RGB888);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    QLinearGradient sky(0, 0, 0, h);
    sky.setColorAt(0, steel);
    sky.setColorAt(1, navy);
    p.fillRect(image.rect(), sky);
    // a faint drafting grid
    p.setPen(QPen(QColor(255, 255, 255, 22), 1));
    for (int x = 0; x < w; x += 16) p.drawLine(x, 0, x, h);
    for (int y = 0; y < h; y += 16) p.drawLine(0, y, w, y);
    p.setPen(Qt::white);
    QFont title("DejaVu Sans", 34, QFont::Bold);
    p.setFont(title);
    p.drawText(QRect(24, 16, w - 48, 52), Qt::AlignLeft | Qt::AlignVCenter, "Keldrin");
    QFont sub("DejaVu Sans", 11);
    p.setFont(sub);
    p.setPen(QColor(220, 228, 240));
    p.drawText(QRect(26, 66, w - 52, 20), Qt::AlignLeft, "Design of timber beams and columns");
    drawBeam(p, QRectF(24, 96, w - 48, h - 150), diagram);
    p.setPen(QColor(255, 255, 255, 60));
    p.drawLine(24, h - 44, w - 24, h - 44);
    p.setPen(QColor(220, 228, 240));
    p.setFont(QFont("DejaVu Sans", 9));
    p.drawText(QRect(24, h - 38, w - 48, 16), Qt::AlignLeft, line);
    p.drawText(QRect(24, h - 38, w - 48, 16), Qt::AlignRight, "Version 1.0.0");
    p.drawText(QRect(24, h - 22, w - 48, 16), Qt::AlignLeft,
               "Loads and combinations \u2022 3-D frame analysis \u2022 section search \u2022 reports");
    return image;
}

QImage about() {
    QImage image(401, 181, QImage::Format_RGB888);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(image.rect(), paper);
    p.fillRect(QRect(0, 0, 401, 6), steel);
    p.setPen(navy);
    p.setFont(QFont("DejaVu Sans", 24, QFont::Bold));
    p.drawText(QRect(16, 12, 369, 40), Qt::AlignLeft | Qt::AlignVCenter, "Keldrin");
    p.setFont(QFont("DejaVu Sans", 9));
    p.setPen(ink);
    p.drawText(QRect(18, 52, 369, 16), Qt::AlignLeft, "Version 1.0.0");
    p.drawText(QRect(18, 68, 369, 16), Qt::AlignLeft, "Continuous timber beams and columns:");
    p.drawText(QRect(18, 84, 369, 16), Qt::AlignLeft, "code loads, frame analysis, design and reports.");
    QImage beam(369, 80, QImage::Format_RGB888);
    beam.fill(navy);
    {
        QPainter b(&beam);
        drawBeam(b, QRectF(0, 0, 369, 80), false);
    }
    p.drawImage(16, 100, beam);
    return image;
}

// The 16 colours of the toolbar strip.
QList<QRgb> sixteenColours() {
    return {qRgb(192, 192, 192), qRgb(0, 0, 0),       qRgb(128, 0, 0),     qRgb(0, 128, 0),
            qRgb(128, 128, 0),   qRgb(0, 0, 128),     qRgb(128, 0, 128),   qRgb(0, 128, 128),
            qRgb(128, 128, 128), qRgb(255, 0, 0),     qRgb(0, 255, 0),     qRgb(255, 255, 0),
            qRgb(0, 0, 255),     qRgb(255, 0, 255),   qRgb(0, 255, 255),   qRgb(255, 255, 255)};
}

void page(QPainter& p, int x) {
    p.setPen(Qt::black);
    p.setBrush(Qt::white);
    QPolygon sheet;
    sheet << QPoint(x + 4, 2) << QPoint(x + 12, 2) << QPoint(x + 16, 6) << QPoint(x + 16, 18) << QPoint(x + 4, 18);
    p.drawPolygon(sheet);
    p.drawLine(x + 12, 2, x + 12, 6);
    p.drawLine(x + 12, 6, x + 16, 6);
}

QImage toolbar() {
    QImage strip(220, 20, QImage::Format_RGB888);
    strip.fill(QColor(192, 192, 192));
    QPainter p(&strip);
    int x = 0;
    // New: a blank sheet with a star
    page(p, x);
    p.setPen(QColor(255, 255, 0));
    p.drawLine(x + 1, 1, x + 5, 5), p.drawLine(x + 5, 1, x + 1, 5), p.drawLine(x + 3, 0, x + 3, 6);
    x += 20;
    // Open: a folder
    p.setPen(Qt::black);
    p.setBrush(QColor(255, 255, 0));
    p.drawRect(x + 2, 6, 15, 10);
    p.setBrush(QColor(128, 128, 0));
    p.drawRect(x + 2, 4, 6, 2);
    x += 20;
    // Save: a disk
    p.setBrush(QColor(0, 0, 128));
    p.drawRect(x + 3, 3, 14, 14);
    p.setBrush(Qt::white);
    p.drawRect(x + 6, 3, 8, 5);
    p.setBrush(QColor(128, 128, 128));
    p.drawRect(x + 6, 11, 8, 6);
    x += 20;
    // Close: a sheet with a red cross
    page(p, x);
    p.setPen(QPen(QColor(255, 0, 0), 2));
    p.drawLine(x + 6, 8, x + 14, 16), p.drawLine(x + 14, 8, x + 6, 16);
    x += 20;
    // Print screen: a printer
    p.setPen(Qt::black);
    p.setBrush(Qt::white);
    p.drawRect(x + 6, 2, 8, 6);
    p.setBrush(QColor(128, 128, 128));
    p.drawRect(x + 2, 8, 16, 7);
    p.setBrush(Qt::white);
    p.drawRect(x + 5, 13, 10, 5);
    p.setPen(QColor(0, 255, 0));
    p.drawPoint(x + 15, 10);
    x += 20;
    // View reports: a sheet with lines
    page(p, x);
    p.setPen(QColor(0, 0, 128));
    for (int y = 8; y <= 15; y += 2) p.drawLine(x + 6, y, x + 14, y);
    x += 20;
    // Geometry: a beam on two supports
    p.setPen(Qt::black);
    p.setBrush(QColor(128, 0, 0));
    p.drawRect(x + 1, 8, 17, 3);
    p.setBrush(QColor(0, 0, 128));
    p.drawPolygon(QPolygon({QPoint(x + 3, 11), QPoint(x + 0, 16), QPoint(x + 6, 16)}));
    p.drawPolygon(QPolygon({QPoint(x + 16, 11), QPoint(x + 13, 16), QPoint(x + 19, 16)}));
    x += 20;
    // Load: arrows onto a beam
    p.setBrush(QColor(128, 0, 0));
    p.drawRect(x + 1, 14, 17, 3);
    p.setPen(QColor(255, 0, 0));
    for (int ax = 4; ax <= 16; ax += 6) {
        p.drawLine(x + ax, 2, x + ax, 12);
        p.drawLine(x + ax - 2, 10, x + ax, 12), p.drawLine(x + ax + 2, 10, x + ax, 12);
    }
    p.drawLine(x + 2, 2, x + 18, 2);
    x += 20;
    // Display: a moment diagram
    p.setPen(Qt::black);
    p.drawLine(x + 1, 10, x + 18, 10);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 255));
    p.drawPolygon(QPolygon({QPoint(x + 1, 10), QPoint(x + 5, 15), QPoint(x + 9, 10)}));
    p.setBrush(QColor(255, 0, 255));
    p.drawPolygon(QPolygon({QPoint(x + 9, 10), QPoint(x + 13, 4), QPoint(x + 18, 10)}));
    x += 20;
    // the place of the combo: left empty
    x += 20;
    // Help: a question mark
    p.setPen(Qt::black);
    p.setBrush(QColor(255, 255, 0));
    p.drawEllipse(x + 2, 2, 16, 16);
    p.setFont(QFont("DejaVu Sans", 10, QFont::Bold));
    p.drawText(QRect(x + 2, 2, 16, 16), Qt::AlignCenter, "?");
    p.end();
    // Reduced to the 16 colours, nearest colour, no dithering.
    return strip.convertToFormat(QImage::Format_Indexed8, sixteenColours(), Qt::ThresholdDither | Qt::AvoidDither);
}

QImage okIcon() {
    QImage icon(16, 16, QImage::Format_RGB888);
    icon.fill(QColor(192, 192, 192));
    QPainter p(&icon);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 128, 0), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF({QPointF(3, 8), QPointF(7, 12), QPointF(13, 3)}));
    return icon;
}

// The Cancel button's icon: a red cross on the button face.
QImage cancelIcon() {
    QImage icon(16, 16, QImage::Format_RGB888);
    icon.fill(QColor(192, 192, 192));
    QPainter p(&icon);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(200, 0, 0), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(4, 4), QPointF(12, 12));
    p.drawLine(QPointF(12, 4), QPointF(4, 12));
    return icon;
}

// The Help button's icon: a white question mark on a blue disc.
QImage helpIcon() {
    QImage icon(16, 16, QImage::Format_RGB888);
    icon.fill(QColor(192, 192, 192));
    QPainter p(&icon);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 70, 200));
    p.drawEllipse(QRectF(0.5, 0.5, 15, 15));
    p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    QPainterPath mark;
    mark.moveTo(5.5, 6);
    mark.arcTo(QRectF(5.5, 3, 5, 5), 180, -270);
    mark.lineTo(8, 9.5);
    p.drawPath(mark);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(8, 12.5), 1.2, 1.2);
    return icon;
}

// PNG previews instead of the BMP files when asked (for looking at them).
bool preview = false;

bool save(const QImage& image, const QString& folder, const char* name) {
    QString path = folder + "/" + name;
    if (preview) path.replace(".bmp", ".png");
    if (!image.save(path, preview ? "PNG" : "BMP")) {
        std::fprintf(stderr, "cannot write %s\n", path.toLocal8Bit().constData());
        return false;
    }
    std::printf("%s %dx%d\n", path.toLocal8Bit().constData(), image.width(), image.height());
    return true;
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication application(argc, argv);
    if (argc != 2 && !(argc == 3 && QString(argv[2]) == "--preview")) {
        std::fprintf(stderr, "usage: draw_pictures FOLDER [--preview]\n");
        return 2;
    }
    preview = argc == 3;
    const QString folder = QString::fromLocal8Bit(argv[1]);
    bool ok = save(splash(503, 301, "Starting...", false), folder, "splash_start.bmp");
    ok = save(splash(504, 306, "Ready", true), folder, "splash_main.bmp") && ok;
    ok = save(about(), folder, "about.bmp") && ok;
    ok = save(toolbar(), folder, "toolbar.bmp") && ok;
    ok = save(okIcon(), folder, "ok.bmp") && ok;
    ok = save(cancelIcon(), folder, "cancel.bmp") && ok;
    ok = save(helpIcon(), folder, "help.bmp") && ok;
    return ok ? 0 : 1;
}
