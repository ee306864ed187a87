#pragma once
// The windows that the beam and the column open: their wizards (run on the
// program's wizard host), the additional-loads, geometry and graphics
// option dialogs, and the section choices that the report asks for a member
// with several designs, when the program has a window for them; a
// dialog without a window is skipped as if cancelled, so that a wizard
// still builds its member.

#include "beam/cont_beam.h"
#include "column/cont_column.h"

namespace ui {

class QtBeamWindows : public BeamWindows {
public:
    int runWizard(contBeam& beam) override;
    int runLoads(contBeam& beam) override;
    int runGeometry(contBeam& beam) override;
    int runGraphicsOptions(contBeam& beam) override;
    int chooseSolutions(contBeam& beam, int option, int member) override;
    void invalidateView() override;
};

class QtColumnWindows : public ColumnWindows {
public:
    int runWizard(contColumn& column) override;
    int runLoads(contColumn& column) override;
    int runGeometry(contColumn& column) override;
    int runGraphicsOptions(contColumn& column) override;
    int chooseSolutions(contColumn& column, int option, int member) override;
    void invalidateView() override;
};

// Installs both for the life of the program (the previous ones are replaced).
void installMemberWindows();
// Takes them out again (the program is ending).
void removeMemberWindows();

} // namespace ui
