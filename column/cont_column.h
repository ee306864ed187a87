#pragma once
// The continuous column: a timber wall stud, a simple or two-story column or
// a beam-column. It keeps the user's description (member lengths along one
// straight line, the elevation angle of that line, the roll angle of the
// section, the base fixity, a cantilevered top), thirty user loads, the
// report switches and the answers of the column wizard, and rebuilds from
// them the analysis model before every solve.

#include "graphics/graphics.h"
#include "graphics/result_diagrams.h"
#include "member/member_structure.h"
#include "member/structure_windows.h"
#include "column/cont_column_loads.h"
#include "core/length.h"
#include "core/length_list.h"
#include "core/units.h"
#include "model/reports.h"
#include "model/structure.h"

#include <array>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

class contColumn;
class Section;

enum Column_Type : int { COLUMN_WALL = 0, COLUMN_SINGLE_STORY = 1, COLUMN_TWO_STORY = 2, COLUMN_BEAM_COLUMN = 3 };
enum Base_Fixity : int { BASE_PINNED = 0, BASE_50_PERCENT = 1, BASE_FIXED = 2, BASE_USER = 3 };

// The windows the column opens: the column wizard, the additional-loads
// dialog, the geometry dialog and the graphics options. The Wall,
// SingleStory and TwoStory wizards end with Finish, BeamColumn with IDOK from
// its last page.
class ColumnWindows : public StructureWindows<contColumn> {
public:
    // What a wizard run ended with Finish answers (the wizard sheet's own
    // button id, beside IDOK and IDCANCEL).
    static constexpr int finished = 0x3025;
};

// Installs the windows; returns the ones replaced. With none installed the
// column opens nothing, as if every window were cancelled.
ColumnWindows* setColumnWindows(ColumnWindows* windows);
ColumnWindows* installedColumnWindows();

class contColumn : public MemberStructure<contColumnLoads> {
public:
    explicit contColumn(Project* project);
    ~contColumn() override;

    // ---- Structure operations ----------------------------------------------
    int SetupFromWizards() override;
    // One design option only; a column carries no roof or floor area, so the
    // code load builders see no spacing and a tributary area that is not 0.
    int AllowMultipleOptions() override { return 0; }
    int IsMemberRoof(int) override { return 0; }
    double MemberSpacing(int) override { return 0.0; }
    double MemberTribArea(int) override { return 0.0001; }
    int AllowCodeInput() override { return 0; }
    int AllowAreaLoads() override { return 0; }
    using Member::processRightMouseButtonUp;
    void processRightMouseButtonUp(int plotMode) override;
    // The geometry, and the report switch that the block ends with.
    std::vector<std::string> RequiredStructureKeys() const override { return {"MemberLengths", "ReportsDesign"}; }
    void CopyFromWizard() override;
    // The node order stays as the model build made it.
    void sortNodes() override {}
    void ReadTELKAN(std::istream& in, int& lineNumber) override;

    // ---- Analysis model ------------------------------------------------------
    // Builds the analysis model; -1 when no node or no element was made.
    int setup() override;

    // ---- Drawing -------------------------------------------------------------
    // The picture of the drawing object's plot mode.
    void drawObjects() override;

    // ---- Report ----------------------------------------------------------------
    // Writes struct.rtf; -1 when it cannot be written.
    int CreateReports() override;
    void outputTitle(std::ostream& out) override;
    void outputGeomData(std::ostream& out) override;
    void outputLoadData(std::ostream& out) override;
    void outputForces(std::ostream& out, OutputTypes kind) override;
    int outputDesign(std::ostream& out, int designData, DCTypes level, int sectionsSoFar) override;

    // ---- Edits ---------------------------------------------------------------
    // The geometry dialog's values, angles in display units; counts changes.
    void setData(const char* descr, const char* memberLengths, double elevation, double roll, double perCentFix,
                 unsigned baseFixity, int topIsCantilever);

    // ---- Accessors -----------------------------------------------------------
    void SetCurrentLoadIndex(int slot) {
        if (slot >= 0 && slot < loadSlots) currentLoad = slot;
    }

    int GetWizardColumnType() const { return wizardColumnType; }
    const char* GetWizardColumnName() const { return columnTypeNames[static_cast<std::size_t>(wizardColumnType)]; }
    // 0..3, or a name compared without regard to case; others leave the type.
    void SetWizardColumnType(int t);
    void SetWizardColumnType(const char* name);

    int GetTopIsCantilever() const { return topIsCantilever; }
    void SetTopIsCantilever(int on) { topIsCantilever = on; }
    int GetBaseFixity() const { return baseFixity; }
    const char* GetBaseFixityName() const { return baseFixityNames[static_cast<std::size_t>(baseFixity)]; }
    // 0..3, or a name compared without regard to case; anything else pins the base.
    void SetBaseFixity(int f);
    void SetBaseFixity(const char* name);
    unsigned GetPerCentFix() const { return perCentFix; }
    void SetPerCentFix(unsigned percent) { perCentFix = percent; }

    // Display units (degrees or radians). An angle is kept within one turn
    // (its sign kept), so that any angle read or typed draws the same line.
    double GetElevationAngle() const { return elevationAngle.conv(); }
    void SetElevationAngle(double x);
    double GetRollAngle() const { return rollAngle.conv(); }
    void SetRollAngle(double x);
    // An angle in radians brought within one turn; a value that is no finite
    // number becomes 0.
    static void keepWithinTurn(Rotation& angle);

    std::string GetWallWizardColumnSpacing() { return wallSpacing.createString(); }
    void SetWallWizardColumnSpacing(const char* text) { wallSpacing.translateString(text ? text : ""); }
    std::string GetWallWizardHeight() { return wallHeight.createString(); }
    void SetWallWizardHeight(const char* text) { wallHeight.translateString(text ? text : ""); }
    double GetWallWizardLoad() const { return wallLoad.conv(); }
    void SetWallWizardLoad(double x) { wallLoad.conv(x); }
    double GetWallWizardHorizontal() const { return wallHorizontal.conv(); }
    void SetWallWizardHorizontal(double x) { wallHorizontal.conv(x); }

    std::string GetSimpleWizardLength() { return simpleLength.createString(); }
    void SetSimpleWizardLength(const char* text) { simpleLength.translateString(text ? text : ""); }
    std::string GetSimpleWizardStrongEcc() { return simpleStrongEcc.createString(); }
    void SetSimpleWizardStrongEcc(const char* text) { simpleStrongEcc.translateString(text ? text : ""); }
    std::string GetSimpleWizardWeakEcc() { return simpleWeakEcc.createString(); }
    void SetSimpleWizardWeakEcc(const char* text) { simpleWeakEcc.translateString(text ? text : ""); }
    double GetSimpleWizardAxial() const { return simpleAxial.conv(); }
    void SetSimpleWizardAxial(double x) { simpleAxial.conv(x); }

    // Story 1 is the top story, story 2 the bottom one.
    std::string GetTwoStoryWizardLength1() { return twoLength1.createString(); }
    void SetTwoStoryWizardLength1(const char* text) { twoLength1.translateString(text ? text : ""); }
    std::string GetTwoStoryWizardLength2() { return twoLength2.createString(); }
    void SetTwoStoryWizardLength2(const char* text) { twoLength2.translateString(text ? text : ""); }
    std::string GetTwoStoryWizardStrongEcc1() { return twoStrongEcc1.createString(); }
    void SetTwoStoryWizardStrongEcc1(const char* text) { twoStrongEcc1.translateString(text ? text : ""); }
    std::string GetTwoStoryWizardWeakEcc1() { return twoWeakEcc1.createString(); }
    void SetTwoStoryWizardWeakEcc1(const char* text) { twoWeakEcc1.translateString(text ? text : ""); }
    std::string GetTwoStoryWizardStrongEcc2() { return twoStrongEcc2.createString(); }
    void SetTwoStoryWizardStrongEcc2(const char* text) { twoStrongEcc2.translateString(text ? text : ""); }
    std::string GetTwoStoryWizardWeakEcc2() { return twoWeakEcc2.createString(); }
    void SetTwoStoryWizardWeakEcc2(const char* text) { twoWeakEcc2.translateString(text ? text : ""); }
    double GetTwoStoryWizardAxial1() const { return twoAxial1.conv(); }
    void SetTwoStoryWizardAxial1(double x) { twoAxial1.conv(x); }
    double GetTwoStoryWizardAxial2() const { return twoAxial2.conv(); }
    void SetTwoStoryWizardAxial2(double x) { twoAxial2.conv(x); }
    double GetTwoStoryWizardStrongWind() const { return twoStrongWind.conv(); }
    void SetTwoStoryWizardStrongWind(double x) { twoStrongWind.conv(x); }
    double GetTwoStoryWizardWeakWind() const { return twoWeakWind.conv(); }
    void SetTwoStoryWizardWeakWind(double x) { twoWeakWind.conv(x); }

    // Internal values for the model build, the drawing and their tests.
    double elevationValue() const { return static_cast<double>(elevationAngle); } // radians
    double rollValue() const { return static_cast<double>(rollAngle); }           // radians
    double lastNodeX() const { return nodeX; }
    double lastNodeY() const { return nodeY; }

private:
    std::vector<kel::TwoWaySetting> structureSettings() override;
    std::vector<kel::TwoWaySetting> defaultSettings() override;
    std::vector<kel::TwoWaySetting> wizardSettings() override;
    // What the reader kept of the load before starts afresh.
    void loadBegun(contColumnLoads& load) override { load.startReading(); }

    // Every answer of the wizard, so that a cancelled wizard can put back
    // what the column held before it ran.
    auto wizardAnswers() {
        return std::tie(wizardColumnType, wallSpacing, wallHeight, wallLoad, wallHorizontal, simpleLength, simpleAxial,
                        simpleStrongEcc, simpleWeakEcc, twoLength1, twoAxial1, twoStrongEcc1, twoWeakEcc1, twoLength2,
                        twoAxial2, twoStrongEcc2, twoWeakEcc2, twoStrongWind, twoWeakWind, wizardTimberType,
                        wizardTimberClass, wizardTimberGrade);
    }

    int wizardColumnType = COLUMN_BEAM_COLUMN;
    Length wallSpacing{16.0};
    Length wallHeight{96.0};
    Load wallLoad{500.0 / 12.0};    // lb/in
    Pressure wallHorizontal{0.0};   // psi
    Length simpleLength{144.0};
    Force simpleAxial{500.0};
    Length simpleStrongEcc{0.0};
    Length simpleWeakEcc{0.0};
    Length twoLength1{144.0};
    Force twoAxial1{500.0};
    Length twoStrongEcc1{0.0};
    Length twoWeakEcc1{0.0};
    Length twoLength2{144.0};
    Force twoAxial2{500.0};
    Length twoStrongEcc2{0.0};
    Length twoWeakEcc2{0.0};
    Load twoStrongWind{0.0};        // lb/in
    Load twoWeakWind{0.0};          // lb/in

    int topIsCantilever = 0;
    int baseFixity = BASE_PINNED;
    Rotation elevationAngle{1.5707963267948966}; // radians from global x: vertical
    Rotation rollAngle{0.0};
    unsigned perCentFix = 50;
    static constexpr std::array<const char*, 4> columnTypeNames{"Wall", "SingleStory", "TwoStory", "BeamColumn"};
    static constexpr std::array<const char*, 4> baseFixityNames{"BasePinned", "50PerCentFixed", "Fixed", "User"};

    // State of one model build: the last node placed (inches) and the label
    // point of the result drawing.
    double nodeX = 0.0;
    double nodeY = 0.0;
    float labelX = 0.0f;
    float labelY = 0.0f;

    // ---- Analysis model: members, loads and load cases ---------------------
public:
    // The nodes, the one element from the base to the top with its bracing
    // and base fixity, the placeholder section and the segment list.
    void GetMembers();
    // The user loads as element loads with their pattern copies, the self
    // weight and the combinations; the load-case table first.
    void GetLoads();
    // The load-case table: the beam's rows for the column's spans, Dead on.
    void GetCodeLoads();
    // The span (from 1) that holds the distance d from the base, with the
    // distances of its ends; a distance beyond the top gives the last span;
    // -1 with fewer than two nodes.
    int GetSpan(double d, double& start, double& end) const;
    // The column's supports are its base, whose end grain bears along the
    // member, and its braced points, held by ties with no seat: none has a
    // bearing width, so the design reports the bearing length each lateral
    // reaction needs.
    void GetSupportWidths(int element, int spans, double** start, double** end) override;
    // The display text of the member lengths, which complete the unbraced
    // lengths of the column check.
    std::string MemberLengthsForLx() override { return GetMemberLengthList(); }
    bool MemberEndsBearOnPlates() const override { return true; }
    // The top of the last span when the top stands free (see setup: a single
    // member on a pinned base keeps its top held).
    int FreeSpanEnd(int member, int span, int spans) override;
    bool topStandsFree(int members, bool baseHeld) const;
    // Distance between the ends of the element (inches); 0 before a build.
    double columnLength() const;
    // The column stands plumb (its elevation angle is 90 degrees).
    bool isVertical() const;
    // Load positions the last build refused (each was reported); a model
    // that refused one is not solved.
    int refusedLoadPositions() const { return refusedPositions; }

private:
    // A user load position that lies off the column: reported, counted.
    void refusePosition(const char* what);

    int refusedPositions = 0;
    bool badMemberLengths = false; // a member length of 0 or less in the last build

public:
    // ---- The column's pictures -------------------------------------------------
    // Each drawing operation takes a pair of extents arrays (minimum, maximum
    // of x, y, z): given both it only widens them by what it would draw; given
    // none it draws. With inPlane 1 the column stands in its own plane along
    // its elevation angle; with 0 it is the side view, laid along x.
    void drawColumn(Graphics& g, int labels, int inPlane, double* min, double* max);
    void drawSupports(Graphics& g, int inPlane, double* min, double* max);
    void drawDimensions(Graphics& g, int inPlane, double* min, double* max);
    // The cross-section turned by the roll angle, with its axes.
    void drawSection(Graphics& g, double* min, double* max);
    // One ply of the section: the points are turned by the roll angle and
    // scaled by 100 in place.
    void drawShape(Graphics& g, jt2* points, int count, double* min, double* max);
    void drawTitle(Graphics& g);
    void drawCase(Graphics& g);
    void drawNotes(Graphics& g);
    // The depth of the section chosen for element 1, 12 in without one.
    double GetMaxDepth();
    // 1 when the plotted results have weak-axis shear or moment.
    int GetIsWeakAxisLoads();
    // Whether a user load acts out of the column's plane (the load view's side view).
    bool hasWeakAxisUserLoads();

    // The loads of the load-mode case in one panel: plane 1 in-plane, 0 out
    // of plane. With a high corner given it measures, with none it draws.
    void drawLoads(Graphics& g, int plane, double* low, double* high);
    // The load stations of every case along the column (span 0 of the station arrays).
    void buildLoads();

    // Result diagrams of the plotted results (component choices as the result
    // view passes them: shear 1 Vy or else Vx, moment 3 Mx or else My, loads
    // and deflection by index).
    void drawColumnLine(Graphics& g, const char* label, double xScale, double x1, double x2);
    void drawVMLoads(Graphics& g, std::istream* results, int component, double& xScale, double* min, double* max);
    void drawShear(Graphics& g, double& yScale, double& xScale, double threshold, int component, double* min,
                   double* max);
    void drawMoment(Graphics& g, double& yScale, double& xScale, int component, double* min, double* max);
    void drawTorsion(Graphics& g, double& yScale, double& xScale, double* min, double* max);
    void drawDeflection(Graphics& g, double& yScale, double& xScale, int component, double* min, double* max);
    // The crossing of two lines, kept as the label point.
    void FindMidPoint(float a, float b, float c, float d, float e, float f, float g, float h);
    float labelPointX() const { return labelX; }
    float labelPointY() const { return labelY; }
    const diagrams::PlotResults& plotResults() const { return plot; }

private:
    const elinfo* columnElement() const;
    const ninfo* nodeNumbered(int number) const;
    std::vector<const ninfo*> drawingNodes() const;
    // The section chosen for element 1, or null.
    const Section* chosenSection();
    void drawResultView(Graphics& g);
    diagrams::PlotResults plot;
};
