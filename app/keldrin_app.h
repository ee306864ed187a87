#pragma once
// The application object: start-up with its splash windows, the main window,
// the project object, and the program's message box and dialog windows.

#include <memory>
#include <string>

class CMainFrame;
class HelpKeyFilter;
class QtDialogHost;
namespace ui {
class QtWizardHost;
}

class CKeldrinApp {
public:
    struct Options {
        // The folder with the program's data; the program works in it.
        std::string programFolder;
        // How long the first splash window holds start-up, and how long the
        // second one stays, in milliseconds.
        int firstSplashMilliseconds = 4000;
        int secondSplashMilliseconds = 2000;
        // Show the main window maximised (tests keep its size).
        bool maximise = true;
        // Real message boxes and dialog windows; tests keep their scripted ones.
        bool realWindows = true;
    };

    // The options of a normal start: the program's own folder, and the
    // splash times, shortened (never skipped) by KELDRIN_SPLASH_MS when set.
    static Options defaultOptions(const std::string& programPath);

    CKeldrinApp();
    ~CKeldrinApp();
    CKeldrinApp(const CKeldrinApp&) = delete;
    CKeldrinApp& operator=(const CKeldrinApp&) = delete;

    // The start-up sequence; false ends the program. A QApplication must exist.
    bool InitInstance(const Options& options);

    CMainFrame* MainFrame() const { return mainFrame.get(); }

private:
    std::unique_ptr<QtDialogHost> dialogHost;
    std::unique_ptr<ui::QtWizardHost> wizardHost;
    bool installedWindows = false;
    std::unique_ptr<CMainFrame> mainFrame;
    std::unique_ptr<HelpKeyFilter> helpKeys;
};

// The splash time in milliseconds from a KELDRIN_SPLASH_MS text: the number
// when it is a whole number from 0 to the normal time, else the normal time.
int splashMilliseconds(const char* text, int normal);
