#include "ui/wizards/member_windows.h"

#include "beam/beam_geometry_dialog.h"
#include "beam/beam_loads_dialog.h"
#include "beam/beam_wizard.h"
#include "beam/cont_beam.h"
#include "column/column_geometry_dialog.h"
#include "column/column_loads_dialog.h"
#include "column/column_wizard_sheet.h"
#include "column/cont_column.h"
#include "graphics/app_state.h"
#include "graphics/graphics_options.h"
#include "platform/main_dialogs.h"
#include "ui/dialog_windows.h"

#include <QApplication>
#include <QWidget>

namespace ui {

namespace {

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

// What the beam's and the column's windows do alike: the wizard's sheet, the
// geometry dialog applied after OK, the graphics options when the program has
// their window, the section choices and the repaint. Their loads dialogs differ.
template <class StructureT, class WindowsT, class SheetT, class GeometryT, class GraphicsOptionsT>
class QtMemberWindows : public WindowsT {
public:
    int runWizard(StructureT& structure) override {
        SheetT sheet(structure);
        return sheet.DoModal();
    }
    int runGeometry(StructureT& structure) override {
        GeometryT dialog(structure);
        const int result = dialog.DoModal();
        if (result == platform::IDOK) dialog.ApplyData();
        return result;
    }
    int runGraphicsOptions(StructureT& structure) override {
        return runApplying<GraphicsOptionsT>(structure);
    }
    int chooseSolutions(StructureT& structure, int option, int member) override {
        return structure.GetDesignChoices(option, member);
    }
    void invalidateView() override { repaintViews(); }
};

class QtBeamWindows
    : public QtMemberWindows<contBeam, BeamWindows, CBeamDesignSheet, CDContBm, platform::CDGrOption> {
public:
    int runLoads(contBeam& beam) override {
        CDCBLoads dialog(beam);
        // The beam stays drawn behind its loads.
        g_structureReady = 1;
        return dialog.DoModal();
    }
};

class QtColumnWindows : public QtMemberWindows<contColumn, ColumnWindows, CColumnWizardSheet, CContColumn,
                                               platform::DCGrOption> {
public:
    int runLoads(contColumn& column) override { return runColumnLoadsDialog(column); }
};

QtBeamWindows beamWindows;
QtColumnWindows columnWindows;

} // namespace

void installMemberWindows() {
    setBeamWindows(&beamWindows);
    setColumnWindows(&columnWindows);
}

void removeMemberWindows() {
    if (installedBeamWindows() == &beamWindows) setBeamWindows(nullptr);
    if (installedColumnWindows() == &columnWindows) setColumnWindows(nullptr);
}

} // namespace ui
