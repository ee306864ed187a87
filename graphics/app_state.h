#pragma once
// The state of the application object that the drawing and the structures
// read: which kind of structure New or Open made last, the path of the last
// saved picture, and whether the current structure may be drawn (the screen
// size is platform::screenSize). The Qt application object fills it; without windows it keeps its
// start values.

#include <string>

class Project;

struct KeldrinAppState {
    // Full path of the last saved structure picture; empty until the first Print Screen.
    std::string printPicturePath;
    // 0 continuous beam, 1 continuous column: picks the beam or column view arithmetic.
    int structureKind = 0;
    // Owned by the application; null before start-up and after exit.
    Project* project = nullptr;
};

KeldrinAppState& theApp();

// 1 when the current structure may be drawn.
extern int g_structureReady;
