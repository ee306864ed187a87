// The program makes continuous columns: New creates one, and Open reads it
// back as a column.

#include "app_fixture.h"

#include "app/graphics/app_state.h"
#include "app/structure_kinds.h"
#include "column/cont_column.h"
#include "project/file_system.h"
#include "platform/main_dialogs.h"
#include "project/project.h"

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
        if (auto* list = dynamic_cast<platform::CDOpenStruc*>(&d))
            list->selection = 0;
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

} // namespace
} // namespace app_test
