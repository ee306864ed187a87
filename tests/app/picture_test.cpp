// The QPainter back end, Print Screen and printing, the picture's folder,
// and the program's own windows: message box, dialogs, splash.

#include "app_fixture.h"

#include "graphics/app_state.h"
#include "graphics/graphics.h"
#include "model/structure.h"
#include "app/image_surface.h"
#include "app/keldrin_view.h"
#include "app/print_device_qt.h"
#include "app/print_screen.h"
#include "app/qt_dialogs.h"
#include "app/splash_wnd.h"
#include "platform/main_dialogs.h"
#include "platform/message_box.h"
#include "platform/project_dialogs.h"
#include "platform/screen_picture.h"
#include "project/file_system.h"
#include "project/project.h"
#include "support/temporary_home.h"
#include "support/scripted_message_box.h"
#include "support/temp_folder.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace app_test {
namespace {

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

int countPages(const std::string& pdf) {
    int pages = 0;
    for (std::size_t at = pdf.find("/Type /Page"); at != std::string::npos; at = pdf.find("/Type /Page", at + 1))
        if (pdf.compare(at, 12, "/Type /Pages") != 0) ++pages;
    return pages;
}

// Draws the test picture: a red line across, a blue triangle, a text.
void drawTestPicture(Graphics& g) {
    g.openWorkstation();
    g.BeginDraw();
    g.ClearViewPort();
    g.calculateViewportScale(0, 0, 300, 200, 0);
    g.setLineType(Graphics::FILL_SOLID, gfx::rgb(255, 0, 0));
    g.drawLine(0, 100, 300, 100);
    g.SetBrushColor(gfx::rgb(0, 0, 255));
    g.drawFilledPolygon(200, 120, 280, 120, 240, 190);
    g.setTextColor(gfx::BLACK);
    g.setFontType("DejaVu Sans", 16, 700, 0);
    g.DrawpositiveText(10, 10, "Keldrin");
    g.EndDraw();
}

TEST(QPainterBackEnd, DrawsATestPictureThatSurvivesPngAndBmp) {
    testing_support::TempFolder folder;
    ImageSurface surface(300, 200, gfx::WHITE);
    {
        Graphics g(nullptr);
        drawTestPicture(g);
    }
    const QImage& picture = surface.picture();
    for (const char* format : {"PNG", "BMP"}) {
        SCOPED_TRACE(format);
        const QString path = QString::fromStdString(folder.file(std::string("picture.") + format));
        ASSERT_TRUE(picture.save(path, format));
        const QImage back(path);
        ASSERT_EQ(back.size(), QSize(300, 200));
        // The line on row 100 (model y 100 of 0..200).
        EXPECT_EQ(back.pixelColor(150, 100), QColor(255, 0, 0));
        EXPECT_EQ(back.pixelColor(150, 98), QColor(255, 255, 255));
        // Inside the triangle: model (240, 140) is pixel (240, 60).
        EXPECT_EQ(back.pixelColor(240, 60), QColor(0, 0, 255));
        // Outside: white.
        EXPECT_EQ(back.pixelColor(100, 150), QColor(255, 255, 255));
        // The text: dark pixels at the top left, none below it.
        int dark = 0, below = 0;
        for (int y = 10; y < 35; ++y)
            for (int x = 10; x < 100; ++x) dark += back.pixelColor(x, y).lightness() < 100;
        for (int y = 150; y < 190; ++y)
            for (int x = 10; x < 100; ++x) below += back.pixelColor(x, y).lightness() < 100;
        EXPECT_GT(dark, 40);
        EXPECT_EQ(below, 0);
    }
}

// The maximum of an envelope (blue) drawn on the active surface, then its
// minimum (magenta) over it with the blend the diagrams ask for.
void drawEnvelopeAreas() {
    Graphics g(nullptr);
    g.openWorkstation();
    g.BeginDraw();
    g.calculateViewportScale(0, 0, 100, 100, 0);
    g.setPlotMode(PLOT_LOAD); // no outlines
    g.SetBrushColor(gfx::rgb(0, 0, 255));
    g.drawFilledPolygon(0, 0, 60, 0, 60, 100, 0, 100);
    g.setBlendCombine(true);
    g.SetBrushColor(gfx::rgb(255, 0, 255));
    g.drawFilledPolygon(40, 0, 100, 0, 100, 100, 40, 100);
    g.setBlendCombine(false);
    g.EndDraw();
}

// On white (a white view, and every printed or saved picture) the minimum
// must show where it lies alone, as it does on black: a shear envelope's
// negative end was drawn at the maximum's depth, with the minimum's label
// far below it.
TEST(QPainterBackEnd, EnvelopeMinimumAreasShowOnWhite) {
    ImageSurface surface(100, 100, gfx::WHITE);
    drawEnvelopeAreas();
    const QImage& picture = surface.picture();
    EXPECT_EQ(picture.pixelColor(20, 50), QColor(0, 0, 255));
    EXPECT_EQ(picture.pixelColor(80, 50), QColor(255, 0, 255));
    EXPECT_EQ(picture.pixelColor(50, 50), QColor(255, 0, 255));
}

TEST(QPainterBackEnd, EnvelopeMinimumAreasCombineWithWhatLiesUnder) {
    ImageSurface surface(100, 100, gfx::BLACK);
    drawEnvelopeAreas();
    const QImage& picture = surface.picture();
    EXPECT_EQ(picture.pixelColor(20, 50), QColor(0, 0, 255));
    EXPECT_EQ(picture.pixelColor(80, 50), QColor(255, 0, 255));
    // Where both lie: blue and magenta combined.
    EXPECT_EQ(picture.pixelColor(50, 50), QColor(255, 0, 255));
    EXPECT_EQ(picture.pixelColor(50, 50).blue(), 255);
}

// A diagram's area is drawn as quadrilaterals side by side, two triangles
// each, at fractional pixel positions: on white, every pixel inside the area
// is the fill colour, with no lighter seam where two triangles meet, and the
// pixels outside stay white.
TEST(QPainterBackEnd, AreasOfManyTrianglesHaveNoSeams) {
    constexpr int width = 400, height = 300;
    constexpr double k = 0.4; // pixels per model unit: vertices fall between pixels
    ImageSurface surface(width, height, gfx::WHITE);
    const gfx::Colour blue = gfx::rgb(0, 0, 255);
    auto top = [](double x) { return 375.0 + 250.0 * std::sin(x / 93.0); }; // model units
    constexpr double bottom = 51.0;
    {
        Graphics g(nullptr);
        g.openWorkstation();
        g.BeginDraw();
        g.ClearViewPort();
        g.calculateViewportScale(0, 0, width / k, height / k, 0);
        g.setPlotMode(PLOT_LOAD); // areas without outlines, as the result diagrams fill them
        g.SetBrushColor(blue);
        const double step = 17.0;
        for (double x = 25.0; x + step < 975.0; x += step)
            g.drawFilledPolygon(x, bottom, x, top(x), x + step, top(x + step), x + step, bottom);
        g.EndDraw();
    }
    const QImage& picture = surface.picture();
    int inside = 0, seams = 0;
    for (int px = 14; px < 385; ++px) {
        // Model y runs up; pixel rows run down from the top of the image.
        const double low = bottom * k + 2.0, high = std::min(top(px / k - 20.0), top(px / k + 20.0)) * k - 3.0;
        for (int py = 0; py < height; ++py) {
            const double y = height - py;
            if (y < low || y > high) continue;
            ++inside;
            if (picture.pixelColor(px, py) != QColor(0, 0, 255)) ++seams;
        }
    }
    EXPECT_GT(inside, 20000);
    EXPECT_EQ(seams, 0);
    EXPECT_EQ(picture.pixelColor(5, height / 2), QColor(255, 255, 255));
    EXPECT_EQ(picture.pixelColor(200, 5), QColor(255, 255, 255));
}

// ---- Print Screen ------------------------------------------------------------

class PrintScreenTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        if (const char* r = std::getenv("XDG_RUNTIME_DIR")) savedRuntime = r;
        chmod(runtime.path().c_str(), 0700);
        setenv("XDG_RUNTIME_DIR", runtime.path().c_str(), 1);
        setPrinterProvider([this]() -> std::unique_ptr<PrintDevice> {
            ++jobs;
            return QtPrintDevice::toPdf(QString::fromStdString(runtime.file("print.pdf")));
        });
    }
    void TearDown() override {
        setPrinterProvider(nullptr);
        AppFixture::TearDown();
        if (savedRuntime.empty())
            unsetenv("XDG_RUNTIME_DIR");
        else
            setenv("XDG_RUNTIME_DIR", savedRuntime.c_str(), 1);
    }
    testing_support::TempFolder runtime;
    std::string savedRuntime;
    int jobs = 0;
};

TEST_F(PrintScreenTest, WritesThePictureOnWhiteAndPrintsOnePage) {
    ASSERT_TRUE(start());
    frame()->show();
    newStructure("Beam");
    paint();
    ASSERT_TRUE(frame()->OnCommand(1384));

    const std::string bmp = theApp().printPicturePath;
    EXPECT_EQ(bmp, runtime.path() + "/keldrin/Structural.bmp");
    const QImage saved(QString::fromStdString(bmp), "BMP");
    ASSERT_FALSE(saved.isNull());
    EXPECT_EQ(saved.size(), frame()->View()->size());
    // Taken on white although the view is black; the red line is there.
    EXPECT_EQ(saved.pixelColor(3, saved.height() - 3), QColor(255, 255, 255));
    EXPECT_EQ(frame()->Document()->backgroundBrush, gfx::BLACK);
    EXPECT_EQ(frame()->View()->whiteForCapture, 0);
    EXPECT_EQ(project()->menuPrintScreen, 1);

    ASSERT_EQ(jobs, 1);
    const std::string pdf = readAll(runtime.file("print.pdf"));
    EXPECT_EQ(pdf.rfind("%PDF", 0), 0u);
    EXPECT_EQ(countPages(pdf), 1);

    // A second Print Screen replaces the picture; Exit removes it.
    ASSERT_TRUE(frame()->OnCommand(32809));
    EXPECT_EQ(theApp().printPicturePath, bmp);
    EXPECT_TRUE(QFile::exists(QString::fromStdString(bmp)));
    ASSERT_TRUE(frame()->OnCommand(1386));
    EXPECT_FALSE(QFile::exists(QString::fromStdString(bmp)));
}

// Without a printer the picture is still the user's: kept in the project's
// folder under the structure's name, where the next Print Screen of another
// structure does not replace it, and the message says where it is.
TEST_F(PrintScreenTest, WithoutAPrinterThePictureIsKeptInTheProjectUnderTheStructuresName) {
    ASSERT_TRUE(start());
    frame()->show();
    newStructure("Floor joist");
    paint();
    setPrinterProvider([]() -> std::unique_ptr<PrintDevice> { return nullptr; });
    ASSERT_TRUE(frame()->OnCommand(1384));

    Project& p = *project();
    const std::string kept = p.GetDbDrive() + p.GetDbPathname() + p.GetProjectNumber() + "/" +
                             p.PFileSystem()->GetStructureName() + "-" + p.PStructure()->GetDescription() +
                             ".bmp";
    EXPECT_NE(kept.find("-Floor joist.bmp"), std::string::npos) << kept;
    EXPECT_EQ(boxes.lastText(), "Printer Not Found. The picture is saved as " + kept);
    const QImage saved(QString::fromStdString(kept), "BMP");
    ASSERT_FALSE(saved.isNull()) << kept;
    EXPECT_EQ(saved.size(), frame()->View()->size());
    // Exit removes the private picture, not the user's copy.
    ASSERT_TRUE(frame()->OnCommand(1386));
    EXPECT_TRUE(QFile::exists(QString::fromStdString(kept)));
}

TEST(PrintScreenName, TheKeptPictureIsNamedByTheStructureAndStaysInTheProjectFolder) {
    testing_support::TemporaryHome home;
    Project project;
    project.SetProjectNumber("P-114");
    const std::string folder = project.GetDbDrive() + project.GetDbPathname() + "P-114/";
    EXPECT_EQ(keptPicturePath(project, "TK3", "Floor joist"), folder + "TK3-Floor joist.bmp");
    // A description is no path: its separators and control characters are replaced.
    EXPECT_EQ(keptPicturePath(project, "TK4", "../up/and\\away\n"), folder + "TK4-.._up_and_away_.bmp");
}

// A print device that follows a script and records the job.
class ScriptedPrinter : public PrintDevice {
public:
    struct Script {
        int startDoc = 1;
        bool load = true;
        int endPage = 1;
        bool throwOnDraw = false;
    };
    ScriptedPrinter(Script s, std::vector<std::string>& log) : script(s), log(log) {}
    int StartDoc(const std::string& name) override {
        log.push_back("StartDoc " + name);
        return script.startDoc;
    }
    int StartPage() override {
        log.push_back("StartPage");
        return 1;
    }
    int pageWidth() const override { return 6600; }
    int pageHeight() const override { return 5100; }
    bool loadPicture(const std::string&) override { return script.load; }
    void drawPicture(int x, int y, int w, int h) override {
        if (script.throwOnDraw) throw std::runtime_error("driver");
        log.push_back("Draw " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(w) + " " +
                      std::to_string(h));
    }
    int EndPage() override {
        log.push_back("EndPage");
        return script.endPage;
    }
    int EndDoc() override {
        log.push_back("EndDoc");
        return 1;
    }
    void AbortDoc() override { log.push_back("AbortDoc"); }
    Script script;
    std::vector<std::string>& log;
};

TEST(PrintJob, EveryWayOutEnablesPrintScreenAgain) {
    struct Case {
        const char* name;
        bool printer;
        ScriptedPrinter::Script script;
        std::vector<std::string> log;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"printed", true, {}, {"StartDoc pic", "StartPage", "Draw 500 500 5300 3800", "EndPage", "EndDoc"}, nullptr},
        {"no printer", false, {}, {}, "Printer Not Found "},
        {"the job did not start", true, {0}, {"StartDoc pic", "AbortDoc"}, "Problem With Printing...."},
        {"the job failed to start", true, {-1}, {"StartDoc pic", "AbortDoc"}, "Problem With Printing...."},
        {"the picture cannot be loaded", true, {1, false}, {"StartDoc pic", "StartPage", "AbortDoc"},
         "Error loading bitmap!"},
        {"the page did not end", true, {1, true, 0}, {"StartDoc pic", "StartPage", "Draw 500 500 5300 3800", "EndPage", "AbortDoc"},
         nullptr},
        {"the driver threw", true, {1, true, 1, true}, {"StartDoc pic", "StartPage"}, "Problem With Printing...."},
    };
    testing_support::TemporaryHome home;
    Project project;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::ScriptedMessageBox boxes;
        std::vector<std::string> log;
        setPrinterProvider([&]() -> std::unique_ptr<PrintDevice> {
            if (!c.printer) return nullptr;
            return std::make_unique<ScriptedPrinter>(c.script, log);
        });
        project.menuPrintScreen = 1;
        printPicture(&project, "pic");
        EXPECT_EQ(log, c.log);
        EXPECT_EQ(project.menuPrintScreen, 1);
        if (c.message) {
            EXPECT_EQ(boxes.lastText(), c.message);
        } else {
            EXPECT_TRUE(boxes.shown().empty());
        }
    }
    setPrinterProvider(nullptr);
}

TEST(ScreenPicture, TheFolderIsTheUsersOwnAndNeverALink) {
    testing_support::TempFolder temp;
    std::string savedTmp, savedRuntime;
    if (const char* t = std::getenv("TMPDIR")) savedTmp = t;
    if (const char* r = std::getenv("XDG_RUNTIME_DIR")) savedRuntime = r;
    unsetenv("XDG_RUNTIME_DIR");
    setenv("TMPDIR", (temp.path() + "/").c_str(), 1);
    const std::string expected = temp.path() + "/keldrin-" + std::to_string(geteuid()) + "/";

    EXPECT_EQ(platform::screenPictureFolder(), expected);
    struct stat st{};
    ASSERT_EQ(lstat(expected.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(platform::screenPicturePath(), expected + "Structural.bmp");

    // Opened up by somebody: closed again.
    chmod(expected.c_str(), 0777);
    EXPECT_EQ(platform::screenPictureFolder(), expected);
    ASSERT_EQ(lstat(expected.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    // A link planted in its place is refused, not followed.
    rmdir(expected.substr(0, expected.size() - 1).c_str());
    testing_support::TempFolder elsewhere;
    ASSERT_EQ(symlink(elsewhere.path().c_str(), expected.substr(0, expected.size() - 1).c_str()), 0);
    EXPECT_EQ(platform::screenPictureFolder(), "");
    EXPECT_EQ(platform::screenPicturePath(), "");
    unlink(expected.substr(0, expected.size() - 1).c_str());

    if (savedTmp.empty()) unsetenv("TMPDIR"); else setenv("TMPDIR", savedTmp.c_str(), 1);
    if (!savedRuntime.empty()) setenv("XDG_RUNTIME_DIR", savedRuntime.c_str(), 1);
}

// ---- The program's windows --------------------------------------------------------

// Presses the button with the id in the next modal window.
void pressLater(int id) {
    QTimer::singleShot(0, [id] {
        QWidget* window = QApplication::activeModalWidget();
        ASSERT_NE(window, nullptr);
        auto* button = window->findChild<QPushButton*>(QString::number(id));
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
    });
}

TEST(QtWindows, MessageBoxButtonsAnswerWithTheirIds) {
    pressLater(platform::IDNO);
    EXPECT_EQ(qtMessageBox("Save the changes?", "Keldrin", platform::MB_YESNOCANCEL), platform::IDNO);
    pressLater(platform::IDOK);
    EXPECT_EQ(qtMessageBox("Printer Not Found ", "", platform::MB_OK), platform::IDOK);
}

TEST(QtWindows, DialogsWithoutAWindowAreRefusedWithAMessage) {
    testing_support::ScriptedMessageBox boxes;
    QtDialogHost host;
    platform::DialogHost* previous = platform::setDialogHost(&host);
    // A template that no form declares.
    struct Undeclared : platform::Dialog {
        Undeclared() : Dialog(59999, "Beam Schedule") {}
    } undeclared;
    EXPECT_EQ(undeclared.DoModal(), platform::IDCANCEL);
    EXPECT_EQ(boxes.lastText(), "The dialog \"Beam Schedule\" is not available in this version of Keldrin.");

    // The save question has its window: No answers OK with nothing to save.
    platform::DYesNo question;
    pressLater(platform::IDNO);
    EXPECT_EQ(question.DoModal(), platform::IDOK);
    EXPECT_EQ(question.save, 0);
    platform::setDialogHost(previous);
}

TEST(QtWindows, TheStatusWindowShowsLinesSetAfterItAppeared) {
    QtDialogHost host;
    platform::DialogHost* previous = platform::setDialogHost(&host);
    {
        platform::DStatus status;
        status.Create();
        status.ShowWindow(true);
        status.SetDlgItemText(platform::DStatus::IDC_STATUS1, "Reading struct.inp");
        status.SetDlgItemText(platform::DStatus::IDC_STATUS1, "Writing struct.out");
        QWidget* window = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "191" && w->isVisible()) window = w;
        ASSERT_NE(window, nullptr);
        auto* line = window->findChild<QLabel*>(QString::number(platform::DStatus::IDC_STATUS1));
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->text().toStdString(), "Writing struct.out");
        status.DestroyWindow();
        for (QWidget* w : QApplication::topLevelWidgets()) EXPECT_NE(w->objectName(), "191");
    }
    platform::setDialogHost(previous);
}

TEST(QtWindows, SplashWindowsShowTheirPictureAndCloseThemselves) {
    EXPECT_EQ(CSplashWnd::Show(10, "/no/such/picture.bmp"), 0);
    EXPECT_EQ(CSplashWnd::current(), nullptr);
    ASSERT_EQ(CSplashWnd::Show(10, std::string(KELDRIN_PROGRAM_DIR) + "/pictures/splash_start.bmp"), 1);
    ASSERT_NE(CSplashWnd::current(), nullptr);
    EXPECT_EQ(CSplashWnd::current()->size(), QSize(503, 301));
    EXPECT_TRUE(CSplashWnd::current()->isVisible());
    QTRY_COMPARE_WITH_TIMEOUT(CSplashWnd::current(), static_cast<CSplashWnd*>(nullptr), 2000);
}

TEST(QtWindows, SplashTimeIsShortenedNeverLengthened) {
    struct Case {
        const char* text;
        int ms;
    };
    for (const Case& c : {Case{nullptr, 4000}, Case{"", 4000}, Case{"0", 0}, Case{"250", 250}, Case{"9000", 4000},
                          Case{"-1", 4000}, Case{"12ms", 4000}}) {
        SCOPED_TRACE(c.text ? c.text : "unset");
        EXPECT_EQ(splashMilliseconds(c.text, 4000), c.ms);
    }
}

} // namespace
} // namespace app_test
