// The dialog windows' tests run with a real Qt event loop on the offscreen
// platform, in the program folder, where the windows find their pictures.

#include "platform/os.h"

#include <QApplication>
#include <cstdlib>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    platform::setWorkingDirectory(KELDRIN_PROGRAM_DIR);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
