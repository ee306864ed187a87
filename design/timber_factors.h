#pragma once
// Groups of timber type codes that share adjustment rules, and the small
// helpers of the timber checks.

#include <string>
#include <vector>

namespace timber {

// Sawn lumber: dimensional, flat use, spaced columns, the rim products and
// their user types.
bool isSawn(int code);
bool isHeavy(int code);
// Glulam and the glulam-based products whose volume factor applies.
bool isGlulam(int code);
bool isSpaced(int code);

// A divisor of magnitude below 1e-8 becomes 0.0001.
double guard(double divisor);

// The lengths of a column length list in display units: plain values, or a
// count, '@' and a value; an empty text is one length of 0.
std::vector<double> ParseLengthsForLx(const std::string& text);
// The list extended with the member lengths ("%.2f") of the members it does
// not reach; an empty list becomes the member lengths text itself.
std::string completeLengthList(const std::string& list, const std::string& memberLengths);

} // namespace timber

// The adjustment factors and stability values of one candidate at one point
// of the check; the combined checks copy them into the record when their
// ratio governs the span.
struct TimberFactorSet {
    double CD = 1.0;
    double CM[6] = {1, 1, 1, 1, 1, 1}; // bending, tension, shear, perpendicular, parallel, modulus
    double CFb = 1.0, CFt = 1.0, CFc = 1.0;
    double Cfu = 1.0, Cr = 1.0, CL = 1.0, Cv = 1.0, Cpx = 1.0, Cpy = 1.0, shear = 1.0;
    double RB = 0.0, slendernessX = 0.0, slendernessY = 0.0;
    double FcEx = 1000000.0, FcEy = 1000000.0, FbE = 1000000.0;
    double KcE = 0.0, FcStar = 0.0, c = 0.0;
    // The le/d limit that the candidate's column slenderness exceeds, 0 when
    // none: such a member is not a column the standard allows at all.
    int slendernessLimit = 0;
};
