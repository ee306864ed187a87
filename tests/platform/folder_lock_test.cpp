#include "platform/folder_lock.h"

#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using platform::FolderLock;
using testing_support::TempFolder;

const std::string thisProcess = "process " + std::to_string(getpid());

// A second lock of the same file, even in the same process, is refused and
// told who holds the first; once the first lets go the second takes it.
TEST(FolderLock, OneHolderAtATimeAndTheOtherIsToldWho) {
    TempFolder folder;
    const std::string path = folder.file("struct.lck");
    FolderLock first, second;
    ASSERT_EQ(first.take(path), FolderLock::Result::Taken);
    EXPECT_TRUE(first.held());
    EXPECT_EQ(second.take(path), FolderLock::Result::Busy);
    EXPECT_FALSE(second.held());
    EXPECT_NE(second.holder().find(thisProcess), std::string::npos) << second.holder();
    first.release();
    EXPECT_EQ(second.take(path), FolderLock::Result::Taken);
    EXPECT_EQ(first.take(path), FolderLock::Result::Busy);
}

// A program killed while it holds the lock never keeps the folder locked:
// the next one takes the lock over.
TEST(FolderLock, TheLockOfAKilledProcessIsTakenOver) {
    TempFolder folder;
    const std::string path = folder.file("struct.lck");
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        FolderLock held;
        const char taken = held.take(path) == FolderLock::Result::Taken ? 'y' : 'n';
        if (write(ready[1], &taken, 1) != 1) _exit(2);
        for (;;) pause(); // until killed
    }
    char taken = 0;
    ASSERT_EQ(read(ready[0], &taken, 1), 1);
    ASSERT_EQ(taken, 'y');
    FolderLock mine;
    EXPECT_EQ(mine.take(path), FolderLock::Result::Busy);
    EXPECT_NE(mine.holder().find("process " + std::to_string(child)), std::string::npos) << mine.holder();
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(mine.take(path), FolderLock::Result::Taken);
    EXPECT_NE(mine.holder().find(thisProcess), std::string::npos) << mine.holder();
    close(ready[0]);
    close(ready[1]);
}

TEST(FolderLock, AFolderThatIsNotThereIsAFailureWithItsCause) {
    TempFolder folder;
    FolderLock lock;
    EXPECT_EQ(lock.take(folder.file("missing/struct.lck")), FolderLock::Result::Failed);
    EXPECT_FALSE(lock.held());
    EXPECT_EQ(lock.error(), "No such file or directory");
}

} // namespace
