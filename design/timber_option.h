#pragma once
// The design option for timber members: the common design settings plus the
// chosen timber type, class and grade, ply and aspect limits, wet and
// repetitive use, shear and snow factors, the widths in stock, the
// slenderness limit and ten web holes.

#include "core/global_data.h"
#include "core/length_list.h"
#include "core/property_list.h"
#include "design/member_design_record.h"
#include "design/recorded_option.h"
#include "design/timber_factors.h"
#include "design/timber_holes.h"
#include "materials/material.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class Dbase;
class Section;
class TimberClass;
class TimberType;

// One candidate section with the values of its grade, as the design driver
// hands it to the section check. Stress grades fill FaTens..Emoda (after the
// flat-use exchange); force grades fill JoistSeries..RepetitiveUseFactor, with
// their capacities multiplied by the plies.
struct TimberCheckRequest {
    std::string name;
    double width = 0, depth = 0, area = 0, plySpacing = 0;
    double Ix = 0, Iy = 0, J = 0, Sx = 0, Sy = 0, sfx = 0, sfy = 0;
    int plies = 1;
    double FaTens = 0, FaComp = 0, Fbx = 0, FbxNeg = 0, Fvx = 0, Fbrgx = 0, Emodx = 0, Fby = 0, Fvy = 0, Fbrgy = 0,
           Emody = 0, Emoda = 0;
    double shearmodx = 0, shearmody = 0;
    double JoistSeries = 0, Fb = 0, Fv = 0, Kv = 0, FcExternal = 0, FcInternal = 0, FcWebExternalStiffener = 0,
           FcWebInternalStiffener = 0, MinBearingLengthExternal = 1.5, MinBearingLengthInternal = 1.5,
           ShearCantReinf = 0, FcCantReinf = 0, RepetitiveUseFactor = 1;
    // values[span][envelope][6 * bound + component][station]
    int envelopes = 0, stations = 0;
    double**** values = nullptr;
    int combinations = 0;
    int* numbers = nullptr;

    // The load columns of span k's station rows that the combinations of
    // envelope j name. Found at the first check that asks and kept for every
    // other candidate of the member: a request lives for one design of one
    // member, over one analysis.
    const std::vector<int>& columnsOfEnvelope(const Structure& s, int k, int j) const;
    // The combination number of each load column of the station rows.
    const std::vector<int>& combinationNumbersOfColumns(const Structure& s) const;

    // What every candidate of the member reads alike from bound b of
    // envelope j on span k, kept the same way: each value is worked at the
    // first check that asks and read back by the others.
    struct BoundValues {
        // The compressed length of the top (0) and bottom (1) edge off the
        // bound's moment.
        bool compressedFound[2] = {false, false};
        double compressed[2] = {0.0, 0.0};
        // Whether the bound's moment is positive, negative anywhere.
        bool signsFound = false;
        bool positive = false, negative = false;
        // At the bound's largest moment about x (0) and about y (1): the
        // moment about the other axis there.
        bool otherMomentFound[2] = {false, false};
        double otherMoment[2] = {0.0, 0.0};
        // Beside the start (0) and end (1) support of the span: the support's
        // face and the distance from it of the nearest station inside the
        // span at which a combination of the envelope has a concentrated load
        // (infinite when none).
        bool nearestFound[2] = {false, false};
        double nearestFace[2] = {0.0, 0.0};
        double nearestLoad[2] = {0.0, 0.0};
        // Read a bearing half-width plus a depth from the start (0) and end
        // (1) support: the point, the strong-axis and the minor-axis shear
        // there, one entry for each point asked.
        std::vector<std::array<double, 3>> shearsAt[2];
        // At the start (0) and end (1) support: whether a combination of the
        // envelope carries the building code's moving concentrated force,
        // and the bound's strong-axis shear of those combinations at the
        // support itself.
        bool movingFound[2] = {false, false};
        bool movingCarried[2] = {false, false};
        double movingShear[2] = {0.0, 0.0};
        // Each combination of the envelope on its own, for the edge that
        // the bound's pass checks (bound 0 the top edge, 1 the bottom): the
        // edge's compressed length off the combination's own moment, and
        // x, axial force, Mx and My where its bending is checked.
        struct Pattern {
            double compressed = 0.0;
            // At most eight: the span's ends, then the station that bends
            // the edge most and the largest moment about either axis, each
            // twice where the axial force steps there (its two sides). Held
            // in place: a member has a pattern for every combination of
            // every span.
            struct Points {
                std::array<std::array<double, 4>, 8> at{};
                int count = 0;
                void push_back(const std::array<double, 4>& point) { at[static_cast<std::size_t>(count++)] = point; }
                const std::array<double, 4>* begin() const { return at.data(); }
                const std::array<double, 4>* end() const { return at.data() + count; }
            };
            Points points;
        };
        bool patternsFound = false;
        std::vector<Pattern> patterns;
    };
    BoundValues& boundValues(int k, int j, int b) const;

    // The largest moment P e about the strong (0) and the weak (1) axis that
    // the axial loads set off the member's axis on span k give a combination
    // of envelope j (lb-in, by magnitude), kept as the load columns are; then
    // the same of the loads at the span's start (2, 3) and at its end (4, 5).
    const std::array<double, 6>& eccentricMoments(const Structure& s, int member, int k, int j) const;

private:
    mutable std::vector<std::vector<int>> columnsOfEnvelopes; // [k * envelopes + j]
    mutable std::vector<char> columnsFound;
    mutable std::vector<int> columnNumbers; // the structure's combination column numbers
    mutable bool columnNumbersFound = false;
    mutable std::vector<BoundValues> boundsOfEnvelopes; // [(k * envelopes + j) * 2 + b]
    mutable std::vector<std::array<double, 6>> eccentricOfEnvelopes; // [k * envelopes + j]
    mutable std::vector<char> eccentricFound;
};

class TimberOption : public RecordedOption {
public:
    static constexpr int HoleCount = 10;

    explicit TimberOption(Project* project);
    ~TimberOption() override;

    // The member design record and the design itself.
    int OkToPrint(int solution) override;
    int IsMemberOk(int solution) override;
    const char* MemberName(int solution) override;
    void UpdateProperties(FILE* designFile, int optionNumber, int elementCount) override;
    int ReadMemberDesign(FILE* designFile, int member, int optionNumber) override;
    void SetMemberDesign(int optionNumber, int member, double tributaryArea, int propertyId, int elementGroup,
                         int materialId, int spanCount, int isRoof, double spacing) override;
    void SetMemberDetails(int span, double spanLength, int endCodeX, int endCodeY, double liveLoadRatio,
                          double totalLoadRatio) override;
    void Design(FILE* designFile, int envelopeCount, int stationCount, double**** values,
                int combinationCount, int* combinationNumbers) override;

    // The design sheet of the member and solution just read, and the one-line
    // summary of the option's members, in the structure report.
    void outputDesignData(std::ostream& report, int optionNumber, int member, int solution, int designData,
                          DCTypes level) override;
    void outputSingleLineReport(FILE* designFile, std::ostream& report, int optionNumber, int elementCount,
                                int designData) override;

    // The option's key lines and copying.
    void Read(const char* key, const char* value) override;
    void Write(std::ostream& out) override;
    void Copy(DesignOption* source) override;
    // The timber keys after the common ones, in the order they are written,
    // for both writing and reading (the holes follow them).
    std::vector<kel::TwoWaySetting> timberSettings();

    // The grade editor: shows the grade's values; an accepted edit of a
    // grade of a user type is stored in the tree and reaches user.grd when
    // the types are freed.
    int editGrades(const char* typeName, const char* className, const char* gradeName) override;
    // The chosen grade's name (name holds at least 256 characters) and its
    // moduli, thermal coefficient and density in internal units.
    void ReadMaterial(char* name, double* ebx, double* eby, double* ez, double* gx, double* gy,
                      double* thermal, double* density) override;
    // The section to check (name as for ReadMaterial) and its properties in
    // internal units, from the section database of the timber type.
    void ReadSection(char* name, double* width, double* depth, double* area, double* ix, double* iy,
                     double* ixy, double* cw, double* torsion, double* sx, double* sy, double* sfx,
                     double* sfy) override;

    // ---- The grade tree: read from nds.grd and user.grd by ReadTypes,
    // released by freeTypes (which writes user.grd after an edit).
    // 1 when both files were read; -1 (reported) when one could not be.
    int ReadTypes();
    // Rewrites user.grd from the user types; 1, or -1 (reported) when the
    // file could not be written or user.grd was not read into this tree
    // (writing then would lose the grades it holds).
    int WriteTypes();
    // Writes user.grd when a grade was edited, then deletes the tree; the
    // result of that write, 1 when none was needed.
    int freeTypes();
    // Selects or creates a type; a name not in the type table is refused with
    // a message. 1 when a type is current, -1 when refused.
    int addType(const std::string& name, StressType kind);
    void addClass(const std::string& name);
    void addGrade(const std::string& name);
    TimberType* _type();
    TimberType* _type(unsigned index);
    TimberClass* _class();
    TimberMaterial* _grade();
    // Position of the name in the type table (without regard to case); 0 when
    // it is not there.
    TimberTypes GetTimberType(const std::string& typeName) const;
    // What the engineer is told when the named type, or its class, holds no
    // grade: a user type is given grades with Edit; a shipped type without
    // grades is a product whose values are its maker's and are not shipped.
    static std::string noGradesMessage(const std::string& typeName, const std::string& className);
    // The type of that name is in the tree but the named class (or, with no
    // class, every class) holds no grade: the design has nothing to take.
    bool typeHasNoGrades(const std::string& typeName, const std::string& className);
    // Selects type, class and grade for the editor and the design; 1 found.
    int setGrades(const std::string& typeName, const std::string& className, const std::string& gradeName);
    void setEditGrade(int index) { editGrade = index; }
    int editGradesMode() const { return userType; }
    int GetGradesChanged() const { return changed; }
    std::string editGradesTypeName();
    std::string editGradesClassName();
    std::string editGradesGradeName() const { return editGradeName; }
    // Stress form, display units: FaTens, FaComp, Fbx, Fvx, Fbrgx, Emodx,
    // Fby, Fvy, Fbrgy, Emody, Emoda, density, thermal coefficient.
    void editGradesGetValues(double (&values)[13]);
    void editGradesSetValues(const std::string& gradeName, const double (&values)[13]);
    // Force form: the 21-value list of the force grade, display units (the
    // allowable moment in the moment unit, Kv in the force unit). A value set
    // equal to the one shown leaves the stored value as it is.
    void editGradesGetValues(double (&values)[21]);
    void editGradesSetValues(const double (&values)[21]);
    void editGradesDelete();
    // Another grade of the editor's class is called that (without regard to
    // case): the grade being edited, or the one being added, may not be.
    bool editGradesNameTaken(const std::string& gradeName);
    // The editor stands on a grade of a user class (not on one being added).
    bool editGradesHasGrade() const { return userType == 1 && editClassFound && editGrade >= 0; }

    // The timber option dialog's setter: every value that differs from the
    // stored one counts one change in the structure (texts exactly, reals by
    // 0.0001 or more, depths and deflection in display units), then all are
    // stored and the option is marked active.
    void setData(const std::string& members, int designs, double minimumDepth, double maximumDepth, int plies,
                 int aspect, double shear, double snow, int wet, double safety, double floorLive,
                 double floorTotal, double roofLive, double roofTotal, double maxFloorDeflection,
                 const std::string& kx, const std::string& ky, const std::string& lx, const std::string& ly,
                 int slendernessLimit, const std::string& bottomPoints, const std::string& topPoints,
                 const std::string& widths, const std::string& checkSection, int repetitive, int mode,
                 int bottomBrace, int topBrace, const std::string& typeName, const std::string& className,
                 const std::string& gradeName);

    unsigned GetLDLimit() const { return ldLimit; }
    void setLDLimit(unsigned limit) { ldLimit = limit; }
    std::string GetTimberTypeName() const { return timberTypeName; }
    // The type code follows a name of the type table at once, so that the
    // shear factor and the writer never see a code of another type.
    void setTimberTypeName(const std::string& name);
    std::string GetTimberClassName() const { return timberClassName; }
    void setTimberClassName(const std::string& name) { timberClassName = name; }
    std::string GetTimberGradeName() const { return timberGradeName; }
    void setTimberGradeName(const std::string& name) { timberGradeName = name; }
    unsigned GetMaxPlys() const { return maxPlys; }
    void setMaxPlys(unsigned plies) { maxPlys = plies; }
    unsigned GetAspectRatio() const { return aspectRatio; }
    void setAspectRatio(unsigned ratio) { aspectRatio = ratio; }
    int GetIsWetUse() const { return wetUse; }
    void setIsWetUse(int on) { wetUse = on; }
    int GetIsRepetitiveUse() const { return repetitiveUse; }
    void setIsRepetitiveUse(int on) { repetitiveUse = on; }
    // The stored factor for sawn, flat-use, spaced-column and heavy timber
    // (and their user types); 1 for every other product.
    double GetShearFactor() const;
    // The factor as stored, whatever the product.
    double GetStoredShearFactor() const { return shearFactor; }
    void setShearFactor(double factor) { shearFactor = factor; }
    double GetSnowFactor() const { return snowFactor; }
    void setSnowFactor(double factor) { snowFactor = factor; }
    std::string GetWidthsInStock();
    void setWidthsInStock(const std::string& text);
    TimberTypes GetTimberType() const { return timberType; }
    unsigned GetNumberOfTypes() const { return numberOfTypes; }

    // The holes count their changes in the same structure.
    void SetStructure(Structure* owner) override;

    // Hole i (0..9).
    TimberHoles* _hole(int i);

    // ---- The member design record: one for every timber option, holding the
    // member last designed or read back.
    static inline tdes memberDesign;
    // The grade kind of the type being designed, set at the start of Design.
    static inline StressType StressTypeFlag = STRESS_GRADE;

    // ---- Adjustment factors of the design values (NDS form). Lengths in
    // inches, stresses in psi.
    // Wet service: bending, tension, shear, compression perpendicular,
    // compression parallel, modulus.
    void GetCM(double (&cm)[6]) const;
    // Sawn lumber whose size-adjusted value stays low keeps CM 1 (NDS
    // table 4A footnotes).
    void CheckCM(double cfComp, double cfBend, double faComp, double fbx, double (&cm)[6]) const;
    double GetCr(int plies, double joistSeries, double repetitiveUseFactor) const;
    // a: the dimension in the direction of the load, b: the other.
    double GetCfu(double a, double b) const;
    // The flat-use factor of E for the deflection of a member bent that way
    // (1 but for Beams and Stringers loaded on the wide face).
    double GetCfuModulus(double a, double b) const;
    void GetCf(double a, double b, double length, double& bending, double& tension, double& compression) const;
    // Size adjustment of Southern Pine dimension grades wider than 4 in,
    // subtracted from Ft, Fc, Fb, Fv.
    static void SouthernPineAdjustValues(const std::string& gradeName, double dimension, double& ft, double& fc,
                                         double& fb, double& fv);
    void CheckMaxLoad(int slot, double depth, double width);
    // Column stability of span `span`; returns the smaller of the two axis
    // factors. Unbraced lengths come from the check's own column lists; an
    // empty Lx is the span, an empty Ly is `emptyLy` (what holds a beam
    // sideways: its compression edge's bracing, or 0 where an edge is braced
    // over its whole length), the span when that is negative.
    double GetCp(int span, int plies, double length, double plySpacing, double depth, double width, double ex,
                 double ey, double fcStar, double& fcEx, double& fcEy, double& slendernessX, double& slendernessY,
                 double& kcE, double& c, double& cpx, double& cpy, double emptyLy = -1.0) const;
    // FbE of a bending member that cannot buckle sideways.
    static constexpr double noBucklingStress = 1e30;
    // The largest slenderness ratio RB a bending member may have (NDS 1997
    // 3.3.3.7); past it GetCl returns a token factor that fails the member.
    static constexpr double beamSlendernessLimit = 50.0;
    double GetCl(int span, double depth, double width, double lu, double e, double fbStar, int plies, double& fbE,
                 double& rb) const;
    static double GetRb(double depth, double width, double lu);
    double GetKbE() const;
    // The largest le/d of column buckling in the depth direction (x) and
    // across the width (y), and the limit an le/d pair exceeds (0 when none).
    double SlendernessLimitX() const;
    double SlendernessLimitY() const;
    int ExceededSlendernessLimit(double slendernessX, double slendernessY) const;
    // The volume factor of a glulam bent over `length` between points of zero
    // moment, with the loading-condition coefficient KL of NDS 1997 Table
    // 5.3.2 (1 for a uniform load and for continuous and cantilevered beams).
    double GetCv(double length, double depth, double width, double loadingCondition = 1.0) const;
    double AdjustKeystaveIx(int span, double ix, double b, double c, double length) const;

    // ---- Strength and serviceability checks of one candidate in solution
    // slot `slot`: each keeps its largest ratio per span or support with the
    // envelope (j, 0-based) that made it and clears the slot's status when a
    // ratio exceeds the factor of safety.
    void CheckAxialTension(int slot, int j, int span, double fa, double ft, double fbx, double fby, double fbxStar,
                           double fbxStarNeg, double fbyStar, double fbx2Star, double fby2Star, double position,
                           const TimberFactorSet& f);
    // eccentricX, eccentricY: fc (6 e / d) about each axis, the bending
    // stress of the axial loads set off the axis (NDS 1997 15.4), which
    // fbx, fby hold at the loaded end; the check adds its amplification.
    // missingX, missingY: the part of it the point's fbx, fby lack, as the
    // end moment fades along the span, which 15.4-1 adds in whole to the
    // bending of the side loads.
    void CheckAxialCompression(int slot, int j, int span, double fa, double fc, double fbx, double fby, double fbxD,
                               double fbxDNeg, double fbyD, double fcEx, double fcEy, double fbE, double position,
                               const TimberFactorSet& f, double eccentricX = 0.0, double eccentricY = 0.0,
                               double missingX = 0.0, double missingY = 0.0);
    // fv along local y (strong axis of a gravity beam) and along local x.
    void CheckShear(int slot, int j, int span, double fv, double fvMinor, double torsion, double fvD,
                    double fvMinorD, double position, int plies, double shearCantReinf, double cd);
    void CheckDeflection(int slot, int j, int span, double totalX, double totalY, double liveX, double liveY,
                         double length, double totalXAt, double totalYAt, double liveXAt, double liveYAt);
    // axis 1 the y reaction, 0 the x reaction.
    void CheckReaction(int slot, int j, int support, int axis, double demand, double capacity, double position);
    void CheckIReact(int slot, int j, int support, int interior, double cd, double bearingWidth,
                     double minBearingInternal, double minBearingExternal, double ry, double capacity,
                     double fcWebInternal, double fcWebExternal, double fcCantReinf, double position);
    // ---- The section check: one candidate over every envelope, span, bound
    // and point of interest, into solution slot num_sols.
    void CheckSection(const TimberCheckRequest& request);
    // ---- Web holes.
    int AllowHoles(const std::string& typeName) const;
    // 1 when the hole stands far enough from the supports and the other holes.
    int CheckHoleLoc(double distance, double size, double spanStart, double spanEnd) const;
    // The shear capacity of the web at the hole by the product's rule; for
    // Harwick QJI `capacity` is the flange width. `refused` (when given) is
    // set where the rule allows no such hole there: too large for the joist,
    // a depth the rule does not cover, or too near a support or another hole.
    double HoleCapacity(int code, const TimberHoles& hole, double depth, double capacity, double length,
                        double spanStart, double spanEnd, bool* refused = nullptr) const;
    // A hole the product's rule refuses fails the candidate wherever it
    // stands, also where the shear is nil.
    void RefuseHole(int slot, int j, int span, double fv, double capacity, double position);
    // Logs each hole of the option that stands at or past the end of the
    // member being designed: no span holds it, so it is not checked.
    void reportHolesPastTheEnd();

    // ---- The design driver.
    // Load-duration factor of every envelope; false (logged) when the array
    // could not be had.
    bool GetCD(int envelopeCount, int combinationCount, const int* numbers);
    // The same factors, one per envelope of the structure with every
    // combination counted, as a report reads them; the design's own table is
    // not touched.
    std::vector<double> loadDurationFactors() const;
    // Per envelope of the structure, as a report reads them: 1 where its
    // combinations hold wind and no load but dead (windAlone below).
    std::vector<char> windAloneEnvelopes() const;
    void FreeCD() {
        std::vector<double>().swap(CDs);
        std::vector<char>().swap(windAlone);
    }
    const std::vector<double>& GetCDs() const { return CDs; }
    void DesignSection(int envelopeCount, int stationCount, double**** values, int combinationCount,
                       int* combinationNumbers);
    // Member data every candidate shares, taken from the structure once.
    void SetMemberSupports(const std::vector<std::array<double, 3>>& start,
                           const std::vector<std::array<double, 3>>& end);
    void SetMemberStiffness(double eiX, double eiY, int shearFactor) {
        memberEIx = eiX;
        memberEIy = eiY;
        memberShearFactor = shearFactor;
    }
    // Sections checked by the last design (for the search's measurements).
    long GetSectionsChecked() const { return sectionsChecked; }

    // Errors of the design run (a member refused, an array not allocated):
    // kept for the solution's error list and handed to the sink when set.
    const std::vector<std::string>& GetDesignErrors() const { return designErrors; }
    void ClearDesignErrors() { designErrors.clear(); }
    void SetErrorSink(std::function<void(const std::string&)> sink) { errorSink = std::move(sink); }
    void logDesignError(const std::string& text);
    // How many spans a list of one item per span covers (k@v and v*k items
    // count k); 0 for an empty text.
    static long long listSpanCount(const std::string& text);

    // Cantilever reinforcement units a product takes at most (one on each
    // face of the web).
    static constexpr int MaxCantileverUnits = 2;
    // The least length, in, that a bearing of a stress-graded member is
    // given whatever its reaction needs: the report prints it beside the
    // lengths the reactions need.
    static constexpr double timberMinimumBearingLength = 1.5;

    // The column unbraced-length lists the check works with: the option's
    // own, completed with the member lengths of a column. The stored setting
    // is not touched.
    void AddMembersLenToLx(const std::string& lx, const std::string& ly);
    // The same for a column whose member lengths (display text) are given.
    void AddMembersLenToLx(const std::string& lx, const std::string& ly, const std::string& memberLengths);
    // The unbraced lengths about x and y, in, that the check of span `span`
    // (0-based, `length` long) works with, from the option's lists completed
    // with the member lengths as AddMembersLenToLx completes them; the
    // option's state is not touched. The report prints them.
    void ColumnUnbracedLengths(int span, double length, const std::string& memberLengths, double& lx,
                               double& ly);
    const std::string& GetCheckLx() const { return checkLx; }
    const std::string& GetCheckLy() const { return checkLy; }

    // The allowables of a design report beside the adjustment factors it
    // prints for one span: each allowable (the kind and the span whose value
    // is printed) whose factors those do not give (another load
    // combination's CD, another edge's or span's CL, the flat-use factor of
    // the weak axis) with its own, as text ("shear allowable (Dead) with CD
    // 0.900"); empty when the factors printed give every one. Reads the
    // member record of solution `solution`; `loadDuration` holds the factor
    // of each envelope (loadDurationFactors()).
    enum class Allowable { Axial, BendingX, BendingY, Shear };
    struct PrintedAllowable {
        Allowable kind;
        int span;
    };
    std::string factorsBeyondRow(const Structure& s, const std::vector<double>& loadDuration, int solution,
                                 int rowSpan, const std::vector<PrintedAllowable>& printed) const;

private:
    mdes& designRecord() override { return memberDesign; }
    // Load-duration factor per envelope, during one member's design.
    std::vector<double> CDs;
    // Per envelope, during one member's design: 1 when its combinations hold
    // wind and no load but dead beside it. The deflection they add to the
    // dead load's is the wind's, and the governing check is named so.
    std::vector<char> windAlone;
    std::vector<char> windAloneEnvelopes(int envelopeCount, int combinationCount, const int* numbers) const;
    // The load-duration factor of each of the first `envelopeCount` envelopes,
    // from the combinations `numbers` lists (every one when null).
    std::vector<double> loadDurationFactors(int envelopeCount, int combinationCount, const int* numbers) const;
    // Member values every candidate shares, taken once per member: the
    // analysis stiffness about x and y, whether the analysis property carries
    // a shear factor, and the support data (third value: bearing width) at
    // the start and end of every span.
    double memberEIx = 1.0, memberEIy = 1.0;
    int memberShearFactor = 0;
    std::vector<std::array<double, 3>> supportStart, supportEnd;
    unsigned numberOfTypes = 0;
    unsigned ldLimit = 50;
    std::string timberTypeName = "Dimensional";
    std::string timberClassName = "Douglas Fir-Larch";
    std::string timberGradeName = "Select Structural";
    unsigned maxPlys = 4;
    unsigned aspectRatio = 7; // depth over width for stress-grade types; 0 no bound
    int wetUse = 0;
    int repetitiveUse = 0;
    // NDS 1997 lets C_H rise above 1.0 only where the length of the splits,
    // checks and shakes is known and not expected to grow: a new option
    // assumes nothing about them.
    double shearFactor = 1.0;
    double snowFactor = 1.15;
    PropertyList widthsInStock;
    unsigned currentType = 0;
    int editType = 0;
    int editClass = 0;
    int editGrade = 0;
    int userType = 0;
    // setGrades found the class it was given: the editor's class is that one.
    bool editClassFound = false;
    int changed = 0;
    // Until a grade is selected the option stands for its default product,
    // sawn dimensional lumber.
    TimberTypes timberType = TT_SAWN;
    std::string editGradeName;
    std::array<std::unique_ptr<TimberHoles>, HoleCount> holes;
    // Internal texts (inches) of the completed Lx and Ly lists of the check.
    std::string checkLx, checkLy;
    bool checkListsSet = false;
    // The value of a column list (Lx, Ly, Kx, Ky) for each span, as GetCp
    // reads it for every candidate, bound and pass: parsed once per span and
    // parsed again when the list's text changes.
    struct SpanListValues {
        std::string text;
        std::vector<double> values;
        std::vector<char> known;
        double at(const std::string& list, int span);
    };
    mutable std::array<SpanListValues, 4> spanListValues;
    // The terms of the combined compression and bending check (NDS 3.9-3) at
    // the point that last raised a span's governing ratio.
    struct CompressionTerms {
        double fc = 0, fcEx = 0, fcEy = 0, fbxD = 0, fbyD = 0, fbE = 0, afbx = 0, afby = 0;
        bool bending = false;
        // fc (6 e / d) of the eccentric axial loads about each axis, part of
        // afbx and afby; NDS 1997 15.4-1 amplifies it by 1 + 0.234 fc / FcE.
        double eccentricX = 0, eccentricY = 0;
        // The part of it that afbx and afby lack at the point.
        double missingX = 0, missingY = 0;
        // The axial stress of the check: the bending of the eccentric loads
        // grows and shrinks with it when another stress is tried.
        double axial = 0;
        double ratio(double stress) const;
        // The axial stress the member could take with these bending stresses.
        double capacityStress() const;
    };
    // While a candidate is checked, the axial capacity of a span is worked
    // once, from the terms of the check that governs it at the end, not at
    // every point that raises the ratio on the way (slot, then span).
    bool deferAxialCapacity = false;
    int deferredSlot = -1;
    std::array<bool, tdes::Spans> capacityPending{};
    std::array<CompressionTerms, tdes::Spans> pendingCapacity{};
    void settleAxialCapacities();
    long sectionsChecked = 0;
    bool memberRefused = false; // the member started has more spans than the record holds
    std::vector<std::string> designErrors;
    std::function<void(const std::string&)> errorSink;
    // The report template of the option's product.
    std::string reportTemplatePath() const;
    // A ratio in hundredths with the pass or fail mark of the factor of safety.
    std::string ratioText(int ratio) const;
    // The bracing name of an edge, with its points when they are given.
    std::string bracingText(bool top);
    void writeDesignDataBlock(Structure& s, std::ostream& report, int member, int solution);
    void writeFactorTables(Structure& s, std::ostream& report, int solution);
    // Writes the factor entries of span `span` of the slot.
    void recordFactors(int slot, int span, const TimberFactorSet& f);
    void fail(int slot, double ratio, bool tolerance = true);
    // The largest ratio a strength check passes with (fail's tolerance).
    double ratioLimit() const { return factorOfSafety + 0.0001; }
    void cantileverLengths(int slot, const TimberCheckRequest& q, int j);
    // The steps of CheckSection and the state they hand on
    // (design/timber_section_check.cpp).
    struct CandidateCheck;
    struct EnvelopeSpan;
    struct BoundCheck;
    struct PassAllowables;
    struct PointForces;
    struct ShearSection;
    void startSolutionSlot(CandidateCheck& c);
    void recordGradeValues(CandidateCheck& c);
    void adjustForService(CandidateCheck& c);
    void checkAlongMember(CandidateCheck& c, int j, double CD);
    void checkBound(CandidateCheck& c, const EnvelopeSpan& e, int b);
    void boundDeflections(const CandidateCheck& c, const EnvelopeSpan& e, BoundCheck& bound) const;
    PassAllowables forceGradeAllowables(CandidateCheck& c, const EnvelopeSpan& e) const;
    PassAllowables stressGradeAllowables(CandidateCheck& c, const EnvelopeSpan& e, BoundCheck& bound,
                                         int pass);
    double unbracedLength(const CandidateCheck& c, const EnvelopeSpan& e, BoundCheck& bound, int edge);
    double cantileverMomentReach(const CandidateCheck& c, const EnvelopeSpan& e, int b) const;
    double columnStability(CandidateCheck& c, const EnvelopeSpan& e, BoundCheck& bound, int pass, double lu);
    double beamStability(const CandidateCheck& c, const EnvelopeSpan& e, double length, int pass, double& FbE,
                         double& RB) const;
    const std::vector<TimberCheckRequest::BoundValues::Pattern>*
    combinationPatterns(const CandidateCheck& c, const EnvelopeSpan& e, int pass) const;
    bool forcesAtPoint(const CandidateCheck& c, const EnvelopeSpan& e, BoundCheck& bound, int point, int pass,
                       PointForces& at) const;
    bool otherBoundAxial(const CandidateCheck& c, const EnvelopeSpan& e, const BoundCheck& bound, int point,
                         const PointForces& at, double& axial) const;
    void checkBendingAndAxial(CandidateCheck& c, const EnvelopeSpan& e, const PassAllowables& a,
                              const PointForces& at);
    void checkCombinationsOnTheirOwn(CandidateCheck& c, const EnvelopeSpan& e, const PassAllowables& a);
    ShearSection shearSection(const CandidateCheck& c, const EnvelopeSpan& e, int point) const;
    void readSupportShears(const CandidateCheck& c, const EnvelopeSpan& e, BoundCheck& bound,
                           const ShearSection& at);
    double checkSupportShear(CandidateCheck& c, const EnvelopeSpan& e, BoundCheck& bound, int point);
    void checkBearings(CandidateCheck& c, int j, double CD);
    void checkBearingAt(CandidateCheck& c, int j, double CD, int p, bool endsOnPlates);
    double bearingAreaFactor(const CandidateCheck& c, int p, double w) const;
    void checkEndBearingOnPlates(CandidateCheck& c, int j);
    void noteGoverningChecks(CandidateCheck& c);
    void checkHolesOfSpan(int slot, int j, int span, int bound, const TimberCheckRequest& q, double shearCapacity,
                          int plies, double length);
    // Fills the grade values of a request; false when a force grade of the
    // section's size is not in the selected class.
    bool gradeRequest(const Section& section, TimberCheckRequest& q);
    void notFound(int slot, const std::string& name);

    // The grade tree and what user.grd held that the tree does not write:
    // the blocks of hidden types and of types other than the user types,
    // written back as they were read.
    struct KeptGradeLines {
        StressType mode;
        std::vector<std::string> lines;
    };
    std::array<std::unique_ptr<TimberType>, TIMBER_TYPE_COUNT> types;
    std::vector<KeptGradeLines> keptUserLines;
    int userGradesRead = 0; // 1 once user.grd was read into this tree
    // Complaints shown while grade files were read (bad lines, unknown types).
    int gradeReadComplaints = 0;
    // The grade tree of the last design, kept between designs (every member,
    // every pass of a solve) with the bytes of nds.grd and user.grd it was
    // read from and the products the project hid: a design whose files and
    // products are the same takes it back instead of reading and parsing the
    // files again. A read that complained is not kept, so that every design
    // says so again.
    struct DesignGradeTree {
        bool valid = false;
        Project* project = nullptr;
        std::vector<std::string> restricted;
        std::string shippedPath, userPath, shippedBytes, userBytes;
        bool userExists = false;
        std::array<std::unique_ptr<TimberType>, TIMBER_TYPE_COUNT> types;
        unsigned numberOfTypes = 0, currentType = 0;
        std::vector<unsigned> currentClasses;
        std::vector<KeptGradeLines> keptUserLines;
    };
    DesignGradeTree designTree;
    // The sorted section database of the last search, kept the same way with
    // the bytes of its file: a search whose database file, type and program
    // folder are the same takes it back.
    struct DesignSections {
        bool valid = false;
        std::unique_ptr<Dbase> base;
        Project* project = nullptr;
        std::string material, type, fileName, bytes;
    };
    DesignSections designSections;
    // The sorted database of the option's type for a search.
    Dbase& designDatabase();
    // The whole of a file; false when it cannot be read.
    static bool readWholeFile(const std::string& path, std::string& bytes);
    bool designTreeInUse = false;
    // ReadTypes for a design: from the kept tree when its files and products
    // are unchanged.
    int readDesignTypes();
    // freeTypes after a design: the tree goes back to be kept.
    void freeDesignTypes();
    TimberType* editorType();
    TimberClass* editorClass();
    // What reading carries from line to line and from nds.grd into user.grd.
    struct GradeReadState {
        StressType mode = STRESS_GRADE;
        bool hidden = false;      // the last Type line named a hidden type
        std::string lastTypeLine; // that line as read
        double density = 42.0;    // lb/ft^3 for force grades; a joist's until a file says
        double thermal = 5.2e-6;  // per degree F
    };
    int readGradeFile(const std::string& path, bool userFile, GradeReadState& state);
    std::string gradeFilePath(const char* name) const;

    // The hole that the next hole key of a section sets; shared by all timber
    // options, used only while a section is read.
    static inline int currentHole = 0;
};
