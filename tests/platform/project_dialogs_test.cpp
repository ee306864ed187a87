/*
 * Runs the project dialogs with no user at the screen. The error list is filled by calling
 * OnInitDialog on a log in a temporary folder, and its lines and selection are read from the
 * dialog's own fields. The other dialogs take their buttons from a ScriptedDialogs object, so a
 * press is queued before DoModal runs; shown() then gives captions and texts in order of display.
 */
#include "platform/project_dialogs.h"

#include "support/scripted_dialogs.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <string>

using namespace platform;
using testing_support::ScriptedDialogs;
using testing_support::TempFolder;
using testing_support::writeFile;

namespace {

std::string numberedLines(int count, const char* lineEnd) {
    std::string text;
    for (int i = 1; i <= count; ++i) text += "ERROR " + std::to_string(i) + lineEnd;
    return text;
}

} // namespace

TEST(SolutionErrorList, ListsAtMostFiftyErrorsThenSaysSoAndEndsWithAnEmptyLine) {
    TempFolder folder;
    struct Case {
        const char* name;
        std::string log;
        std::size_t listed; // errors copied into the list
        bool cut;           // "There were more than 50 errors ..." follows them
    };
    const Case cases[] = {
        {"sixty lines", numberedLines(60, "\n"), 50, true},
        {"exactly fifty", numberedLines(50, "\r\n"), 50, false},
        {"blank lines skipped", "ERROR 1\r\n\r\n\nERROR 2\r\n", 2, false},
        {"empty log", "", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(folder.file("telkan.err"), c.log);
        CDTELKANError dialog(folder.file("telkan.err"));
        dialog.OnInitDialog();
        // The closing empty line counts too: sixty lines give 50 + 1 + 1 = 52 entries, fifty give
        // 51, an empty log gives 1. A wrong size stops the test here, before the indexing below
        // could run past the end.
        ASSERT_EQ(dialog.errors.size(), c.listed + (c.cut ? 1 : 0) + 1);
        for (std::size_t i = 0; i < c.listed; ++i)
            EXPECT_EQ(dialog.errors[i], "ERROR " + std::to_string(i + 1));
        if (c.cut) {
            EXPECT_EQ(dialog.errors[c.listed], "There were more than 50 errors ...");
        }
        EXPECT_EQ(dialog.errors.back(), "");
        EXPECT_EQ(dialog.selection, 0);
    }
}

TEST(SolutionErrorList, MissingLogGivesAnEmptyList) {
    TempFolder folder;
    CDTELKANError dialog(folder.file("telkan.err"));
    dialog.OnInitDialog();
    // An empty log still gives the closing empty line and selection 0; a missing one leaves no
    // entry, so there is nothing to select.
    EXPECT_TRUE(dialog.errors.empty());
    EXPECT_EQ(dialog.selection, -1);
}

TEST(SaveQuestion, YesNoAndCancelGiveResultAndSaveFlag) {
    struct Case {
        int button;
        int result;
        int save;
    };
    // No returns IDOK as Yes does: the result tells whether to go on, and save whether the changes
    // are to be kept.
    for (const Case& c : {Case{IDOK, IDOK, 1}, Case{IDNO, IDOK, 0}, Case{IDCANCEL, IDCANCEL, 0}}) {
        SCOPED_TRACE(c.button);
        ScriptedDialogs dialogs;
        dialogs.press(c.button);
        DYesNo question;
        // No button gives 7, so a 0 or 1 found afterwards was set by the dialog.
        question.save = 7;
        EXPECT_EQ(question.DoModal(), c.result);
        if (c.result == IDOK) {
            EXPECT_EQ(question.save, c.save);
        }
        ASSERT_EQ(dialogs.shown().size(), 1u);
        EXPECT_EQ(dialogs.shown()[0].caption, "VNT Message");
        EXPECT_EQ(dialogs.shown()[0].texts.at(DYesNo::IDC_QUESTION1), "Do you want to save the changes");
        EXPECT_EQ(dialogs.shown()[0].texts.at(DYesNo::IDC_QUESTION2), "entered during the current session??");
    }
}

TEST(Dialogs, WithoutAUserTheAnswerThatLosesNothingIsGiven) {
    ScriptedDialogs dialogs; // no presses scripted
    CDSure sure;
    EXPECT_EQ(sure.DoModal(), IDCANCEL) << "nothing is deleted unasked";
    DYesNo question;
    EXPECT_EQ(question.DoModal(), IDOK);
    EXPECT_EQ(question.save, 1) << "changes are kept";
    CDAlreadyOpen inUse("Roof beam", "anna");
    EXPECT_EQ(inUse.DoModal(), IDCANCEL) << "a structure in use is left alone";
    // Index 2 is the third dialog shown, after the two questions above.
    EXPECT_EQ(dialogs.shown()[2].texts.at(CDAlreadyOpen::IDC_NAME), "Roof beam");
    EXPECT_EQ(dialogs.shown()[2].texts.at(CDAlreadyOpen::IDC_USER), "anna");
}

TEST(SolveDialog, OkRunsTheSolveOnceAndCancelBeforeOkDoesNot) {
    ScriptedDialogs dialogs;
    int runs = 0;
    CSOLVE solve;
    solve.title = "Beam 1";
    solve.solve = [&] {
        ++runs;
        // Cancel pressed while the solve runs changes nothing.
        solve.PressButton(IDCANCEL);
    };
    dialogs.press(IDOK);
    EXPECT_EQ(solve.DoModal(), IDOK);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(solve.result, 0);
    EXPECT_EQ(solve.started, 1);
    EXPECT_FALSE(solve.IsItemEnabled(IDOK));
    EXPECT_EQ(dialogs.shown()[0].caption, "Beam 1");
    EXPECT_EQ(dialogs.shown()[0].texts.at(CSOLVE::IDC_SOLVE1), "Want to update solution ?");

    // The same object is shown again with its solve function still set, so runs staying at 1 and
    // result going from 0 to 1 come from Cancel alone.
    dialogs.press(IDCANCEL);
    EXPECT_EQ(solve.DoModal(), IDCANCEL);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(solve.result, 1);
}
