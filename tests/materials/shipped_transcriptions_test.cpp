// The shipped grade and section databases against the transcriptions of their
// published tables kept beside the generator (data-src/timber/transcriptions):
// every shipped value is the table's, read as the program reads the file, and
// nothing ships that no transcribed table gives. A typing error in the file or
// in the tables that make it fails here.

#include "core/global_data.h"
#include "design/timber_option.h"
#include "materials/dbase.h"
#include "materials/section.h"
#include "materials/timber_grades.h"

#include "support/analysis_fixture.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path repository = fs::path(KELDRIN_TEST_DATA_DIR) / "..";
const fs::path transcriptions = repository / "data-src" / "timber" / "transcriptions";

using Row = std::map<std::string, std::string>;

// The rows of a transcription: '#' lines are its source, the first other
// line names the columns.
std::vector<Row> readTable(const fs::path& file) {
    std::ifstream in(file);
    EXPECT_TRUE(in) << file;
    std::vector<std::string> columns;
    std::vector<Row> rows;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> cells;
        std::stringstream split(line);
        for (std::string cell; std::getline(split, cell, ',');) cells.push_back(cell);
        if (columns.empty()) {
            columns = cells;
            continue;
        }
        EXPECT_EQ(cells.size(), columns.size()) << file << ": " << line;
        Row row;
        for (std::size_t i = 0; i < cells.size() && i < columns.size(); ++i) row[columns[i]] = cells[i];
        rows.push_back(row);
    }
    return rows;
}

std::vector<fs::path> gradeTables() {
    std::vector<fs::path> out;
    for (const auto& entry : fs::directory_iterator(transcriptions))
        if (entry.path().filename().string().rfind("nds1997_table4", 0) == 0) out.push_back(entry.path());
    return out;
}

double number(const Row& row, const char* column) {
    const auto it = row.find(column);
    return it == row.end() ? NAN : std::stod(it->second);
}

class ShippedTranscriptions : public testing_support::AnalysisFixture {
protected:
    void SetUp() override {
        for (const char* folder : {"matl", "dbase"})
            fs::copy(repository / "data" / folder, fs::path(program.path()) / folder, fs::copy_options::recursive);
        startProject("shipped data against its tables");
    }
    void TearDown() override {
        option.reset();
        AnalysisFixture::TearDown();
    }

    // The shipped grade of that type named by the row against the row.
    void compare(const std::string& where, const std::string& type, const Row& row, std::vector<std::string>& out) {
        if (option->setGrades(type, row.at("class"), row.at("grade")) != 1) {
            out.push_back(where + ": not shipped");
            return;
        }
        const StressGrade* g = nullptr;
        TimberClass* cls = option->_class();
        for (unsigned i = 0; cls && i < cls->GetNumGrades(); ++i)
            if (cls->_grade(i)->GetGradeName() == row.at("grade"))
                g = dynamic_cast<const StressGrade*>(cls->_grade(i));
        if (!g) {
            out.push_back(where + ": not a stress grade");
            return;
        }
        // Sawn lumber: one value per property, about both axes.
        const struct {
            const char* name;
            double shipped, table;
        } values[] = {
            {"Fb (x)", g->GetFbxValue(), number(row, "Fb")},
            {"Fb (opposite face)", g->GetFbxNegValue(), number(row, "Fb")},
            {"Fb (y)", g->GetFbyValue(), number(row, "Fb")},
            {"Ft", g->GetFaTensValue(), number(row, "Ft")},
            {"Fv (x)", g->GetFvxValue(), number(row, "Fv")},
            {"Fv (y)", g->GetFvyValue(), number(row, "Fv")},
            {"Fc_perp (x)", g->GetFbrgxValue(), number(row, "Fc_perp")},
            {"Fc_perp (y)", g->GetFbrgyValue(), number(row, "Fc_perp")},
            {"Fc", g->GetFaCompValue(), number(row, "Fc")},
            {"E (x)", g->GetEmodxValue(), number(row, "E")},
            {"E (y)", g->GetEmodyValue(), number(row, "E")},
            {"E (axial)", g->GetEmodaValue(), number(row, "E")},
        };
        for (const auto& v : values)
            if (!(v.shipped == v.table))
                out.push_back(where + ": " + v.name + " " + std::to_string(v.shipped) + ", table " +
                              std::to_string(v.table));
    }

    // Each shipped value that is not the transcribed table's, one line per
    // value, after reading the program folder's grade database.
    std::vector<std::string> differences() {
        option = std::make_unique<TimberOption>(project.get());
        option->SetStructure(structure.get());
        std::vector<std::string> out;
        if (option->ReadTypes() != 1) return {"the grade database does not read"};
        std::set<std::string> transcribed; // type / class / grade
        for (const fs::path& table : gradeTables()) {
            for (const Row& row : readTable(table)) {
                std::stringstream types(row.at("types"));
                for (std::string type; std::getline(types, type, ';');) {
                    const std::string name = type + " / " + row.at("class") + " / " + row.at("grade");
                    transcribed.insert(name);
                    compare(table.filename().string() + ": " + name, type, row, out);
                }
            }
        }
        // Nothing ships that no table gives.
        for (unsigned t = 0; t < option->GetNumberOfTypes(); ++t) {
            TimberType* type = option->_type(t);
            for (unsigned c = 0; c < type->GetNumClasses(); ++c) {
                TimberClass* cls = type->_class(c);
                for (unsigned i = 0; i < cls->GetNumGrades(); ++i) {
                    const std::string name =
                        type->GetTypeName() + " / " + cls->GetClassName() + " / " + cls->_grade(i)->GetGradeName();
                    if (!transcribed.count(name)) out.push_back(name + ": shipped, in no transcribed table");
                }
            }
        }
        return out;
    }

    std::unique_ptr<TimberOption> option;
};

TEST_F(ShippedTranscriptions, EveryShippedGradeIsItsTablesRow) {
    ASSERT_EQ(gradeTables().size(), 3u);
    const std::vector<std::string> found = differences();
    for (const std::string& d : found) ADD_FAILURE() << d;
    EXPECT_TRUE(boxes.shown().empty()) << (boxes.shown().empty() ? "" : boxes.lastText());
}

TEST_F(ShippedTranscriptions, ATypingErrorInTheFileIsFound) {
    struct Case {
        const char* shipped; // a Values line of nds.grd
        const char* typed;   // the same line with one digit mistyped
        const char* reported;
    };
    // Table 4A DF-L No. 2 with Fc 1300 typed 1800; Table 4D DF-L No. 1-Beams
    // with Fv 85 typed 95; an invented grade added to a shipped class.
    const Case cases[] = {
        {"Values=575 1300 875 875 95 625 1600000", "Values=575 1800 875 875 95 625 1600000",
         "Douglas Fir-Larch / No. 2: Fc 1800"},
        {"Values=675 925 1350 1350 85 625 1600000 1350 85", "Values=675 925 1350 1350 95 625 1600000 1350 85",
         "No. 1-Beams: Fv (x) 95"},
        {"Grade=No. 2\nValues=575", "Grade=No. 1 & Btr\nValues=775 1800 1150 1150 95 625 1800000 1150 95 625 "
                                    "1800000 1800000 33.2 3.7e-06\nGrade=No. 2\nValues=575",
         "Dimensional / Douglas Fir-Larch / No. 1 & Btr: shipped, in no transcribed table"},
    };
    const std::string file = program.file("matl/timber/nds.grd");
    const std::string shipped = testing_support::readFile(file);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        std::string bytes = shipped;
        const std::size_t at = bytes.find(c.shipped);
        ASSERT_NE(at, std::string::npos);
        bytes.replace(at, std::string(c.shipped).size(), c.typed);
        testing_support::writeFile(file, bytes);
        const std::vector<std::string> found = differences();
        ASSERT_EQ(found.size(), 1u) << (found.empty() ? "" : found.back());
        EXPECT_NE(found[0].find(c.reported), std::string::npos) << found[0];
        option.reset();
    }
}

// The sawn section databases: every section is the dressed size of its
// nominal name (plies side by side), and none is missing that the standard
// lists for the type.
TEST_F(ShippedTranscriptions, SawnSectionsAreTheStandardDressedSizes) {
    std::map<std::pair<std::string, int>, double> dressed; // (kind, nominal) -> net inches
    for (const Row& row : readTable(transcriptions / "ps20_dressed_sizes.csv"))
        dressed[{row.at("kind"), std::stoi(row.at("nominal"))}] = number(row, "dressed");
    ASSERT_EQ(dressed.size(), 20u);

    struct Type {
        const char* name;
        const char* kind;
        bool flat; // width across the load is the wide face
        std::set<std::string> required;
    };
    const Type types[] = {
        {"Dimensional", "lumber", false, {"2x4", "2x14", "3x16", "4x16", "(4) 2x12"}},
        {"Dimensional - Flat Use", "lumber", true, {"2x4", "3x16", "4x16"}},
        {"Heavy Timber", "timber", false, {"5x5", "6x6", "6x24", "16x24", "18x18", "22x24", "24x24"}},
    };
    for (const Type& t : types) {
        SCOPED_TRACE(t.name);
        Dbase db(project.get(), structure.get(), "Timber", t.name);
        ASSERT_GT(db.GetNumSections(), 0u);
        std::set<std::string> names;
        for (unsigned i = 0; i < db.GetNumSections(); ++i) {
            const Section& s = *db._sect(static_cast<int>(i));
            const std::string us = s.GetUSName();
            SCOPED_TRACE(us);
            names.insert(us);
            int plies = 1, thick = 0, wide = 0;
            const char* text = us.c_str();
            if (std::sscanf(text, "(%d) %dx%d", &plies, &thick, &wide) != 3) {
                plies = 1;
                ASSERT_EQ(std::sscanf(text, "%dx%d", &thick, &wide), 2);
            }
            ASSERT_TRUE(dressed.count({t.kind, thick}) && dressed.count({t.kind, wide}));
            const double across = dressed[{t.kind, thick}], deep = dressed[{t.kind, wide}];
            EXPECT_DOUBLE_EQ(s.GetWidthValue(), t.flat ? deep : across);
            EXPECT_DOUBLE_EQ(s.GetDepthValue(), t.flat ? across : deep);
            const auto* rect = dynamic_cast<const TimberRectSection*>(&s);
            ASSERT_NE(rect, nullptr);
            EXPECT_EQ(rect->GetNumUnits(), static_cast<unsigned>(plies));
        }
        for (const std::string& size : t.required) EXPECT_TRUE(names.count(size)) << size;
    }
}

// The products whose values are their maker's stay in the tree, with no
// grade and no section, so that the program can name them and ask for the
// maker's values.
TEST_F(ShippedTranscriptions, MakersProductsShipWithoutGradesOrSections) {
    option = std::make_unique<TimberOption>(project.get());
    option->SetStructure(structure.get());
    ASSERT_EQ(option->ReadTypes(), 1);
    struct Product {
        const char* type;
        StressType kind;
    };
    for (const Product& p : {Product{"Generic LVL", STRESS_GRADE}, Product{"Glulam - Western", STRESS_GRADE},
                             Product{"Tandle RMT", STRESS_GRADE}, Product{"Halvard GLB", STRESS_GRADE},
                             Product{"Generic I-Beam", FORCE_GRADE}, Product{"QVA PRI-Joists", FORCE_GRADE},
                             Product{"Orlith TLI", FORCE_GRADE}}) {
        SCOPED_TRACE(p.type);
        TimberType* type = nullptr;
        for (unsigned t = 0; t < option->GetNumberOfTypes(); ++t)
            if (option->_type(t)->GetTypeName() == p.type) type = option->_type(t);
        ASSERT_NE(type, nullptr);
        EXPECT_EQ(type->GetStressType(), p.kind);
        EXPECT_EQ(type->GetNumClasses(), 0u);
        EXPECT_TRUE(option->typeHasNoGrades(p.type, ""));
        Dbase db(project.get(), structure.get(), "Timber", p.type);
        EXPECT_EQ(db.GetNumSections(), 0u);
    }
    EXPECT_FALSE(option->typeHasNoGrades("Dimensional", ""));
    EXPECT_FALSE(option->typeHasNoGrades("Dimensional", "Hem-Fir")) << "a class not held is not found";
}

} // namespace
