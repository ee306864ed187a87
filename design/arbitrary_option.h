#pragma once
// The design option for members of user-defined materials: no section
// search and no code check; for every member it reports forces, stresses and
// deflections with one section (the section to check) and one user material
// type (the type name).

#include "design/member_design_record.h"
#include "design/recorded_option.h"
#include "materials/material.h"

#include <memory>
#include <string>

// One user material type: a named set of moduli, thermal coefficient and
// density, drawn grey.
class ArbitraryType : public Material {
public:
    explicit ArbitraryType(const std::string& name) : Material(name) {}
    ArbitraryType(const ArbitraryType& other) = default;
    ArbitraryType& operator=(const ArbitraryType& other) = default;

    std::uint32_t GetMatlColor() const override { return 8421504; } // red, green and blue 128

    // Internal units: psi, per degree Celsius, lb/in^3.
    void GetValues(double* ebx, double* eby, double* ez, double* gx, double* gy, double* thermal,
                   double* density) const;
    void setValues(double ebx, double eby, double ez, double gx, double gy, double thermal, double density);
};

class ArbitraryOption : public RecordedOption {
public:
    explicit ArbitraryOption(Project* project);
    ~ArbitraryOption() override;

    // Every solution of a force summary is printed and passes.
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

    // The report of one member (material and section, then its largest
    // values) and the one-table summary of the option's members.
    void outputDesignData(std::ostream& report, int optionNumber, int member, int solution, int designData,
                          DCTypes level) override;
    void outputSingleLineReport(FILE* designFile, std::ostream& report, int optionNumber, int elementCount,
                                int designData) override;

    void Read(const char* key, const char* value) override;
    void Write(std::ostream& out) override;
    void Copy(DesignOption* source) override;

    int editGrades(const char* typeName, const char* className, const char* gradeName) override;
    void ReadMaterial(char* name, double* ebx, double* eby, double* ez, double* gx, double* gy,
                      double* thermal, double* density) override;
    void ReadSection(char* name, double* width, double* depth, double* area, double* ix, double* iy,
                     double* ixy, double* cw, double* torsion, double* sx, double* sy, double* sfx,
                     double* sfy) override;

    // The user-material option dialog's setter: each text that differs from
    // the stored one (case counts) counts one change; the option is then set
    // up (active), as the timber option is by its setter.
    void setData(const std::string& members, const std::string& checkSection, const std::string& type);

    // The user material file (matl/user/user.txt of the program folder).
    std::string typesFilePath() const;
    void ReadTypes();
    void WriteTypes();
    // Writes the table first when an edit changed it; then empties it.
    void freeTypes();
    // Makes the type of that name (any letter case) current, adding it when
    // missing and fewer than 50 exist.
    void addType(const std::string& name);
    ArbitraryType* _type();
    ArbitraryType* _type(unsigned index);
    // The name of material i, "" past the list; selects nothing.
    std::string materialName(unsigned index) const;

    // The material-type dialog's operations, on the type at the edited index;
    // values in display units.
    void setEditType(int index) { editType = index; }
    std::string GetEditTypeName() const { return editTypeName; }
    int GetEditType() const { return editType; }
    void editGetValues(double* ebx, double* eby, double* ez, double* gx, double* gy, double* thermal,
                       double* density);
    void editSetValues(const std::string& name, double ebx, double eby, double ez, double gx, double gy,
                       double thermal, double density);
    void editDelete();
    int GetTypesChanged() const { return typesChanged; }

    static constexpr unsigned MaxTypes = 50;
    // The record of the member being designed or read, shared by every
    // user-material option; made at its first use, as a program that designs
    // only timber never touches its pages.
    static mdes& memberDesign();

    std::string GetTypeName() const { return typeName; }
    void setTypeName(const std::string& name) { typeName = name; }
    unsigned GetNumberOfTypes() const { return numberOfTypes; }

private:
    mdes& designRecord() override { return memberDesign(); }
    // Lines 8 to 15 of the report template: member, section, material and the
    // properties.
    void writePropertyLines(std::ostream& report, int member, const std::string& sectionName);

    unsigned numberOfTypes = 0;
    std::string typeName = "Glulam";
    int typesChanged = 0;
    std::string editTypeName;
    int editType = 0;
    int currentType = 0;
    std::unique_ptr<ArbitraryType> types[MaxTypes];
};
