#include "app_fixture.h"
#include "drawn_structure.h"

#include "graphics/app_state.h"
#include "graphics/graphics.h"
#include "app/keldrin_view.h"
#include "app/structure_kinds.h"
#include "core/units.h"
#include "design/design_choices.h"
#include "platform/help.h"
#include "platform/main_dialogs.h"
#include "platform/os.h"
#include "platform/project_dialogs.h"
#include "platform/sound.h"
#include "project/file_system.h"
#include "project/project.h"
#include "support/form_controls.h"

#include <filesystem>
#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QListWidget>
#include <QTest>
#include <cstdlib>

namespace app_test {

namespace {

std::vector<std::string> rows(QWidget& window, int id) {
    std::vector<std::string> out;
    if (auto* list = testing_support::controlById<QListWidget>(window, id))
        for (int i = 0; i < list->count(); ++i) out.push_back(list->item(i)->text().toStdString());
    return out;
}

} // namespace

ChoicesWindows::ChoicesWindows() {
    timer.setInterval(20);
    QObject::connect(&timer, &QTimer::timeout, [this] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || !w->isVisible() || w->objectName() != "CDChoices") return;
        // One answer per window: the window may take a moment to close.
        if (w->property("answered").toBool()) return;
        w->setProperty("answered", true);
        seen.push_back({w->windowTitle().toStdString(), rows(*w, CDChoices::IDC_AVAILABLE),
                        rows(*w, CDChoices::IDC_PRINT)});
        if (act) {
            act(*w);
            return;
        }
        if (auto* ok = testing_support::controlById<QAbstractButton>(*w, platform::IDOK)) QTest::mouseClick(ok, Qt::LeftButton);
    });
    timer.start();
}

DrawnStructure::DrawnStructure(Project* p) : Structure(p) {
    if (p && p->PFileSystem()) SetDescription(p->PFileSystem()->GetStructureName().c_str());
}

void DrawnStructure::addCase(const std::string& name) {
    st_cases c;
    c.activity = 1;
    c.number = cases.count() + 1;
    c.description = name;
    cases.add() = c;
}

void DrawnStructure::addCombination(const std::string& name) {
    if (static_cast<int>(combinations.size()) <= combinations.count()) combinations.resize(combinations.count() + 1);
    combinations[combinations.count()].activity = 1;
    combinations[combinations.count()].description = name;
    combinations.add();
}

int DrawnStructure::SetupFromWizards() {
    ++wizards;
    g_structureReady = 1;
    return wizardAnswer;
}

void DrawnStructure::drawObjects() {
    ++draws;
    Graphics* g = PGraphics();
    g->openWorkstation();
    g->BeginDraw();
    g->ClearViewPort();
    g->setViewport(0, 0, 100, 100);
    // Model 0..200 x 0..100 over the whole view.
    g->calculateViewportScale(0, 0, 200, 100, 0);
    g->setLineType(Graphics::FILL_SOLID, gfx::rgb(255, 0, 0));
    g->drawLine(0, 50, 200, 50);
    g->SetBrushColor(gfx::rgb(0, 0, 255));
    g->drawFilledPolygon(120, 60, 180, 60, 150, 95);
    g->setTextColor(gfx::rgb(0, 128, 0));
    g->setFontType("DejaVu Sans", 20, 700, 0);
    g->DrawpositiveText(20, 20, "Keldrin");
    g->EndDraw();
}

void DrawnStructure::ReadStructure(const char* key, const char* value) {
    PGraphics()->Read(key, value);
}

void DrawnStructure::WriteStructure(std::ostream& out) {
    PGraphics()->Write(out);
}

void AppFixture::SetUp() {
    namespace fs = std::filesystem;
    for (const fs::directory_entry& e : fs::directory_iterator(KELDRIN_PROGRAM_DIR)) {
        const fs::path own = fs::path(program.path()) / e.path().filename();
        const std::string name = e.path().filename().string();
        if (name == "defaults" || name == "projects")
            fs::copy(e.path(), own, fs::copy_options::recursive);
        else
            fs::create_symlink(e.path(), own);
    }
    savedCwd = platform::workingDirectory();
    if (const char* u = std::getenv("USER")) {
        hadUser = true;
        savedUser = u;
    }
    setenv("USER", "tester", 1);
    platform::setSoundPlayer([](const std::string&, bool) {});
    platform::setHelpOpener([this](const std::string& page) { helpPages.push_back(page); });
    dialogs.fill = [](platform::Dialog& d) {
        if (auto* wizard = dynamic_cast<platform::CDStrWiz*>(&d)) wizard->path = platform::homeFolder() + "/data";
    };
    for (int kind : {0, 1})
        registerStructureKind(kind, StructureKind{[](Project* p) { return std::make_unique<DrawnStructure>(p); }, {}});
    firstPaint = 1;
    g_structureReady = 0;
    theApp() = KeldrinAppState{};
}

void AppFixture::TearDown() {
    app.reset();
    registerStructureKind(0, {});
    registerStructureKind(1, {});
    platform::setSoundPlayer(nullptr);
    platform::setHelpOpener(nullptr);
    platform::setWorkingDirectory(savedCwd);
    if (hadUser)
        setenv("USER", savedUser.c_str(), 1);
    else
        unsetenv("USER");
    g_structureReady = 0;
    theApp() = KeldrinAppState{};
}

bool AppFixture::start(bool realWindows) {
    // The unit tables are process-wide: each run starts as a fresh program would.
    Units fresh(US);
    CKeldrinApp::Options options;
    options.programFolder = program.path();
    options.firstSplashMilliseconds = 0;
    options.secondSplashMilliseconds = 0;
    options.maximise = false;
    options.realWindows = realWindows;
    app = std::make_unique<CKeldrinApp>();
    if (!app->InitInstance(options)) return false;
    QApplication::processEvents();
    return true;
}

Project* AppFixture::project() const {
    return theApp().project;
}

DrawnStructure* AppFixture::drawn() const {
    return project() ? dynamic_cast<DrawnStructure*>(project()->PStructure()) : nullptr;
}

void AppFixture::newStructure(const std::string& name, int kind) {
    project()->SetUseWizards(0);
    frame()->useWizardsCheck = 0;
    auto previous = dialogs.fill;
    dialogs.fill = [name, kind, previous](platform::Dialog& d) {
        if (auto* type = dynamic_cast<platform::CDFrameType*>(&d)) {
            // As a user: the name typed, the kind's button clicked.
            type->UserTypes(platform::CDFrameType::IDC_NAME, name);
            type->UserClicks(kind == 1 ? platform::CDFrameType::IDC_COLUMN : platform::CDFrameType::IDC_BEAM);
        } else if (previous) {
            previous(d);
        }
    };
    dialogs.press(platform::IDOK);
    frame()->OnCommand(57600);
    dialogs.fill = previous;
}

void AppFixture::paint() {
    CKeldrinView* view = frame()->View();
    const int before = view->paintCount();
    view->update();
    QElapsedTimer timer;
    timer.start();
    while (view->paintCount() == before && timer.elapsed() < 5000) QApplication::processEvents(QEventLoop::AllEvents, 50);
}

} // namespace app_test
