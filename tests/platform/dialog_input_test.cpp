// The input helpers on a small dialog whose edit box runs the numeric filter
// from its change handler, as the input dialogs do: typing goes through the
// user's side of the dialog, and every text the filter shows runs it again.

#include "platform/dialog_input.h"
#include "support/scripted_message_box.h"
#include "support/dialog_typing.h"

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

namespace {

using kel::FilterForm;
constexpr int box = 1001;

class FilterDialog : public platform::Dialog {
public:
    FilterDialog(FilterForm form, int integerDigits, int fractionLength)
        : Dialog(500, "Filter"), form(form), I(integerDigits), D(fractionLength) {}
    void OnNotify(int id, platform::Notify code) override {
        if (id == box && code == platform::Notify::EditChange) {
            ++runs;
            kel::maskNumericEdit(*this, box, "0.0", I, D, form);
        }
    }
    FilterForm form;
    int I, D;
    int runs = 0;
};

struct Case {
    const char* what;
    FilterForm form;
    int I, D;
    const char* loaded; // the box's text and last good text before the user types
    const char* typed;  // the box's text right after the keystroke
    int caret;          // where the keystroke left the caret (-1: at the end)
    const char* shown;
    int shownCaret;
};

TEST(NumericFilter, RepairsTypedTextByItsRules) {
    const FilterForm S = FilterForm::Standard, C = FilterForm::Column, T = FilterForm::Timber;
    for (const Case& c : {
             Case{"a digit typed at the end", S, 2, 5, "2.5", "2.53", -1, "2.53", 4},
             Case{"a fifth decimal is taken off", S, 2, 5, "2.1234", "2.12345", -1, "2.1234", 6},
             Case{"a digit typed among the decimals pushes the last one out", S, 2, 5, "2.1234", "2.91234", 3,
                  "2.9123", 3},
             Case{"a third digit before the point is refused", S, 2, 5, "12.5", "912.5", 1, "12.5", 2},
             Case{"an emptied box shows the default", S, 2, 5, "12.5", "", 0, "0.0", 0},
             Case{"a digit in front of zero replaces it", S, 2, 5, "0.0", "70.0", 1, "7.0", 1},
             Case{"a digit over a selected zero", S, 2, 5, "0.0", "7", 1, "7.0", 1},
             Case{"a zero in front of zero is undone once", S, 2, 5, "0.0", "00.0", 1, "0.0", 2},
             Case{"backspace over the only decimal", S, 2, 5, "12.5", "12.", 3, "12.0", 2},
             Case{"backspace over the only decimal, timber form", T, 2, 5, "12.5", "12.", 3, "12", 2},
             Case{"a point typed in front", S, 2, 5, "1.25", ".1.25", 1, ".125", 2},
             Case{"a point typed in front, column form", C, 2, 5, "1.25", ".1.25", 1, "1.25", 1},
             Case{"a letter is removed where it was typed", S, 2, 5, "12.5", "12a.5", 3, "12.5", 2},
             Case{"a sign cannot be typed", S, 2, 5, "5.0", "-5.0", 1, "5.0", 0},
             Case{"a third digit without a point moves behind one", S, 2, 5, "12", "123", 3, "12.3", 4},
             Case{"a zero moved behind the point", S, 2, 5, "12", "120", 3, "12.0", 3},
             Case{"two zeros", S, 2, 5, "0", "00", 2, "0.0", 0},
             Case{"a lone letter", S, 2, 5, "5.0", "x", 1, "0.0", 1},
             Case{"a second point, timber form, restores the last good text", T, 2, 5, "1.25", "1.2.5", 4, "1.25", 3},
             Case{"a second point, standard form, is deleted", S, 2, 5, "1.25", "1.2.5", 4, "1.25", 3},
             Case{"three decimals with a fraction length of 4", S, 3, 4, "1.25", "1.255", -1, "1.255", 5},
             Case{"a fourth decimal with a fraction length of 4", S, 3, 4, "1.255", "1.2555", -1, "1.255", 5},
             Case{"a number pasted over zero keeps its digits", S, 2, 5, "0.0", "123", 3, "12.3", 4},
         }) {
        SCOPED_TRACE(c.what);
        FilterDialog d(c.form, c.I, c.D);
        d.LoadDlgItemText(box, c.loaded);
        const std::string typed = c.typed;
        d.UserEdited(box, typed, c.caret < 0 ? static_cast<int>(typed.size()) : c.caret);
        EXPECT_EQ(d.GetDlgItemText(box), c.shown);
        EXPECT_EQ(d.GetEditSel(box).end, c.shownCaret);
        EXPECT_EQ(d.GetEditSel(box).start, c.shownCaret);
    }
}

// A fraction typed key by key over the selected text reads as typed: the
// zero or point typed first leaves the caret where the next key belongs, and
// a decimal typed after the point of 0.0 is not undone.
TEST(NumericFilter, AFractionTypedKeyByKeyReadsAsTyped) {
    for (const FilterForm form : {FilterForm::Standard, FilterForm::Column, FilterForm::Timber}) {
        for (const char* typed : {"0.7", ".7", "0.05", "0.5", "0.125", "10.5"}) {
            // The column form takes a point typed in front off again.
            if (form == FilterForm::Column && typed[0] == '.') continue;
            SCOPED_TRACE(std::string(typed) + " form " + std::to_string(static_cast<int>(form)));
            FilterDialog d(form, 10, 4);
            d.LoadDlgItemText(box, "0.7");
            testing_support::typeKeys(d, box, typed);
            EXPECT_DOUBLE_EQ(std::atof(d.GetDlgItemText(box).c_str()), std::atof(typed)) << d.GetDlgItemText(box);
        }
    }
}

TEST(NumericFilter, AZeroTypedTwiceInFrontOfZeroIsAccepted) {
    FilterDialog d(FilterForm::Standard, 2, 5);
    d.LoadDlgItemText(box, "0.0");
    d.UserEdited(box, "00.0", 1);
    ASSERT_EQ(d.GetDlgItemText(box), "0.0");
    d.UserEdited(box, "00.0", 1);
    EXPECT_EQ(d.GetDlgItemText(box), "00.0");
}

TEST(NumericFilter, RunsNestedOnTheTextItShows) {
    FilterDialog d(FilterForm::Standard, 2, 5);
    d.LoadDlgItemText(box, "12.5");
    d.runs = 0;
    d.UserEdited(box, "12a.5", 3);
    // The user's change, then the nested run on the repaired text.
    EXPECT_EQ(d.runs, 2);
    EXPECT_EQ(d.GetLastGoodText(box), "12.5");
}

TEST(NumericFilter, LeavesALoadedValueAsItWasLoaded) {
    for (const char* loaded : {"0.25", "123.5", "0.0", "7.0", "10.5"}) {
        SCOPED_TRACE(loaded);
        FilterDialog d(FilterForm::Standard, 2, 5);
        d.LoadDlgItemText(box, "0.0"); // a box that held zero before
        d.LoadDlgItemText(box, loaded);
        EXPECT_EQ(d.GetDlgItemText(box), loaded);
        EXPECT_TRUE(d.IsItemUnchanged(box));
    }
}

TEST(NumericFilter, TheDataExchangeRunsNoFilter) {
    struct Exchanging : FilterDialog {
        Exchanging() : FilterDialog(FilterForm::Standard, 2, 5) {}
        void DoDataExchange(bool save) override { DDX_Text(save, box, value); }
        double value = 1.0 / 3.0;
    } d;
    d.UpdateData(false);
    EXPECT_EQ(d.runs, 0);
    EXPECT_EQ(d.GetDlgItemText(box), "0.3333333333333333");
    // Confirmed unchanged, the value is kept as it was, not re-read from its text.
    d.UpdateData(true);
    EXPECT_EQ(d.value, 1.0 / 3.0);
    d.UserTypes(box, "0.5");
    d.UpdateData(true);
    EXPECT_EQ(d.value, 0.5);
}

TEST(RangeCheck, BoundsAreInclusiveAndPrintedWithTheFormsPrecision) {
    using kel::RangeText;
    struct Row {
        const char* typed;
        double min, max;
        RangeText precision;
        int refused;
        const char* message;
    };
    for (const Row& r : {
             Row{"0.0001", 0.0001, 99.9999, RangeText::ThreeDecimals, 0, ""},
             Row{"99.9999", 0.0001, 99.9999, RangeText::ThreeDecimals, 0, ""},
             // A bound is never shown as a number the check refuses (0.000 for 0.0001).
             Row{"0", 0.0001, 99.9999, RangeText::ThreeDecimals, 1, "Please enter value between 0.0001 to 99.9999"},
             // Nor as twenty digits a reader must count.
             Row{"0", 0.0001, 1e14, RangeText::FourDecimals, 1, "Please enter value between 0.0001 to 1e+14"},
             Row{"1e14", 0.0001, 1e14, RangeText::FourDecimals, 0, ""},
             // A box that holds no number is refused, not read as 0.
             Row{"", 0, 100, RangeText::TwoDecimals, 1, "Please enter value between 0.00 to 100.00"},
             Row{"-", 0, 100, RangeText::TwoDecimals, 1, "Please enter value between 0.00 to 100.00"},
             Row{"nan", 0, 100, RangeText::TwoDecimals, 1, "Please enter value between 0.00 to 100.00"},
             Row{"1e201", 0, 1e14, RangeText::TwoDecimals, 1, "Please enter value between 0.00 to 1e+14"},
             Row{"100", 0.0001, 99.9999, RangeText::FourDecimals, 1, "Please enter value between 0.0001 to 99.9999"},
             Row{"250", 1, 200, RangeText::TwoDecimals, 1, "Please enter value between 1.00 to 200.00"},
             Row{"30.48", 0, 1200 * 0.0254, RangeText::ThreeDecimals, 0, ""}, // 100 ft in metres, typed as shown
             Row{"30.481", 0, 1200 * 0.0254, RangeText::ThreeDecimals, 1, "Please enter value between 0.000 to 30.480"},
         }) {
        SCOPED_TRACE(r.typed);
        testing_support::ScriptedMessageBox boxes;
        platform::Dialog d(500, "Range");
        d.UserTypes(box, r.typed);
        d.SetFocusItem(platform::IDOK);
        EXPECT_EQ(kel::checkEditRange(d, box, r.min, r.max, r.precision), r.refused);
        if (r.refused) {
            ASSERT_EQ(boxes.shown().size(), 1u);
            EXPECT_EQ(boxes.lastText(), r.message);
            EXPECT_EQ(d.GetFocusItem(), box);
        } else {
            EXPECT_TRUE(boxes.shown().empty());
        }
    }
}

TEST(RangeCheck, AValueOutOfRangeIsRefusedWhetherOrNotTheUserTouchedIt) {
    testing_support::ScriptedMessageBox boxes;
    platform::Dialog d(500, "Range");
    d.LoadDlgItemText(box, "150.0"); // from a file written when the limit was wider
    EXPECT_EQ(kel::checkEditRange(d, box, 0, 100, kel::RangeText::TwoDecimals), 1);
    EXPECT_EQ(kel::checkEditRangeFixed(d, box, 0, 100), 1);
    EXPECT_EQ(boxes.shown().size(), 2u);
    d.UserTypes(box, "100");
    EXPECT_EQ(kel::checkEditRange(d, box, 0, 100, kel::RangeText::TwoDecimals), 0);
}

// A dialog whose box runs the numeric filter and then the data exchange on
// every change, as the input dialogs do, into a text and a number member.
class ExchangeDialog : public FilterDialog {
public:
    static constexpr int number = 1002;
    ExchangeDialog() : FilterDialog(FilterForm::Standard, 7, 5) {}
    void OnNotify(int id, platform::Notify code) override {
        if (code != platform::Notify::EditChange) return;
        kel::maskNumericEdit(*this, id, "0.0", I, D, form);
        UpdateData(true);
    }
    void DoDataExchange(bool save) override {
        DDX_Text(save, box, text);
        DDX_Text(save, number, value);
    }
    std::string text = "40.0";
    double value = 90.0;
};

TEST(DataExchange, ABoxRetypedToTheTextItWasLoadedWithStoresWhatItShows) {
    // Typing 40 over 40.0 passes through 4.0: the member must not keep it.
    struct Row {
        const char* loaded;
        const char* typed;
        const char* shown;
    };
    for (const Row& r : {Row{"40.0", "40", "40.0"}, Row{"90.0", "90", "90.0"}, Row{"2000.0", "2000", "2000.0"},
                         Row{"25.0", "25", "25.0"}, Row{"12.5", "12.5", "12.50"}}) {
        SCOPED_TRACE(r.typed);
        ExchangeDialog d;
        d.text = r.loaded;
        d.value = std::atof(r.loaded);
        d.UpdateData(false);
        testing_support::typeKeys(d, box, r.typed);
        testing_support::typeKeys(d, ExchangeDialog::number, r.typed);
        EXPECT_EQ(d.GetDlgItemText(box), r.shown);
        EXPECT_TRUE(d.IsItemEdited(box));
        EXPECT_FALSE(d.IsItemUnchanged(box));
        d.UpdateData(true);
        EXPECT_EQ(d.text, r.shown);
        EXPECT_EQ(d.value, std::atof(r.shown));
    }
}

TEST(DataExchange, AnUntouchedBoxKeepsItsValueAndALoadMakesABoxUntouchedAgain) {
    ExchangeDialog d;
    d.value = 1.0 / 3.0;
    d.UpdateData(false);
    d.text = "kept";
    d.value = 7.0;
    d.UpdateData(true);
    EXPECT_EQ(d.text, "kept");
    EXPECT_EQ(d.value, 7.0);
    // A text set by the dialog's own code is no user edit, but a box that no
    // longer holds its loaded text stores what it shows.
    d.SetDlgItemText(box, "12.5");
    EXPECT_FALSE(d.IsItemEdited(box));
    d.UpdateData(true);
    EXPECT_EQ(d.text, "12.5");
    d.UserTypes(box, "13.5");
    d.LoadDlgItemText(box, "40.0");
    EXPECT_FALSE(d.IsItemEdited(box));
    EXPECT_TRUE(d.IsItemUnchanged(box));
}

TEST(DataExchange, ABoxCorrectedBackAfterARefusalIsTaken) {
    testing_support::ScriptedMessageBox boxes;
    ExchangeDialog d;
    d.UpdateData(false);
    testing_support::typeKeys(d, box, "150");
    d.UpdateData(true);
    EXPECT_EQ(d.text, "150.0");
    EXPECT_EQ(kel::checkEditRange(d, box, 0, 100), 1);
    testing_support::typeKeys(d, box, "40");
    EXPECT_EQ(d.GetDlgItemText(box), "40.0");
    EXPECT_EQ(kel::checkEditRange(d, box, 0, 100), 0);
    d.UpdateData(true);
    EXPECT_EQ(d.text, "40.0");
}

TEST(NumericFilter, AMinusSignIsRefusedWithAMessageNotTurnedIntoZero) {
    testing_support::ScriptedMessageBox boxes;
    ExchangeDialog d;
    d.UpdateData(false);
    d.UserTypes(box, "-5");
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.lastText(), kel::negativeRefused);
    EXPECT_EQ(d.GetDlgItemText(box), "40.0");
    EXPECT_EQ(d.text, "40.0");
    testing_support::typeKeys(d, ExchangeDialog::number, "-5");
    EXPECT_EQ(boxes.shown().size(), 2u);
    EXPECT_NE(d.GetDlgItemText(ExchangeDialog::number), "0.0");
}

TEST(RangeCheck, FixedTextAndTwoRangeForms) {
    testing_support::ScriptedMessageBox boxes;
    platform::Dialog d(500, "Range");
    d.UserTypes(box, "101");
    EXPECT_EQ(kel::checkEditRangeFixed(d, box, 0, 100), 1);
    EXPECT_EQ(boxes.lastText(), "Please enter value between 0 to 100");
    // 90 degrees is within 0..180 degrees, not within 0..3.1416 radians.
    d.UserTypes(box, "90");
    EXPECT_EQ(kel::checkEditRange(box, 0, 0, 3.1416, 180, d, false), 0);
    EXPECT_EQ(kel::checkEditRange(box, 0, 0, 3.1416, 180, d, true), 1);
    EXPECT_EQ(boxes.lastText(), "Please enter value between 0.00 to 3.14");
}

TEST(NumberTexts, TrimmedAndShortForms) {
    struct Trim {
        const char* text;
        int zeros;
        const char* trimmed;
    };
    for (const Trim& t : {Trim{"4.0000", 3, "4.0"}, Trim{"4.5000", 3, "4.5"}, Trim{"4.1234", 3, "4.1234"},
                          Trim{"100.0000", 3, "100.0"}, Trim{"0.0000", 3, "0.0"}, Trim{"90.00", 1, "90.0"},
                          Trim{"12.50", 1, "12.5"}, Trim{"1000", 3, "1000"}}) {
        SCOPED_TRACE(t.text);
        EXPECT_EQ(kel::trimTrailingZeros(t.text, t.zeros), t.trimmed);
    }
    struct Number {
        double value;
        const char* text;
    };
    for (const Number& n : {Number{0.25, "0.25"}, Number{0.5, "0.5"}, Number{12, "12.0"}, Number{2.45, "2.45"},
                            Number{3.0, "3.0"}, Number{2.5, "2.5"}}) {
        SCOPED_TRACE(n.text);
        EXPECT_EQ(kel::numberText(n.value), n.text);
    }
}

TEST(NumberTexts, LoadedTextsBecomeTheLastGoodTexts) {
    FilterDialog d(FilterForm::Standard, 2, 5);
    kel::setTrimmedItemText(d, "0.2500", box);
    EXPECT_EQ(d.GetDlgItemText(box), "0.25");
    EXPECT_EQ(d.GetLastGoodText(box), "0.25");
    kel::setDlgItemNumber(d, box, 0.05);
    EXPECT_EQ(d.GetDlgItemText(box), "0.05");
    EXPECT_TRUE(d.IsItemUnchanged(box));
}

TEST(DecimalsAfterPoint, LimitsWhatFollowsAPointJustTyped) {
    platform::Dialog d(500, "Loads");
    d.UserTypes(box, "12");
    kel::limitDecimalsAfterPoint(d, box, "0.0", 3);
    EXPECT_EQ(d.GetLimitText(box), 0);
    d.UserTypes(box, "12.");
    kel::limitDecimalsAfterPoint(d, box, "0.0", 3);
    EXPECT_EQ(d.GetLimitText(box), 6);
    d.UserTypes(box, "12.34567");
    EXPECT_EQ(d.GetDlgItemText(box), "12.345");
}

} // namespace
