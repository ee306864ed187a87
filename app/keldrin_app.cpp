#include "app/keldrin_app.h"

#include "platform/help.h"
#include "platform/property_sheet.h"
#include "ui/wizard_window.h"
#include "ui/wizards/member_windows.h"

#include "graphics/app_state.h"
#include "app/help_key.h"
#include "app/main_frame.h"
#include "app/qt_dialogs.h"
#include "app/splash_wnd.h"
#include "core/number_field.h"
#include "platform/dialog.h"
#include "platform/message_box.h"
#include "platform/os.h"
#include "platform/process.h"
#include "platform/screen.h"
#include "project/project.h"

#include <QApplication>
#include <QScreen>
#include <QWindow>
#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <thread>

int splashMilliseconds(const char* text, int normal) {
    if (!text || !*text) return normal;
    int value = normal;
    if (kel::readIntegerField(text, value, 0, normal) != kel::FieldStatus::Ok) return normal;
    return value;
}

CKeldrinApp::Options CKeldrinApp::defaultOptions(const std::string& programPath) {
    Options options;
    std::string folder = programPath;
    const std::size_t slash = folder.rfind('/');
    folder = slash == std::string::npos ? platform::workingDirectory() : folder.substr(0, slash);
    options.programFolder = folder;
    const char* splash = std::getenv("KELDRIN_SPLASH_MS");
    options.firstSplashMilliseconds = splashMilliseconds(splash, 4000);
    options.secondSplashMilliseconds = splashMilliseconds(splash, 2000);
    return options;
}

CKeldrinApp::CKeldrinApp() = default;

CKeldrinApp::~CKeldrinApp() {
    // A viewer started earlier may still end and send news from its own
    // thread: from here on it is dropped, as the windows are going.
    platform::setMessagePoster([](const std::function<void()>&) {});
    // The word processors and viewers started to show reports end with the
    // program: none may keep running unseen after it.
    platform::endTrackedProcesses(3000);
    if (helpKeys) qApp->removeEventFilter(helpKeys.get());
    mainFrame.reset();
    if (theApp().project) {
        Project* project = theApp().project;
        theApp().project = nullptr;
        SetProject(nullptr);
        delete project;
    }
    ui::removeMemberWindows();
    if (installedWindows) {
        platform::setDialogHost(nullptr);
        platform::setWizardHost(nullptr);
        platform::setMessageBoxHandler(nullptr);
    }
    platform::setHelpService(nullptr);
    // With no window box left, later news goes to the default box, which
    // any thread may show.
    platform::setMessagePoster(nullptr);
}

bool CKeldrinApp::InitInstance(const Options& options) {
    // Files hold "." decimals whatever the user's locale; Qt has set it from the environment.
    std::setlocale(LC_NUMERIC, "C");
    platform::setApplicationCaption("Keldrin");

    // The program works in its own folder, where its data lies.
    if (!platform::setWorkingDirectory(options.programFolder)) {
        std::fprintf(stderr, "keldrin: cannot enter the program folder %s\n", options.programFolder.c_str());
        return false;
    }
    const std::string folder = platform::withSeparator(platform::workingDirectory());

    // Real windows for the message boxes and the engine's dialogs.
    if (options.realWindows) {
        platform::setMessageBoxHandler(qtMessageBox);
        dialogHost = std::make_unique<QtDialogHost>();
        platform::setDialogHost(dialogHost.get());
        wizardHost = std::make_unique<ui::QtWizardHost>();
        platform::setWizardHost(wizardHost.get());
        installedWindows = true;
    }
    // The beam and the column open their wizards and dialogs on the installed hosts.
    ui::installMemberWindows();
    // The Help buttons of the dialogs open their topics through the project.
    platform::setHelpService([](const std::string& book, const std::string& topic) {
        if (Project* p = theApp().project)
            p->SetHelp(book, 1, topic);
        else
            platform::openHelpPage(platform::helpPage("", book, topic));
    });

    // F1 opens the help of the window in front.
    helpKeys = std::make_unique<HelpKeyFilter>();
    qApp->installEventFilter(helpKeys.get());

    // News that comes on another thread (a help page or a document that no
    // program could show) is shown on this one.
    platform::setMessagePoster([](std::function<void()> show) {
        QCoreApplication* application = QCoreApplication::instance();
        if (application == nullptr) return; // the program is ending
        QMetaObject::invokeMethod(application, std::move(show), Qt::QueuedConnection);
    });

    // The first splash window holds start-up for its time; the wait runs on
    // a worker thread that start-up joins.
    const int shown = CSplashWnd::Show(options.firstSplashMilliseconds, folder + "pictures/splash_start.bmp");
    std::thread splash(
        [ms = options.firstSplashMilliseconds] { platform::sleepMilliseconds(static_cast<unsigned>(ms)); });
    splash.join();
    if (shown && CSplashWnd::current()) CSplashWnd::current()->close();

    mainFrame = std::make_unique<CMainFrame>(folder);

    theApp().project = nullptr;
    auto* project = new Project(mainFrame.get());
    theApp().project = project;
    SetProject(project);
    project->InitializeProject();
    // A project that could not start (its message shown: say, a settings
    // file that cannot be read) has no data folder to work in.
    if (!project->IsInitialized()) return false;
    // The menu's check starts from the setting, so that the first click turns it over.
    mainFrame->useWizardsCheck = project->GetUseWizards();
    mainFrame->UpdateCommandUI();
    mainFrame->ApplyBackupSetting();

    mainFrame->show();
    if (options.maximise) mainFrame->showMaximized();

    CSplashWnd::Show(options.secondSplashMilliseconds, folder + "pictures/splash_main.bmp");

    if (const QScreen* screen = QApplication::primaryScreen()) {
        platform::setScreenSize(screen->size().width(), screen->size().height());
    }
    return true;
}
