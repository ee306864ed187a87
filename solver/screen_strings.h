#pragma once
// The texts of the analysis listing: captions, table headers, row formats and
// solution errors, read from the two screen-string files of the program folder
// (TKRUNSCN.eng holds entries 0-799, TKSTDSCN.eng entries 800-1130).
//
// A text from a data file is never used as a printf format unchecked: every
// entry that the analysis or the results printers format has a signature here,
// the list of the arguments its callers pass, and a loaded file whose entry
// does not accept exactly those arguments is refused.
//
// Signature letters, one per argument in order: 'd' int, 'f' double, 's' text.
// "" is a format without arguments (it may hold "%%"); "-" is a plain text
// printed as it stands (no '%' at all). An entry without a signature is not
// formatted by anyone and must hold no '%' either.

#include <cstddef>
#include <string>

namespace kel {

constexpr int runScreenCount = 800;      // TKRUNSCN: entries 0-799
constexpr int standardScreenCount = 331; // TKSTDSCN: entries 800-1130
constexpr int screenEntryCount = runScreenCount + standardScreenCount;

// The signature of an entry, or null when nothing formats it.
const char* screenSignature(int entry);

// Why the text does not fit the signature (null signature: an unused entry);
// "" when it fits. Widths and precisions given by '*', positional arguments,
// %n, %p and length modifiers that change the argument's type are refused.
std::string screenFormatProblem(const char* text, const char* signature);

// A screen string used as a format; its arguments were checked against the
// entry when the screen-string files were loaded. Cut as snprintf cuts.
void screenFormat(char* buffer, std::size_t size, const char* format, ...);

// Checks entries first .. first + count - 1 of a loaded table (table[0] is
// entry `first`). Returns the first entry that does not fit, with the reason
// in `problem`, or -1 when all fit.
int checkScreenStrings(char* const* table, int first, int count, std::string& problem);

// Makes the bytes of a screen-string file from its readable source: one entry
// a line, "number<TAB>text", the text with C escapes (\n \t \\ \" \f \xHH);
// empty lines and lines starting with '#' are passed over; entries that the
// source does not name are empty. Numbers run from `first` to
// first + count - 1 and must rise. false with the reason in `problem` for a
// malformed line.
bool buildScreenFile(const std::string& source, int first, int count, std::string& bytes,
                     std::string& problem);

} // namespace kel
