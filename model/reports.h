#pragma once
// The report switches of a structure: which sections the structure report
// holds and at what level of detail. The concrete structures write them into
// the [Structure] section of the structure file and into their defaults files.

#include <iosfwd>
#include <vector>

// Level of the load-case and load-combination sections of the report.
enum LCTypes { LC_NONE = 0, LC_SUMMARY, LC_DETAILS };
// Level of the design section of the report.
enum DCTypes { DC_NONE = 0, DC_SINGLELINE, DC_SUMMARY, DC_DETAILS };
// The kind of one forces section of the report.
enum OutputTypes { OUT_CASE_SUMMARY = 0, OUT_CASE_DETAILS, OUT_COMB_SUMMARY, OUT_COMB_DETAILS };

class Structure;
namespace kel {
struct TwoWaySetting;
}

class Reports {
public:
    explicit Reports(Structure* structure);
    Reports(const Reports& other) = default;
    Reports& operator=(const Reports& other) = default;

    void GetOptions(int* geometry, int* load, int* designData, LCTypes* loadCase, LCTypes* loadComb,
                    DCTypes* design) const;
    void setOptions(int geometry, int load, int designData, LCTypes loadCase, LCTypes loadComb,
                    DCTypes design);

    // The six Reports lines, key=value, each ending "\n".
    void Write(std::ostream& out);
    // Takes one line; keys and values are compared without regard to case. A
    // key other than the six, a switch that is neither Yes nor No and a level
    // that is none of the names are refused, and the value held stays.
    void Read(const char* key, const char* value);

private:
    // The six keys in the order they are written, each with how its value is
    // written and read.
    std::vector<kel::TwoWaySetting> settings();
    const char* GetLCType(LCTypes level) const;
    const char* GetDCType(DCTypes level) const;

    Structure* structure; // not owned
    int inputGeometry = 1;
    int inputLoad = 1;
    int designData = 1;
    LCTypes loadCaseLevel;
    LCTypes loadCombLevel;
    DCTypes designLevel;
    const char* levelNames[3] = {"None", "Summary", "Details"};
    const char* designLevelNames[4] = {"None", "SingleLine", "Summary", "Details"};
};
