#include "app/keldrin_view.h"

#include "graphics/app_state.h"
#include "graphics/graphics.h"
#include "app/keldrin_doc.h"
#include "app/print_screen.h"
#include "app/qpainter_canvas.h"
#include "model/structure.h"
#include "platform/message_box.h"
#include "platform/os.h"
#include "platform/screen.h"
#include "platform/screen_picture.h"
#include "project/file_system.h"
#include "project/project.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

int firstPaint = 1;

namespace {

// Presents copy the finished back buffer to the view's front buffer.
class ViewCanvas : public QPainterCanvas {
public:
    ViewCanvas(QImage& image, std::function<void()> onPresent)
        : QPainterCanvas(image), onPresent_(std::move(onPresent)) {}
    void present() override {
        QPainterCanvas::present();
        finish();
        onPresent_();
    }

private:
    std::function<void()> onPresent_;
};

} // namespace

CKeldrinView::CKeldrinView(CKeldrinDoc* doc, QWidget* parent) : QWidget(parent), document(doc) {
    setObjectName("view");
    // The cross cursor over the whole view.
    setCursor(Qt::CrossCursor);
    setAttribute(Qt::WA_OpaquePaintEvent);
    gfx::setActiveSurface(this);
}

CKeldrinView::~CKeldrinView() {
    canvas.reset();
    if (gfx::activeSurface() == this) gfx::setActiveSurface(nullptr);
}

gfx::Colour CKeldrinView::backgroundColour() const {
    return document ? document->backgroundBrush : gfx::BLACK;
}

gfx::Canvas* CKeldrinView::createDevice() {
    canvas.reset();
    if (width() <= 0 || height() <= 0) return nullptr;
    backBuffer = QImage(size(), QImage::Format_RGB32);
    backBuffer.fill(QPainterCanvas::toQColor(backgroundColour()));
    canvas = std::make_unique<ViewCanvas>(backBuffer, [this] {
        frontBuffer = backBuffer.copy();
        presentedThisPaint = true;
    });
    return canvas.get();
}

void CKeldrinView::releaseDevice(gfx::Canvas* device) {
    if (device == canvas.get()) canvas.reset();
}

void CKeldrinView::paintEvent(QPaintEvent*) {
    ++paints;
    QPainter painter(this);
    // Erase: the whole client area in the document's background brush.
    painter.fillRect(rect(), QPainterCanvas::toQColor(backgroundColour()));
    OnDraw(painter);
}

void CKeldrinView::OnDraw(QPainter& painter) {
    if (!document) return;
    try {
        Project* project = theApp().project;
        Structure* structure = project ? project->PStructure() : nullptr;
        if (structure && g_structureReady == 1) {
            if (const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen()) {
                const QSize s = screen->size();
                if (s.width() != platform::screenSize().width || s.height() != platform::screenSize().height)
                    platform::setScreenSize(s.width(), s.height());
            }
            if (Graphics* graphics = structure->PGraphics()) {
                // The device is made anew for every paint, at the present client size.
                graphics->End3D();
                graphics->Init3d();
                presentedThisPaint = false;
                structure->drawObjects();
                if (presentedThisPaint) painter.drawImage(0, 0, frontBuffer);
            }
        }
        if (firstPaint) {
            // The saved colour shows from the next paint on.
            document->backgroundBrush = project && project->whiteBackground ? gfx::WHITE : gfx::BLACK;
            firstPaint = 0;
        }
    } catch (...) {
        // A picture that fails leaves the view as it was.
    }
}

void CKeldrinView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        Project* project = theApp().project;
        if (project && project->PStructure()) project->PStructure()->processRightMouseButtonUp();
        update();
    }
    QWidget::mouseReleaseEvent(event);
}

bool CKeldrinView::savePicture(const std::string& path) const {
    if (path.empty() || frontBuffer.isNull()) return false;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!frontBuffer.convertToFormat(QImage::Format_RGB888).save(&buffer, "BMP")) return false;
    return platform::writeFileAtomically(path, std::string(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

void CKeldrinView::OnPrintScreen() {
    Project* project = theApp().project;
    try {
        // The picture is always taken on white.
        if (!(project && project->whiteBackground)) {
            whiteForCapture = 1;
            document->backgroundBrush = gfx::WHITE;
            repaint();
        } else {
            whiteForCapture = 0;
        }

        try {
            const std::string path = platform::screenPicturePath();
            theApp().printPicturePath = path;
            savePicture(path);
            if (whiteForCapture) {
                document->backgroundBrush = gfx::BLACK;
                update();
                whiteForCapture = 0;
            }
        } catch (...) {
        }

        // The user's own copy, named by the structure, where the project's
        // files are: the private picture above is replaced by the next one.
        std::string keptAs;
        if (project && project->PFileSystem() && project->PStructure()) {
            keptAs = keptPicturePath(*project, project->PFileSystem()->GetStructureName(),
                                     project->PStructure()->GetDescription());
            if (!keepPicture(theApp().printPicturePath, keptAs)) keptAs.clear();
        }
        printPicture(project, theApp().printPicturePath, keptAs);
    } catch (...) {
        AfxMessageBox("Printer Not Found ", platform::MB_OK);
    }
}
