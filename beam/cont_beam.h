#pragma once
// The continuous beam: floor and roof beams, joists and grade beams of one or
// more spans. It keeps the user's description (members, supports, bearing
// widths, slope, spacing, end fixity, subgrade modulus), thirty user loads,
// the report switches and the answers of the beam wizard, and rebuilds from
// them the analysis model with its load cases and building-code loads.

#include "graphics/graphics.h"
#include "beam/beam_drawing.h"
#include "beam/cont_beam_loads.h"
#include "member/member_structure.h"
#include "member/structure_windows.h"
#include "core/length.h"
#include "core/length_list.h"
#include "core/property_list.h"
#include "core/units.h"
#include "model/reports.h"
#include "model/structure.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class contBeam;

enum Beam_Type { BEAM_ROOF = 0, BEAM_FLOOR = 1, BEAM_GRADE = 2 };
enum Wizard_BeamType { WIZARD_QUICK = 0, WIZARD_FLOOR = 1, WIZARD_ROOF = 2 };

// The windows the beam opens: the beam wizard, the additional-loads dialog,
// the geometry dialog and the graphics options.
class BeamWindows : public StructureWindows<contBeam> {};

// Installs the windows; returns the ones replaced. With none installed the
// beam opens nothing, as if every window were cancelled.
BeamWindows* setBeamWindows(BeamWindows* windows);
BeamWindows* installedBeamWindows();

class contBeam : public MemberStructure<contBeamLoads> {
public:
    explicit contBeam(Project* project);
    ~contBeam() override;

    // ---- Structure operations ----------------------------------------------
    int SetupFromWizards() override;
    int AllowMultipleOptions() override { return elementCount > 1 ? 1 : 0; }
    int IsMemberRoof(int) override { return beamType == BEAM_ROOF ? 1 : 0; }
    double MemberSpacing(int) override { return static_cast<double>(spacing); }
    double MemberTribArea(int) override { return static_cast<double>(spacing) * curElement.length; }
    // The bearing widths at the ends of every span of a member: a support's
    // width (third value, along the member) or 0 where a span ends without one.
    void GetSupportWidths(int element, int spans, double** start, double** end) override;
    // Writes struct.rtf: the one-page summary, or the title and the sections
    // the report switches ask for. -1 when the file cannot be written or the
    // choice of solutions was cancelled.
    int CreateReports() override;
    void outputTitle(std::ostream& out) override;
    void outputGeomData(std::ostream& out) override;
    void outputLoadData(std::ostream& out) override;
    void outputForces(std::ostream& out, OutputTypes kind) override;
    int outputDesign(std::ostream& out, int designData, DCTypes level, int sectionsSoFar) override;
    // The design summary of a one-member beam with one timber option.
    int outputOnePage(std::ostream& out);
    using Member::processRightMouseButtonUp;
    void processRightMouseButtonUp(int plotMode) override;
    // The picture of the drawing object's plot mode.
    void drawObjects() override;
    // The geometry, and the report switch that the block ends with.
    std::vector<std::string> RequiredStructureKeys() const override {
        return {"MemberLengths", "SupportPoints", "ReportsDesign"};
    }
    void CopyFromWizard() override;
    int AllowCodeInput() override { return beamType == BEAM_GRADE ? 0 : 1; }
    int AllowAreaLoads() override;
    int setup() override;
    void sortNodes() override;
    void ReadTELKAN(std::istream& in, int& lineNumber) override;

    // ---- Drawing -------------------------------------------------------------
    // Each takes a pair of extents arrays (minimum, maximum of x, y, z): given
    // both it only widens them by what it would draw; given none it draws.
    void drawSupports(Graphics& g, double* min, double* max);
    // With labels 1 also the element numbers and section names.
    void drawBeam(Graphics& g, int labels, double* min, double* max);
    // With slopeFlag 1 also the sloped lengths of a roof beam.
    void drawDimensions(Graphics& g, int slopeFlag, double* min, double* max);
    // The deepest member (inches): a member without a chosen section counts
    // 12 deep; 0 without members.
    double GetMaxDepth();
    void drawTitle(Graphics& g);
    void drawNotes(Graphics& g);

    // ---- Result view ---------------------------------------------------------
    // The plotted case, combination or envelope over a rule, with the project
    // and structure lines.
    void drawCase(Graphics& g);
    // The red base line of a diagram panel with its label and the support arrows.
    void drawBeamLine(Graphics& g, const char* label, double xScale, double x1, double x2);
    // Reads the member design records of the timber options again (draws nothing).
    void drawOthers(Graphics& g, double* min, double* max);
    // The diagrams of the plotted results. The measuring call sets the
    // scales, the drawing call uses them. The results stream is not read.
    void drawVMLoads(Graphics& g, std::istream* results, double& xScale, double* min, double* max);
    void drawShear(Graphics& g, double& yScale, double& xScale, double threshold, double* min, double* max);
    void drawMoment(Graphics& g, double& yScale, double& xScale, double* min, double* max);
    void drawTorsion(Graphics& g, double& yScale, double& xScale, double* min, double* max);
    void drawDeflection(Graphics& g, double& yScale, double& xScale, double* min, double* max);
    // The shear jump worth a label: 1, or for a grade beam 0.9 of the smallest
    // concentrated load once the spring reactions are added to the loads.
    double GetMaxVDiff();
    // The results of the plotted solution, read once per solution.
    const beam_drawing::PlotResults& plotResults() const { return plot; }

    // ---- Load view -----------------------------------------------------------
    // The loads of the Graphics' load-mode case above the beam, with their
    // legend and title; with a high corner it only makes room for them.
    void drawLoads(Graphics& g, double* low, double* high);
    // The load diagram of every load case into span 0 of the span arrays.
    void buildLoads();

    // ---- Edits ---------------------------------------------------------------
    // The geometry dialog's values, in the user's notation; counts changes.
    void setData(int type, const char* descr, const char* memberLengths, const char* supportPoints,
                 const char* supportWidths, const char* spacingText, const char* eaveText, double riseValue,
                 double runValue, int leftFixed, int rightFixed, double subgrade);

    // ---- Accessors -----------------------------------------------------------
    int GetBeamType() const { return beamType; }
    const char* GetBeamName() const { return beamTypeNames[beamType]; }
    void SetBeamType(int t);
    void SetBeamType(const char* name);
    double GetRise() const { return rise; }
    void setRise(double x) { rise = x; }
    // The least run that gives a rafter: below it the model reads no run at
    // all (the slope is rise over run).
    static constexpr double minimumRun = 0.0001;
    double GetRun() const { return run; }
    void setRun(double x) { run = x; }
    std::string GetEaveHt() { return eaveHt.createString(); }
    void setEaveHt(const char* text) { eaveHt.translateString(text ? text : ""); }
    double GetSubGradeModulus() const { return subgradeModulus.conv(); }
    // The soil pressure (internal units, compression positive) under the
    // row of a grade beam's spring bar `bar` (element number) that carries
    // `force` (the reaction along y at its ground node): the subgrade modulus
    // times the row's settlement, the force over the spring's stiffness.
    double soilPressure(int bar, double force) const;
    void setSubGradeModulus(double x) { subgradeModulus.conv(x); }
    std::string GetSupportPointList() { return supportPoints.aconv(); }
    void setSupportPointList(const char* text) { supportPoints.aconv(text ? text : ""); }
    std::string GetSupportWidthList() { return supportWidths.aconv(); }
    void setSupportWidthList(const char* text) { supportWidths.aconv(text ? text : ""); }
    std::string GetBeamSpacing() { return spacing.createString(); }
    void SetBeamSpacing(const char* text) { spacing.translateString(text ? text : ""); }
    int GetLeftEndFixed() const { return leftEndFixed; }
    void SetLeftEndFixed(int on) { leftEndFixed = on; }
    int GetRightEndFixed() const { return rightEndFixed; }
    void SetRightEndFixed(int on) { rightEndFixed = on; }

    int GetWizardBeamType() const { return wizardBeamType; }
    const char* GetWizardBeamName() const { return wizardTypeNames[wizardBeamType]; }
    void SetWizardBeamType(int t);
    void SetWizardBeamType(const char* name);
    std::string GetWizardSpan1() { return wizardSpans[0].createString(); }
    std::string GetWizardSpan2() { return wizardSpans[1].createString(); }
    std::string GetWizardSpan3() { return wizardSpans[2].createString(); }
    std::string GetWizardSpan4() { return wizardSpans[3].createString(); }
    void SetWizardSpan1(const char* text) { wizardSpans[0].translateString(text ? text : ""); }
    void SetWizardSpan2(const char* text) { wizardSpans[1].translateString(text ? text : ""); }
    void SetWizardSpan3(const char* text) { wizardSpans[2].translateString(text ? text : ""); }
    void SetWizardSpan4(const char* text) { wizardSpans[3].translateString(text ? text : ""); }
    double GetWizardBrgLen() const { return wizardBrgLen.conv(); }
    // The decimal number at the start of the text, in display units.
    void SetWizardBrgLen(const char* text);
    int GetWizardLeftCant() const { return wizardLeftCant; }
    void SetWizardLeftCant(int on) { wizardLeftCant = on; }
    int GetWizardRightCant() const { return wizardRightCant; }
    void SetWizardRightCant(int on) { wizardRightCant = on; }
    std::string GetWizardBeamSpacing() { return wizardSpacing.createString(); }
    void SetWizardBeamSpacing(const char* text) { wizardSpacing.translateString(text ? text : ""); }
    double GetWizardDead() const { return wizardDead.conv(); }
    void SetWizardDead(double x) { wizardDead.conv(x); }
    double GetWizardLive() const { return wizardLive.conv(); }
    void SetWizardLive(double x) { wizardLive.conv(x); }
    int GetWizardEnterAdditional() const { return wizardEnterAdditional; }
    void SetWizardEnterAdditional(int on) { wizardEnterAdditional = on; }
    double GetWizardRise() const { return wizardRise; }
    void SetWizardRise(double x) { wizardRise = x; }
    double GetWizardRun() const { return wizardRun; }
    void SetWizardRun(double x) { wizardRun = x; }

    // Internal values for the model build and its tests.
    double spacingValue() const { return static_cast<double>(spacing); }
    double eaveValue() const { return static_cast<double>(eaveHt); }
    double totalLength() const { return totalLengthValue; }
    // The spans of the members as built: between supports, and a free end.
    int countSpans() const;
    const std::string& supportPointsText() const { return supportPoints.GetStringInternal(); }
    const std::string& supportWidthsText() const { return supportWidths.GetStringInternal(); }

    // ---- Analysis model ------------------------------------------------------
    void GetMembers();
    void GetLoads();
    // The span (from 1) around x with its ends; -1 when there is none.
    int GetSpan(double x, double& start, double& end) const;
    void GetCodeLoads();

    // The user load (1-based slot) that lies outside every element in the
    // last model build, or 0. A model that lost a load is not solved.
    int droppedLoad() const { return droppedLoadSlot; }

private:
    std::vector<kel::TwoWaySetting> structureSettings() override;
    std::vector<kel::TwoWaySetting> defaultSettings() override;
    std::vector<kel::TwoWaySetting> wizardSettings() override;
    // Code loads: a fresh element load appended with its fields.
    void addCodeLoad(const char* descr, const std::string& caseList, const std::string& elemList, int ldsys,
                     double beg, double end, double py);
    void switchCaseOn(int reference);
    void areaLoads();
    // Calls piece(span, element position, f0, f1, A, x_a, x_b) for every
    // element piece of every span, all pieces of one span in one call.
    struct SpanPiece {
        int element = 0; // 1-based map position
        double f0 = 0, f1 = 0, area = 0, length = 0;
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        int node1Support = 0, node2Support = 0;
    };
    struct SpanWalk {
        int span = 0;
        double xa = 0, ya = 0, xb = 0, yb = 0;
        double area = 0; // the whole span's tributary area
        std::vector<SpanPiece> pieces;
    };
    std::vector<SpanWalk> walkSpans() const;
    static double spanLength(const SpanWalk& walk);
    // 1 a left overhang, 2 a right overhang, 0 a span between supports.
    int spanPlace(const SpanWalk& walk) const;
    // A uniform load over [lo, hi] of a span (distances along it from its
    // start), split over the elements of the span.
    void placeOnSpan(const SpanWalk& walk, double lo, double hi, const std::string& descr,
                     const std::string& caseList, int ldsys, double py);
    void roofLoads(const std::vector<SpanWalk>& walks);
    void floorLoads(const std::vector<SpanWalk>& walks);
    void roofWind(const std::vector<SpanWalk>& walks);
    void gradeBeamSprings(int members);
    // The stiffness of every spring from its row's soil and bearing width.
    void springStiffness(int members);
    double bearingWidthAt(double x, int members);
    // Report option record `number` (the last one) over every element of a group.
    void addReportOption(int number, int group);
    const ninfo* nodeNumbered(int number) const;
    // Drawing helpers: the roof slope's cosine and sine (1, 0 unless a
    // sloped roof), the depth of an element's chosen section (0 for none),
    // the deepest chosen section at a node (12 for none), the active beam
    // elements in element order and the active nodes in drawing order.
    void slope(double& c, double& s) const;
    double chosenDepth(const elinfo& el);
    double deepestAt(const ninfo& node);
    std::vector<const elinfo*> beamElements() const;
    std::vector<const ninfo*> drawingNodes() const;
    // The red band and the project and structure lines under the picture.
    void drawProjectLines(Graphics& g, double windowTop, double bandY);
    double slopeValue() const;
    // Reads the results of `number` into `plot` unless they are there already
    // from the same solution; false when they cannot be read.
    bool loadPlotResults(int number, LoadDisplayMode mode);
    // The user's choice of the solutions of a member to print; 0 cancelled.
    int chooseSolutions(int optionNumber, int member);
    // Whether solution `solution` of the member just read is printed.
    static bool printsSolution(DesignOption& o, int solution, int solutions);
    void drawResultView(Graphics& g);
    // Shear, moment and torsion share their frame; `which` picks the values.
    enum class Diagram { Shear, Moment, Torsion };
    void drawForceDiagram(Graphics& g, Diagram which, double& yScale, double& xScale, double threshold, double* min,
                          double* max);

    beam_drawing::PlotResults plot;

    const char* beamTypeNames[3] = {"Roof", "Floor", "GradeBeam"};
    int beamType = BEAM_FLOOR;
    double rise = 0.0;
    double run = 12.0;
    Density subgradeModulus{25000.0 / 144.0};
    LengthList supportPoints{"0, 144, 288"};
    Length eaveHt{0.0};
    PropertyList supportWidths{"3@3.5"};
    Length spacing{12.0};
    double totalLengthValue = 0.0;
    int leftEndFixed = 0;
    int rightEndFixed = 0;

    const char* wizardTypeNames[3] = {"QuickBeam", "FloorBeam", "RoofBeam"};
    int wizardBeamType = WIZARD_QUICK;
    std::array<Length, 4> wizardSpans{Length(120.0), Length(0.0), Length(0.0), Length(0.0)};
    SectionDepth wizardBrgLen{3.5};
    int wizardLeftCant = 0;
    int wizardRightCant = 0;
    Length wizardSpacing{16.0};
    Pressure wizardDead{10.0 / 144.0};
    Pressure wizardLive{40.0 / 144.0};
    int wizardEnterAdditional = 0;
    double wizardRise = 3.0;
    double wizardRun = 12.0;

    // State of one model build.
    std::string allElements = "1";
    double roofForce = 2000.0;      // lb
    double codeForce = 0.0;         // lb
    std::string codeSection;        // section text of the code force
    int codeGarage = 0;
    double deadPressure = 0.0;      // psi, D of the live-load reductions
    int droppedLoadSlot = 0;
};
