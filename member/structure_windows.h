#pragma once
// The windows that the beam and the column open from the view, as one
// interface over the structure they edit, and what a right click in the view
// does with them. Each structure derives its own windows class (BeamWindows,
// ColumnWindows) so that the program and the tests install windows of the
// right kind.

#include "graphics/graphics.h"
#include "platform/installed.h"
#include "platform/message_box.h"

#include <utility>

// The wizard, the additional-loads dialog, the geometry dialog and the
// graphics options of one kind of structure. The program installs real
// windows; tests install doubles. Each run returns the button that ended it
// (IDOK, IDCANCEL or 0).
template <class StructureT> class StructureWindows {
public:
    virtual ~StructureWindows() = default;
    // Runs the wizard; its pages store into the structure's wizard fields.
    virtual int runWizard(StructureT& structure) = 0;
    // Runs the additional-loads dialog, which takes its loads back itself.
    virtual int runLoads(StructureT& structure) = 0;
    // Runs the geometry dialog; on IDOK, and only then, it has applied its
    // values (setData, and CopyToDefault when Save As Default was ticked).
    virtual int runGeometry(StructureT& structure) = 0;
    // Runs the graphics options dialog, which applies itself.
    virtual int runGraphicsOptions(StructureT& structure) = 0;
    // The view is to repaint.
    virtual void invalidateView() {}
    // Lets the user mark the solutions of a member's design to print (the
    // option's print flags); 0 when cancelled. Without a window the option's
    // own print flags stand.
    virtual int chooseSolutions(StructureT& /*structure*/, int /*option*/, int /*member*/) { return 1; }
};

namespace structure_windows {

// A right click in the view in that plot mode opens the geometry, loads or
// graphics options window; after an edit that changed the structure the old
// solution goes and the model is set up again (an edit that counted no change
// keeps the solution).
template <class StructureT>
void editFromView(StructureT& structure, StructureWindows<StructureT>* windows, int plotMode) {
    if (!windows) return;
    const int before = structure.changeCount;
    const auto rebuildWhenChanged = [&](int ended) {
        if (ended == platform::IDOK && structure.changeCount > before) {
            structure.DeleteSolution();
            structure.setup();
        }
    };
    switch (plotMode) {
    case PLOT_GEOMETRY:
        rebuildWhenChanged(windows->runGeometry(structure));
        break;
    case PLOT_LOAD:
        rebuildWhenChanged(windows->runLoads(structure));
        break;
    case PLOT_DISPLAY:
        windows->runGraphicsOptions(structure);
        break;
    default:
        break;
    }
}

} // namespace structure_windows
