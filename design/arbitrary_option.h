#pragma once
// The design option for members of user-defined materials: no section
// search and no code check; for every member it reports forces, stresses and
// deflections with one section (the section to check) and one user material
// type (the type name).

#include "design/design_option.h"

#include <string>

class ArbitraryOption : public DesignOption {
public:
    explicit ArbitraryOption(Project* project);
    ~ArbitraryOption() override;

    void ClearSectionList() override;
    void SetSectionList(const char* sectionName) override;
    int GetBestSection() override;
    // Every solution of a force summary is printed and passes.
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

    void Read(const char* key, const char* value) override;
    void Write(std::ostream& out) override;
    void Copy(DesignOption* source) override;

    void editGrades(const char* typeName, const char* className, const char* gradeName) override;
    void ReadMaterial(char* name, double* ebx, double* eby, double* ez, double* gx, double* gy,
                      double* thermal, double* density) override;
    void ReadSection(char* name, double* width, double* depth, double* area, double* ix, double* iy,
                     double* ixy, double* cw, double* torsion, double* sx, double* sy, double* sfx,
                     double* sfy) override;

    // The user-material option dialog's setter: each text that differs from
    // the stored one (case counts) counts one change. The active flag stays.
    void setData(const std::string& members, const std::string& checkSection, const std::string& type);

    std::string GetTypeName() const { return typeName; }
    void setTypeName(const std::string& name) { typeName = name; }
    unsigned GetNumberOfTypes() const { return numberOfTypes; }

private:
    unsigned numberOfTypes = 0;
    std::string typeName = "Glulam";
    int typesChanged = 0;
    std::string editTypeName;
    int editType = 0;
    int currentType = 0;
};
