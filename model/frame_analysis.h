#pragma once
// The frame analysis of a structure: its analysis model (StructureModel) with
// the run and the results state it owns, and the stages of the analysis that
// work on them alone (joint input, renumbering, element stiffness and loads,
// assembly, the equations, the displacements, forces and reactions, the
// second-order convergence tests, the listing and the error log). Structure
// derives from it; the stages are defined in solver/ and include this header,
// not model/structure.h, so that a change to the rest of the structure (its
// dialogs, design options, reports) does not rebuild them.

#include "model/run_handles.h"
#include "model/structure_model.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

class Project;
class GlobalData;
class BFile;
namespace kel {
struct ElementWork;
class HeldLoadColumns;
} // namespace kel

class FrameAnalysis : public StructureModel {
public:
    explicit FrameAnalysis(Project* owner);
    FrameAnalysis(const FrameAnalysis&) = delete;
    FrameAnalysis& operator=(const FrameAnalysis&) = delete;
    virtual ~FrameAnalysis();

    // Counters of the run and of the results state back to "nothing run".
    void initPointers();
    // The same, with the run's arrays freed first.
    void freeArrays();

    GlobalData* PGlobal() const;
    Project* PProject() const { return project; }
    std::string GetDescription() const { return description; }

    // ---- Frame analysis ----------------------------------------------------
    // 1 when the solve has logged a solution error.
    int AnySolutionErrors() const;
    // Sets the count of logged solution errors (0 before a solve starts).
    void SetSolutionErrorCount(int count);
    // Record files of the element stiffness stage of the last run.
    std::span<std::string, 3> ScratchNames();
    // True between the passes of a solve, while the error log is open.
    bool SolutionLogOpen() const;
    // The cycle of the second-order combination being iterated (0 in the
    // linear pass), and 1 when only second-order results are wanted.
    int SecondOrderCycle() const;
    int SecondOrderOnly() const;
    // Releases the two screen-string buffers.
    void exitses();
    // Logs a numbered solution error with its standard text.
    void feerr(int code);

    // Analysis listing and error log. `header` is a header block: a run of
    // screen strings ending at the first empty one (null for none).
    int Getscn(const char* name, char** table, int count);
    int fp_open(const char* name);
    // 1, or -1 when the listing or the error log could not be written whole.
    // The listing of a pass that a later pass of the same solve replaces
    // (`replaced`) is not put in the structure folder: it stays aside until
    // the next pass opens its own, and is put there only when that fails.
    int fp_close(bool replaced = false);
    void fnprint(const char* text);
    void fnrpt(int ch, int n);
    void srpt(char* buffer, int ch, int n);
    // Makes room for `lines` lines, under the header block when `withHeader`
    // is 1 (or a page is begun); a new page when they do not fit, or at once
    // when `newPage` is 1. `keep`, with a header block: the lines of the
    // first rows that follow it, which go on its page with it (the header
    // moves to the next page rather than stand alone at the foot of this one).
    void fnpage(char* const* header, int lines, int withHeader, int newPage, int keep = 0);
    void log_err(const char* text);

    // Member segments and settlements.
    int mksegs();
    void ck_settl();

    // Joint input and load cases.
    int inputj();
    int Getcase();
    int ck_case(const char* list);

    // Skyline equations over the numeric kernel (solver/numerics/skyline.h).
    int colsol(double* stiffness, const std::uint32_t* addresses, int size, int eliminated);
    void reduct(double* stiffness, double* loads, const std::uint32_t* addresses, int size, int columns);
    void back(double* stiffness, double* loads, const std::uint32_t* addresses, int size, int eliminated,
              int columns);
    int findeqn(int equation);

    // ---- Element stiffness, renumbering and assembly ------------------------
    // Node order of the run (stage 1): 2 or -1.
    int reband();
    int nodesort();
    // Adjacency of node positions from the elements and the master-slave links.
    int set_conn(std::vector<std::vector<int>>& lists);
    int set_mstr(std::vector<std::vector<int>>& lists);
    int ck_rb(std::vector<std::vector<int>>& lists, int position, int neighbour);
    // Moves the node at position `from` to `to` in the order, the nodes between
    // one place towards `from`: `order` holds the node (by its starting place)
    // at each place, `positionOf` the place of each node.
    int _chg_nd(int from, int to, std::vector<int>& order, std::vector<int>& positionOf);

    // Prismatic beams and the element record writers shared by all element kinds.
    int beam(BFile& nt1, BFile& nt2);
    // The element's stiffness and geometry records: their places go into the
    // element record.
    int local(int element, BFile& nt1, int n, int* equations, double* matrix, elinfo& member);
    int mknt2(BFile& nt2, int n, double* rotation, elinfo& element);
    // Axial-only element groups 3 to 8 (truss, tension-only strut, hook, gap, slot, fuse).
    int bar(BFile& nt1, BFile& nt2, int group);

    // Cables (group 9): elastic catenaries whose stiffness follows their
    // tension, so they are formed only in the second-order cycles.
    // Stage 4: geometry, listing, and a geometry and a zero stiffness record
    // reserved for each cable; 1, or -1 when an error was logged or a write failed.
    int cable1(BFile& nt1, BFile& nt2);
    // Stage 11 of a cycle: end forces and tangent stiffness of every cable on
    // the deformed geometry, written over its two records; 12 or -1.
    int cable2();
    // The catenary solvers with their coded errors logged (2000-2002).
    void rotcable(double chord[3], double load[3], double R[3][3]);
    int cablelu(double l, double v, double A, double E, double w, double H, double* L0);
    int cablefk(double l, double v, double A, double E, double dT, double alpha, double L0, double w,
                int stations, double forces[4], double stiffness[4], double profile[][3]);
    // Self weight (w per unit length) and temperature change T of the current
    // cable into rows 0-2 (global X, Y, Z) and row 3 of its load-case columns.
    void cableld(kel::ElementWork& cur, double w, double T, double** matrix);
    // Wind and ice of the load of `cur` on its element (with its property):
    // the load-case columns of `matrix` (zeroed by the caller) and, combined by
    // `factors`, the cable's single load column in `geometry`; 1 or -1.
    int __cableld(kel::ElementWork& cur, BFile& geometry, double w, double T, double** matrix,
                  double* factors);

    // Tapered (non-prismatic) beams, group 2. K is an element's 12 x 12 local
    // stiffness in row order, E = {E1, E2, E3}, G = {G1, G2}; a segment of a
    // split tapered member takes its section from the member's taper at the
    // segment's place. Load routines add into the work matrix (one column per
    // load case) and, in second-order cycles, into the single load column of
    // the geometry record with the combination factors; 1 or -1.
    int npbeam(BFile& nt1, BFile& nt2);
    void npbmstf(const kel::ElementWork& cur, double L, const double E[3], const double G[2],
                 double K[12][12]);
    void npblds(kel::ElementWork& cur, double w, double T, double L, const double E[3], const double* R,
                const double* K, double** work);
    int _npbmslv(kel::ElementWork& cur, BFile& nt1, BFile& geometry, int element, double* K, double** work,
                 double* R, const double* factors, kel::HeldLoadColumns* held = nullptr);
    void npclds(const kel::ElementWork& cur, double x, double L, const double E[3], const double G[2],
                const double P[6], double f[12], const double* K);
    void nplinlds(const kel::ElementWork& cur, double x1, double x2, double L, const double E[3],
                  const double G[2], const double P1[6], const double P2[6], double f[12], const double* K);
    // The current element's stiffness (144 values) from the element stiffness file; 1 or -1.
    int readElementStiffness(const elinfo& element, BFile& nt1, double* K);
    // Steps the prismatic and the tapered beam share: an element's
    // chord, length and axes in the linear pass with its listing row under
    // `header` (false when it has no length: logged); the rotation of its
    // geometry record (turned with the chord in second-order cycles); its
    // twelve equation numbers.
    bool beamGeometry(elinfo& element, int j, char* const* header, int& listed, bool segmentNodes);
    void beamRotation(const elinfo& element, double R[9]) const;
    void beamEquations(const elinfo& element, int equations[12]) const;
    // The walk both beam kinds make over the elements of their group: the
    // geometry and listing row under screen string `heading`, the geometry
    // record, the stiffness and the stiffness record, then the group's total
    // under screen string `total`. A prismatic group lists the segment nodes
    // and leaves a split member's own records as they are.
    struct BeamGroup {
        int group;
        int heading;
        int total;
        bool prismatic;
    };
    // `check` (may be empty) sees an element once its material and property
    // are read: false when its stiffness cannot be formed, counting in
    // `errors` what it logged. `form` fills the zeroed 12 x 12 local stiffness
    // when the run forms it now: false when it logged an error.
    using BeamCheck = std::function<bool(int element, const kel::ElementWork& cur, int& errors)>;
    using BeamForm = std::function<bool(int element, const kel::ElementWork& cur, double (&K)[12][12])>;
    int beamGroup(BFile& nt1, BFile& nt2, const BeamGroup& kind, const BeamCheck& check,
                  const BeamForm& form);
    // Element-load placement shared by the beam and bar kinds: the fixed-end
    // forces f of the load of `cur` on its element through the span-load
    // routines of its kind, positions measured on the master of a segment;
    // false when the load misses the element. Then the forces into the
    // element's load values (linear pass by case, cycles by factor).
    struct SpanLoadRoutines;
    // Distance of a segment's start from its master's start, and the master's
    // length; 0 and the element's own length for any other element.
    double masterDistance(const elinfo& e, double* masterLength) const;
    bool memberLoadForces(kel::ElementWork& cur, const SpanLoadRoutines& routines, const double* R,
                          double f[12]);
    // Adds a load's fixed-end forces f to the element's load columns in the
    // geometry file, or in `held` while the linear pass's loads are added.
    int addMemberLoad(const kel::ElementWork& cur, BFile& geometry, const double f[12], double** work,
                      const double* factors, kel::HeldLoadColumns* held = nullptr);

    // Assembly of the global equations (stages 12 and 13).
    int vec();
    int vec1(const kel::ElementWork& cur, int element, BFile& nt1, BFile& nt2, double** readLoads,
             double** workLoads);
    int vec3_9(const kel::ElementWork& cur, int element, BFile& nt1, BFile& nt2, double** readLoads,
               double** workLoads);
    int addstf(double* factors);
    int nodeset(double* factors);
    int nodestf();
    int storestf(int n, int stride, const int* codes, const double* matrix);
    // Element to global axes and into the skyline.
    int global(const elinfo& member, BFile& nt1, BFile& nt2, int element, int node1, int node2,
               int* equations, double K[12][12], double** globalLoads, double** localLoads);
    int golocal(const elinfo& member, BFile& nt1, BFile& nt2, int n, int* equations, double* matrix,
                double** localLoads);
    int peffld(const elinfo& member, double K[12][12], double** localLoads, double R[3][3], double* offsets);
    int slave(const elinfo& member, int element, int node1, int node2, int* equations, double K[12][12],
              double** loads);
    int calban(const elinfo& member, int n, int stride, int element, int node1, int node2, int* equations,
               double* matrix, double** loads);

    // Element loads, nodal loads, load cases and combinations, and the
    // displacements, member forces and reactions of the solved equations.
    // Work matrices are row-pointer tables (solver/numerics/matrix.h); R is a
    // member rotation, 3 x 3 in row order.
    int intlds(double* factors);
    int elds();
    void blds(kel::ElementWork& cur, double w, double T, double L, const double* R, double** work);
    int _bm3slv(kel::ElementWork& cur, BFile& geometry, int firstElement, int segmentOrdinal, double** work,
                double* R, const double* factors, kel::HeldLoadColumns* held = nullptr);
    int inl(double* factors);
    void node_rot(const nd_loads& load, double* p);
    int insetl();
    int casepr();
    int combpr();
    int calcd(int col);
    int calcf();
    int calc_bm(elinfo& member, BFile& displacements, BFile& reactions, BFile& stiffnessFile, BFile& geometry,
                BFile& forces, double** nodal, double** result, double** fixedEnd);
    int calcr(int col);

    // ---- Second-order analysis ---------------------------------------------
    // The convergence tests and the forces of one cycle; the cycle itself is
    // the structure's (Structure::pdelta).
    // 1 another cycle, 16 the combination is finished, -1.
    int pckconvg(int j, int C, double& dnorm, double& fnorm);
    int pdconvg(int j, int C, double& dnorm);
    int pcalcf(int j, int C);
    int pcalc_bm(const kel::ElementWork& cur, BFile& reactions, BFile& geometry, BFile& forces,
                 double** nodal, double** block, double* work, int j, int C);
    // Lists the total displacements of column j after a cycle.
    int debugdis(int j, double dnorm);

    // Passes the running solve has made (0 outside a solve): the error log of
    // a solve gathers the errors of every pass.
    int solvePass = 0;
    // First free element record slot for segments: set by the model's setup
    // before a run splits members into segments.
    int nextElementSlot = 0;
    // The structure's description, the title of the listing.
    std::string description;
    Project* project = nullptr; // not owned

    // The state of an analysis while it runs (solver/analysis_run.h) and the
    // results state (solver/results_state.h): owned here, built and freed by
    // the solver and the results code that know them.
    kel::AnalysisRun& run() { return *run_; }
    const kel::AnalysisRun& run() const { return *run_; }
    kel::ResultsState& results() { return *results_; }
    const kel::ResultsState& results() const { return *results_; }

private:
    std::unique_ptr<kel::AnalysisRun, kel::AnalysisRunDeleter> run_;
    std::unique_ptr<kel::ResultsState, kel::ResultsStateDeleter> results_;
};
