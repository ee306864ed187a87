// The design of a member builds the envelopes of its spans on several cores
// at once. Whatever the number of threads, a solve must write the same
// files, byte for byte, and choose the same sections.

#include "beam/cont_beam.h"
#include "codes/codes.h"
#include "core/parallel.h"
#include "design/timber_option.h"
#include "model/design_option.h"
#include "project/file_system.h"
#include "project/project.h"
#include "support/analysis_fixture.h"
#include "support/floor_beam_loads.h"
#include "support/temp_folder.h"
#include "support/timber_option_setup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <string>

namespace {

using testing_support::readFile;

class DesignThreads : public testing_support::AnalysisFixture {
protected:
    void SetUp() override {
        startTimberProject("design threads tests");
    }
    void TearDown() override {
        kel::setParallelThreads(0);
        project->SetStructureType(nullptr);
        beam.reset();
        AnalysisFixture::TearDown();
    }

    std::set<std::string> filesInFolder() const {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder()))
            if (entry.is_regular_file()) names.insert(entry.path().filename().string());
        return names;
    }

    // The bytes of a solved file with the times of the run made no time.
    std::string solvedFile(const std::string& file) const {
        std::string bytes = readFile(folder() + file);
        const std::string key = "~PROCESSING_TIME\r\n";
        if (const std::size_t at = bytes.rfind(key); file == "struct.out" && at != std::string::npos) {
            const std::size_t start = at + key.size();
            const std::size_t end = bytes.find("\r\n", start);
            if (end != std::string::npos) bytes.replace(start, end - start, "0:00:00");
        }
        static const std::regex stamp("[A-Z][a-z]{2} [A-Z][a-z]{2} [ 0-9][0-9] [0-9]{2}:[0-9]{2}:[0-9]{2} [0-9]{4}");
        return std::regex_replace(bytes, stamp, "Www Mmm dd hh:mm:ss yyyy");
    }

    // Five spans of 10, 14, 8, 16 and 12 ft at 16 in spacing; dead 10 psf,
    // floor live 40 psf patterned over the spans (so that every span has
    // envelopes of its own), self weight included, a post of 900 lb on the
    // fourth span; designed in No. 2 Douglas Fir-Larch. Solved with the
    // given number of threads: the files the solve wrote and the section
    // chosen for the member, after which the files are removed.
    struct Solved {
        std::map<std::string, std::string> files;
        std::string section;
        int passes = 0;
    };
    Solved solveWith(int threads) {
        Solved solved;
        kel::setParallelThreads(threads);
        project->SetStructureType(nullptr);
        beam = std::make_unique<contBeam>(project.get());
        project->SetStructureType(beam.get());
        beam->setData(BEAM_FLOOR, "Five-span floor beam", "720", "0, 120, 288, 384, 576, 720", "6@3.5", "16",
                      "0", 0.0, 12.0, 0, 0, beam->GetSubGradeModulus());
        testing_support::loadFloorWithPost(*beam, "450", 900.0);
        TimberOption* o = testing_support::addTimberOption(*beam, "Floor beam");
        EXPECT_NE(o, nullptr);
        if (o == nullptr) return solved;

        const std::set<std::string> before = filesInFolder();
        EXPECT_NE(beam->setup(), -1);
        beam->SetSolutionErrorCount(0);
        beam->solve();
        solved.passes = beam->solvePasses;
        EXPECT_EQ(beam->IsThereSolution(), 1) << readFile(folder() + "telkan.err");
        for (const std::string& file : filesInFolder())
            if (before.count(file) == 0 && file != Structure::solveLockFile) solved.files[file] = solvedFile(file);
        if (FILE* in = std::fopen((folder() + "timber.out").c_str(), "r")) {
            if (o->ReadMemberDesign(in, 1, 1) != -1) {
                const tdes& r = TimberOption::memberDesign;
                const int p = r.pick >= 0 && r.pick < tdes::Solutions ? r.pick : 0;
                solved.section = r.section_name[p] + " " + r.timber_grade;
            }
            std::fclose(in);
        }
        for (const auto& [file, bytes] : solved.files) std::filesystem::remove(folder() + file);
        return solved;
    }

    std::unique_ptr<contBeam> beam;
};

TEST_F(DesignThreads, AFiveSpanBeamIsSolvedAndDesignedAlikeOnOneThreadAndOnEight) {
    const Solved alone = solveWith(1);
    const Solved shared = solveWith(8);
    ASSERT_FALSE(alone.section.empty()) << "the member was designed";
    EXPECT_EQ(shared.section, alone.section);
    EXPECT_EQ(shared.passes, alone.passes);
    ASSERT_EQ(alone.files.count("timber.out"), 1u);
    ASSERT_EQ(alone.files.count("struct.out"), 1u);
    std::set<std::string> namesAlone, namesShared;
    for (const auto& [file, bytes] : alone.files) namesAlone.insert(file);
    for (const auto& [file, bytes] : shared.files) namesShared.insert(file);
    EXPECT_EQ(namesShared, namesAlone);
    for (const auto& [file, bytes] : alone.files) {
        SCOPED_TRACE(file);
        const auto other = shared.files.find(file);
        if (other == shared.files.end()) continue;
        // Not EXPECT_EQ on the texts: a difference would print both files.
        EXPECT_TRUE(other->second == bytes) << file << " differs";
    }
}

} // namespace
