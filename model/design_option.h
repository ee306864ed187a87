#pragma once
// A design option: one named set of design settings that a structure applies
// to a list of its members. This base holds the settings that every material
// kind shares (members, design mode, depth limits, factor of safety,
// deflection limits, column length and effective-length lists, flange
// bracing), reads and writes them as key=value lines, and declares the
// operations through which the structure's design step, its reports, the
// design dialogs and the project drive an option. The structure holds its
// options through this base; the kinds of option are defined above the
// model, in design/, which also makes them (makeDesignOption).

#include "core/global_data.h"
#include "core/length_list.h"
#include "core/units.h"
#include "model/reports.h"

#include <array>
#include <cstdio>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

class Project;
class Section;
class Structure;
namespace kel {
struct TwoWaySetting;
}

class DesignOption {
public:
    DesignOption(DesignType type, Project* project);
    // Slot 0. The wind and earthquake flags belong to the design run, which
    // frees them itself.
    virtual ~DesignOption();
    DesignOption(const DesignOption&) = delete;
    DesignOption& operator=(const DesignOption&) = delete;

    // Slots 1 to 18: filled by each kind of option.
    virtual void ClearSectionList() = 0;
    virtual void SetSectionList(const char* sectionName) = 0;
    virtual int GetBestSection() = 0;
    virtual int OkToPrint(int solution) = 0;
    virtual int IsMemberOk(int solution) = 0;
    virtual const char* MemberName(int solution) = 0;
    virtual void UpdateProperties(FILE* designFile, int optionNumber, int elementCount) = 0;
    virtual int ReadMemberDesign(FILE* designFile, int member, int optionNumber) = 0;
    virtual int GetNumberOfSols() = 0;
    virtual void SetMemberDesign(int optionNumber, int member, double tributaryArea, int propertyId,
                                 int elementGroup, int materialId, int spanCount, int isRoof,
                                 double spacing) = 0;
    virtual void SetMemberDetails(int span, double spanLength, int endCodeX, int endCodeY,
                                  double liveLoadRatio, double totalLoadRatio) = 0;
    // values[span][envelope][6 * bound + quantity][station]: bound 0 the
    // maximum, 1 the minimum curve; quantities shear x, shear y, axial,
    // moment x, moment y, torsion.
    virtual void Design(FILE* designFile, int envelopeCount, int stationCount, double**** values,
                        int combinationCount, int* combinationNumbers) = 0;
    virtual void Read(const char* key, const char* value) = 0;
    virtual void Write(std::ostream& out) = 0;
    virtual void Copy(DesignOption* source) = 0;
    // The grade or material editor; 1 when the user's values were stored (the
    // table the design reads changed), else 0.
    virtual int editGrades(const char* typeName, const char* className, const char* gradeName) = 0;
    virtual void ReadMaterial(char* name, double* ebx, double* eby, double* ez, double* gx, double* gy,
                              double* thermal, double* density) = 0;
    virtual void ReadSection(char* name, double* width, double* depth, double* area, double* ix, double* iy,
                             double* ixy, double* cw, double* torsion, double* sx, double* sy, double* sfx,
                             double* sfy) = 0;
    // Slots 19 and 20: an option kind without a report part writes nothing.
    virtual void outputDesignData(std::ostream& /*report*/, int /*optionNumber*/, int /*member*/,
                                  int /*solution*/, int /*designData*/, DCTypes /*level*/) {}
    virtual void outputSingleLineReport(FILE* /*designFile*/, std::ostream& /*report*/, int /*optionNumber*/,
                                        int /*elementCount*/, int /*designData*/) {}

    // Links the option to the structure whose change counter its setters
    // raise (the project's current structure when the option is made).
    virtual void SetStructure(Structure* owner) { structure = owner; }
    // The project whose services (help, messages) the option's dialogs use.
    Project* GetProject() const { return project; }

    // Accessors. Depths and the maximum floor deflection in display units;
    // list getters give the display text, list setters take one.
    int GetActive() const { return active; }
    void SetActive(int on) { active = on ? 1 : 0; }
    std::string GetDescription() const { return description; }
    void SetDescription(const std::string& text) { description = text; }
    DesignType GetDesignType() const { return designType; }
    void setDesignType(int type);
    const char* GetMaterialName() const;
    unsigned GetNumberOfDesigns() const { return numberOfDesigns; }
    // The design record keeps at most 10 designs beside the slot being
    // checked: a count outside 1..10 is held at the nearer end.
    void setNumberOfDesigns(long count) {
        numberOfDesigns = static_cast<unsigned>(count < 1 ? 1 : count > 10 ? 10 : count);
    }
    int GetDesignMode() const { return designMode; }
    void setDesignMode(int mode);
    void setDesignMode(const char* name);
    const char* GetDesignModeName() const;
    double GetMinDepth() { return minDepth.conv(); }
    double GetDblMinDepth() const { return static_cast<double>(minDepth); }
    double GetDblMaxDepth() const { return static_cast<double>(maxDepth); }
    void setMinDepth(double value) { minDepth.conv(value); }
    double GetMaxDepth() { return maxDepth.conv(); }
    void setMaxDepth(double value) { maxDepth.conv(value); }
    double GetFactorOfSafety() const { return factorOfSafety; }
    void setFactorOfSafety(double value) { factorOfSafety = value; }
    double GetFloorLiveLoadDeflRatio() const { return floorLiveLoadDeflRatio; }
    void setFloorLiveLoadDeflRatio(double value) { floorLiveLoadDeflRatio = value; }
    double GetFloorTotalLoadDeflRatio() const { return floorTotalLoadDeflRatio; }
    void setFloorTotalLoadDeflRatio(double value) { floorTotalLoadDeflRatio = value; }
    double GetRoofLiveLoadDeflRatio() const { return roofLiveLoadDeflRatio; }
    void setRoofLiveLoadDeflRatio(double value) { roofLiveLoadDeflRatio = value; }
    double GetRoofTotalLoadDeflRatio() const { return roofTotalLoadDeflRatio; }
    void setRoofTotalLoadDeflRatio(double value) { roofTotalLoadDeflRatio = value; }
    double GetMaxFloorTotalLoadDeflection() { return maxFloorTotalLoadDeflection.conv(); }
    double GetDblMaxFloorTotalLoadDeflection() const {
        return static_cast<double>(maxFloorTotalLoadDeflection);
    }
    void setMaxFloorTotalLoadDeflection(double value) { maxFloorTotalLoadDeflection.conv(value); }
    std::string GetColumnKx() const { return columnKx; }
    void setColumnKx(const std::string& text) { columnKx = text; }
    std::string GetColumnKy() const { return columnKy; }
    void setColumnKy(const std::string& text) { columnKy = text; }
    std::string GetColumnLx();
    void setColumnLx(const std::string& text);
    std::string GetColumnLy();
    void setColumnLy(const std::string& text);
    int GetBotFlgBraceOpt() const { return botFlgBraceOpt; }
    void SetBotFlgBraceOpt(int brace);
    void SetBotFlgBraceOpt(const char* name);
    const char* GetBotFlgBraceOptName() const;
    int GetTopFlgBraceOpt() const { return topFlgBraceOpt; }
    void SetTopFlgBraceOpt(int brace);
    void SetTopFlgBraceOpt(const char* name);
    const char* GetTopFlgBraceOptName() const;
    std::string GetBotFlgBracePts();
    void SetBotFlgBracePts(const std::string& text);
    std::string GetTopFlgBracePts();
    void SetTopFlgBracePts(const std::string& text);
    std::string GetMemberList() const { return memberList; }
    void setMemberList(const std::string& text) { memberList = text; }
    std::string GetSectionToCheck() const { return sectionToCheck; }
    void setSectionToCheck(const std::string& text) { sectionToCheck = text; }
    int GetAllowComposite() const { return allowComposite; }
    Section* GetSectionPtr() const { return section.get(); }

    // The internal texts (inches) of the length lists, read by the stability
    // services.
    std::string GetColumnLxInternal() const;
    std::string GetColumnLyInternal() const;

    // One common key; 1 when it was one, 0 otherwise. Any call marks the
    // option active: reading its section means the user set it up.
    int ReadCommon(const char* key, const char* value);
    void WriteCommon(std::ostream& out);
    // The common keys, in the order they are written, for both writing and
    // reading; without `searchAndCheck` only those a user-material option
    // writes (it has no search or check settings).
    std::vector<kel::TwoWaySetting> commonSettings(bool searchAndCheck);
    void CopyCore(DesignOption* source);

    // The member-design test after a pass: for an option in Design mode, one
    // message "Could Not Design Member #%d, Option #%d %s Was Closest To
    // Working" for every listed member (1..highest) of the design file whose
    // chosen section fails. Check mode names its section itself: no message.
    std::vector<std::string> MembersNotDesigned(FILE* designFile, int optionNumber, int highest);
    // The members of the member list in list order, each within 1..highest
    // ("All" is every member).
    std::vector<int> ListedMembers(int highest) const;

    // Services of the design algorithms.
    // Per envelope of the structure: 1 in the wind flag when one of its
    // combinations holds a wind case, 1 in the earthquake flag when one holds
    // an earthquake case. numbers[k] is the number of combination record k;
    // without it, number c stands for record c - 1 (c <= n).
    void GetFlags(int envelopeCount, int n, const int* numbers);
    void FreeFlags();
    // Positions among the combination records of the combinations envelope
    // `envelope` gathers (none when it is not active), numbered as GetFlags
    // numbers them.
    std::vector<int> CombinationPositions(int envelope, int n, const int* numbers) const;
    // The load kinds (LoadCases) that the combinations of envelope `envelope`
    // hold, numbered as above: kinds[k] is true when one of them holds kind k.
    using LoadKinds = std::array<bool, LOAD_CASE_COUNT>;
    LoadKinds EnvelopeKinds(int envelope, int n, const int* numbers) const;
    const int* GetWindFlags() const { return windFlags; }
    const int* GetEarthquakeFlags() const { return earthquakeFlags; }
    // Unbraced lengths and effective-length factors of span `span` (0-based)
    // of a column, from the Lx, Kx, Ly and Ky lists; lengths in inches.
    void GetStabilityFactors(int span, double length, double& lx, double& kx, double& ly, double& ky) const;
    // The longest distance between consecutive bracing points inside span
    // `span` (points measured from the member's start, inches); the span
    // length when no point lies inside it or there are no points.
    static double GetMaxUnbracedLength(int span, const float* spanLengths, const char* points);
    // The value of a factor or length list (internal text) that covers span
    // `span`; 0 for an empty text.
    static double ListValueForSpan(const std::string& list, int span);

protected:
    Project* PProject() const { return project; }
    Structure* PStructure() const { return structure; }
    // Counts one change in the structure when the two differ (reals: by
    // 0.0001 or more).
    void countChange(int stored, int given);
    void countChange(double stored, double given);
    void countChange(const std::string& stored, const std::string& given);

    int active = 0;
    std::string description;
    DesignType designType;
    unsigned numberOfDesigns = 10;
    DesignMode designMode = MODE_DESIGN;
    SectionDepth minDepth;
    SectionDepth maxDepth;
    double factorOfSafety = 1.0;
    double floorLiveLoadDeflRatio = 360;
    double floorTotalLoadDeflRatio = 240;
    double roofLiveLoadDeflRatio = 240;
    double roofTotalLoadDeflRatio = 180;
    Displacement maxFloorTotalLoadDeflection;
    std::string columnKx = "1.0";
    std::string columnKy = "1.0";
    LengthList columnLx;
    LengthList columnLy;
    BraceType botFlgBraceOpt = BRACE_AT_INFLECTION_POINTS;
    BraceType topFlgBraceOpt = BRACE_FULL;
    LengthList botFlgBracePts;
    LengthList topFlgBracePts;
    std::string memberList = "All";
    std::string sectionToCheck;
    int allowComposite = 0;
    // Per envelope, only while a timber option designs one member.
    int* earthquakeFlags = nullptr;
    int* windFlags = nullptr;
    // Owned; shared_ptr so that an option can be destroyed where the section
    // class is only declared.
    std::shared_ptr<Section> section;

private:
    Project* project;
    Structure* structure;
};

// A new option of a design mode's kind (timber or user material), made where
// the kinds are defined; null for a mode without options.
std::unique_ptr<DesignOption> makeDesignOption(DesignType mode, Project* project);
// The project's default option of that mode, which new options start from and
// "save as default" writes to; null when the project keeps none.
DesignOption* defaultDesignOption(DesignType mode, Project* project);
