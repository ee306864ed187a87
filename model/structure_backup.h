#pragma once
// The timed backup of the open structure: its name, and every text the
// program shows about it. (What the project does with it is in
// structure_backup.cpp; the main window's timer runs it.)

#include <string>

namespace kel {

// Kept in the structure's folder beside struct.inp, which the backup never replaces.
inline constexpr const char* backupFileName = "struct.bak";

// A backup could not be written; told once, until one is written again.
std::string backupFailedText(const std::string& path, const std::string& cause);
// Why a structure could not be written at all: one of its texts holds a line break.
std::string backupLineBreakCause(const std::string& text);
// The question of Open: the structure's name, the backup's time (asctime
// form), and whether the structure was ever saved.
std::string backupOfferText(const std::string& structureName, const std::string& when, bool everSaved);

} // namespace kel
