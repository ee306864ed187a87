// The Report Options dialogs of a beam and of a column without a window: what
// they show of the structure's report switches, what a user's clicks and OK
// write back through the opener's apply step, and what Cancel leaves.

#include "beam/cont_beam.h"
#include "member/report_options.h"
#include "column/cont_column.h"
#include "model/reports.h"
#include "support/analysis_fixture.h"
#include "support/help_pages.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using platform::CDBRepOpt;
using platform::CDRepOpt;
using platform::ReportOptionIds;
using platform::ReportOptionsDialog;

struct Switches {
    int geometry, loads, data;
    LCTypes cases, combinations;
    DCTypes design;
    bool operator==(const Switches&) const = default;
};

Switches read(const Reports& r) {
    Switches s{};
    r.GetOptions(&s.geometry, &s.loads, &s.data, &s.cases, &s.combinations, &s.design);
    return s;
}

void write(Reports& r, const Switches& s) {
    r.setOptions(s.geometry, s.loads, s.data, s.cases, s.combinations, s.design);
}

std::string text(const Switches& s) {
    return std::to_string(s.geometry) + std::to_string(s.loads) + std::to_string(s.data) + " " +
           std::to_string(s.cases) + std::to_string(s.combinations) + std::to_string(s.design);
}

class ReportOptions : public testing_support::AnalysisFixture {
protected:
    void SetUp() override {
        startProject("report options");
        beam = std::make_unique<contBeam>(project.get());
        column = std::make_unique<contColumn>(project.get());
    }
    void TearDown() override {
        beam.reset();
        column.reset();
        AnalysisFixture::TearDown();
    }
    // The dialog of the kind over its structure, and that structure's switches.
    std::unique_ptr<ReportOptionsDialog> dialogOf(bool isBeam) {
        if (isBeam) return std::make_unique<CDBRepOpt>(beam.get());
        return std::make_unique<CDRepOpt>(column.get());
    }
    Reports& switchesOf(bool isBeam) { return isBeam ? *beam->reports() : *column->reports(); }

    // The buttons checked, in the order of the form: the three boxes, the
    // three case levels, the three combination levels, the four design levels.
    static std::string checked(const ReportOptionsDialog& d) {
        std::string marks;
        for (int id : {d.ids.geometry, d.ids.loads, d.ids.designCriteria}) marks += d.IsDlgButtonChecked(id) ? '1' : '0';
        marks += ' ';
        for (int id : d.ids.caseLevels) marks += d.IsDlgButtonChecked(id) ? 'x' : '.';
        marks += ' ';
        for (int id : d.ids.combLevels) marks += d.IsDlgButtonChecked(id) ? 'x' : '.';
        marks += ' ';
        for (int id : d.ids.designLevels) marks += d.IsDlgButtonChecked(id) ? 'x' : '.';
        return marks;
    }

    std::unique_ptr<contBeam> beam;
    std::unique_ptr<contColumn> column;
};

// The switches a structure holds are what the dialog shows, and OK without a
// change writes the same back.
TEST_F(ReportOptions, EachDialogShowsTheSwitchesAndOkWithoutAChangeWritesThemBack) {
    struct Row {
        Switches stored;
        const char* shown;
    };
    const Row rows[] = {
        {{1, 1, 1, LC_NONE, LC_SUMMARY, DC_DETAILS}, "111 x.. .x. ...x"},
        {{0, 0, 0, LC_DETAILS, LC_NONE, DC_NONE}, "000 ..x x.. x..."},
        {{1, 0, 1, LC_SUMMARY, LC_DETAILS, DC_SINGLELINE}, "101 .x. ..x .x.."},
        {{0, 1, 0, LC_NONE, LC_NONE, DC_SUMMARY}, "010 x.. x.. ..x."},
    };
    for (bool isBeam : {true, false}) {
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(isBeam ? "beam " : "column ") + text(row.stored));
            write(switchesOf(isBeam), row.stored);
            auto d = dialogOf(isBeam);
            d->Create();
            EXPECT_EQ(checked(*d), row.shown);
            d->PressButton(platform::IDOK);
            EXPECT_EQ(d->GetResult(), platform::IDOK);
            d->ApplyData();
            EXPECT_EQ(read(switchesOf(isBeam)), row.stored);
        }
    }
}

// What the user clicks, then OK or Cancel; the opener applies after OK only.
// Nothing reaches the switches before the apply step.
TEST_F(ReportOptions, ClicksReachTheSwitchesThroughTheApplyStepAfterOkOnly) {
    enum Control { GEOMETRY, LOADS, CRITERIA, CASE0, CASE1, CASE2, COMB0, COMB1, COMB2, DES0, DES1, DES2, DES3 };
    auto idOf = [](const ReportOptionIds& ids, Control c) {
        switch (c) {
        case GEOMETRY: return ids.geometry;
        case LOADS: return ids.loads;
        case CRITERIA: return ids.designCriteria;
        case CASE0: case CASE1: case CASE2: return ids.caseLevels[c - CASE0];
        case COMB0: case COMB1: case COMB2: return ids.combLevels[c - COMB0];
        default: return ids.designLevels[c - DES0];
        }
    };
    const Switches start{1, 1, 1, LC_NONE, LC_SUMMARY, DC_DETAILS};
    struct Row {
        const char* name;
        std::vector<Control> clicks;
        int button;
        Switches after;
    };
    const Row rows[] = {
        {"Design Criteria unticked, Single Line", {CRITERIA, DES1}, platform::IDOK,
         {1, 1, 0, LC_NONE, LC_SUMMARY, DC_SINGLELINE}},
        {"everything off", {GEOMETRY, LOADS, CRITERIA, COMB0, DES0}, platform::IDOK,
         {0, 0, 0, LC_NONE, LC_NONE, DC_NONE}},
        // "Case Summary" of the beam is out of the run of its neighbours' ids.
        {"case summary, combination details, design summary", {CASE1, COMB2, DES2}, platform::IDOK,
         {1, 1, 1, LC_SUMMARY, LC_DETAILS, DC_SUMMARY}},
        {"case details after case summary", {CASE1, CASE2}, platform::IDOK, {1, 1, 1, LC_DETAILS, LC_SUMMARY, DC_DETAILS}},
        {"a checked level clicked again stays chosen", {DES3, COMB1}, platform::IDOK, start},
        {"a box ticked twice is as it was", {LOADS, LOADS}, platform::IDOK, start},
        {"Cancel after changes", {GEOMETRY, CRITERIA, CASE2, COMB0, DES0}, platform::IDCANCEL, start},
    };
    for (bool isBeam : {true, false}) {
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(isBeam ? "beam: " : "column: ") + row.name);
            write(switchesOf(isBeam), start);
            auto d = dialogOf(isBeam);
            d->Create();
            for (Control c : row.clicks) d->UserClicks(idOf(d->ids, c));
            d->PressButton(row.button);
            EXPECT_EQ(d->GetResult(), row.button);
            EXPECT_EQ(read(switchesOf(isBeam)), start) << "nothing is written before the apply step";
            // The opener's step: apply after OK, nothing after Cancel.
            if (d->GetResult() == platform::IDOK) d->ApplyData();
            EXPECT_EQ(read(switchesOf(isBeam)), row.after) << text(read(switchesOf(isBeam)));
            // Exactly one button of each level group stays checked.
            for (const auto* group : {&d->ids.caseLevels[0], &d->ids.combLevels[0], &d->ids.designLevels[0]}) {
                const int size = group == &d->ids.designLevels[0] ? 4 : 3;
                int on = 0;
                for (int i = 0; i < size; ++i) on += d->IsDlgButtonChecked(group[i]);
                EXPECT_EQ(on, 1);
            }
        }
    }
}

// The switches are written with the structure as its Reports lines: a
// switch changed is a change to save, and OK that changes none counts none.
TEST_F(ReportOptions, ApplyingCountsAChangeToSaveAndTheSwitchesAreWrittenWithTheStructure) {
    for (bool isBeam : {true, false}) {
        SCOPED_TRACE(isBeam ? "beam" : "column");
        Structure& s = isBeam ? static_cast<Structure&>(*beam) : static_cast<Structure&>(*column);
        write(switchesOf(isBeam), {1, 1, 1, LC_NONE, LC_SUMMARY, DC_DETAILS});
        const int changes = s.changeCount;
        auto d = dialogOf(isBeam);
        d->Create();
        d->UserClicks(d->ids.geometry);
        d->UserClicks(d->ids.caseLevels[2]);
        d->UserClicks(d->ids.designLevels[1]);
        d->PressButton(platform::IDOK);
        d->ApplyData();
        EXPECT_GT(s.changeCount, changes);
        const int applied = s.changeCount;
        auto same = dialogOf(isBeam);
        same->Create();
        same->PressButton(platform::IDOK);
        same->ApplyData();
        EXPECT_EQ(s.changeCount, applied);
        std::ostringstream out;
        switchesOf(isBeam).Write(out);
        EXPECT_EQ(out.str(),
                  "ReportsInputGeometry=No\nReportsInputLoad=Yes\nReportsDesignData=Yes\n"
                  "ReportsLoadCase=Details\nReportsLoadComb=Summary\nReportsDesign=SingleLine\n");
    }
}

// Help opens the report topic of the dialog's own book.
TEST_F(ReportOptions, HelpOpensTheReportTopicOfEachKindsBook) {
    testing_support::HelpPages help;
    for (bool isBeam : {true, false}) {
        auto d = dialogOf(isBeam);
        d->Create();
        d->UserClicks(ReportOptionsDialog::IDC_HELP);
        EXPECT_FALSE(d->IsEnded()) << "Help leaves the dialog open";
    }
    EXPECT_EQ(help.pages, (std::vector<std::string>{"ptoxbeam/Word_Compatible_Reports.htm",
                                                     "ptoxcolm/Word_Compatible_Reports.htm"}));
}

// A structure that keeps no report switches has nothing to choose: the
// dialog ends as cancelled and an apply step changes nothing.
TEST_F(ReportOptions, AStructureWithoutSwitchesEndsTheDialogAsCancelled) {
    CDBRepOpt d(structure.get());
    EXPECT_EQ(d.DoModal(), platform::IDCANCEL);
    d.ApplyData();
    EXPECT_TRUE(boxes.shown().empty());
}

} // namespace
