#pragma once
// The windows the continuous beam and column open from the view and from
// their wizard hand-off: the geometry and additional-loads dialogs and the
// graphics options, shown through the program's dialog host. The wizard is
// run by whatever the program installs as its runner (none: the wizard is
// not shown, as if cancelled).

#include "beam/cont_beam.h"
#include "column/cont_column.h"

#include <functional>

class ProgramBeamWindows : public BeamWindows {
public:
    std::function<int(contBeam&)> wizard;
    std::function<void()> repaint;

    int runWizard(contBeam& beam) override;
    int runLoads(contBeam& beam) override;
    int runGeometry(contBeam& beam) override;
    int runGraphicsOptions(contBeam& beam) override;
    void invalidateView() override;
};

class ProgramColumnWindows : public ColumnWindows {
public:
    std::function<int(contColumn&)> wizard;
    std::function<void()> repaint;

    int runWizard(contColumn& column) override;
    int runLoads(contColumn& column) override;
    int runGeometry(contColumn& column) override;
    int runGraphicsOptions(contColumn& column) override;
    void invalidateView() override;
};

// The program's windows, installed for the beam and the column while the
// main window lives.
ProgramBeamWindows& programBeamWindows();
ProgramColumnWindows& programColumnWindows();
