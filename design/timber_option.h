#pragma once
// The design option for timber members: the common design settings plus the
// chosen timber type, class and grade, ply and aspect limits, wet and
// repetitive use, shear and snow factors, the widths in stock, the
// slenderness limit and ten web holes.

#include "core/global_data.h"
#include "core/length_list.h"
#include "core/property_list.h"
#include "design/design_option.h"
#include "design/timber_holes.h"

#include <array>
#include <memory>
#include <string>

class TimberOption : public DesignOption {
public:
    static constexpr int HoleCount = 10;

    explicit TimberOption(Project* project);
    ~TimberOption() override;

    // The member design record and the design itself.
    void ClearSectionList() override;
    void SetSectionList(const char* sectionName) override;
    int GetBestSection() override;
    int OkToPrint(int solution) override;
    int IsMemberOk(int solution) override;
    const char* MemberName(int solution) override;
    void UpdateProperties(FILE* designFile, int optionNumber, int elementCount) override;
    int ReadMemberDesign(FILE* designFile, int member, int optionNumber) override;
    int GetNumberOfSols() override;
    void SetMemberDesign(int optionNumber, int member, double tributaryArea, int propertyId, int elementGroup,
                         int materialId, int spanCount, int isRoof, double spacing) override;
    void SetMemberDetails(int span, double spanLength, int endCodeX, int endCodeY, double liveLoadRatio,
                          double totalLoadRatio) override;
    void Design(FILE* designFile, int envelopeCount, int stationCount, double**** values,
                int combinationCount, int* combinationNumbers) override;

    // The option's key lines and copying.
    void Read(const char* key, const char* value) override;
    void Write(std::ostream& out) override;
    void Copy(DesignOption* source) override;

    void editGrades(const char* typeName, const char* className, const char* gradeName) override;
    void ReadMaterial(char* name, double* ebx, double* eby, double* ez, double* gx, double* gy,
                      double* thermal, double* density) override;
    void ReadSection(char* name, double* width, double* depth, double* area, double* ix, double* iy,
                     double* ixy, double* cw, double* torsion, double* sx, double* sy, double* sfx,
                     double* sfy) override;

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
    void setTimberTypeName(const std::string& name) { timberTypeName = name; }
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

private:
    double* CD = nullptr; // load-duration factor per envelope, during one member's design
    unsigned numberOfTypes = 0;
    unsigned ldLimit = 50;
    std::string timberTypeName = "Dimensional";
    std::string timberClassName = "Douglas Fir-Larch";
    std::string timberGradeName = "Select Structural";
    unsigned maxPlys = 4;
    unsigned aspectRatio = 7; // depth over width for stress-grade types; 0 no bound
    int wetUse = 0;
    int repetitiveUse = 0;
    double shearFactor = 2.0;
    double snowFactor = 1.15;
    PropertyList widthsInStock;
    unsigned currentType = 0;
    int editType = 0;
    int editClass = 0;
    int editGrade = 0;
    int userType = 0;
    int changed = 0;
    // Until a grade is selected the option stands for its default product,
    // sawn dimensional lumber.
    TimberTypes timberType = TT_SAWN;
    std::string editGradeName;
    std::array<std::unique_ptr<TimberHoles>, HoleCount> holes;

    // The hole that the next hole key of a section sets; shared by all timber
    // options, used only while a section is read.
    static inline int currentHole = 0;
};
