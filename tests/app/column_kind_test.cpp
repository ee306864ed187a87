// The program makes continuous columns: New creates one, and Open reads it
// back as a column.

#include "app_fixture.h"
#include "project/structure_list_dialogs.h"

#include "graphics/app_state.h"
#include "app/structure_kinds.h"
#include "column/cont_column.h"
#include "project/file_system.h"
#include "platform/main_dialogs.h"
#include "project/project.h"

#include <cmath>

namespace app_test {
namespace {

TEST_F(AppFixture, NewMakesAContinuousColumnOfTheProgram) {
    ASSERT_TRUE(start());
    registerBuiltInStructureKinds();
    const StructureKind* kind = findStructureKind(1);
    ASSERT_NE(kind, nullptr);
    EXPECT_FALSE(kind->beamType) << "a column has no beam type";

    newStructure("Simple Column P3", 1);
    auto* column = dynamic_cast<contColumn*>(project()->PStructure());
    ASSERT_NE(column, nullptr);
    EXPECT_EQ(theApp().structureKind, 1);
    EXPECT_EQ(frame()->currentMenu(), 153);
    EXPECT_NEAR(column->elevationValue(), 1.5707963267948966, 1e-9) << "it stands vertical";
    EXPECT_TRUE(boxes.shown().empty()) << boxes.lastText();
}

// A column saved on Close comes back from Open as the same column.
TEST_F(AppFixture, OpenReadsASavedColumnBack) {
    ASSERT_TRUE(start());
    registerBuiltInStructureKinds();
    newStructure("Two Story Column C7", 1);
    auto* column = dynamic_cast<contColumn*>(project()->PStructure());
    ASSERT_NE(column, nullptr);
    Units::PutUnit(US, LENGTH, LENGTH_IN);
    Units::SetArchitecturalNotation(0);
    column->setData("Two Story Column C7", "120, 144", 90.0, 30.0, 50.0, BASE_FIXED, 0);
    column->load(0)->setLoadStart("264");
    column->load(0)->setConcValue(3000.0);

    dialogs.press(platform::IDOK); // save the changes
    ASSERT_TRUE(frame()->OnCommand(32799));
    EXPECT_EQ(project()->PStructure(), nullptr);

    dialogs.press(platform::IDOK);
    auto previous = dialogs.fill;
    dialogs.fill = [previous](platform::Dialog& d) {
        if (auto* list = dynamic_cast<CDOpenStruc*>(&d))
            list->UserSelects(IDC_STRUCTURE_LIST, 0);
        else if (previous)
            previous(d);
    };
    ASSERT_TRUE(frame()->OnCommand(32778));
    auto* opened = dynamic_cast<contColumn*>(project()->PStructure());
    ASSERT_NE(opened, nullptr) << boxes.lastText();
    EXPECT_EQ(theApp().structureKind, 1);
    EXPECT_EQ(opened->memberLengthsText(), "120,144");
    EXPECT_EQ(opened->GetBaseFixity(), BASE_FIXED);
    EXPECT_NEAR(opened->rollValue(), 30.0 * 3.141592653589793 / 180.0, 1e-12);
    EXPECT_EQ(opened->load(0)->concValue(), 3000.0);
    EXPECT_EQ(opened->load(0)->GetLoadStart(), "264");
}

class ColumnFile : public AppFixture {
protected:
    // Close saves the column.
    bool saveAndClose() {
        dialogs.press(platform::IDOK); // save the changes
        return frame()->OnCommand(32799);
    }
    // Open picks the first structure of the list.
    contColumn* open() {
        dialogs.press(platform::IDOK);
        auto previous = dialogs.fill;
        dialogs.fill = [previous](platform::Dialog& d) {
            if (auto* list = dynamic_cast<CDOpenStruc*>(&d))
                list->UserSelects(IDC_STRUCTURE_LIST, 0);
            else if (previous)
                previous(d);
        };
        if (!frame()->OnCommand(32778)) return nullptr;
        return dynamic_cast<contColumn*>(project()->PStructure());
    }
};

// Typed in metres and kilonewtons, the column comes back as typed: the
// file's units are in force before its values are read.
TEST_F(ColumnFile, ASavedColumnInMetresOpensAsTyped) {
    ASSERT_TRUE(start());
    registerBuiltInStructureKinds();
    newStructure("Glulam Post G2", 1);
    auto* column = dynamic_cast<contColumn*>(project()->PStructure());
    ASSERT_NE(column, nullptr);
    Units::SetIOSystem(SI);
    Units::PutUnit(SI, LENGTH, LENGTH_M);
    Units::PutUnit(SI, FORCE, FORCE_KN);
    Units::PutUnit(SI, ROTATION, ROTATION_DEG);
    column->setData("Glulam Post G2", "3.048, 2.451", 88.5, -12.25, 40.0, BASE_USER, 1);
    contColumnLoads& l = *column->load(29);
    l.setType(static_cast<int>(LOAD_LINR));
    l.SetComponent(COMP_SHEAR_OUT);
    l.setOffsetX("-0.038");
    l.setLoadStart("0.305");
    l.setLoadLength("5.093");
    l.setLinrBeg(-1.5);
    l.setLinrEnd(2.25);
    const double offset = l.offsetXValue(), begin = l.linrBegValue(), length = l.lengthValue();
    const std::string lengths = column->memberLengthsText();

    ASSERT_TRUE(saveAndClose());
    Units::SetIOSystem(US); // another session's units must not reinterpret the file
    contColumn* opened = open();
    ASSERT_NE(opened, nullptr) << boxes.lastText();
    EXPECT_EQ(Units::GetIOSystem(), SI);
    EXPECT_EQ(opened->memberLengthsText(), lengths);
    EXPECT_EQ(opened->GetMemberLengthList(), "3.048,2.451");
    EXPECT_NEAR(opened->GetElevationAngle(), 88.5, 1e-9);
    EXPECT_NEAR(opened->GetRollAngle(), -12.25, 1e-9);
    EXPECT_EQ(opened->GetPerCentFix(), 40u);
    EXPECT_EQ(opened->GetTopIsCantilever(), 1);
    const contColumnLoads& back = *opened->load(29);
    EXPECT_EQ(back.GetType(), LOAD_LINR);
    EXPECT_EQ(back.GetComponent(), COMP_SHEAR_OUT);
    EXPECT_NEAR(back.offsetXValue(), offset, 1e-9);
    EXPECT_NEAR(back.lengthValue(), length, 1e-9);
    EXPECT_NEAR(back.linrBegValue(), begin, 1e-9 * std::fabs(begin));
    EXPECT_NEAR(opened->load(29)->GetLinrEnd(), 2.25, 1e-9);
}

} // namespace
} // namespace app_test
