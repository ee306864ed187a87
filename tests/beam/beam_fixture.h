#pragma once
// A started project with a scratch program folder (so that no defaults or
// wizard file of the installation is read) and a continuous beam on it, with
// doubles for the windows the beam opens.

#include "beam/cont_beam.h"
#include "support/analysis_fixture.h"
#include "support/user_loads_only.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class Codes;

namespace beam_test {

// The User Defined code with no area load, no self weight and no load
// patterns: the beam carries its user loads alone, acting positive down.
using testing_support::userLoadsOnly;

// Building code `code` (0 UBC, 1 BOCA, 2 SBCCI) with a floor's area loads
// alone: dead and floor live load in psf, no concentrated code force, live
// load patterns at full load, no live-load reduction and no self weight,
// loads acting positive down.
void floorAreaLoadsOnly(Codes& codes, int code, double deadPsf, double livePsf);

// Records the windows the beam opens and answers them as scripted.
class FakeBeamWindows : public BeamWindows {
public:
    int wizardAnswer = 0;
    int loadsAnswer = 0;
    int geometryAnswer = 0;
    std::function<void(contBeam&)> onWizard;   // the pages' answers
    std::function<void(contBeam&)> onGeometry; // the dialog's apply step
    std::function<void(contBeam&)> onLoads;    // the loads taken back
    std::vector<std::string> opened;

    int runWizard(contBeam& beam) override {
        opened.push_back("wizard");
        if (onWizard) onWizard(beam);
        return wizardAnswer;
    }
    int runLoads(contBeam& beam) override {
        opened.push_back("loads");
        if (onLoads) onLoads(beam);
        return loadsAnswer;
    }
    int runGeometry(contBeam& beam) override {
        opened.push_back("geometry");
        if (onGeometry) onGeometry(beam);
        return geometryAnswer;
    }
    int runGraphicsOptions(contBeam&) override {
        opened.push_back("graphics");
        return 0;
    }
    void invalidateView() override { opened.push_back("repaint"); }
};

class BeamFixture : public testing_support::AnalysisFixture {
protected:
    void SetUp() override {
        startProject("beam tests");
        previousWindows = setBeamWindows(&windows);
        beam = std::make_unique<contBeam>(project.get());
    }
    void TearDown() override {
        beam.reset();
        setBeamWindows(previousWindows);
        AnalysisFixture::TearDown();
    }

    // Lengths shown and typed in decimal inches, so that texts read as the model's values.
    void inches() {
        Units::PutUnit(US, LENGTH, LENGTH_IN);
        Units::SetArchitecturalNotation(0);
    }
    // The defaults folder of the scratch program folder, created.
    std::string defaultsFolder();
    // A user load in a slot.
    contBeamLoads& userLoad(int slot, LoadCases kind, LoadTypes type, const char* start, double value,
                            const char* length = "0");
    // The element loads of the model whose case list is `cases`.
    std::vector<el_loads> loadsInCases(const std::string& cases) const;
    const ninfo& nodeAt(double x, double y = 0.0) const;

    FakeBeamWindows windows;
    BeamWindows* previousWindows = nullptr;
    std::unique_ptr<contBeam> beam;
};

} // namespace beam_test
