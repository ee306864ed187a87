// Every command of the menus, chosen from the real menu bar with a solved
// beam, a solved column and no structure open, every window it opens answered
// as a user who changes his mind would (Cancel, or closing the window): no
// command may answer that its dialog is missing from this version.

#include "app_fixture.h"

#include "app/command_ids.h"
#include "app/qt_dialogs.h"
#include "app/structure_kinds.h"
#include "beam/cont_beam.h"
#include "column/cont_column.h"
#include "graphics/graphics.h"
#include "platform/process.h"
#include "project/cd_save_as_struc.h"
#include "project/file_system.h"
#include "platform/property_sheet.h"
#include "project/project.h"
#include "solvable_members.h"
#include "ui/wizard_window.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <algorithm>
#include <string>
#include <vector>

namespace app_test {
namespace {

constexpr const char* missing = "is not available";

// Answers each modal window as soon as it shows: notes what it says, then
// closes it as Cancel does.
class Answerer {
public:
    Answerer() {
        timer.setInterval(10);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            auto* w = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!w || !w->isVisible()) return;
            std::string said = w->windowTitle().toStdString();
            for (const QLabel* label : w->findChildren<QLabel*>()) said += "\n" + label->text().toStdString();
            windows.push_back(w->objectName().toStdString() + ": " + said);
            // A window that keeps reopening would hold the walk forever.
            if (windows.size() > 200) {
                timer.stop();
                return;
            }
            w->reject();
        });
        timer.start();
    }
    std::vector<std::string> windows;

private:
    QTimer timer;
};

// The command ids of the menu bar as it stands, in menu order.
std::vector<int> menuCommands(CMainFrame& frame) {
    std::vector<int> ids;
    for (QAction* top : frame.menuBar()->actions()) {
        if (QMenu* menu = top->menu()) {
            for (QAction* item : menu->actions())
                if (!item->isSeparator()) ids.push_back(item->objectName().toInt());
        } else {
            ids.push_back(top->objectName().toInt());
        }
    }
    return ids;
}

const std::vector<int> withStructure = {
    cmd::S_SAVE_AS, cmd::S_SETTINGS, cmd::S_US_UNITS, cmd::S_METRIC_UNITS, cmd::S_VIEW_REPORTS, cmd::GEOMETRY,
    cmd::CODE_AREA_LOADS, cmd::ADDITIONAL_LOADS, cmd::OPTIONS_GRAPHICS, cmd::OPTIONS_REPORTS, cmd::DESIGN_TIMBER,
    cmd::DESIGN_ANALYSIS_ONLY, cmd::SOLVE, cmd::S_EXIT, cmd::S_CLOSE};

class MenuWalk : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        ASSERT_TRUE(start());
        registerBuiltInStructureKinds();
        frame()->show();
        previousLauncher = platform::setProcessLauncher([](const std::vector<std::string>&, bool) { return 0; });
    }
    void TearDown() override {
        if (previousDialogs) platform::setDialogHost(previousDialogs);
        if (previousWizards) platform::setWizardHost(previousWizards);
        platform::setProcessLauncher(previousLauncher);
        AppFixture::TearDown();
    }

    // A structure of the kind, solved, so that the commands that need a
    // solution (View Reports, the display mode) run too.
    void openSolved(int kind) {
        newStructure(kind == 0 ? "Walked beam" : "Walked column", kind);
        Structure* s = project()->PStructure();
        if (auto* beam = dynamic_cast<contBeam*>(s)) makeSolvable(*beam);
        if (auto* column = dynamic_cast<contColumn*>(s)) makeSolvable(*column);
        ASSERT_TRUE(dynamic_cast<contBeam*>(s) || dynamic_cast<contColumn*>(s));
        dialogs.press(platform::IDOK);
        ASSERT_TRUE(frame()->OnCommand(cmd::SOLVE));
        ASSERT_EQ(project()->PStructure()->IsThereSolution(), 1) << boxes.lastText();
    }

    // Chooses every command of the menu bar shown, Close and Exit last, on
    // the real windows; each message that says a dialog is missing fails.
    // `needed` are commands that must be enabled and run in this state.
    void walk(const char* what, const std::vector<int>& needed) {
        previousDialogs = platform::setDialogHost(&dialogHost);
        previousWizards = platform::setWizardHost(&wizardHost);
        Answerer answerer;
        std::vector<int> ids = menuCommands(*frame());
        ASSERT_GT(ids.size(), 10u);
        // Exit with a structure open asks first (the answer keeps the
        // program), then Close; with nothing open Exit ends the program.
        const std::vector<int> last = project()->PStructure() ? std::vector<int>{cmd::S_EXIT, cmd::S_CLOSE}
                                                              : std::vector<int>{cmd::CLOSE, cmd::EXIT};
        const std::size_t before = ids.size();
        std::erase_if(ids, [](int id) {
            return id == cmd::CLOSE || id == cmd::S_CLOSE || id == cmd::EXIT || id == cmd::S_EXIT;
        });
        ASSERT_EQ(before - ids.size(), 2u) << "Close and Exit are in the menu";
        ids.insert(ids.end(), last.begin(), last.end());

        std::vector<int> ran;
        for (int id : ids) {
            SCOPED_TRACE(std::string(what) + ", command " + std::to_string(id));
            if (!project()) break; // the program has ended
            if ((id == cmd::S_EXIT) && project()->PStructure()) project()->PStructure()->SetChanges();
            QAction* action = frame()->menuAction(id);
            if (!action || !action->isEnabled()) continue;
            const std::size_t boxesBefore = boxes.shown().size();
            const std::size_t windowsBefore = answerer.windows.size();
            action->trigger();
            QApplication::processEvents();
            ran.push_back(id);
            const std::vector<std::string> texts = boxes.texts();
            for (std::size_t i = boxesBefore; i < texts.size(); ++i)
                EXPECT_EQ(texts[i].find(missing), std::string::npos) << texts[i];
            for (std::size_t i = windowsBefore; i < answerer.windows.size(); ++i)
                EXPECT_EQ(answerer.windows[i].find(missing), std::string::npos) << answerer.windows[i];
        }
        EXPECT_LT(answerer.windows.size(), 200u) << "a window kept coming back";
        for (int id : needed)
            EXPECT_NE(std::find(ran.begin(), ran.end(), id), ran.end()) << what << ": command " << id << " ran";
    }

    QtDialogHost dialogHost;
    ui::QtWizardHost wizardHost;
    platform::DialogHost* previousDialogs = nullptr;
    platform::WizardHost* previousWizards = nullptr;
    platform::ProcessLauncher previousLauncher;
};

TEST_F(MenuWalk, NoCommandWithABeamOpenSaysItsDialogIsMissing) {
    openSolved(0);
    walk("beam", withStructure);
}

TEST_F(MenuWalk, NoCommandWithAColumnOpenSaysItsDialogIsMissing) {
    openSolved(1);
    walk("column", withStructure);
}

TEST_F(MenuWalk, NoCommandWithNothingOpenSaysItsDialogIsMissing) {
    // One structure saved in the project, so that the list commands have
    // something to list.
    newStructure("Saved beam", 0);
    dialogs.press(platform::IDOK); // the project's information, asked on its first save
    ASSERT_TRUE(frame()->OnCommand(cmd::S_SAVE));
    dialogs.press(platform::IDOK); // save the changes, if asked
    ASSERT_TRUE(frame()->OnCommand(cmd::S_CLOSE));
    ASSERT_EQ(project()->PStructure(), nullptr);
    walk("no structure", {cmd::NEW, cmd::OPEN, cmd::PROJECT, cmd::SETTINGS, cmd::US_UNITS, cmd::METRIC_UNITS,
                          cmd::DELETE, cmd::COPY, cmd::RENAME, cmd::HELP_CONTENTS, cmd::ABOUT, cmd::EXIT});
}

// Save As under a new name moves the working copy to a new folder, which
// holds no solution yet: the commands that need one are off until the next
// Solve, and the drawing leaves the results, instead of the Display button
// staying on and showing nothing of them without a word.
TEST_F(MenuWalk, SaveAsUnderANewNameLeavesNoSolutionCommandOn) {
    openSolved(0);
    // Saved once, the structure keeps its folder and results and Save As
    // makes a new one (a structure never saved moves with its results).
    ASSERT_TRUE(frame()->OnCommand(cmd::S_SAVE));
    ASSERT_TRUE(frame()->OnCommand(cmd::TB_DISPLAY_MODE));
    Structure* s = project()->PStructure();
    ASSERT_EQ(s->PGraphics()->GetPlotMode(), PLOT_DISPLAY);
    dialogs.fill = [](platform::Dialog& d) {
        if (d.GetTemplateId() == CDSaveAsStruc::IDD) d.SetDlgItemText(CDSaveAsStruc::IDC_DESCRIPTION, "Walked beam B");
    };
    dialogs.press(platform::IDOK);
    ASSERT_TRUE(frame()->OnCommand(cmd::S_SAVE_AS));
    ASSERT_EQ(project()->PFileSystem()->GetStructureName(), "Walked beam B");
    ASSERT_EQ(s->IsThereSolution(), 0);
    EXPECT_FALSE(frame()->IsCommandEnabled(cmd::TB_DISPLAY_MODE));
    EXPECT_FALSE(frame()->IsCommandEnabled(cmd::S_VIEW_REPORTS));
    EXPECT_FALSE(frame()->IsCommandEnabled(cmd::VIEW_TELKAN));
    EXPECT_EQ(s->PGraphics()->GetPlotMode(), PLOT_GEOMETRY);
    // Solved again under its new name, the results are there to show.
    dialogs.press(platform::IDOK);
    ASSERT_TRUE(frame()->OnCommand(cmd::SOLVE));
    ASSERT_EQ(s->IsThereSolution(), 1) << boxes.lastText();
    EXPECT_TRUE(frame()->IsCommandEnabled(cmd::TB_DISPLAY_MODE));
    EXPECT_TRUE(frame()->IsCommandEnabled(cmd::S_VIEW_REPORTS));
}

// The walk itself finds a missing dialog: a template without a window is
// reported with the message the walk looks for.
TEST_F(MenuWalk, AWindowlessDialogGivesTheMessageTheWalkLooksFor) {
    QtDialogHost host;
    platform::DialogHost* previous = platform::setDialogHost(&host);
    platform::Dialog orphan(4242, "Orphan");
    EXPECT_EQ(orphan.DoModal(), platform::IDCANCEL);
    platform::setDialogHost(previous);
    ASSERT_FALSE(boxes.texts().empty());
    EXPECT_NE(boxes.lastText().find(missing), std::string::npos);
}

} // namespace
} // namespace app_test
