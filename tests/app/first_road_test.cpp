// The first road through the program on its real windows, as a new user
// takes it with the mouse and the keyboard: New, the New Structure window,
// the floor-beam wizard, Solve, the report, Save, Close and Open from the
// structure list.

#include "app_fixture.h"
#include "support/office_with_windows.h"

#include "app/command_ids.h"
#include "graphics/app_state.h"
#include "app/keldrin_view.h"
#include "app/qt_dialogs.h"
#include "app/structure_kinds.h"
#include "beam/beam_wizard.h"
#include "beam/cont_beam.h"
#include "core/length.h"
#include "core/units.h"
#include "design/design_choices.h"
#include "model/design_option.h"
#include "platform/main_dialogs.h"
#include "platform/os.h"
#include "platform/process.h"
#include "project/file_system.h"
#include "project/project.h"
#include "project/structure_list_dialogs.h"
#include "support/temp_folder.h"
#include "ui/dialog_windows.h"
#include "ui/wizard_window.h"
#include "support/form_controls.h"

#include <QApplication>
#include <algorithm>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <memory>
#include <regex>
#include <sys/stat.h>
#include <sstream>

namespace app_test {
namespace {

// Runs an action on the modal window of that object name as soon as it shows.
class WhenShown {
public:
    WhenShown(const char* name, std::function<void(QWidget&)> act) : name(name), act(std::move(act)) {
        timer.setInterval(20);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            QWidget* w = QApplication::activeModalWidget();
            if (!w || w->objectName() != this->name || done) return;
            done = true;
            timer.stop();
            QTest::qWait(10);
            this->act(*w);
        });
        timer.start();
    }
    bool done = false;

private:
    QString name;
    std::function<void(QWidget&)> act;
    QTimer timer;
};

template <class W> W* control(QWidget& window, int id) {
    // A wizard's pages share ids: look on the page shown.
    if (auto* pages = window.findChild<QStackedWidget*>("pages"))
        return testing_support::controlById<W>(*pages->currentWidget(), id);
    return testing_support::controlById<W>(window, id);
}
void click(QWidget& window, int id) {
    auto* b = testing_support::controlById<QAbstractButton>(window, id);
    ASSERT_NE(b, nullptr) << id;
    if (qobject_cast<QRadioButton*>(b))
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
    else
        QTest::mouseClick(b, Qt::LeftButton);
}
void clickOnPage(QWidget& window, int id) {
    auto* b = control<QRadioButton>(window, id);
    ASSERT_NE(b, nullptr) << id;
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
}
void type(QWidget& window, int id, const char* text) {
    auto* edit = control<QLineEdit>(window, id);
    ASSERT_NE(edit, nullptr) << id;
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edit, text);
}
void pick(QWidget& window, int id, const char* text) {
    auto* combo = control<QComboBox>(window, id);
    ASSERT_NE(combo, nullptr) << id;
    combo->setFocus();
    const int target = combo->findText(text);
    ASSERT_GE(target, 0) << text;
    for (int guard = 0; combo->currentIndex() != target && guard < 200; ++guard)
        QTest::keyClick(combo, combo->currentIndex() < target ? Qt::Key_Down : Qt::Key_Up);
}
int pageShown(QWidget& window) {
    return window.findChild<QStackedWidget*>("pages")->currentWidget()->property("templateId").toInt();
}
double inches(const std::string& text) {
    Length l;
    l.translateString(text);
    return static_cast<double>(l);
}

TEST_F(AppFixture, ANewUserDesignsATwoSpanFloorJoistAndOpensItAgain) {
    ASSERT_TRUE(start());
    registerBuiltInStructureKinds();
    frame()->show();
    // From here on every window is a real one, as the user sees it.
    QtDialogHost dialogHost;
    ui::QtWizardHost wizardHost;
    platform::DialogHost* previousDialogs = platform::setDialogHost(&dialogHost);
    platform::WizardHost* previousWizards = platform::setWizardHost(&wizardHost);
    std::vector<std::vector<std::string>> started;
    platform::ProcessLauncher previousLauncher = platform::setProcessLauncher(
        [&started](const std::vector<std::string>& argv, bool) {
            started.push_back(argv);
            return 0;
        });
    // A display, and LibreOffice with its windows ahead of every other program on the PATH.
    testing_support::OfficeWithWindows office;
    Units::SetArchitecturalNotation(1);
    project()->SetUseWizards(1);
    frame()->useWizardsCheck = 1;

    // File > New: the name and the kind.
    WhenShown newWindow("CDFrameType", [](QWidget& w) {
        type(w, platform::CDFrameType::IDC_NAME, "Floor joist");
        click(w, platform::CDFrameType::IDC_BEAM);
        click(w, platform::CDFrameType::IDC_OK);
    });
    // The floor-beam wizard.
    WhenShown wizard("wizard", [](QWidget& w) {
        clickOnPage(w, CBeamWizard::IDC_FLOOR);
        click(w, platform::ID_WIZNEXT);
        ASSERT_EQ(pageShown(w), CFloorBeam::IDD);
        type(w, 1002, "12");
        type(w, 1012, "12");
        click(w, platform::ID_WIZNEXT);
        ASSERT_EQ(pageShown(w), CAreaLoad::IDD);
        type(w, CAreaLoad::IDC_TRIBUTARY, "16\"");
        type(w, CAreaLoad::IDC_DEAD, "10");
        type(w, CAreaLoad::IDC_LIVE, "40");
        click(w, platform::ID_WIZNEXT);
        ASSERT_EQ(pageShown(w), CKeldrinDialog::IDD);
        pick(w, CKeldrinDialog::IDC_TYPE, "Dimensional");
        pick(w, CKeldrinDialog::IDC_CLASS, "Douglas Fir-Larch");
        pick(w, CKeldrinDialog::IDC_GRADE, "No. 2");
        click(w, platform::ID_WIZFINISH);
    });
    ASSERT_TRUE(frame()->OnCommand(cmd::NEW));
    EXPECT_TRUE(newWindow.done);
    EXPECT_TRUE(wizard.done);
    auto* beam = dynamic_cast<contBeam*>(project()->PStructure());
    ASSERT_NE(beam, nullptr);
    EXPECT_EQ(project()->PFileSystem()->GetStructureName(), "Floor joist");
    EXPECT_EQ(beam->GetDescription(), "Floor Beam");
    EXPECT_DOUBLE_EQ(inches(beam->GetMemberLengthList()), 288.0) << "two spans of 12 ft";
    EXPECT_DOUBLE_EQ(inches(beam->GetBeamSpacing()), 16.0);
    EXPECT_EQ(beam->GetWizardTimberGrade(), "No. 2");
    EXPECT_EQ(g_structureReady, 1);

    // The view shows the joist at once: something other than the background is drawn.
    QElapsedTimer timer;
    timer.start();
    while (frame()->View()->paintCount() == 0 && timer.elapsed() < 3000) QTest::qWait(20);
    QTest::qWait(50);
    const QImage view = frame()->View()->grab().toImage();
    const QRgb background = view.pixel(1, 1);
    int drawn = 0;
    for (int y = 0; y < view.height(); y += 2)
        for (int x = 0; x < view.width(); x += 2) drawn += view.pixel(x, y) != background;
    EXPECT_GT(drawn, 50);

    // Solve: the solve window asks whether to update the solution; OK.
    WhenShown solve("154", [](QWidget& w) {
        auto* ok = w.findChild<QPushButton*>("1"); // a window built from its dialog: buttons named by id
        ASSERT_NE(ok, nullptr);
        QTest::mouseClick(ok, Qt::LeftButton);
    });
    // The report that follows asks which of the joist's designs to print: the
    // best one is listed; the user adds the next one of the available list.
    ChoicesWindows choices;
    std::string added;
    choices.act = [&added, this](QWidget& w) {
        // Help says what the two lists decide.
        click(w, CDChoices::IDC_HELP);
        ASSERT_FALSE(helpPages.empty());
        EXPECT_NE(helpPages.back().find("ptoxhelp/Reports.htm"), std::string::npos) << helpPages.back();
        EXPECT_TRUE(QFile::exists(QString::fromStdString(helpPages.back())));
        auto* available = testing_support::controlById<QListWidget>(w, CDChoices::IDC_AVAILABLE);
        auto* print = testing_support::controlById<QListWidget>(w, CDChoices::IDC_PRINT);
        ASSERT_TRUE(available && print && print->count() == 1);
        for (int i = 0; i < available->count() && added.empty(); ++i)
            if (available->item(i)->text() != print->item(0)->text()) {
                added = available->item(i)->text().toStdString();
                QTest::mouseClick(available->viewport(), Qt::LeftButton, {},
                                  available->visualItemRect(available->item(i)).center());
            }
        click(w, CDChoices::IDC_ADD);
        EXPECT_EQ(print->count(), 2);
        click(w, platform::IDOK);
    };
    ASSERT_TRUE(frame()->OnCommand(cmd::SOLVE));
    EXPECT_TRUE(solve.done);
    EXPECT_EQ(beam->IsThereSolution(), 1);
    const std::string folder = project()->PFileSystem()->GetFname();
    ASSERT_EQ(choices.seen.size(), 1u);
    EXPECT_EQ(choices.seen[0].caption, "Design Option 1 - Member 1");
    EXPECT_GE(choices.seen[0].available.size(), 2u) << "the option keeps several designs";
    ASSERT_EQ(choices.seen[0].print.size(), 1u);
    const std::string best = choices.seen[0].print[0];
    ASSERT_FALSE(added.empty());
    const std::string withTwo = testing_support::readFile(folder + "struct.rtf");
    EXPECT_NE(withTwo.find(best), std::string::npos);
    EXPECT_NE(withTwo.find(added), std::string::npos) << "the design the user added is printed";

    // View Reports writes the report and hands it to the word processor;
    // asked again, the window lists what the report prints, and OK untouched
    // changes nothing: both designs are printed again.
    choices.act = nullptr;
    ASSERT_TRUE(frame()->OnCommand(cmd::S_VIEW_REPORTS));
    ASSERT_EQ(choices.seen.size(), 2u);
    std::vector<std::string> listed = choices.seen[1].print, both = {best, added};
    std::sort(listed.begin(), listed.end());
    std::sort(both.begin(), both.end());
    EXPECT_EQ(listed, both);
    const std::string report = testing_support::readFile(folder + "struct.rtf");
    EXPECT_NE(report.find(added), std::string::npos);
    EXPECT_NE(report.find(best), std::string::npos);
    ASSERT_FALSE(report.empty());
    ASSERT_FALSE(started.empty());
    EXPECT_NE(started.back().back().find("struct.rtf"), std::string::npos);
    EXPECT_EQ(report.rfind("{\\rtf1", 0), 0u) << "an RTF document";
    // The design chose a section of the dimension lumber (named "2x8", "3x6",
    // ...) for the joist.
    DesignOption* option = beam->option(1);
    ASSERT_NE(option, nullptr);
    FILE* design = std::fopen((folder + "timber.out").c_str(), "r");
    ASSERT_NE(design, nullptr);
    EXPECT_EQ(option->ReadMemberDesign(design, 1, 1), 1);
    std::fclose(design);
    const std::string section = option->MemberName(-1);
    EXPECT_EQ(section, best);
    EXPECT_TRUE(std::regex_match(section, std::regex("[0-9]+x[0-9]+"))) << section;

    // Save, Close, and Open from the structure list.
    std::ostringstream saved;
    beam->WriteStructure(saved);
    // The first save of a new project asks for its name and its client.
    WhenShown information("CDProjInfo", [](QWidget& w) {
        const QList<QLineEdit*> edits = w.findChildren<QLineEdit*>();
        ASSERT_GE(edits.size(), 2);
        for (int i = 0; i < 2; ++i) {
            edits[i]->setFocus();
            QTest::keyClicks(edits[i], i == 0 ? "Joists" : "Owner");
        }
        QPushButton* ok = testing_support::controlById<QPushButton>(w, platform::IDOK);
        if (!ok) ok = w.findChild<QPushButton*>("1");
        ASSERT_NE(ok, nullptr);
        QTest::mouseClick(ok, Qt::LeftButton);
    });
    ASSERT_TRUE(frame()->OnCommand(cmd::S_SAVE));
    // Asked whether to save what changed since: yes.
    WhenShown question("217", [](QWidget& w) {
        if (auto* yes = w.findChild<QPushButton*>("1")) QTest::mouseClick(yes, Qt::LeftButton);
    });
    ASSERT_TRUE(frame()->OnCommand(cmd::S_CLOSE));
    EXPECT_EQ(project()->PStructure(), nullptr);
    if (!ui::findDialogWindow(CDOpenStruc::IDD)) {
        platform::setProcessLauncher(previousLauncher);
        platform::setWizardHost(previousWizards);
        platform::setDialogHost(previousDialogs);
        GTEST_SKIP() << "the structure list has no window in this build";
    }
    WhenShown list("CDOpenStruc", [](QWidget& w) {
        auto* rows = w.findChild<QListWidget*>("structures");
        ASSERT_NE(rows, nullptr);
        const auto found = rows->findItems("Floor joist", Qt::MatchStartsWith);
        ASSERT_EQ(found.size(), 1);
        QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, rows->visualItemRect(found.front()).center());
        click(w, platform::IDOK);
    });
    ASSERT_TRUE(frame()->OnCommand(cmd::OPEN));
    EXPECT_TRUE(list.done);
    auto* back = dynamic_cast<contBeam*>(project()->PStructure());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(project()->PFileSystem()->GetStructureName(), "Floor joist");
    std::ostringstream reopened;
    back->WriteStructure(reopened);
    EXPECT_EQ(reopened.str(), saved.str());

    platform::setProcessLauncher(previousLauncher);
    platform::setWizardHost(previousWizards);
    platform::setDialogHost(previousDialogs);
}

} // namespace
} // namespace app_test
