// Reading a run of records in one call, as the results writer does to keep
// the member end forces in memory: it must give what the sequential reads
// give, never move the cursor, and on failure neither report nor touch the
// file, since the caller then reads the usual way.

#include "results_fixture.h"

#include "project/bfile.h"
#include "project/file_system.h"
#include "project/project.h"

namespace results_test {
namespace {

using testing_support::readFile;

using RecordRun = ResultsFixture;

TEST_F(RecordRun, ReadsWholeRecordsOnlyAndLeavesCursorAndFileAlone) {
    FileSystem& files = *project->PFileSystem();
    {
        BFile file(project.get(), "RUNS", 8);
        ASSERT_TRUE(file.isOkHandle());
        const double values[5] = {1.5, -2.0, 3.25, 4.0, -5.5};
        ASSERT_EQ(file.sqwrite(values, 5), 1);
    }
    const std::string before = readFile(files.recordFilePath("RUNS"));
    long count = 0;
    BFile file(project.get(), "RUNS", &count);
    ASSERT_EQ(count, 5);
    ASSERT_EQ(file.sqseek(4), 1);

    double run[3] = {};
    ASSERT_EQ(files.readRecords(file.handle(), run, 2, 3), 1);
    EXPECT_EQ(run[0], -2.0);
    EXPECT_EQ(run[1], 3.25);
    EXPECT_EQ(run[2], 4.0);
    EXPECT_EQ(file.sqtable(), 4u);

    struct Case {
        const char* what;
        int slot;
        unsigned long first, k;
    };
    const Case refused[] = {{"past the last record", file.handle(), 4, 3},
                            {"record 0", file.handle(), 0, 1},
                            {"no records", file.handle(), 1, 0},
                            {"a free slot", FileSystem::slotCount - 1, 1, 1},
                            {"no slot", -1, 1, 1}};
    for (const Case& c : refused) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(files.readRecords(c.slot, run, c.first, c.k), -1);
    }
    EXPECT_EQ(file.sqtable(), 4u);
    EXPECT_EQ(file.records(), 5u);
    EXPECT_EQ(shownErrors(), "");
    file.cclose();
    EXPECT_EQ(readFile(files.recordFilePath("RUNS")), before);
}

} // namespace
} // namespace results_test
