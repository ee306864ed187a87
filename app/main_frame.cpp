#include "app/main_frame.h"

#include "app/about_dlg.h"
#include "app/command_ids.h"
#include "graphics/app_state.h"
#include "graphics/graphics.h"
#include "graphics/graphics_options.h"
#include "app/keldrin_view.h"
#include "app/structure_kinds.h"
#include "beam/beam_geometry_dialog.h"
#include "beam/cont_beam.h"
#include "beam/beam_loads_dialog.h"
#include "member/report_options.h"
#include "codes/code_area_dialog.h"
#include "column/column_geometry_dialog.h"
#include "column/cont_column.h"
#include "column/column_loads_dialog.h"
#include "core/text_routines.h"
#include "design/design_commands.h"
#include "model/design_option.h"
#include "model/structure.h"
#include "model/structure_backup.h"
#include "platform/directory.h"
#include "platform/main_dialogs.h"
#include "platform/message_box.h"
#include "platform/os.h"
#include "platform/project_dialogs.h"
#include "project/cd_save_as_struc.h"
#include "project/file_system.h"
#include "project/project.h"
#include "project/project_list_dialog.h"
#include "project/settings_dialogs.h"
#include "project/structure_list_dialogs.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QMenuBar>
#include <QBitmap>
#include <QPixmap>
#include <QShortcut>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <algorithm>
#include <cstdio>
#include <limits>

namespace {

// The open structure's folder names its kind: the continuous column is kind 1.
bool openIsColumn(Project& p) {
    return p.GetStructureType(p.PFileSystem()->GetPrefixCode()) == 1;
}

// Runs an options dialog of the open structure and applies what OK confirmed.
template <typename OptionsDialog> void editAndApply(Structure* s) {
    OptionsDialog dialog(s);
    if (dialog.DoModal() == platform::IDOK) dialog.ApplyData();
}

struct MenuItem {
    const char* text; // null: separator
    int id;
};
struct Menu {
    const char* title;
    std::vector<MenuItem> items; // empty: the title is itself a command
    int id;
};

const std::vector<Menu>& menuOf(int menu) {
    using namespace cmd;
    static const std::vector<Menu> noStructure = {
        {"&File",
         {{"&New\tCtrl+N", NEW}, {"Save", SAVE}, {"Save As", SAVE_AS}, {"Open", OPEN}, {"Close", CLOSE}, {nullptr, 0},
          {"Project", PROJECT}, {"Edit Name", EDIT_NAME}, {nullptr, 0}, {"Settings", SETTINGS},
          {"US Units", US_UNITS}, {"Metric Units", METRIC_UNITS}, {"Use Wizards", USE_WIZARDS}, {nullptr, 0},
          {"Delete", DELETE}, {"Copy", COPY}, {"Rename", RENAME}, {nullptr, 0}, {"Print Screen", PRINT_SCREEN},
          {"View Reports", VIEW_REPORTS}, {"View TELKAN", VIEW_TELKAN}, {nullptr, 0}, {"E&xit", EXIT}},
         0},
        {"&Help", {{"Contents F1", HELP_CONTENTS}, {nullptr, 0}, {"&About Keldrin...", ABOUT}}, 0},
    };
    // Each title of a menu bar has an Alt key of its own, Solve included,
    // so that every menu opens from the keyboard.
    static const std::vector<Menu> withStructure = {
        {"&File",
         {{"&New\tCtrl+N", S_NEW}, {"Save", S_SAVE}, {"Save As", S_SAVE_AS}, {"Open", S_OPEN}, {"Close", S_CLOSE},
          {nullptr, 0}, {"Project", S_PROJECT}, {"Edit Name", S_EDIT_NAME}, {nullptr, 0}, {"Settings", S_SETTINGS},
          {"US Units", S_US_UNITS}, {"Metric Units", S_METRIC_UNITS}, {"Use Wizards", S_USE_WIZARDS}, {nullptr, 0},
          {"Delete", S_DELETE}, {"Copy", S_COPY}, {"Rename", S_RENAME}, {nullptr, 0}, {"Print Screen", S_PRINT_SCREEN},
          {"View Reports", S_VIEW_REPORTS}, {"View TELKAN", VIEW_TELKAN}, {nullptr, 0}, {"E&xit", S_EXIT}},
         0},
        {"&Edit",
         {{"Geometry", GEOMETRY}, {"Code and Area Loads", CODE_AREA_LOADS}, {"Additional Loads", ADDITIONAL_LOADS}},
         0},
        {"&Options", {{"Graphics", OPTIONS_GRAPHICS}, {"Reports", OPTIONS_REPORTS}}, 0},
        {"&Design ", {{"Timber", DESIGN_TIMBER}, {"Analysis Only", DESIGN_ANALYSIS_ONLY}}, 0},
        {"&Solve", {}, SOLVE},
        {"&Help", {{"Contents F1", S_HELP_CONTENTS}, {nullptr, 0}, {"&About Keldrin...", S_ABOUT}}, 0},
    };
    return menu == MENU_STRUCTURE ? withStructure : noStructure;
}

struct ToolbarButton {
    int id;
    const char* text; // status text, a line break, the tooltip
};
const ToolbarButton toolbarButtons[] = {
    {cmd::TB_NEW, "New \n New"},        {cmd::TB_OPEN, "Open \n Open"},
    {cmd::TB_SAVE, "Save \n Save "},    {cmd::TB_CLOSE, "Close \n Close "},
    {cmd::TB_PRINT_SCREEN, "PrScn \n PrScn "}, {cmd::TB_VIEW, "View \n View "},
    {cmd::TB_GEOMETRY_MODE, "Geom \n Geom "}, {cmd::TB_LOAD_MODE, "Load \n Load "},
    {cmd::TB_DISPLAY_MODE, "Display \n Display "}, {cmd::PLOT_COMBO, nullptr},
    {cmd::TB_HELP, "Help \n Help "},
};
constexpr int toolbarButtonSize = 20;
constexpr int plotComboWidth = 265;

} // namespace

// ---- The command table ---------------------------------------------------------

const std::vector<CMainFrame::Command>& CMainFrame::commands() {
    using namespace cmd;
    using F = CMainFrame;
    using P = Project;
    static const std::vector<Command> table = {
        {{NEW, TB_NEW}, "New", &F::projectFlag<&P::menuNew>, nullptr, &F::OnNew},
        {{S_NEW}, "New", &F::projectFlag<&P::menuNew>, nullptr, &F::OnNewInStructureMenu},
        {{ACCEL_OPEN, OPEN, S_OPEN, TB_OPEN}, "Open", &F::projectFlag<&P::menuOpen>, nullptr, &F::OnOpen},
        {{CLOSE, S_CLOSE, TB_CLOSE}, "Close", &F::closeFlag, nullptr, &F::OnClose},
        {{SAVE, S_SAVE, TB_SAVE}, "Save", &F::projectFlag<&P::menuSave>, nullptr, &F::OnSave},
        {{SAVE_AS, S_SAVE_AS}, "Save As", &F::projectFlag<&P::menuSaveAs>, nullptr, &F::OnSaveAs},
        {{PROJECT}, "Project", nullptr, nullptr, &F::OnProject},
        {{S_PROJECT}, "Project", &F::projectFlag<&P::menuProject>, nullptr, &F::OnProject},
        {{EDIT_NAME, S_EDIT_NAME}, "Edit Name", &F::projectFlag<&P::menuEditName>, nullptr, &F::OnEditName},
        {{SETTINGS, S_SETTINGS}, "Settings", nullptr, nullptr, &F::OnSettings},
        {{US_UNITS, S_US_UNITS}, "US Units", nullptr, nullptr, &F::OnUsUnits},
        {{METRIC_UNITS, S_METRIC_UNITS}, "Metric Units", nullptr, nullptr, &F::OnMetricUnits},
        {{USE_WIZARDS, S_USE_WIZARDS}, "Use Wizards", nullptr, &F::useWizardsChecked, &F::OnUseWizards},
        {{DELETE, S_DELETE}, "Delete", &F::projectFlag<&P::menuDelete>, nullptr, &F::OnDelete},
        {{COPY, S_COPY}, "Copy", &F::projectFlag<&P::menuCopy>, nullptr, &F::OnCopy},
        {{RENAME, S_RENAME}, "Rename", &F::projectFlag<&P::menuRename>, nullptr, &F::OnRename},
        {{VIEW_REPORTS, S_VIEW_REPORTS, TB_VIEW}, "View Reports", &F::projectFlag<&P::menuViewReports>, nullptr,
         &F::OnViewReports},
        {{VIEW_TELKAN}, "View TELKAN", &F::projectFlag<&P::menuViewTelkan>, nullptr, &F::OnViewTelkan},
        {{EXIT, S_EXIT}, "Exit", nullptr, nullptr, &F::OnExit},
        {{GEOMETRY}, "Geometry", nullptr, nullptr, &F::OnGeometry},
        {{CODE_AREA_LOADS}, "Code and Area Loads", nullptr, nullptr, &F::OnCodeAreaLoads},
        {{ADDITIONAL_LOADS}, "Additional Loads", nullptr, nullptr, &F::OnAdditionalLoads},
        {{OPTIONS_GRAPHICS}, "Options, Graphics", nullptr, nullptr, &F::OnGraphicsOptions},
        {{OPTIONS_REPORTS}, "Options, Reports", nullptr, nullptr, &F::OnReportOptions},
        {{DESIGN_TIMBER}, "Design, Timber", nullptr, &F::timberChecked, &F::OnDesignTimber},
        {{DESIGN_ANALYSIS_ONLY}, "Design, Analysis Only", nullptr, &F::analysisOnlyChecked, &F::OnDesignAnalysisOnly},
        {{SOLVE}, "Solve", nullptr, nullptr, &F::OnSolve},
        {{TB_GEOMETRY_MODE}, "Geometry mode", &F::projectFlag<&P::menuGeometry>, nullptr, &F::OnGeometryMode},
        {{TB_LOAD_MODE}, "Load mode", &F::projectFlag<&P::menuLoad>, nullptr, &F::OnLoadMode},
        {{TB_DISPLAY_MODE}, "Display mode", &F::projectFlag<&P::menuDisplay>, nullptr, &F::OnDisplayMode},
        {{TB_HELP, S_HELP_CONTENTS, HELP_CONTENTS}, "Help contents", nullptr, nullptr, &F::OnHelpContents},
        {{S_ABOUT, ABOUT}, "About", nullptr, nullptr, &F::OnAbout},
        {{PRINT_SCREEN, S_PRINT_SCREEN, TB_PRINT_SCREEN}, "Print Screen", &F::projectFlag<&P::menuPrintScreen>, nullptr,
         &F::OnPrintScreen},
    };
    return table;
}

const CMainFrame::Command* CMainFrame::findCommand(int id) {
    for (const Command& c : commands())
        for (int i : c.ids)
            if (i == id) return &c;
    return nullptr;
}

bool CMainFrame::IsCommandEnabled(int id) const {
    const Command* c = findCommand(id);
    if (!c) return false;
    return !c->enabled || (this->*(c->enabled))();
}

bool CMainFrame::IsCommandChecked(int id) const {
    const Command* c = findCommand(id);
    return c && c->checked && (this->*(c->checked))();
}

bool CMainFrame::OnCommand(int id) {
    const Command* c = findCommand(id);
    // A disabled command is never run, from a menu, a button or a key.
    if (!c || !IsCommandEnabled(id)) return false;
    (this->*(c->action))();
    // The window may be closing: it then has no menu left to update.
    if (theApp().project) UpdateCommandUI();
    return true;
}

void CMainFrame::UpdateCommandUI() {
    for (auto* actions : {&menuActions, &toolbarActions}) {
        for (auto& [id, action] : *actions) {
            action->setEnabled(IsCommandEnabled(id));
            if (action->isCheckable()) action->setChecked(IsCommandChecked(id));
        }
    }
}

// ---- Enable and check rules: the project's command flags --------------------------

Project* CMainFrame::project() const {
    return theApp().project;
}

template <int Project::*flag>
bool CMainFrame::projectFlag() const {
    return project() && project()->*flag;
}

bool CMainFrame::closeFlag() const { return closeEnabled != 0; }
bool CMainFrame::useWizardsChecked() const { return project() && project()->GetUseWizards(); }
bool CMainFrame::timberChecked() const {
    return project() && project()->PStructure() && project()->PStructure()->GetDesignMode() == MATL_TIMBER;
}
bool CMainFrame::analysisOnlyChecked() const {
    return project() && project()->PStructure() && project()->PStructure()->GetDesignMode() == MATL_ARBITRARY;
}

// ---- Window creation --------------------------------------------------------------------

CMainFrame::CMainFrame(std::string folder, QWidget* parent) : QMainWindow(parent), programFolder(std::move(folder)) {
    setObjectName("mainFrame");
    setWindowTitle("Keldrin");
    move(0, 0);
    resize(1020, 820);

    view = new CKeldrinView(&document, this);
    setCentralWidget(view);

    messagePane = new QLabel("Ready", this);
    messagePane->setObjectName("messagePane");
    statusBar()->addWidget(messagePane, 1);

    buildToolbar();
    buildMenu(cmd::MENU_NO_STRUCTURE);

    // The keyboard: Ctrl+N and Ctrl+O, through the same rules as the menus.
    auto* ctrlN = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_N), this);
    connect(ctrlN, &QShortcut::activated, this, [this] { OnCommand(cmd::NEW); });
    auto* ctrlO = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_O), this);
    connect(ctrlO, &QShortcut::activated, this, [this] { OnCommand(cmd::ACCEL_OPEN); });

    // The toolbar's buttons follow the rules while the program is idle.
    auto* idle = new QTimer(this);
    connect(idle, &QTimer::timeout, this, [this] {
        if (project()) UpdateCommandUI();
        if (backupDue) OnBackupTimer();
    });
    idle->start(250);

    backupTimer = new QTimer(this);
    backupTimer->setObjectName("backupTimer");
    connect(backupTimer, &QTimer::timeout, this, &CMainFrame::OnBackupTimer);

    platform::setMainWindowReceiver([this](unsigned message) { return OnAppMessage(message); });
    UpdateCommandUI();
}

CMainFrame::~CMainFrame() {
    platform::setMainWindowReceiver(nullptr);
    if (project() && project()->PStructure() == ownedStructure.get()) project()->SetStructureType(nullptr);
    ownedStructure.reset();
}

void CMainFrame::SetWindowText(const std::string& title) {
    setWindowTitle(QString::fromStdString(title));
}

QString CMainFrame::statusText() const {
    return messagePane->text();
}

void CMainFrame::buildMenu(int id) {
    menuBar()->clear();
    menuActions.clear();
    menuId = id;
    for (const Menu& menu : menuOf(id)) {
        if (menu.items.empty()) {
            QAction* action = menuBar()->addAction(menu.title);
            action->setObjectName(QString::number(menu.id));
            connect(action, &QAction::triggered, this, [this, i = menu.id] { OnCommand(i); });
            menuActions[menu.id] = action;
            continue;
        }
        QMenu* sub = menuBar()->addMenu(menu.title);
        connect(sub, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommandUI);
        for (const MenuItem& item : menu.items) {
            if (!item.text) {
                sub->addSeparator();
                continue;
            }
            QAction* action = sub->addAction(item.text);
            action->setObjectName(QString::number(item.id));
            const Command* c = findCommand(item.id);
            action->setCheckable(c && c->checked);
            connect(action, &QAction::triggered, this, [this, i = item.id] { OnCommand(i); });
            menuActions[item.id] = action;
        }
    }
    UpdateCommandUI();
}

void CMainFrame::buildToolbar() {
    toolbar = new QToolBar("Toolbar", this);
    toolbar->setObjectName(QString::number(cmd::TOOLBAR));
    toolbar->setIconSize(QSize(toolbarButtonSize, toolbarButtonSize));
    toolbar->setMovable(true);
    addToolBar(Qt::TopToolBarArea, toolbar);
    const QImage strip(QString::fromStdString(programFolder + "pictures/toolbar.bmp"));
    int index = 0;
    for (const ToolbarButton& b : toolbarButtons) {
        if (b.id == cmd::PLOT_COMBO) {
            plotCombo = new QComboBox(toolbar);
            plotCombo->setObjectName(QString::number(cmd::PLOT_COMBO));
            plotCombo->setFixedWidth(plotComboWidth);
            plotCombo->setEditable(false);
            plotCombo->setFocusPolicy(Qt::StrongFocus);
            toolbar->addWidget(plotCombo);
            connect(plotCombo, &QComboBox::activated, this, [this](int) { OnPlotComboChange(); });
            ++index;
            continue;
        }
        const QString text = QString::fromUtf8(b.text);
        const int lineBreak = text.indexOf('\n');
        QIcon icon;
        if (!strip.isNull()) {
            // The strip's light grey is the button face: it lets the toolbar show through.
            QPixmap image = QPixmap::fromImage(
                strip.copy(index * toolbarButtonSize, 0, toolbarButtonSize, toolbarButtonSize));
            image.setMask(image.createMaskFromColor(QColor(192, 192, 192)));
            icon = QIcon(image);
        }
        QAction* action = toolbar->addAction(icon, text.mid(lineBreak + 1).trimmed());
        action->setObjectName(QString::number(b.id));
        action->setStatusTip(text.left(lineBreak));
        action->setToolTip(text.mid(lineBreak + 1));
        connect(action, &QAction::triggered, this, [this, i = b.id] { OnCommand(i); });
        toolbarActions[b.id] = action;
        ++index;
    }
}

QAction* CMainFrame::menuAction(int id) const {
    auto it = menuActions.find(id);
    return it == menuActions.end() ? nullptr : it->second;
}

QAction* CMainFrame::toolbarAction(int id) const {
    auto it = toolbarActions.find(id);
    return it == toolbarActions.end() ? nullptr : it->second;
}

void CMainFrame::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Comes to the front.
    raise();
    activateWindow();
}

void CMainFrame::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    repaintView();
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    if (ExitProgram(true))
        event->accept();
    else
        event->ignore();
}

// ---- Helpers --------------------------------------------------------------------------

Graphics* CMainFrame::graphics() const {
    Structure* s = project() ? project()->PStructure() : nullptr;
    return s ? s->PGraphics() : nullptr;
}

void CMainFrame::repaintView() {
    if (view) view->update();
}

std::unique_ptr<Structure> CMainFrame::makeStructure(int kind) {
    const StructureKind* entry = findStructureKind(kind);
    if (!entry) return nullptr;
    return entry->make(project());
}

void CMainFrame::adoptStructure(std::unique_ptr<Structure> s) {
    // The project holds the structure as its current one; the window owns it.
    if (project()->PStructure() == ownedStructure.get()) project()->SetStructureType(nullptr);
    ownedStructure = std::move(s);
    structure = ownedStructure.get();
}

void CMainFrame::deleteStructure() {
    if (project() && project()->PStructure() == ownedStructure.get()) project()->SetStructureType(nullptr);
    ownedStructure.reset();
    structure = nullptr;
}

void CMainFrame::switchToStructureMenu() {
    buildMenu(cmd::MENU_STRUCTURE);
}

// ---- New, Open, Close, Exit -----------------------------------------------------------------

Structure* CMainFrame::createNewStructure() {
    Project* p = project();
    platform::CDFrameType dialog;
    if (dialog.DoModal() != platform::IDOK) return nullptr;
    newStructureName = dialog.description;
    const int kind = dialog.kind == 1 ? 1 : 0;
    const std::string typeName = kind == 1 ? "CONTINUOUS_COLUMN" : "CONTINUOUS_BEAM";
    theApp().structureKind = kind;

    // Nothing is made in the project for a kind this program cannot build.
    if (!findStructureKind(p->GetStructureType(typeName) == 1 ? 1 : 0)) {
        AfxMessageBox(std::string("The ") + structureKindName(kind) + " is not available in this version of Keldrin.",
                      platform::MB_OK | platform::MB_ICONINFORMATION);
        return nullptr;
    }
    if (!p->PFileSystem()->mayTakeName(newStructureName, 0)) return nullptr;
    const int key = p->PFileSystem()->createNewKey(newStructureName, typeName);
    if (p->OpenStructure(static_cast<unsigned>(key)) != 1) return nullptr;

    std::unique_ptr<Structure> made = makeStructure(p->GetStructureType(typeName) == 1 ? 1 : 0);
    if (!made) return nullptr;
    adoptStructure(std::move(made));
    p->SetStructureType(structure); // reads its input file (none yet) and builds its model
    return structure;
}

bool CMainFrame::setUpNewStructure(Structure* s) {
    Project* p = project();
    if (p->GetUseWizards() != 1) return true;
    if (s->SetupFromWizards() != 0) return true;
    // A cancelled wizard makes nothing: the structure, its folder and its
    // entry in the structure list go again, and the window is as before New.
    // Nothing is asked or saved: there is nothing of the user's in it.
    const unsigned key = p->PFileSystem()->GetStructureKey();
    deleteStructure();
    p->PFileSystem()->discardNewKey(key);
    p->SetStructureKey(0);
    p->structureOpen = 0;
    p->SetCaption("Untitled");
    p->DisableMenuItems(0);
    g_structureReady = 0;
    closeEnabled = 0;
    newEnabled = 1;
    plotCombo->clear();
    if (menuId != cmd::MENU_NO_STRUCTURE) buildMenu(cmd::MENU_NO_STRUCTURE);
    repaintView();
    return false;
}

void CMainFrame::OnNew() {
    Structure* s = createNewStructure();
    if (!s) return;
    if (!setUpNewStructure(s)) return;
    if (project()->GetUseWizards() != 1) g_structureReady = 1;
    // The new member shows at once, whichever way it was set up.
    showStructure();
    closeEnabled = 1;
    newEnabled = 0;
    switchToStructureMenu();
    s->CheckReports();
    s->CheckForSolution();
}

void CMainFrame::OnNewInStructureMenu() {
    Structure* s = createNewStructure();
    if (!s) return;
    if (!setUpNewStructure(s)) return;
    g_structureReady = 1;
    showStructure();
    s->CheckReports();
    s->CheckForSolution();
}

bool CMainFrame::takeChosenKey(int selection, unsigned key, const std::string& action) {
    Project* p = project();
    FileSystem* fs = p->PFileSystem();
    if (fs->structureCount() == 0) fs->createStructureList();
    const int count = fs->structureCount();
    if (count == 0) return false;
    // The key of the row the user chose names the structure shown in it; a
    // row index alone is taken only when no key came with it.
    bool listed = false;
    for (int i = 0; key != 0 && i < count; ++i) listed = listed || fs->theData()[i].key == key;
    if (listed) {
        openKey = static_cast<int>(key);
    } else {
        if (selection < 0) return false;
        const int index = std::min(selection, count - 1);
        openKey = static_cast<int>(fs->theData()[index].key);
    }
    // The list may be older than the folder: a structure deleted or moved
    // since is named, never made again empty by taking its key.
    if (const std::string missing = fs->missingStructurePart(static_cast<unsigned>(openKey), action);
        !missing.empty()) {
        p->ShowError(missing, action == "opened" ? "Open Structure" : "Rename Structure");
        return false;
    }
    fs->SetStructureKey(static_cast<unsigned>(openKey));
    fs->createFname();
    p->structureOpen = 0;
    // Another user holds it open: go on only when told to.
    if (fs->GetStatus() == 1 && !kel::iequals(fs->GetLastUsedBy().c_str(), p->GetUserName().c_str())) {
        platform::CDAlreadyOpen warning(fs->GetStructureName(), fs->GetLastUsedBy());
        if (warning.DoModal() != platform::IDOK) return false;
    }
    return true;
}

void CMainFrame::OnOpen() {
    Project* p = project();
    p->structureListMode = 0;
    CDOpenStruc dialog(p);
    if (dialog.DoModal() != platform::IDOK) return;
    if (!takeChosenKey(dialog.selection, dialog.selectedKey, "opened")) return;

    FileSystem* fs = p->PFileSystem();
    const int kind = p->GetStructureType(fs->GetPrefixCode()) == 1 ? 1 : 0;
    if (!findStructureKind(kind)) {
        AfxMessageBox(std::string("The ") + structureKindName(kind) + " is not available in this version of Keldrin.",
                      platform::MB_OK | platform::MB_ICONINFORMATION);
        fs->SetStructureKey(0);
        fs->createFname();
        return;
    }
    if (p->OpenStructure(static_cast<unsigned>(openKey)) != 1) return;
    std::unique_ptr<Structure> made = makeStructure(kind);
    if (!made) return;
    p->OfferBackup();
    theApp().structureKind = kind;
    adoptStructure(std::move(made));

    g_structureReady = 1;
    if (p->SetStructureType(structure) != 1) {
        // The file was refused (its message shown) and the project has
        // closed it again: the window stays as it was before Open, so that
        // no command works on a structure that is not open.
        g_structureReady = 0;
        deleteStructure();
        repaintView();
        return;
    }

    // The wizards start from the kind of the structure opened.
    if (kind == 1) {
        const std::string description = structure->GetDescription();
        const char* words[] = {"Wall", "Simple", "Two Story", "Beam Column"};
        for (int k = 0; k < 4; ++k) {
            if (description.find(words[k]) != std::string::npos) {
                p->wizardColumnKind = k;
                break;
            }
        }
    } else if (const StructureKind* entry = findStructureKind(0); entry && entry->beamType) {
        p->beamKind = entry->beamType(*structure);
    }

    switchToStructureMenu();
    structure->CheckReports();
    structure->CheckForSolution();
    repaintView();
    closeEnabled = 1;
    newEnabled = 0;
    if (Graphics* g = structure->PGraphics(); g && (g->GetPlotMode() == PLOT_LOAD || g->GetPlotMode() == PLOT_DISPLAY))
        platform::sendToMainWindow(platform::WM_REFRESH_PLOT_COMBO);
}

void CMainFrame::OnClose() {
    if (project()->CloseStructure() == 0) return;
    plotCombo->clear();
    closeEnabled = 0;
    newEnabled = 1;
    menuBar()->clear();
    menuActions.clear();
    g_structureReady = 0;
    deleteStructure();
    update();
    repaintView();
    buildMenu(cmd::MENU_NO_STRUCTURE);
    project()->structureListMode = 0;
}

bool CMainFrame::ExitProgram(bool deletePicture) {
    Project* p = project();
    if (p && p->PStructure()) {
        if (p->CloseStructure() == 0) return false;
        g_structureReady = 0;
        deleteStructure();
    }
    // The saved picture is the user's own scratch: nothing is left behind.
    if (deletePicture && !theApp().printPicturePath.empty()) {
        std::remove(theApp().printPicturePath.c_str());
        theApp().printPicturePath.clear();
    }
    if (p) {
        theApp().project = nullptr;
        SetProject(nullptr);
        delete p;
    }
    return true;
}

void CMainFrame::OnExit() {
    close();
}

// ---- File and project commands --------------------------------------------------------------

void CMainFrame::OnSave() {
    project()->Write(1, 1);
}

void CMainFrame::OnSaveAs() {
    Project* p = project();
    CDSaveAsStruc dialog(p->PFileSystem());
    if (dialog.DoModal() != platform::IDOK) return;
    const std::string oldBackup = p->BackupPath();
    p->PFileSystem()->moveTempFile(dialog.description);
    p->Write(1, 1);
    // The edits the old folder's backup held are saved under the new name.
    Structure* s = p->PStructure();
    if (s && s->changeCount == 0 && p->BackupPath() != oldBackup) platform::removeFile(oldBackup);
    // The new name's folder holds the solution only when the folder moved
    // with it (a structure never saved): the commands that need one follow
    // what is there, and the drawing shows the new name in its foot line.
    if (s) {
        s->CheckReports();
        s->CheckForSolution();
    }
    showStructure();
}

void CMainFrame::OnProject() {
    Project* p = project();
    DGetProj dialog(p);
    if (dialog.DoModal() != platform::IDOK) return;
    p->SetDbDrive(dialog.dataDrive);
    p->SetProjectNumber(dialog.projectNumber.c_str());
}

void CMainFrame::OnEditName() {
    Project* p = project();
    platform::CDProjInfo dialog(p->GetProjectName(), p->GetClientName(), p->GetProjectNumber());
    if (dialog.DoModal() != platform::IDOK) return;
    p->SetProjectName(dialog.projectName);
    p->SetClientName(dialog.clientName);
    p->SetProjectInfo();
}

void CMainFrame::OnSettings() {
    platform::DDlgSetting dialog(project());
    const int result = dialog.DoModal();
    // An OK whose margin check failed has applied the backup setting too, even when Cancel ended the dialog.
    ApplyBackupSetting();
    if (result != platform::IDOK) return;
    // The drawing shows the chosen background and the values in the chosen units.
    document.backgroundBrush = project()->whiteBackground ? gfx::WHITE : gfx::BLACK;
    showStructure();
}

// The units dialogs choose the units of their own system; which system is on
// show is chosen in File > Settings. A unit changed in the system on show is
// drawn at once.
void CMainFrame::OnUsUnits() {
    platform::CDDlgUSUnit dialog(project());
    if (dialog.DoModal() != platform::IDOK) return;
    showStructure();
}

void CMainFrame::OnMetricUnits() {
    platform::CDDlgSIUnit dialog(project());
    if (dialog.DoModal() != platform::IDOK) return;
    showStructure();
}

void CMainFrame::OnUseWizards() {
    useWizardsCheck = useWizardsCheck ? 0 : 1;
    project()->SetUseWizards(useWizardsCheck);
}

void CMainFrame::OnDelete() {
    Project* p = project();
    CDDelStruc dialog(p);
    if (dialog.DoModal() != platform::IDOK) return;
    platform::CDSure sure;
    if (sure.DoModal() != platform::IDOK) return;
    std::vector<unsigned> keys(dialog.keys.begin(), dialog.keys.end());
    keys.resize(CDDelStruc::maxKeys, 0);
    p->PFileSystem()->DeleteStructures(CDDelStruc::maxKeys, keys.data(), dialog.removeProject);
    p->DisableMenuItems(0);
}

void CMainFrame::OnCopy() {
    Project* p = project();
    CDCopyStruc dialog(p);
    if (dialog.DoModal() != platform::IDOK) return;
    DGetProj target(p);
    if (target.DoModal() != platform::IDOK) return;
    if (dialog.removeAfterCopy) {
        platform::CDSure sure;
        if (sure.DoModal() != platform::IDOK) return;
    }
    std::vector<unsigned> keys(dialog.keys.begin(), dialog.keys.end());
    keys.resize(CDCopyStruc::maxKeys, 0);
    p->PFileSystem()->CopyStructuresTo(target.dataDrive, target.projectNumber, CDCopyStruc::maxKeys,
                                       keys.data(), dialog.removeAfterCopy);
    p->DisableMenuItems(0);
}

void CMainFrame::OnRename() {
    Project* p = project();
    FileSystem* fs = p->PFileSystem();
    p->structureListMode = 1;
    CDOpenStruc dialog(p);
    if (dialog.DoModal() != platform::IDOK) return;
    if (takeChosenKey(dialog.selection, dialog.selectedKey, "renamed")) {
        CDSaveAsStruc describe(fs);
        if (describe.DoModal() == platform::IDOK) {
            const std::string now = platform::asctimeNow();
            fs->SetStructureTypeName(describe.description);
            fs->SetLastUsedBy(p->GetUserName());
            fs->SetDateLastUsed(now);
            if (fs->GetDateCreated().empty()) fs->SetDateCreated(now);
            if (fs->GetCreatedBy().empty()) fs->setCreatedBy(p->GetUserName());
            fs->SetStructureTypeInfo();
        }
    }
    fs->SetStructureKey(0);
    fs->createFname();
}

void CMainFrame::OnViewReports() {
    if (structure) structure->ViewReports();
}

void CMainFrame::OnViewTelkan() {
    if (structure) structure->ViewTELKAN();
}

void CMainFrame::OnHelpContents() {
    project()->SetHelp("ptoxhelp", 1, "Help_Contents.htm");
}

void CMainFrame::OnAbout() {
    CAboutDlg about(programFolder, this);
    about.exec();
}

void CMainFrame::OnPrintScreen() {
    view->OnPrintScreen();
}

// ---- Input dialogs ------------------------------------------------------------------------------

void CMainFrame::afterDialog(int changesBefore) {
    Structure* s = project()->PStructure();
    // Whatever the dialog changed makes the last solution stale.
    if (s && s->changeCount > changesBefore) {
        s->DeleteSolution();
        s->setup();
    }
    showStructure();
}

void CMainFrame::showStructure() {
    // Results a dialog made stale leave nothing to display: the view falls
    // back to the geometry rather than stay blank, and the combo lists the
    // cases the model holds now.
    refillCombo();
    repaintView();
}

void CMainFrame::OnGeometry() {
    Project* p = project();
    Structure* s = p->PStructure();
    if (!s) return;
    const int before = s->changeCount;
    if (auto* column = dynamic_cast<contColumn*>(s)) {
        CContColumn dialog(*column);
        if (dialog.DoModal() != platform::IDOK) return;
        dialog.ApplyData();
    } else if (auto* beam = dynamic_cast<contBeam*>(s)) {
        CDContBm dialog(*beam);
        if (dialog.DoModal() != platform::IDOK) return;
        dialog.ApplyData();
    } else {
        return;
    }
    afterDialog(before);
}

void CMainFrame::OnCodeAreaLoads() {
    Structure* s = project()->PStructure();
    if (!s) return;
    const int before = s->changeCount;
    CDlgCodes dialog(*s);
    if (dialog.DoModal() == platform::IDOK) afterDialog(before);
    showStructure();
}

void CMainFrame::OnAdditionalLoads() {
    Structure* s = project()->PStructure();
    if (!s) return;
    const int before = s->changeCount;
    int result = platform::IDCANCEL;
    if (auto* column = dynamic_cast<contColumn*>(s)) {
        result = runColumnLoadsDialog(*column);
    } else if (auto* beam = dynamic_cast<contBeam*>(s)) {
        CDCBLoads dialog(*beam);
        // The beam stays drawn behind its loads.
        g_structureReady = 1;
        result = dialog.DoModal();
    }
    if (result == platform::IDOK) afterDialog(before);
    showStructure();
}

void CMainFrame::OnGraphicsOptions() {
    Project* p = project();
    Structure* s = p->PStructure();
    if (!s) return;
    if (openIsColumn(*p)) {
        editAndApply<platform::DCGrOption>(s);
    } else {
        platform::CDGrOption dialog(s);
        dialog.DoModal();
    }
    showStructure();
}

void CMainFrame::OnReportOptions() {
    Project* p = project();
    Structure* s = p->PStructure();
    if (!s) return;
    // By the type of the open structure; a structure of any other type has
    // no report options. The switches are no change of the structure: the
    // solution stays.
    const int type = p->GetStructureType(p->PFileSystem()->GetPrefixCode());
    if (type == 0)
        editAndApply<platform::CDBRepOpt>(s);
    else if (type == 1)
        editAndApply<platform::CDRepOpt>(s);
}

// The design commands edit the options of the command's design type; what
// they changed makes the last solution stale.
void CMainFrame::OnDesignOption(int type) {
    Structure* s = project()->PStructure();
    if (!s) return;
    const int before = s->changeCount;
    runDesignCommand(*s, static_cast<DesignType>(type));
    afterDialog(before);
}

void CMainFrame::OnDesignTimber() {
    OnDesignOption(MATL_TIMBER);
}

void CMainFrame::OnDesignAnalysisOnly() {
    OnDesignOption(MATL_ARBITRARY);
}

void CMainFrame::OnSolve() {
    Structure* s = project()->PStructure();
    if (!s) return;
    // The structure's own Solve: its model, the solve dialog, then the
    // report of the solution opened by itself.
    s->RunAnalysis();
    showStructure();
}

// ---- Plot modes and the combo ---------------------------------------------------------------------

void CMainFrame::fillCombo(int list, const std::string& remembered,
                           const std::function<void(const std::string&)>& store) {
    Structure* s = project()->PStructure();
    Graphics* g = graphics();
    if (!s || !g) return;
    int count = 0;
    std::function<const char*(int)> name;
    if (list == 0) {
        count = s->GetRunTimeLoadCases();
        name = [s](int i) { return s->GetRunTimeLoadCaseName(i); };
    } else if (list == 1) {
        count = s->GetRunTimeLoadCombinations();
        name = [s](int i) { return s->GetRunTimeLoadCombinationName(i); };
    } else {
        count = s->GetRunTimeLoadEnvelopes();
        name = [s](int i) { return s->GetRunTimeLoadEnvelopeName(i); };
    }
    bool found = false;
    for (int i = 0; i < count; ++i) {
        const char* text = name(i);
        const QString item = QString::fromUtf8(text ? text : "");
        // A sorted list: each name goes before the first that sorts after it.
        int at = 0;
        while (at < plotCombo->count() && QString::compare(plotCombo->itemText(at), item, Qt::CaseInsensitive) <= 0)
            ++at;
        plotCombo->insertItem(at, item);
        if (item.toStdString() == remembered) found = true;
    }
    if (found) {
        // The combo's own search: the first name that begins with the text.
        const QString prefix = QString::fromStdString(remembered);
        for (int i = 0; i < plotCombo->count(); ++i) {
            if (plotCombo->itemText(i).startsWith(prefix, Qt::CaseInsensitive)) {
                plotCombo->setCurrentIndex(i);
                break;
            }
        }
        return;
    }
    plotCombo->setCurrentIndex(plotCombo->count() > 0 ? 0 : -1);
    store(plotCombo->currentText().toStdString());
}

void CMainFrame::OnGeometryMode() {
    Graphics* g = graphics();
    if (!g) return;
    plotCombo->clear();
    g->setPlotMode(PLOT_GEOMETRY);
    repaintView();
}

void CMainFrame::OnLoadMode() {
    Graphics* g = graphics();
    if (!g) return;
    plotCombo->clear();
    g->setPlotMode(PLOT_LOAD);
    fillCombo(0, g->GetLoadModeCase(), [g](const std::string& name) { g->setLoadModeCase(name); });
    repaintView();
}

void CMainFrame::OnDisplayMode() {
    Graphics* g = graphics();
    if (!g) return;
    plotCombo->clear();
    const int choice = g->GetCaseOrComb();
    g->setPlotMode(PLOT_DISPLAY);
    plotCombo->clear();
    // Filled by the remembered choice even when Display fell back to Geometry.
    if (choice == 0)
        fillCombo(0, g->GetLoadCaseToPlot(), [g](const std::string& name) { g->setLoadCaseToPlot(name); });
    else if (choice == 1)
        fillCombo(1, g->GetLoadCombToPlot(), [g](const std::string& name) { g->setLoadCombToPlot(name); });
    else
        fillCombo(2, g->GetLoadEnvelopeToPlot(), [g](const std::string& name) { g->setLoadEnvelopeToPlot(name); });
    repaintView();
}

void CMainFrame::OnPlotComboChange() {
    Graphics* g = graphics();
    if (!g) return;
    const std::string text = plotCombo->currentText().toStdString();
    if (g->GetPlotMode() == PLOT_LOAD) {
        g->setLoadModeCase(text);
    } else if (g->GetPlotMode() == PLOT_DISPLAY) {
        switch (g->GetCaseOrComb()) {
        case 0: g->setLoadCaseToPlot(text); break;
        case 1: g->setLoadCombToPlot(text); break;
        default: g->setLoadEnvelopeToPlot(text); break;
        }
    }
    repaintView();
}

void CMainFrame::refillCombo() {
    Graphics* g = graphics();
    if (!g) return;
    switch (g->GetPlotMode()) {
    case PLOT_GEOMETRY:
        plotCombo->clear();
        repaintView();
        break;
    case PLOT_LOAD: OnLoadMode(); break;
    case PLOT_DISPLAY: OnDisplayMode(); break;
    default: repaintView(); break;
    }
}

// ---- The timed backup ---------------------------------------------------------------------------

void CMainFrame::ApplyBackupSetting() {
    Project* p = project();
    const unsigned long minutes = p ? p->GetTimerInterval() : 0;
    if (!p || !p->IsTimerOn() || minutes == 0) {
        backupTimer->stop();
        backupDue = false;
        return;
    }
    // The timer counts milliseconds in an int: about 24 days at most.
    constexpr unsigned long longest = static_cast<unsigned long>(std::numeric_limits<int>::max()) / 60000;
    const int milliseconds = static_cast<int>(std::min(minutes, longest) * 60000);
    // An unchanged interval keeps the time already counted.
    if (backupTimer->isActive() && backupTimer->interval() == milliseconds) return;
    backupTimer->start(milliseconds);
}

void CMainFrame::OnBackupTimer() {
    backupDue = false;
    Project* p = project();
    if (!p || !p->IsTimerOn() || p->GetTimerInterval() == 0 || !structure || p->PStructure() != structure ||
        !p->NeedsBackup())
        return;
    if (QApplication::activeModalWidget() != nullptr) {
        backupDue = true;
        return;
    }
    const std::string path = p->BackupPath();
    std::string cause;
    if (p->WriteBackup(&cause)) {
        backupFailureTold.clear();
        return;
    }
    if (backupFailureTold == path) return;
    backupFailureTold = path;
    AfxMessageBox(kel::backupFailedText(path, cause), platform::MB_OK | platform::MB_ICONEXCLAMATION);
}

int CMainFrame::OnAppMessage(unsigned message) {
    switch (message) {
    case platform::WM_REFRESH_PLOT_COMBO: refillCombo(); return 1;
    case platform::WM_CODES_APPLIED:
    case platform::WM_TIMBER_OPTION_APPLIED: repaintView(); return 1;
    default: return 0;
    }
}
