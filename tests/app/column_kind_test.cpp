// The program makes continuous columns: New creates one, and Open reads it
// back as a column.

#include "app_fixture.h"

#include "app/graphics/app_state.h"
#include "app/structure_kinds.h"
#include "column/cont_column.h"
#include "project/file_system.h"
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

} // namespace
} // namespace app_test
