#include "app/member_windows.h"

#include "app/graphics/app_state.h"
#include "beam/beam_geometry_dialog.h"
#include "beam/beam_loads_dialog.h"
#include "column/column_geometry_dialog.h"
#include "column/column_loads_dialog.h"
#include "platform/main_dialogs.h"

int ProgramBeamWindows::runWizard(contBeam& beam) {
    return wizard ? wizard(beam) : platform::IDCANCEL;
}

int ProgramBeamWindows::runLoads(contBeam& beam) {
    CDCBLoads dialog(beam);
    // The beam stays drawn behind the dialog.
    g_structureReady = 1;
    return dialog.DoModal();
}

int ProgramBeamWindows::runGeometry(contBeam& beam) {
    CDContBm dialog(beam);
    const int ended = dialog.DoModal();
    if (ended == platform::IDOK) dialog.ApplyData();
    return ended;
}

int ProgramBeamWindows::runGraphicsOptions(contBeam& beam) {
    platform::CDGrOption dialog(&beam);
    return dialog.DoModal();
}

void ProgramBeamWindows::invalidateView() {
    if (repaint) repaint();
}

int ProgramColumnWindows::runWizard(contColumn& column) {
    return wizard ? wizard(column) : platform::IDCANCEL;
}

int ProgramColumnWindows::runLoads(contColumn& column) {
    return runColumnLoadsDialog(column);
}

int ProgramColumnWindows::runGeometry(contColumn& column) {
    CContColumn dialog(column);
    const int ended = dialog.DoModal();
    if (ended == platform::IDOK) dialog.ApplyData();
    return ended;
}

int ProgramColumnWindows::runGraphicsOptions(contColumn& column) {
    platform::DCGrOption dialog(&column);
    const int ended = dialog.DoModal();
    if (ended == platform::IDOK) dialog.ApplyData();
    return ended;
}

void ProgramColumnWindows::invalidateView() {
    if (repaint) repaint();
}

ProgramBeamWindows& programBeamWindows() {
    static ProgramBeamWindows windows;
    return windows;
}

ProgramColumnWindows& programColumnWindows() {
    static ProgramColumnWindows windows;
    return windows;
}
