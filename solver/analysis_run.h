#pragma once
// The state of one frame analysis while it runs: the equation system and its
// skyline, the node order and element groups of the assembly, the
// second-order cycles, the load and reaction totals, the listing and the
// error log. A structure owns one; only the solver's stages read and write
// it. What the results files need of a run lives in the results state
// (solver/results_state.h), which the stages fill as they go.

#include "model/structure_model.h"
#include "solver/numerics/matrix.h"

#include <array>
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace kel {

// An allocator whose value-initialisation leaves the memory as it is: a
// vector of it grows by `resize` without writing its new elements, for an
// array whose first writer is its own (the skyline, whose zeros are written
// on every core; see Structure::eltype).
template <class T> struct UnwrittenAllocator : std::allocator<T> {
    template <class U> struct rebind { using other = UnwrittenAllocator<U>; };
    UnwrittenAllocator() = default;
    template <class U> UnwrittenAllocator(const UnwrittenAllocator<U>&) noexcept {}
    template <class U> void construct(U* p) noexcept(std::is_nothrow_default_constructible_v<U>) {
        ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... Args> void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
};

// The terms of the skyline, columns top to bottom, diagonal last.
using SkylineTerms = std::vector<double, UnwrittenAllocator<double>>;

struct AnalysisRun {
    AnalysisRun();

    // Counters and sizes of one analysis back to "nothing run"; the arrays
    // keep their memory (see releaseArrays).
    void resetCounts();
    // The skyline, the load vectors and the diagonal addresses freed.
    void releaseArrays();

    // Weights of the composite three-eighths rule over 21 intervals, for the
    // tapered-beam integrals: 1 at the ends, 2 where two panels of three
    // meet, 3 inside a panel.
    double integrationWeights[22] = {};

    int errorCount = 0; // solution errors logged in this solve

    // Second order: 1 when only the second-order results are wanted (or a
    // cable forces it); the cycle of the combination being iterated (0 in the
    // linear pass) and that combination's 0-based column.
    int pdeltaOnly = 0;
    int pdeltaCycle = 0;
    int pdeltaCombination = 0;
    // Largest translation increment and total translation of the last
    // displacement test (inches).
    double maxDisplacementIncrement = 0.0;
    double maxTotalDisplacement = 0.0;
    // Per equation, the sum of the magnitudes of the forces assembled into
    // it (the scale of the out-of-balance force), and the out-of-balance norm
    // of the cycle's starting state, |R| / |scale|. An element that a cycle
    // bends (all but cables) adds its applied loads and its own end forces
    // apart, squared, to elementForceScale: summed, the two cancel as the
    // cycles settle, and a member alone between two nodes would measure its
    // unbalance against itself and never settle.
    std::vector<double> forceScale;
    double elementForceScale = 0.0;
    double outOfBalance = 0.0;
    // Three translations and three rotations per node position, [(p - 1) * 3 + k].
    std::vector<double> pdeltaTranslations;
    std::vector<double> pdeltaRotations;

    // The equation system.
    double maxStiffnessTerm = 0.0;
    int equationCount = 0;
    int skylineLength = 0;
    int maxHalfBand = 0;
    int reuseFactors = 0;
    SkylineTerms stiffness;
    // Row-major: equation e (from 1), load column j at (e - 1) * columns + j.
    std::vector<double> loadVectors;
    // Per equation: first the column heights, then the 1-based addresses of
    // the diagonals in `stiffness`.
    std::vector<std::uint32_t> diagonalAddresses;
    int timeHistory = 0;
    int responseSpectrum = 0;
    int modeShapes = 0;
    char messageText[256] = {};
    // Record files of the element stiffness stage, deleted with the others.
    std::string scratchNames[3];

    // Listing and error log of one run.
    // The spool's buffer, declared before it so that it outlives the
    // stream: the listing goes to the disk a block at a time.
    std::unique_ptr<char[]> spoolBlock;
    std::ofstream spool;    // the listing while the run writes it
    std::ofstream errorLog; // telkan.err
    std::string spoolPath;
    // The whole listing of an earlier pass of the solve, kept aside for the
    // next pass to replace (empty: none).
    std::string replacedSpool;
    std::string reportPath;
    std::string errorLogPath;
    int listingPage = 0; // pages begun in this listing; 0 none yet
    int listingLine = 0; // lines used on the current page
    char logLine[256] = {};

    // Equation numbers per freedom (ux uy uz rx ry rz) and node position:
    // equationTable[d][p - 1]; > 0 equation, 0 none, < 0 minus the master node.
    std::array<std::vector<int>, 6> equationTable;

    // Node order, element groups and assembly.
    std::vector<int> positionNodes;                  // [p - 1]: node number at position p
    int maxDegree = 0;                               // most neighbours of a node in the renumbering
    int groupCounts[StructureModel::groupCount + 1] = {}; // elements per group, [1..11]
    int geometryRecordCount = 0;                     // element geometry records written
    int assembledCount = 0;                          // elements added to the global equations
    int assemblyPercent = 0;                         // last progress percentage shown
    int maxElementDofs = 0;                          // most freedoms of any element (12)
    // Applied load totals and support reactions in global X, Y and Z, one
    // value per load column.
    std::array<std::vector<double>, 3> loadTotals;
    std::array<std::vector<double>, 3> reactionTotals;

    // The work matrices of the stages, by stage, kept from pass to pass: a
    // second-order analysis runs the stages once per cycle, and the same
    // sizes come back every time.
    struct StageMatrices {
        KeptMatrix intldsWork, eldsWork, inlLoads, vecRead, vecWork, addstfRows, transformWide;
        KeptMatrix calcdDisplacements, calcdMaster, calcfNodal, calcfResult, calcfFixedEnd;
        KeptMatrix calcrReactions, calcrLoads, calcrDisplacements;
        KeptMatrix preformDisplacements, peldsWork, pnodeldLoads, pdconvgDisplacements, pcalcfNodal, pcalcfBlock;
        std::vector<double> intldsVector;  // an element's load vector
        std::vector<double> elementZeros;  // the empty load columns of an element's geometry record
        std::vector<double> fixedEndSum;   // an element's fixed-end forces summed over the cases
    };
    StageMatrices matrices;
};

} // namespace kel
