// The beam and column wizards on the real widgets of their forms, driven with
// the mouse and the keyboard as a user drives them, and a page's picture
// checked by its pixels.

#include "beam/beam_wizard.h"
#include "beam/cont_beam.h"
#include "column/cont_column.h"
#include "column/column_wizard_sheet.h"
#include "core/length.h"
#include "core/units.h"
#include "project/project.h"
#include "support/analysis_fixture.h"
#include "support/form_controls.h"
#include "ui/wizard_window.h"
#include "support/form_controls.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <vector>

namespace {

using platform::ID_WIZBACK;
using platform::ID_WIZFINISH;
using platform::ID_WIZNEXT;

class WizardWindows : public testing_support::AnalysisFixture {
protected:
    void SetUp() override {
        startProject("wizard windows");
        copyTimberDatabases();
        Units reset(US);
        Units::SetArchitecturalNotation(1);
        previous = platform::setWizardHost(&host);
    }
    void TearDown() override {
        platform::setWizardHost(previous);
        Units reset(US);
        AnalysisFixture::TearDown();
    }
    template <class S> void prepare(S& s) {
        s.setDesignMode(project->PGlobal()->GetMaterialName(MATL_TIMBER));
        s.option(1);
        s.makeNewDesignOption();
    }
    // Runs the sheet on the program's wizard window; act drives the window.
    int run(platform::PropertySheet& sheet, std::function<void(QWidget&)> act) {
        QTimer::singleShot(0, [act] {
            QWidget* window = QApplication::activeModalWidget();
            ASSERT_NE(window, nullptr);
            QTest::qWait(10);
            act(*window);
            if (window->isVisible()) QTest::keyClick(window, Qt::Key_Escape);
        });
        return sheet.DoModal();
    }
    // A control of the page shown (the pages share control ids).
    template <class W> static W* control(QWidget& window, int id) {
        auto* pages = window.findChild<QStackedWidget*>("pages");
        return testing_support::controlById<W>(*pages->currentWidget(), id);
    }
    static QPushButton* button(QWidget& window, int id) {
        return testing_support::controlById<QPushButton>(window, id, Qt::FindDirectChildrenOnly);
    }
    static void press(QWidget& window, int id) { QTest::mouseClick(button(window, id), Qt::LeftButton); }
    // Clicks a radio button on its mark.
    static void choose(QWidget& window, int id) {
        auto* radio = control<QRadioButton>(window, id);
        ASSERT_NE(radio, nullptr) << id;
        QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(6, radio->height() / 2));
    }
    // Selects the box's text and types over it.
    static void type(QWidget& window, int id, const char* text) {
        auto* edit = control<QLineEdit>(window, id);
        ASSERT_NE(edit, nullptr) << id;
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edit, text);
    }
    static void pick(QWidget& window, int id, const char* text) {
        auto* combo = control<QComboBox>(window, id);
        ASSERT_NE(combo, nullptr) << id;
        combo->setFocus();
        // With the arrow keys, as a user steps through a closed list.
        const int target = combo->findText(text);
        ASSERT_GE(target, 0) << text;
        for (int guard = 0; combo->currentIndex() != target && guard < 200; ++guard)
            QTest::keyClick(combo, combo->currentIndex() < target ? Qt::Key_Down : Qt::Key_Up);
    }
    static int pageShown(QWidget& window) {
        auto* pages = window.findChild<QStackedWidget*>("pages");
        return pages->currentWidget()->property("templateId").toInt();
    }
    static double inches(const std::string& text) {
        Length l;
        l.translateString(text);
        return static_cast<double>(l);
    }

    ui::QtWizardHost host;
    platform::WizardHost* previous = nullptr;
};

// Counts the pixels of an area that differ clearly from its most common colour.
int drawnPixels(const QImage& image, const QRect& area) {
    std::map<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) ++counts[image.pixel(x, y)];
    QRgb background = 0;
    int most = -1;
    for (const auto& [colour, n] : counts)
        if (n > most) most = n, background = colour;
    int drawn = 0;
    const QColor b(background);
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c(image.pixel(x, y));
            if (std::abs(c.red() - b.red()) + std::abs(c.green() - b.green()) + std::abs(c.blue() - b.blue()) > 120)
                ++drawn;
        }
    return drawn;
}

TEST_F(WizardWindows, AFloorJoistTypedPageByPage) {
    contBeam beam(project.get());
    prepare(beam);
    CBeamDesignSheet sheet(beam);
    QImage picture;
    std::map<int, QRect> areas;
    const int result = run(sheet, [&](QWidget& w) {
        EXPECT_EQ(pageShown(w), 140);
        EXPECT_FALSE(button(w, ID_WIZBACK)->isEnabled());
        // Back, Next, Finish and Cancel, in that order.
        EXPECT_LT(button(w, ID_WIZBACK)->x(), button(w, ID_WIZNEXT)->x());
        EXPECT_LT(button(w, ID_WIZNEXT)->x(), button(w, ID_WIZFINISH)->x());
        EXPECT_LT(button(w, ID_WIZFINISH)->x(), button(w, platform::IDCANCEL)->x());
        choose(w, CBeamWizard::IDC_FLOOR);
        press(w, ID_WIZNEXT);
        ASSERT_EQ(pageShown(w), 142);
        EXPECT_TRUE(button(w, ID_WIZBACK)->isEnabled());
        type(w, 1002, "12");
        type(w, 1012, "12");
        EXPECT_EQ(control<QLineEdit>(w, 1012)->text(), "12");
        EXPECT_EQ(control<QLabel>(w, 1245)->text(), "ft");
        press(w, ID_WIZNEXT);
        ASSERT_EQ(pageShown(w), 144);
        type(w, CAreaLoad::IDC_TRIBUTARY, "16\"");
        type(w, CAreaLoad::IDC_DEAD, "10");
        type(w, CAreaLoad::IDC_LIVE, "40");
        EXPECT_EQ(control<QLineEdit>(w, CAreaLoad::IDC_DEAD)->text(), "10.0") << "filtered as typed";
        EXPECT_EQ(control<QLabel>(w, CAreaLoad::IDC_DEAD_UNIT)->text(), "psf");
        QApplication::processEvents();
        picture = w.grab().toImage();
        for (int id : {1155, 1156, 1157, CAreaLoad::IDC_TRIBUTARY, CAreaLoad::IDC_DEAD, CAreaLoad::IDC_LIVE,
                       CAreaLoad::IDC_ADDITIONAL, CAreaLoad::IDC_DEAD_UNIT}) {
            QWidget* c = control<QWidget>(w, id);
            areas[id] = QRect(c->mapTo(&w, QPoint(0, 0)), c->size());
        }
        areas[ID_WIZNEXT] = button(w, ID_WIZNEXT)->geometry();
        areas[0] = w.findChild<QLabel*>("title")->geometry();
        press(w, ID_WIZNEXT);
        ASSERT_EQ(pageShown(w), 145);
        pick(w, CKeldrinDialog::IDC_TYPE, "Dimensional");
        pick(w, CKeldrinDialog::IDC_CLASS, "Douglas Fir-Larch");
        pick(w, CKeldrinDialog::IDC_GRADE, "No. 2");
        EXPECT_EQ(control<QComboBox>(w, CKeldrinDialog::IDC_GRADE)->currentText().toStdString(), "No. 2");
        press(w, ID_WIZFINISH);
    });
    EXPECT_EQ(result, ID_WIZFINISH);
    EXPECT_EQ(beam.GetWizardBeamType(), WIZARD_FLOOR);
    EXPECT_DOUBLE_EQ(inches(beam.GetWizardSpan1()), 144.0);
    EXPECT_DOUBLE_EQ(inches(beam.GetWizardSpan2()), 144.0);
    EXPECT_DOUBLE_EQ(inches(beam.GetWizardBeamSpacing()), 16.0);
    EXPECT_NEAR(beam.GetWizardDead(), 10.0, 1e-9);
    EXPECT_NEAR(beam.GetWizardLive(), 40.0, 1e-9);
    EXPECT_EQ(beam.GetWizardTimberType(), "Dimensional");
    EXPECT_EQ(beam.GetWizardTimberClass(), "Douglas Fir-Larch");
    EXPECT_EQ(beam.GetWizardTimberGrade(), "No. 2");

    // The area-load page as it was drawn: every label, box, unit and button shows.
    ASSERT_FALSE(picture.isNull());
    QDir().mkpath(KELDRIN_PROGRAM_DIR "/../pictures");
    EXPECT_TRUE(picture.save(KELDRIN_PROGRAM_DIR "/../pictures/beam_wizard_area_loads.png"));
    const QImage png(KELDRIN_PROGRAM_DIR "/../pictures/beam_wizard_area_loads.png");
    ASSERT_EQ(png.size(), picture.size());
    for (const auto& [id, area] : areas) {
        SCOPED_TRACE(id);
        ASSERT_TRUE(png.rect().contains(area));
        EXPECT_GT(drawnPixels(png, area), 20) << "text or frame drawn";
    }
    // An edit box is a light field with its text in it, not the page's colour.
    const QRect dead = areas[CAreaLoad::IDC_DEAD];
    const QColor inside(png.pixel(dead.right() - 4, dead.center().y()));
    EXPECT_GT(inside.lightness(), 200);
}

// The first page opens with the stored kind ticked, and Next pressed without
// a click goes where that tick says.
TEST_F(WizardWindows, TheFirstPageOpensWithTheStoredKindTicked) {
    struct Case {
        const char* what;
        bool beam;
        int storedKind;
        int ticked;
        int nextPage;
    };
    const Case cases[] = {
        {"a new beam: a quick beam", true, -1, CBeamWizard::IDC_QUICK, CQuickBeam::IDD},
        {"a floor beam last time", true, WIZARD_FLOOR, CBeamWizard::IDC_FLOOR, CFloorBeam::IDD},
        {"a new column: a beam-column", false, -1, CColumnWizard::IDC_BEAM_COLUMN, CCkeldrinWizard::IDD},
        {"a two-story column last time", false, COLUMN_TWO_STORY, CColumnWizard::IDC_TWO_STORY, CTwoStory::IDD},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        contBeam beam(project.get());
        contColumn column(project.get());
        std::unique_ptr<platform::PropertySheet> sheet;
        std::vector<int> kinds;
        if (c.beam) {
            prepare(beam);
            if (c.storedKind >= 0) beam.SetWizardBeamType(c.storedKind);
            sheet = std::make_unique<CBeamDesignSheet>(beam);
            kinds.assign(CBeamWizard::kindButtons.begin(), CBeamWizard::kindButtons.end());
        } else {
            prepare(column);
            if (c.storedKind >= 0) column.SetWizardColumnType(c.storedKind);
            sheet = std::make_unique<CColumnWizardSheet>(column);
            kinds.assign(CColumnWizard::kindButtons.begin(), CColumnWizard::kindButtons.end());
        }
        run(*sheet, [&](QWidget& w) {
            for (int id : kinds) {
                auto* radio = control<QRadioButton>(w, id);
                ASSERT_NE(radio, nullptr) << id;
                EXPECT_EQ(radio->isChecked(), id == c.ticked) << id;
            }
            press(w, ID_WIZNEXT);
            EXPECT_EQ(pageShown(w), c.nextPage);
            press(w, platform::IDCANCEL);
        });
    }
}

TEST_F(WizardWindows, TheColumnWizardKeepsAPageWhoseNumberIsOutOfRange) {
    contColumn column(project.get());
    prepare(column);
    CColumnWizardSheet sheet(column);
    const int result = run(sheet, [&](QWidget& w) {
        choose(w, CColumnWizard::IDC_WALL);
        press(w, ID_WIZNEXT);
        ASSERT_EQ(pageShown(w), 146);
        type(w, CColumnWallWizard::IDC_WIND, "100.01");
        boxes.clear();
        press(w, ID_WIZNEXT);
        EXPECT_EQ(pageShown(w), 146);
        EXPECT_EQ(boxes.lastText(), "Please enter value between 0.0000 to 100.0000");
        EXPECT_TRUE(control<QLineEdit>(w, CColumnWallWizard::IDC_WIND)->hasFocus());
        type(w, CColumnWallWizard::IDC_WIND, "20");
        press(w, ID_WIZNEXT);
        ASSERT_EQ(pageShown(w), 148);
        EXPECT_FALSE(button(w, ID_WIZNEXT)->isEnabled()) << "a wall ends with Finish";
        press(w, ID_WIZBACK);
        ASSERT_EQ(pageShown(w), 146);
        EXPECT_TRUE(button(w, ID_WIZNEXT)->isEnabled());
        press(w, platform::IDCANCEL);
    });
    EXPECT_EQ(result, platform::IDCANCEL);
    EXPECT_NEAR(column.GetWallWizardHorizontal(), 20.0, 1e-9) << "stored by Next; the opener puts it back";
}

// A cantilever ticked without the spans it needs is refused on the page where
// it was ticked, instead of dropped unseen when the beam is built.
TEST_F(WizardWindows, ACantileverWithoutTheSpansItNeedsIsRefusedOnItsPage) {
    struct Case {
        const char* name;
        const char* spans[2];
        bool left, right;
        const char* said;
        const char* mended[2]; // the spans typed after the refusal
    };
    const Case cases[] = {
        {"one span, right cantilever", {"8'6", "0"}, false, true,
         "A cantilever stands beside a supported span: type that span as well, or clear the cantilever box.",
         {"8'6", "2'"}},
        {"one span, left cantilever", {"0", "12"}, true, false,
         "A cantilever stands beside a supported span: type that span as well, or clear the cantilever box.",
         {"3", "12"}},
        {"two spans, both ticked", {"3", "12"}, true, true,
         "Two spans give one cantilever and the span that holds it: clear one of the cantilever boxes, or type a "
         "third span.",
         {"3", "12"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        contBeam beam(project.get());
        prepare(beam);
        CBeamDesignSheet sheet(beam);
        const auto tick = [](QWidget& w, int id) {
            auto* box = control<QCheckBox>(w, id);
            ASSERT_NE(box, nullptr) << id;
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
        };
        const int result = run(sheet, [&](QWidget& w) {
            choose(w, CBeamWizard::IDC_QUICK);
            press(w, ID_WIZNEXT);
            ASSERT_EQ(pageShown(w), CQuickBeam::IDD);
            type(w, CQuickBeam::IDC_SPAN1, c.spans[0]);
            type(w, CQuickBeam::IDC_SPAN2, c.spans[1]);
            if (c.left) tick(w, CQuickBeam::IDC_LEFT_CANTILEVER);
            if (c.right) tick(w, CQuickBeam::IDC_RIGHT_CANTILEVER);
            boxes.clear();
            press(w, ID_WIZNEXT);
            ASSERT_EQ(pageShown(w), CQuickBeam::IDD);
            EXPECT_EQ(boxes.lastText(), c.said);
            EXPECT_TRUE(control<QCheckBox>(w, c.right ? CQuickBeam::IDC_RIGHT_CANTILEVER
                                                      : CQuickBeam::IDC_LEFT_CANTILEVER)
                            ->hasFocus());
            boxes.clear();
            press(w, ID_WIZFINISH);
            EXPECT_EQ(boxes.lastText(), c.said) << "Finish refuses it alike";
            // Mended: the span it stands beside typed, or one box cleared.
            type(w, CQuickBeam::IDC_SPAN1, c.mended[0]);
            type(w, CQuickBeam::IDC_SPAN2, c.mended[1]);
            if (c.left && c.right) tick(w, CQuickBeam::IDC_RIGHT_CANTILEVER);
            boxes.clear();
            press(w, ID_WIZNEXT);
            EXPECT_EQ(pageShown(w), CKeldrinDialog::IDD) << boxes.lastText();
            press(w, ID_WIZFINISH);
        });
        EXPECT_EQ(result, ID_WIZFINISH);
        EXPECT_EQ(beam.GetWizardLeftCant(), c.left ? 1 : 0);
        EXPECT_EQ(beam.GetWizardRightCant(), c.left && c.right ? 0 : (c.right ? 1 : 0));
    }
}

// The wall's wind pressure in metric units is bounded at 100 psf in the unit
// shown: 4.788 kPa, 488.24276 kg/m^2. Before, the bound was 100 of the unit
// shown: an ordinary 1.2 kPa wind typed as 122.4 kg/m^2 was refused ("between
// 0.0000 to 100.0000") and 100 kPa (2089 psf) passed.
TEST_F(WizardWindows, TheWallWindPressureIsBoundedAtOneHundredPsfInTheUnitShown) {
    Units::SetIOSystem(SI);
    struct Case {
        UnitsValue unit;
        const char* tooMuch;
        const char* said;
        const char* ordinary;
        double shown, psf; // the ordinary pressure in the unit shown and in psf
    };
    const Case cases[] = {
        {PRESSURE_KGSM, "488.3", "Please enter value between 0.0000 to 488.24276", "122.4", 122.4, 25.0695},
        {PRESSURE_KPA, "4.79", "Please enter value between 0.0000 to 4.7880", "1.2", 1.2, 25.0625},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.said);
        Units::PutUnit(SI, PRESSURE, c.unit);
        contColumn column(project.get());
        prepare(column);
        CColumnWizardSheet sheet(column);
        const auto wind = [](QWidget& w) {
            QWidget* page = w.findChild<QStackedWidget*>("pages")->currentWidget();
            return testing_support::controlById<QLineEdit>(*page, CColumnWallWizard::IDC_WIND);
        };
        const auto typeWind = [&wind](QWidget& w, const char* text) {
            QLineEdit* edit = wind(w);
            ASSERT_NE(edit, nullptr);
            edit->setFocus();
            QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(edit, text);
        };
        const int result = run(sheet, [&](QWidget& w) {
            choose(w, CColumnWizard::IDC_WALL);
            press(w, ID_WIZNEXT);
            ASSERT_EQ(pageShown(w), 146);
            typeWind(w, c.tooMuch);
            boxes.clear();
            press(w, ID_WIZNEXT);
            EXPECT_EQ(pageShown(w), 146);
            EXPECT_EQ(boxes.lastText(), c.said);
            EXPECT_TRUE(wind(w)->hasFocus());
            typeWind(w, c.ordinary);
            boxes.clear();
            press(w, ID_WIZNEXT);
            EXPECT_EQ(pageShown(w), 148) << boxes.lastText();
            press(w, ID_WIZFINISH);
        });
        EXPECT_EQ(result, ID_WIZFINISH);
        EXPECT_NEAR(column.GetWallWizardHorizontal(), c.shown, 1e-9) << "kept as typed";
        Units::system = US;
        EXPECT_NEAR(column.GetWallWizardHorizontal(), c.psf, 1e-4) << "psf";
        Units::system = SI;
    }
}

} // namespace
