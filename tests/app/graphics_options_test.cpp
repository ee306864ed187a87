// The Graphics Options dialogs of a beam and of a column: what they show from
// the structure, what OK writes into its Graphics, and their windows.

#include "graphics/graphics.h"
#include "graphics/graphics_options.h"
#include "app/qt_dialogs.h"
#include "app_fixture.h"
#include "drawn_structure.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <stdexcept>

namespace app_test {
namespace {

using platform::CDGrOption;
using platform::DCGrOption;

class GraphicsOptions : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        ASSERT_TRUE(start());
        newStructure("Beam 1");
        s = drawn();
        ASSERT_NE(s, nullptr);
        g = s->PGraphics();
        ASSERT_NE(g, nullptr);
        previousReceiver = platform::setMainWindowReceiver([this](unsigned m) {
            messages.push_back(m);
            return 1;
        });
    }
    void TearDown() override {
        platform::setMainWindowReceiver(previousReceiver);
        AppFixture::TearDown();
    }
    DrawnStructure* s = nullptr;
    Graphics* g = nullptr;
    std::vector<unsigned> messages;
    platform::MainWindowReceiver previousReceiver;
};

TEST_F(GraphicsOptions, WithoutASolutionDisplayShowsAndStoresGeometry) {
    g->setPlotMode(3);
    for (int beam : {1, 0}) {
        SCOPED_TRACE(beam ? "beam" : "column");
        std::unique_ptr<platform::GraphicsOptionsDialog> d;
        if (beam)
            d = std::make_unique<CDGrOption>(s);
        else
            d = std::make_unique<DCGrOption>(s);
        d->Create();
        EXPECT_EQ(d->IsDlgButtonChecked(d->ids.geometry), 1);
        EXPECT_FALSE(d->IsItemEnabled(d->ids.display));
        EXPECT_FALSE(d->IsItemEnabled(d->ids.detail)) << "Detail is never offered";
        d->PressButton(platform::IDOK);
        EXPECT_EQ(static_cast<int>(g->GetPlotMode()), 0);
    }
}

TEST_F(GraphicsOptions, ListsHoldTheNamesInTheStructuresOrderAndSelectTheSavedOneExactly) {
    for (const char* name : {"Dead", "Dead Load", "Live", "Snow"}) s->addCase(name);
    for (const char* name : {"D+L", "D+S", "D+L+S"}) s->addCombination(name);
    struct Row {
        const char* savedCase;
        int shownRow;
    };
    const Row rows[] = {{"Dead", 0}, {"Dead Load", 1}, {"Snow", 3}, {"dead load", 0}, {"Gone", 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.savedCase);
        g->setLoadCaseToPlot(row.savedCase);
        g->setLoadCombToPlot("D+S");
        g->setLoadEnvelopeToPlot("Old envelope");
        CDGrOption d(s);
        d.Create();
        EXPECT_EQ(d.GetStrings(CDGrOption::idsOf.loadModeCase),
                  (std::vector<std::string>{"Dead", "Dead Load", "Live", "Snow"}));
        EXPECT_EQ(d.GetStrings(CDGrOption::idsOf.displayCase), d.GetStrings(CDGrOption::idsOf.loadModeCase));
        EXPECT_EQ(d.GetCount(CDGrOption::idsOf.displayComb), 3);
        EXPECT_EQ(d.GetCount(CDGrOption::idsOf.displayEnvelope), 0);
        EXPECT_EQ(d.GetCurSel(CDGrOption::idsOf.displayCase), row.shownRow);
        EXPECT_EQ(d.GetCurSel(CDGrOption::idsOf.displayComb), 1);
        d.PressButton(platform::IDOK);
        EXPECT_EQ(g->GetLoadCaseToPlot(), d.GetStrings(CDGrOption::idsOf.displayCase)[row.shownRow]);
        EXPECT_EQ(g->GetLoadEnvelopeToPlot(), "") << "an empty list stores an empty name";
    }
}

// OK writes in order: mode, case or combination, the five flags, the four
// names; then the main window hears it once. Cancel writes and sends nothing.
TEST_F(GraphicsOptions, OkWritesEveryChoiceAndTellsTheMainWindowOnceCancelNothing) {
    s->addCase("Dead");
    s->addCase("Live");
    s->addCombination("D+L");
    for (bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        g->setPlotMode(0);
        g->setCaseOrComb(0);
        g->setPlotShear(0);
        g->setPlotMoment(1);
        g->setLoadModeCase("Dead");
        messages.clear();
        const int changes = s->changeCount;
        CDGrOption d(s);
        d.Create();
        d.UserClicks(CDGrOption::idsOf.loadsMode);
        d.UserSelects(CDGrOption::idsOf.loadModeCase, 1);
        d.UserChecks(CDGrOption::idsOf.plotShear, 1);
        d.UserChecks(CDGrOption::idsOf.plotMoment, 0);
        d.UserClicks(CDGrOption::idsOf.combRadio);
        d.PressButton(ok ? platform::IDOK : platform::IDCANCEL);
        EXPECT_EQ(static_cast<int>(g->GetPlotMode()), ok ? 1 : 0);
        EXPECT_EQ(static_cast<int>(g->GetCaseOrComb()), ok ? 1 : 0);
        EXPECT_EQ(g->GetPlotShear(), ok ? 1 : 0);
        EXPECT_EQ(g->GetPlotMoment(), ok ? 0 : 1);
        EXPECT_EQ(g->GetLoadModeCase(), ok ? "Live" : "Dead");
        EXPECT_EQ(g->GetLoadCombToPlot(), ok ? "D+L" : "");
        EXPECT_EQ(messages, ok ? std::vector<unsigned>{platform::WM_REFRESH_PLOT_COMBO} : std::vector<unsigned>{});
        // The settings are saved with the structure: what OK changed is a
        // change to save.
        EXPECT_EQ(s->changeCount > changes, ok);
    }
    // OK that changes nothing counts nothing.
    const int changes = s->changeCount;
    CDGrOption d(s);
    d.Create();
    d.PressButton(platform::IDOK);
    EXPECT_EQ(s->changeCount, changes);
}

// Lists that cannot be read: the dialog says why and closes, it never stays
// open half filled, and Graphics keeps what it held.
class UnreadableLists : public DCGrOption {
public:
    using DCGrOption::DCGrOption;
    void readNames(std::vector<std::string>& cases, std::vector<std::string>&, std::vector<std::string>&) override {
        cases.push_back("Dead");
        throw std::out_of_range("the combination list ends before its count");
    }
};

TEST_F(GraphicsOptions, AListThatCannotBeReadClosesTheDialogWithItsMessage) {
    g->setLoadModeCase("Live");
    UnreadableLists d(s);
    EXPECT_EQ(d.DoModal(), platform::IDCANCEL);
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{"Exception Ocuured :the combination list ends before its count"});
    EXPECT_EQ(d.GetCount(DCGrOption::idsOf.loadModeCase), 0) << "no list was filled";
    EXPECT_EQ(g->GetLoadModeCase(), "Live");
    EXPECT_TRUE(messages.empty());
}

TEST_F(GraphicsOptions, TheBeamWindowTakesTheUsersClicks) {
    s->addCase("Dead");
    s->addCase("Live");
    CDGrOption d(s);
    QtDialogHost host;
    platform::DialogHost* previous = platform::setDialogHost(&host);
    host.onDeclaredWindow = [](QDialog& window, platform::Dialog&) {
        window.show();
        QTest::qWait(10);
        auto* loads = window.findChild<QRadioButton*>("loadsMode");
        ASSERT_NE(loads, nullptr);
        QTest::mouseClick(loads, Qt::LeftButton, {}, QPoint(8, loads->height() / 2));
        EXPECT_FALSE(window.findChild<QRadioButton*>("geometryMode")->isChecked());
        EXPECT_FALSE(window.findChild<QRadioButton*>("displayMode")->isEnabled()) << "no solution";
        auto* combo = window.findChild<QComboBox*>("loadModeCase");
        ASSERT_EQ(combo->count(), 2);
        combo->setFocus();
        QTest::keyClick(combo, Qt::Key_Down);
        EXPECT_EQ(combo->currentIndex(), 1);
        QTest::mouseClick(window.findChild<QPushButton*>("okButton"), Qt::LeftButton);
        EXPECT_FALSE(window.isVisible());
    };
    const int result = d.DoModal();
    platform::setDialogHost(previous);
    EXPECT_EQ(result, platform::IDOK);
    EXPECT_EQ(static_cast<int>(g->GetPlotMode()), 1);
    EXPECT_EQ(g->GetLoadModeCase(), "Live");
    EXPECT_EQ(messages, std::vector<unsigned>{platform::WM_REFRESH_PLOT_COMBO});
}

} // namespace
} // namespace app_test
