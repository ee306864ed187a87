// File > New on the program's main window shows the New Structure form; a
// user types the name, picks the kind and presses OK, and the structure is
// made and opened.

#include "app/qt_dialogs.h"
#include "app_fixture.h"
#include "drawn_structure.h"
#include "platform/main_dialogs.h"
#include "project/file_system.h"
#include "project/project.h"
#include "project/structure_list_dialogs.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

namespace app_test {
namespace {

TEST_F(AppFixture, FileNewShowsTheNewStructureWindowAndMakesWhatTheUserTyped) {
    ASSERT_TRUE(start());
    project()->SetUseWizards(0);
    frame()->useWizardsCheck = 0;
    // The program's own windows for this command.
    QtDialogHost host;
    platform::DialogHost* previous = platform::setDialogHost(&host);
    bool shown = false;
    host.onDeclaredWindow = [&](QDialog& window, platform::Dialog& dialog) {
        shown = dialog.GetTemplateId() == platform::CDFrameType::IDD;
        window.show();
        QApplication::setActiveWindow(&window);
        auto* name = window.findChild<QLineEdit*>("name");
        auto* column = window.findChild<QRadioButton*>("column");
        auto* ok = window.findChild<QPushButton*>("okButton");
        ASSERT_TRUE(name && column && ok);
        QTest::keyClicks(name, "Floor joist");
        QTest::mouseClick(column, Qt::LeftButton, {}, QPoint(8, column->height() / 2));
        QTest::mouseClick(ok, Qt::LeftButton);
    };
    QAction* newCommand = frame()->menuAction(57600);
    ASSERT_NE(newCommand, nullptr);
    newCommand->trigger();
    platform::setDialogHost(previous);

    EXPECT_TRUE(shown);
    ASSERT_NE(drawn(), nullptr);
    EXPECT_EQ(project()->PFileSystem()->GetStructureName(), "Floor joist");
    EXPECT_EQ(project()->PFileSystem()->GetPrefixCode(), "CONTINUOUS_COLUMN");
}

// Names that sort one way in the catalogue and another way by other rules:
// Open takes the structure of the row chosen, whatever its place.
TEST_F(AppFixture, OpenOpensTheStructureNamedInTheChosenRow) {
    ASSERT_TRUE(start());
    for (const char* name : {"Beam_1", "Beam1", "A-B", "AB"}) {
        newStructure(name);
        ASSERT_TRUE(frame()->OnCommand(32799));
    }
    for (const char* name : {"Beam1", "Beam_1", "AB", "A-B"}) {
        SCOPED_TRACE(name);
        dialogs.press(platform::IDOK);
        auto previous = dialogs.fill;
        dialogs.fill = [name, previous](platform::Dialog& d) {
            if (auto* list = dynamic_cast<CDOpenStruc*>(&d))
                list->UserSelects(IDC_STRUCTURE_LIST, list->FindStringExact(IDC_STRUCTURE_LIST, -1, name));
            else if (previous)
                previous(d);
        };
        ASSERT_TRUE(frame()->OnCommand(32778));
        dialogs.fill = previous;
        ASSERT_NE(drawn(), nullptr);
        EXPECT_EQ(drawn()->GetDescription(), name);
        ASSERT_TRUE(frame()->OnCommand(32799));
    }
}

} // namespace
} // namespace app_test
