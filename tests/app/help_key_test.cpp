// F1 in the program's windows: the help page of the window in front opens,
// and where no browser can show it the user is told where the page is.

#include "app/command_ids.h"
#include "app/help_key.h"
#include "app/qt_dialogs.h"
#include "app/structure_kinds.h"
#include "app_fixture.h"
#include "platform/help.h"
#include "platform/main_dialogs.h"
#include "platform/property_sheet.h"
#include "project/project.h"
#include "ui/wizard_window.h"
#include "support/form_controls.h"

#include <QApplication>
#include <QAbstractButton>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <functional>
#include <sys/stat.h>

namespace app_test {
namespace {

// Presses F1 in the window of that name once it is the modal window, then
// Cancel; `done` tells whether it was found.
void pressF1When(const QString& form, bool& done, int attempt = 0) {
    QTimer::singleShot(20, [form, &done, attempt] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible() || dialog->objectName() != form) {
            if (attempt < 250) pressF1When(form, done, attempt + 1);
            return;
        }
        done = true;
        QWidget* target = dialog->focusWidget() ? dialog->focusWidget() : dialog;
        QTest::keyClick(target, Qt::Key_F1);
        if (auto* cancel = testing_support::controlById<QAbstractButton>(*dialog, platform::IDCANCEL))
            QTest::mouseClick(cancel, Qt::LeftButton);
        else
            dialog->reject();
    });
}

class HelpKey : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        ASSERT_TRUE(start());
        registerBuiltInStructureKinds();
    }
    void TearDown() override {
        if (previousHost) platform::setDialogHost(previousHost);
        if (previousWizards) platform::setWizardHost(previousWizards);
        AppFixture::TearDown();
    }
    // Runs a command with real windows (the dialogs' too, or only the
    // wizard's); F1 is pressed in the window it opens.
    void run(int command, const QString& form, bool realDialogs = true) {
        previousHost = realDialogs ? platform::setDialogHost(&host) : nullptr;
        previousWizards = platform::setWizardHost(&wizards);
        bool shown = false;
        pressF1When(form, shown);
        frame()->OnCommand(command);
        if (realDialogs) platform::setDialogHost(previousHost);
        platform::setWizardHost(previousWizards);
        previousHost = nullptr;
        previousWizards = nullptr;
        EXPECT_TRUE(shown) << "no window " << form.toStdString() << " opened";
    }

    QtDialogHost host;
    ui::QtWizardHost wizards;
    platform::DialogHost* previousHost = nullptr;
    platform::WizardHost* previousWizards = nullptr;
};

TEST_F(HelpKey, F1OnTheMainWindowOpensTheHelpContents) {
    frame()->activateWindow();
    QTest::keyClick(frame(), Qt::Key_F1);
    EXPECT_EQ(helpPages, std::vector<std::string>{helpFolder() + "ptoxhelp/Help_Contents.htm"});
}

TEST_F(HelpKey, F1InADialogOpensTheDialogsOwnTopic) {
    struct Case {
        int command;
        const char* form;
        std::string page;
    };
    newStructure("Beam B1", 0);
    for (const Case& c : {Case{cmd::GEOMETRY, "CDContBm", "ruvizevo/Geometry_Dialog.htm"},
                          Case{cmd::ADDITIONAL_LOADS, "CDCBLoads", "ruvizevo/Additional_Loads.htm"},
                          Case{cmd::CODE_AREA_LOADS, "CDlgCodes", "ptoxhelp/General_Information.htm"}}) {
        SCOPED_TRACE(c.form);
        helpPages.clear();
        run(c.command, c.form);
        EXPECT_EQ(helpPages, std::vector<std::string>{helpFolder() + c.page});
        // The page is there to be read.
        EXPECT_TRUE(QFile::exists(QString::fromStdString(helpFolder() + c.page)));
    }
}

TEST_F(HelpKey, F1InTheColumnsGeometryOpensTheColumnsTopic) {
    newStructure("Column C1", 1);
    run(cmd::GEOMETRY, "CContColumn");
    EXPECT_EQ(helpPages, std::vector<std::string>{helpFolder() + "redidaru/Geometry_Dialog.htm"});
    EXPECT_TRUE(QFile::exists(QString::fromStdString(helpFolder() + "redidaru/Geometry_Dialog.htm")));
}

TEST_F(HelpKey, F1InTheNewStructureWindowAndThenInTheWizardOpensTheirTopics) {
    project()->SetUseWizards(1);
    frame()->useWizardsCheck = 1;
    // File > New in its window: F1 there, then the name and the kind, OK.
    std::vector<std::string> pagesInNew;
    std::function<void(int)> fillNew = [&](int attempt) {
        QTimer::singleShot(20, [&, attempt] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible() || dialog->objectName() != "CDFrameType") {
                if (attempt < 250) fillNew(attempt + 1);
                return;
            }
            auto* name = testing_support::controlById<QLineEdit>(*dialog, platform::CDFrameType::IDC_NAME);
            ASSERT_NE(name, nullptr);
            name->setFocus();
            QTest::keyClick(name, Qt::Key_F1);
            pagesInNew = helpPages;
            QTest::keyClicks(name, "Joist J1");
            QTest::mouseClick(testing_support::controlById<QAbstractButton>(*dialog, platform::CDFrameType::IDC_BEAM),
                              Qt::LeftButton, {}, QPoint(6, 6));
            QTest::mouseClick(testing_support::controlById<QAbstractButton>(*dialog, platform::CDFrameType::IDC_OK),
                              Qt::LeftButton);
        });
    };
    fillNew(0);
    run(cmd::NEW, "wizard");
    EXPECT_EQ(pagesInNew, std::vector<std::string>{helpFolder() + "ptoxhelp/Creating_a_New_Structure.htm"});
    EXPECT_EQ(helpPages, (std::vector<std::string>{helpFolder() + "ptoxhelp/Creating_a_New_Structure.htm",
                                                   helpFolder() + "ruvizevo/Beam_Wizard.htm"}));
    for (const std::string& page : helpPages) EXPECT_TRUE(QFile::exists(QString::fromStdString(page))) << page;
}

TEST_F(HelpKey, WhereNoBrowserCanBeStartedTheUserIsToldWhereTheHelpIs) {
    // The real opener, with a PATH of this test's own.
    platform::setHelpOpener(nullptr);
    testing_support::TempFolder bin;
    const char* oldPath = std::getenv("PATH");
    const std::string savedPath = oldPath ? oldPath : "";
    const char* oldDisplay = std::getenv("DISPLAY");
    const std::string savedDisplay = oldDisplay ? oldDisplay : "";
    setenv("PATH", bin.path().c_str(), 1);
    unsetenv("WAYLAND_DISPLAY");

    struct Case {
        const char* name;
        bool display;
        const char* opener; // the xdg-open of the case; nullptr: none
    };
    const Case cases[] = {
        {"no display", false, "#!/bin/sh\nexit 0\n"},
        {"no xdg-open", true, nullptr},
        {"xdg-open finds no browser", true, "#!/bin/sh\nexit 3\n"},
    };
    const std::string expected = "No browser could be started to show the help.\nThe help page is " + helpFolder() +
                                 "ptoxhelp/Help_Contents.htm";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::remove(bin.file("xdg-open").c_str());
        if (c.opener) {
            testing_support::writeFile(bin.file("xdg-open"), c.opener);
            chmod(bin.file("xdg-open").c_str(), 0755);
        }
        if (c.display)
            setenv("DISPLAY", ":7", 1);
        else
            unsetenv("DISPLAY");
        boxes.clear();
        QTest::keyClick(frame(), Qt::Key_F1);
        // The answer of xdg-open comes later, and the box on the program's own thread.
        QElapsedTimer timer;
        timer.start();
        while (boxes.texts().empty() && timer.elapsed() < 5000) QApplication::processEvents(QEventLoop::AllEvents, 20);
        EXPECT_EQ(boxes.texts(), std::vector<std::string>{expected});
    }
    // A browser that takes the page: nothing to say.
    testing_support::writeFile(bin.file("xdg-open"), "#!/bin/sh\nexit 0\n");
    chmod(bin.file("xdg-open").c_str(), 0755);
    setenv("DISPLAY", ":7", 1);
    boxes.clear();
    QTest::keyClick(frame(), Qt::Key_F1);
    QTest::qWait(300);
    EXPECT_TRUE(boxes.texts().empty());

    setenv("PATH", savedPath.c_str(), 1);
    if (oldDisplay)
        setenv("DISPLAY", savedDisplay.c_str(), 1);
    else
        unsetenv("DISPLAY");
}

} // namespace
} // namespace app_test
