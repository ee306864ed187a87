#pragma once
// The main window: its two menus, the toolbar with the plot-case combo, the
// status bar and the keyboard, all served by one command table whose enable
// and check rules decide for menu items, toolbar buttons and keys alike; and
// the commands themselves, which work on the project, the current structure
// and the dialogs.

#include "app/keldrin_doc.h"
#include "platform/frame_window.h"

#include <QMainWindow>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class CKeldrinView;
class Graphics;
class Project;
class QAction;
class QComboBox;
class QLabel;
class QTimer;
class QToolBar;
class Structure;

class CMainFrame : public QMainWindow, public platform::FrameWindow {
    Q_OBJECT
public:
    struct Command {
        std::vector<int> ids;
        const char* name;
        // Null: always enabled.
        bool (CMainFrame::*enabled)() const;
        // Null: never checked.
        bool (CMainFrame::*checked)() const;
        void (CMainFrame::*action)();
    };

    // The program folder holds the pictures of the toolbar.
    explicit CMainFrame(std::string programFolder, QWidget* parent = nullptr);
    ~CMainFrame() override;

    void SetWindowText(const std::string& title) override;

    // ---- The command table
    static const std::vector<Command>& commands();
    static const Command* findCommand(int id);
    bool IsCommandEnabled(int id) const;
    bool IsCommandChecked(int id) const;
    // Runs the command of the id when its rule enables it; true when it ran.
    bool OnCommand(int id);
    // Applies the enable and check rules to every menu item and toolbar button.
    void UpdateCommandUI();
    // The application messages; the answer of the message.
    int OnAppMessage(unsigned message);

    // ---- What the window shows
    int currentMenu() const { return menuId; }
    // The menu item or toolbar button of the id, null when not shown.
    QAction* menuAction(int id) const;
    QAction* toolbarAction(int id) const;
    QComboBox* PlotCombo() const { return plotCombo; }
    QToolBar* ToolBar() const { return toolbar; }
    CKeldrinView* View() const { return view; }
    CKeldrinDoc* Document() { return &document; }
    QString statusText() const;

    // ---- State of the commands
    Structure* structure = nullptr;
    std::string newStructureName;
    int closeEnabled = 0;
    int newEnabled = 1;
    int useWizardsCheck = 1;
    int openKey = 0;

    // Command handlers.
    void OnNew();
    void OnNewInStructureMenu();
    void OnOpen();
    void OnClose();
    void OnSave();
    void OnSaveAs();
    void OnProject();
    void OnEditName();
    void OnSettings();
    void OnUsUnits();
    void OnMetricUnits();
    void OnUseWizards();
    void OnDelete();
    void OnCopy();
    void OnRename();
    void OnViewReports();
    void OnViewTelkan();
    void OnExit();
    void OnGeometry();
    void OnCodeAreaLoads();
    void OnAdditionalLoads();
    void OnGraphicsOptions();
    void OnReportOptions();
    void OnDesignTimber();
    void OnDesignAnalysisOnly();
    // type: 4 timber, 8 user-defined material.
    void OnDesignOption(int type);
    void OnSolve();
    void OnGeometryMode();
    void OnLoadMode();
    void OnDisplayMode();
    void OnHelpContents();
    void OnAbout();
    void OnPrintScreen();
    void OnPlotComboChange();

    // ---- The timed backup
    // Starts, restarts or stops the timer as the settings now say.
    void ApplyBackupSetting();
    // The timer's tick: writes the backup of the open structure when it needs one.
    void OnBackupTimer();
    QTimer* BackupTimer() const { return backupTimer; }

    // Exit and the close message: false when the user kept the program running.
    bool ExitProgram(bool deletePicture);

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // ---- Enable and check rules
    // A command the project's flag of it enables (the project sets its flags
    // as structures open and close and the view changes mode).
    template <int Project::*flag>
    bool projectFlag() const;
    bool closeFlag() const;
    bool useWizardsChecked() const;
    bool timberChecked() const;
    bool analysisOnlyChecked() const;

    void buildMenu(int id);
    void buildToolbar();
    Project* project() const;
    Graphics* graphics() const;
    void repaintView();
    // New steps 1 to 5; the new structure, or null when the command ended.
    Structure* createNewStructure();
    // Runs the wizards on the structure New made; false when they were
    // cancelled and the structure was taken back (no folder, no entry left).
    bool setUpNewStructure(Structure* s);
    // Makes the structure of the kind; null, with a message, when the kind is not available.
    std::unique_ptr<Structure> makeStructure(int kind);
    void adoptStructure(std::unique_ptr<Structure> s);
    void deleteStructure();
    // Open and Rename steps 2 and 3: the chosen key into the file system; false when refused
    // or when the structure's folder or input file is gone (told, naming it, with `action`).
    bool takeChosenKey(int selection, unsigned key, const std::string& action);
    void switchToStructureMenu();
    // Fills the combo with the names of one list and selects the remembered one.
    // list: 0 load cases, 1 combinations, 2 envelopes; store keeps the name
    // selected when the remembered one is not in the list.
    void fillCombo(int list, const std::string& remembered, const std::function<void(const std::string&)>& store);
    void refillCombo();
    void afterDialog(int changesBefore);
    // Draws the structure as it stands after a dialog or a wizard.
    void showStructure();

    std::string programFolder;
    CKeldrinDoc document;
    CKeldrinView* view = nullptr;
    QToolBar* toolbar = nullptr;
    QComboBox* plotCombo = nullptr;
    QLabel* messagePane = nullptr;
    int menuId = 0;
    std::map<int, QAction*> menuActions;
    std::map<int, QAction*> toolbarActions;
    std::unique_ptr<Structure> ownedStructure;
    QTimer* backupTimer = nullptr;
    // A tick that came while a window was open waits for it to close: the
    // structure is then as its dialog or wizard left it, never half set up.
    bool backupDue = false;
    // The backup whose failure was told: not told again until one is written.
    std::string backupFailureTold;
};
