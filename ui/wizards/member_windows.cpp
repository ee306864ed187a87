#include "ui/wizards/member_windows.h"

#include "graphics/app_state.h"
#include "graphics/graphics_options.h"
#include "beam/beam_geometry_dialog.h"
#include "beam/beam_loads_dialog.h"
#include "beam/beam_wizard.h"
#include "column/column_geometry_dialog.h"
#include "column/column_loads_dialog.h"
#include "column/column_wizard_sheet.h"
#include "platform/main_dialogs.h"
#include "ui/dialog_windows.h"

#include <QApplication>
#include <QWidget>

namespace ui {

namespace {

QtBeamWindows beamWindows;
QtColumnWindows columnWindows;

// Runs a dialog that applies its values after OK, when the program has its
// window; IDCANCEL (nothing applied) when it has none.
template <class DialogT> int runApplying(Structure& structure) {
    if (!findDialogWindow(DialogT::IDD)) return platform::IDCANCEL;
    DialogT dialog(&structure);
    const int result = dialog.DoModal();
    if (result == platform::IDOK) dialog.ApplyData();
    return result;
}

void repaintViews() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible()) w->update();
}

} // namespace

int QtBeamWindows::runWizard(contBeam& beam) {
    CBeamDesignSheet sheet(beam);
    return sheet.DoModal();
}

int QtBeamWindows::runLoads(contBeam& beam) {
    CDCBLoads dialog(beam);
    // The beam stays drawn behind its loads.
    g_structureReady = 1;
    return dialog.DoModal();
}

int QtBeamWindows::runGeometry(contBeam& beam) {
    CDContBm dialog(beam);
    const int result = dialog.DoModal();
    if (result == platform::IDOK) dialog.ApplyData();
    return result;
}

int QtBeamWindows::runGraphicsOptions(contBeam& beam) {
    return runApplying<platform::CDGrOption>(beam);
}

int QtBeamWindows::chooseSolutions(contBeam& beam, int option, int member) {
    return beam.GetDesignChoices(option, member);
}

void QtBeamWindows::invalidateView() {
    repaintViews();
}

int QtColumnWindows::runWizard(contColumn& column) {
    CColumnWizardSheet sheet(column);
    return sheet.DoModal();
}

int QtColumnWindows::runLoads(contColumn& column) {
    return runColumnLoadsDialog(column);
}

int QtColumnWindows::runGeometry(contColumn& column) {
    CContColumn dialog(column);
    const int result = dialog.DoModal();
    if (result == platform::IDOK) dialog.ApplyData();
    return result;
}

int QtColumnWindows::runGraphicsOptions(contColumn& column) {
    return runApplying<platform::DCGrOption>(column);
}

int QtColumnWindows::chooseSolutions(contColumn& column, int option, int member) {
    return column.GetDesignChoices(option, member);
}

void QtColumnWindows::invalidateView() {
    repaintViews();
}

void installMemberWindows() {
    setBeamWindows(&beamWindows);
    setColumnWindows(&columnWindows);
}

void removeMemberWindows() {
    if (installedBeamWindows() == &beamWindows) setBeamWindows(nullptr);
    if (installedColumnWindows() == &columnWindows) setColumnWindows(nullptr);
}

} // namespace ui
