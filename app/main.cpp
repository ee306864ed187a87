// keldrin: the desktop program.

#include "app/keldrin_app.h"
#include "app/structure_kinds.h"

#include <QApplication>
#include <climits>
#include <cstdlib>
#include <unistd.h>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName("Keldrin");
    const std::string programPath = QCoreApplication::applicationFilePath().toStdString();
    registerBuiltInStructureKinds();
    CKeldrinApp app;
    if (!app.InitInstance(CKeldrinApp::defaultOptions(programPath))) return 1;
    return QApplication::exec();
}
