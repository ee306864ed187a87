#include "column_model_fixture.h"

#include "codes/codes.h"
#include "project/project.h"

namespace column_model_test {

void ColumnModelFixture::SetUp() {
    startProject("column tests");
    Units::PutUnit(US, LENGTH, LENGTH_IN);
    Units::SetArchitecturalNotation(0);
    column = std::make_unique<contColumn>(project.get());
    Codes& codes = *column->PCode();
    codes.setInclSelfWt(0);
    codes.setPatternLive(0);
    codes.setLoadsActDown(1);
}

void ColumnModelFixture::TearDown() {
    project->SetStructureType(nullptr);
    column.reset();
    AnalysisFixture::TearDown();
}

void ColumnModelFixture::geometry(const char* lengths, double elevationDegrees, int fixity) {
    column->setMemberLengthList(lengths);
    Rotation angle;
    angle = elevationDegrees * 3.14159265358979323846 / 180.0;
    column->SetElevationAngle(angle.conv());
    column->SetBaseFixity(fixity);
}

contColumnLoads& ColumnModelFixture::userLoad(int slot, LoadCases kind, LoadTypes type, ColumnComp comp,
                                              const char* start, double value, const char* length) {
    contColumnLoads& l = *column->load(slot);
    l.setLoadCase(static_cast<int>(kind));
    l.setType(static_cast<int>(type));
    l.SetComponent(comp);
    l.setLoadStart(start);
    l.setLoadLength(length);
    if (type == LOAD_CONC) l.setConcValue(value);
    if (type == LOAD_UNIF) l.setUnifValue(value);
    return l;
}

std::vector<el_loads> ColumnModelFixture::loadsInCases(const std::string& cases) const {
    std::vector<el_loads> found;
    for (int i = 0; i < column->elementLoads.count(); ++i)
        if (column->elementLoads[static_cast<std::size_t>(i)].caselist == cases)
            found.push_back(column->elementLoads[static_cast<std::size_t>(i)]);
    return found;
}

std::string ColumnModelFixture::messages() const {
    std::string all;
    for (const auto& shown : dialogs.shown())
        for (const auto& [id, text] : shown.texts) all += text + "\n";
    for (const auto& box : boxes.shown()) all += box.text + "\n";
    return all;
}

} // namespace column_model_test
