#include "project_fixture.h"

#include "model/model_only.h"
#include "model/structure.h"
#include "platform/project_dialogs.h"
#include "project/file_system.h"

using namespace project_test;
using testing_support::readFile;
using testing_support::writeFile;

namespace {

// A structure whose solve reports progress and, when told, finds errors.
class SolvingStructure : public ModelOnly {
public:
    explicit SolvingStructure(Project* p) : ModelOnly(p) {}
    int solves = 0;
    int errorsToFind = 0;
    std::string progressSeen; // the solve dialog's line 4 while solving

    void solve() override {
        ++solves;
        Project* p = GetProject();
        p->SetMessage("Stage 12");
        p->SetMessage3("Element 2 of 2");
        p->UpdateSolve();
        // Read back here, while solve() is still running; the text passed to SetMessage3 is the
        // one expected on this line.
        progressSeen = p->GetSolveDialog().GetDlgItemText(platform::CSOLVE::IDC_SOLVE4);
        SetSolutionErrorCount(errorsToFind);
    }

    double MemberSpacing(int) override { return 16.0; }
    int CreateReports() override { return 1; }
    int AllowCodeInput() override { return 1; }
};

} // namespace

class Solve : public ProjectFixture {};

TEST_F(Solve, OkRunsTheSolveWithProgressThenListsTheErrorsOfTheLog) {
    auto p = start();
    SolvingStructure structure(p.get());
    p->SetStructureType(&structure);
    // The log must be in place before ShowSolve, since this solve() only sets a count and writes
    // no file.
    writeFile(p->PFileSystem()->GetFname() + "telkan.err", "ERROR   17 : Node 3 has no support\r\n");
    structure.errorsToFind = 1;
    std::vector<std::string> listed;
    dialogs.fill = [&](platform::Dialog& d) {
        // The solve dialog fails the cast and is skipped, so only the error list is captured.
        if (auto* list = dynamic_cast<platform::CDTELKANError*>(&d)) listed = list->errors;
    };
    dialogs.clear();
    dialogs.press(platform::IDOK);
    EXPECT_EQ(p->ShowSolve("Beam"), 0);
    EXPECT_EQ(structure.solves, 1);
    EXPECT_EQ(structure.progressSeen, "Element 2 of 2");
    EXPECT_EQ(dialogs.shownIds(), (std::vector<int>{platform::CSOLVE::IDD, platform::CDTELKANError::IDD}));
    EXPECT_EQ(dialogs.shown()[0].caption, "Beam");
    EXPECT_EQ(dialogs.shown()[1].caption, "TELKAN Solution Errors");
    // One log line gives two entries: its text without the line ending, then an empty one for what
    // follows the final "\r\n".
    EXPECT_EQ(listed, (std::vector<std::string>{"ERROR   17 : Node 3 has no support", ""}));
    // The structure is declared after p and so destroyed first; detaching it keeps the project
    // from holding a dead pointer.
    p->SetStructureType(nullptr);
}

TEST_F(Solve, ASolveWithoutErrorsListsNothingAndCancelSolvesNothing) {
    auto p = start();
    SolvingStructure structure(p.get());
    p->SetStructureType(&structure);
    dialogs.clear();
    dialogs.press(platform::IDOK);
    EXPECT_EQ(p->ShowSolve(), 0);
    dialogs.press(platform::IDCANCEL);
    EXPECT_EQ(p->ShowSolve(), 1);
    // Still 1 after two calls: the cancelled one returned 1 without reaching solve().
    EXPECT_EQ(structure.solves, 1);
    EXPECT_EQ(dialogs.shownIds(), (std::vector<int>{platform::CSOLVE::IDD, platform::CSOLVE::IDD}));
    p->SetStructureType(nullptr);
}
