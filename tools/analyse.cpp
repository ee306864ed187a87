// Runs the frame analysis of the model block of a structure input file and
// prints every node's displacements and every support's reactions, one node a
// line, in the display units the file was written in, for every load case
// and, after a second-order run, for every load combination:
//   analyse FILE [FOLDER]
// With a FOLDER, the text results file with its index (struct.out,
// struct.idx) and the analysis listing (telkan.txt) of the run are copied
// into it.
// The analysis runs in a scratch folder of its own (settings, data folder
// with the structure folder, listing and scratch files), which is removed
// afterwards: two runs at once share no file, and the program folder is only
// read, so that it may lie where the user cannot write. The input file is
// only read. Every message box and window the run meets, and every error it
// logs, is printed with its text on standard error.
// Exit status 0 when the analysis was solved, 1 when it failed, 2 for a
// wrong call.

#include "core/units.h"
#include "model/model_block.h"
#include "model/model_only.h"
#include "platform/dialog.h"
#include "platform/os.h"
#include "project/file_system.h"
#include "project/project.h"
#include "solver/results_state.h"
#include "tools/tool_session.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Six values of a node record (rows) for one load column.
bool readColumn(FileSystem& files, int slot, int record, int columns, int column, double out[6]) {
    std::vector<double> values(static_cast<std::size_t>(6 * columns));
    std::vector<double*> rows(6);
    for (int d = 0; d < 6; ++d) rows[static_cast<std::size_t>(d)] = values.data() + d * columns;
    if (files.matread(slot, rows.data(), 6, static_cast<unsigned>(columns),
                      static_cast<unsigned long>(record)) < 0)
        return false;
    for (int d = 0; d < 6; ++d) out[d] = rows[static_cast<std::size_t>(d)][column];
    return true;
}

void printHeader(const char* title, UnitsType translation, UnitsType rotation, const char* names) {
    const Units t(0.0, translation, 1), r(0.0, rotation, 1);
    std::printf("%s (%s, %s)\n%s\n", title, std::string(t.abbr()).c_str(), std::string(r.abbr()).c_str(),
                names);
}

// Displacements of every node and reactions of every support for one column
// of a displacement file and its support-force file.
void printColumn(Structure& structure, FileSystem& files, int displacements, int reactions, int columns,
                 int c) {
    printHeader("Displacements", DISPLACEMENT, ROTATION,
                "    Node           DX           DY           DZ           OX           OY           OZ");
    for (int n = 1; n <= structure.maxNodeNumber; ++n) {
        if (structure.nodeMap[static_cast<std::size_t>(n - 1)] == 0) continue;
        double v[6] = {};
        if (displacements < 0 || !readColumn(files, displacements, n, columns, c, v)) continue;
        std::printf("%8d", n);
        for (int d = 0; d < 6; ++d)
            std::printf(" %12.6g", Units(v[d], d < 3 ? DISPLACEMENT : ROTATION, 1).conv());
        std::printf("\n");
    }
    printHeader("Reactions", FORCE, MOMENT,
                "    Node           PX           PY           PZ           MX           MY           MZ");
    for (int n = 1; n <= structure.maxNodeNumber; ++n) {
        const int p = structure.nodeMap[static_cast<std::size_t>(n - 1)];
        if (p == 0 || (structure.results().nodeFlags[static_cast<std::size_t>(p - 1)] & 0x7F) != 'Y')
            continue;
        double v[6] = {};
        if (reactions < 0 || !readColumn(files, reactions, n, columns, c, v)) continue;
        std::printf("%8d", n);
        // The records hold the end-force sums at the node; the reaction
        // is the force the support takes, of the opposite sign.
        for (int d = 0; d < 6; ++d)
            std::printf(" %12.6g", Units(-v[d], d < 3 ? FORCE : MOMENT, 1).conv() + 0.0);
        std::printf("\n");
    }
    double totals[6] = {};
    if (reactions >= 0 && readColumn(files, reactions, structure.maxNodeNumber + 1, columns, c, totals)) {
        std::printf("Totals: load %12.6g %12.6g %12.6g  reaction %12.6g %12.6g %12.6g\n",
                    Force(totals[0]).conv(), Force(totals[1]).conv(), Force(totals[2]).conv(),
                    Force(-totals[3]).conv() + 0.0, Force(-totals[4]).conv() + 0.0,
                    Force(-totals[5]).conv() + 0.0);
    }
}

int run(const std::string& input, const std::string& output) {
    errno = 0;
    std::ifstream in(input, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "analyse: %s\n", kel::tools::unreadableInput(input).c_str());
        return 2;
    }
    int startStatus = 0;
    const std::unique_ptr<Project> project = kel::tools::startProject("analyse", startStatus);
    if (!project) return startStatus;
    FileSystem& files = *project->PFileSystem();

    ModelOnly structure(project.get());
    // The model's messages name the user's file: it is read where it lies.
    project->SetFileBeingRead(input);
    const int read = kel::ReadModelFile(structure, in);
    project->SetFileBeingRead("");
    if (read == -2) {
        std::fprintf(stderr, "analyse: the model of %s is larger than this program takes; nothing was analysed\n",
                     input.c_str());
        return 1;
    }
    if (read < 0) {
        std::fprintf(stderr, "analyse: %s holds no model block\n", input.c_str());
        return 1;
    }
    structure.nextElementSlot = structure.elementMapCount;
    int result = structure.feopts();
    if (result == 1) result = structure.mksegs();
    if (result == 1) result = structure.fp_open("telkan.txt");
    if (result == 1) {
        structure.SetSolutionErrorCount(0);
        result = structure.aamain();
        // A listing that could not be written whole fails the run too.
        if (structure.fp_close() != 1) result = -1;
    }
    if (result != 1) {
        std::fprintf(stderr, "analyse: the analysis failed\n");
        kel::tools::printLoggedErrors(files);
        structure.DeleteBINFiles();
        structure.exitses();
        return 1;
    }
    // Errors logged by a run that was still solved are warnings the user must see.
    if (structure.AnySolutionErrors()) kel::tools::printLoggedErrors(files);

    if (!output.empty()) {
        std::error_code error;
        std::filesystem::create_directories(output, error);
        for (const char* name : {"struct.out", "struct.idx", "telkan.txt"}) {
            std::filesystem::copy_file(files.GetFname() + name, std::filesystem::path(output) / name,
                                       std::filesystem::copy_options::overwrite_existing, error);
            if (error) {
                std::fprintf(stderr, "analyse: %s could not be copied to %s\n", name, output.c_str());
                structure.DeleteBINFiles();
                structure.exitses();
                return 1;
            }
        }
    }

    long count = 0;
    const int displacements = files.copen("FEDIS", &count);
    const int reactions = files.copen("FER", &count);
    const int columns = structure.results().loadCaseCount;
    for (int c = 0; c < columns && displacements >= 0; ++c) {
        if (static_cast<std::size_t>(c) < structure.casePrintFlags.size() &&
            structure.casePrintFlags[static_cast<std::size_t>(c)] == 0)
            continue;
        std::printf("Load case %d\n", c + 1);
        printColumn(structure, files, displacements, reactions, columns, c);
    }
    if (displacements >= 0) files.cclose(displacements);
    if (reactions >= 0) files.cclose(reactions);

    // A second-order run holds one column per load combination, each
    // iterated on its own deformed geometry.
    if (structure.outputOptions.anatype == 2) {
        const int totals = files.copen("PDDIS", &count);
        const int supports = files.copen("PDR", &count);
        const int combinations = structure.results().combinationColumns;
        for (int j = 0; j < combinations && totals >= 0; ++j) {
            const int number = static_cast<std::size_t>(j) < structure.results().combinationNumbers.size() &&
                                       structure.results().combinationNumbers[static_cast<std::size_t>(j)] > 0
                                   ? structure.results().combinationNumbers[static_cast<std::size_t>(j)]
                                   : j + 1;
            std::printf("Load combination %d, second order\n", number);
            printColumn(structure, files, totals, supports, combinations, j);
        }
        if (totals >= 0) files.cclose(totals);
        if (supports >= 0) files.cclose(supports);
    }
    structure.DeleteBINFiles();
    structure.exitses();
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: analyse FILE [FOLDER]\n");
        return 2;
    }
    std::error_code error;
    const std::string input = std::filesystem::absolute(argv[1], error).string();
    const std::string output = argc == 3 ? std::filesystem::absolute(argv[2], error).string() : std::string();
    // Settings, data and listing go to a scratch home of the run's own, so
    // that the user's settings and projects are never touched.
    return kel::tools::runInScratchHome("analyse", [&] { return run(input, output); });
}
