#include "project_fixture.h"

#include "platform/project_dialogs.h"

using namespace project_test;
using platform::IDCANCEL;

class Messages : public ProjectFixture {};

TEST_F(Messages, ErrorShowsTextAndModuleLineThenClearsTheLines) {
    struct Case {
        const char* module;
        const char* secondLine;
    };
    auto p = start();
    for (const Case& c : {Case{"Read INI", "in Module Read INI"}, Case{"R", ""}, Case{"", ""}}) {
        SCOPED_TRACE(c.module);
        dialogs.clear();
        p->SetMessage3("left over");
        p->ShowError("Invalid entry", c.module);
        ASSERT_EQ(dialogs.shown().size(), 1u);
        const auto& shown = dialogs.shown()[0];
        EXPECT_EQ(shown.templateId, platform::_reporterror::IDD);
        EXPECT_EQ(shown.caption, "Vantor");
        EXPECT_EQ(shown.texts.at(platform::IDC_LINE1), "Invalid entry");
        EXPECT_EQ(shown.texts.at(platform::IDC_LINE2), c.secondLine);
        for (const std::string& line :
             {p->GetMessage(), p->GetMessage1(), p->GetMessage2(), p->GetMessage3()})
            EXPECT_EQ(line, "");
    }
}

TEST_F(Messages, BeforeInitialisationPlainBoxesAreShown) {
    auto p = construct();
    p->ShowMessageBox("Cannot read", "struct.ini");
    p->ShowError("Bad value", "Read INI");
    ASSERT_EQ(boxes.shown().size(), 2u);
    EXPECT_EQ(boxes.shown()[0].text, "Cannot read - struct.ini");
    EXPECT_EQ(boxes.shown()[1].text, "Bad value");
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_EQ(p->GetMessage(), "");
}

TEST_F(Messages, FileErrorNamesTheFileAndMarksTheButtonPress) {
    auto p = start();
    dialogs.clear();
    dialogs.press(IDCANCEL);
    EXPECT_EQ(p->GetButtonPress(), 0);
    p->ShowFileError("Cannot copy", "/data/P1/TK2/struct.inp");
    EXPECT_EQ(p->GetButtonPress(), 1);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].caption, "File Error!!!");
    EXPECT_EQ(dialogs.shown()[0].texts.at(platform::IDC_LINE2), "/data/P1/TK2/struct.inp");
    EXPECT_EQ(p->GetMessage1(), "");
}

TEST_F(Messages, StatusWindowShowsLinesAndSetsOnlyChangedTexts) {
    auto p = start();
    p->SetMessages("Copying", "struct.inp", "50 %", "not shown");
    p->ShowStatus();
    platform::DStatus* status = p->GetStatusWindow();
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(dialogs.modelessShown(), 1);
    EXPECT_EQ(status->GetWindowText(), "Status");
    EXPECT_EQ(status->GetDlgItemText(platform::DStatus::IDC_STATUS1), "Copying");
    EXPECT_EQ(status->GetDlgItemText(platform::DStatus::IDC_STATUS3), "50 %");
    const int sets = status->GetTextChangeCount();
    p->UpdateStatus();
    EXPECT_EQ(status->GetTextChangeCount(), sets) << "unchanged lines set no text";
    p->SetMessage2("100 %");
    p->UpdateStatus();
    EXPECT_EQ(status->GetTextChangeCount(), sets + 1);
    p->ShowStatus(); // a second window replaces the first
    EXPECT_EQ(dialogs.modelessDestroyed(), 1);
    p->DeleteStatus();
    EXPECT_EQ(p->GetStatusWindow(), nullptr);
    EXPECT_EQ(dialogs.modelessDestroyed(), 2);
    p->DeleteStatus(); // nothing shown: nothing happens
    EXPECT_EQ(dialogs.modelessDestroyed(), 2);
}

TEST_F(Messages, SolveCancelledBeforeOkReturnsOneAndStillChimes) {
    std::string settings;
    {
        auto p = start();
        p->WriteINI();
    }
    settings = testing_support::readFile(settingsPath());
    settings.replace(settings.find("SoundOn=No"), 10, "SoundOn=Yes");
    testing_support::writeFile(settingsPath(), settings);
    auto p = start();
    sounds.clear();
    dialogs.clear();
    dialogs.press(IDCANCEL);
    EXPECT_EQ(p->ShowSolve("Beam 1"), 1);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].caption, "Beam 1");
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0].first, program.path() + "/sounds/HourlyChime.wav");
}

TEST_F(Messages, SolveLinesFollowTheMessageLines) {
    auto p = start();
    platform::CSOLVE& solve = p->GetSolveDialog();
    p->SetMessages("Stage 4", "120 equations", "", "Element 3 of 9");
    p->UpdateSolve();
    EXPECT_EQ(solve.GetDlgItemText(platform::CSOLVE::IDC_SOLVE1), "Stage 4");
    EXPECT_EQ(solve.GetDlgItemText(platform::CSOLVE::IDC_SOLVE4), "Element 3 of 9");
    const int sets = solve.GetTextChangeCount();
    p->UpdateSolve();
    EXPECT_EQ(solve.GetTextChangeCount(), sets);
}
