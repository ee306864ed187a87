#pragma once
// The basic wind speeds and ground snow loads of one postal code for the three
// building codes, and the postal-code table they come from: "zips.txt" in the
// program's dbase folder, made from the shipped "zips.arc" when missing.
//
// A row of the table reads
//     code name ubcWind ubcSnow - - sbcciWind sbcciSnow - - bocaWind bocaSnow
// blank-separated, wind speeds in mph and ground snow loads in psf; the
// columns marked - are not read (the program writes 100). A row's code is the
// first of a range that runs up to the next row's code, so rows stand in
// ascending order of code; a range never leaves the region of its row (the
// first three of the five digits). Lines beginning with '#' are comments.

#include "core/units.h"

#include <cstdint>
#include <string>

class ZipCode {
public:
    ZipCode();

    // Fills the record with the row that covers zip: the row with the
    // greatest code not above it, when that row lies in the same region (the
    // first three of the five digits) or has code 0. folder ends in a
    // separator. 1 when done; 0 when no row covers zip: the record's code
    // becomes zip and its values stay as they were, for the caller to fill
    // from the building codes' own; -1, reported with message 32816 and the
    // record unchanged, when the table cannot be opened even after copying
    // the shipped one over it.
    int lookUp(const std::string& folder, unsigned long zip);
    // Writes the record into the table: over the first row with the record's
    // code, else as a new row where the ascending order puts it. Every other
    // line keeps its text and place. 1 when done; -1, reported with message
    // 32816 and the table unchanged, when a file cannot be read or written.
    int store(const std::string& folder);
    // Tells the user that a line of the table was left out (line 0: none).
    static void reportBadLine(const std::string& folder, int line);

    static constexpr const char* TableName = "zips.txt";
    static constexpr const char* ShippedName = "zips.arc";
    static constexpr const char* ScratchName = "zips.bak";

    std::uint32_t zip = 53223;
    Velocity ubcWind;
    Pressure ubcSnow;
    Velocity sbcciWind;
    Pressure sbcciSnow;
    Velocity bocaWind;
    Pressure bocaSnow;
};
