#pragma once
// A started project with a scratch program folder (no defaults file of the
// installation is read) and a continuous column on it, lengths shown and
// typed in decimal inches, loads acting positive down.

#include "column/cont_column.h"
#include "support/analysis_fixture.h"

#include <memory>
#include <string>
#include <vector>

namespace column_model_test {

class ColumnModelFixture : public testing_support::AnalysisFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Member lengths (inches), elevation angle (degrees), base fixity.
    void geometry(const char* lengths, double elevationDegrees = 90.0, int fixity = BASE_PINNED);
    // A user load in a slot, values in internal units (lb, lb/in, in-lb).
    contColumnLoads& userLoad(int slot, LoadCases kind, LoadTypes type, ColumnComp comp, const char* start,
                              double value, const char* length = "0");
    // The element loads of the last build whose case list is `cases`.
    std::vector<el_loads> loadsInCases(const std::string& cases) const;
    // Every text of the message windows shown since the last clear, joined.
    std::string messages() const;

    std::unique_ptr<contColumn> column;
};

} // namespace column_model_test
