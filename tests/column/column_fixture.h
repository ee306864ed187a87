#pragma once
// A started project with a scratch program folder (so that no defaults or
// wizard file of the installation is read) and a continuous column on it,
// with doubles for the windows the column opens.

#include "column/cont_column.h"
#include "support/analysis_fixture.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace column_test {

// Records the windows the column opens and answers them as scripted.
class FakeColumnWindows : public ColumnWindows {
public:
    int wizardAnswer = 0;
    int loadsAnswer = 0;
    int geometryAnswer = 0;
    std::function<void(contColumn&)> onWizard;   // the pages' answers
    std::function<void(contColumn&)> onGeometry; // the dialog's edits, applied on OK only
    std::function<void(contColumn&)> onLoads;    // the loads taken back
    std::vector<std::string> opened;

    int runWizard(contColumn& column) override {
        opened.push_back("wizard");
        if (onWizard) onWizard(column);
        return wizardAnswer;
    }
    int runLoads(contColumn& column) override {
        opened.push_back("loads");
        if (onLoads) onLoads(column);
        return loadsAnswer;
    }
    int runGeometry(contColumn& column) override {
        opened.push_back("geometry");
        if (onGeometry && geometryAnswer == 1) onGeometry(column);
        return geometryAnswer;
    }
    int runGraphicsOptions(contColumn&) override {
        opened.push_back("graphics");
        return 0;
    }
    void invalidateView() override { opened.push_back("repaint"); }
};

class ColumnFixture : public testing_support::AnalysisFixture {
protected:
    void SetUp() override {
        startProject("column tests");
        previousWindows = setColumnWindows(&windows);
        column = std::make_unique<contColumn>(project.get());
    }
    void TearDown() override {
        column.reset();
        setColumnWindows(previousWindows);
        AnalysisFixture::TearDown();
    }

    // Lengths shown and typed in decimal inches, angles in degrees, so that
    // texts read as the model's values.
    void inchesAndDegrees() {
        Units::PutUnit(US, LENGTH, LENGTH_IN);
        Units::PutUnit(US, ROTATION, ROTATION_DEG);
        Units::SetArchitecturalNotation(0);
    }
    // The defaults folder of the scratch program folder, created.
    std::string defaultsFolder();
    // Reads key=value lines into the column's [Structure] reader.
    static void readBlock(contColumn& c, const std::string& text);
    static std::string writeBlock(contColumn& c);

    FakeColumnWindows windows;
    ColumnWindows* previousWindows = nullptr;
    std::unique_ptr<contColumn> column;
};

} // namespace column_test
