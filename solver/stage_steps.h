#pragma once
// The steps that every stage of the analysis and of its printed report and
// results file takes: naming itself, and opening the files that an earlier
// stage wrote.

#include <string>

class BFile;
class FrameAnalysis;

namespace kel::stages {

// Names the running stage: message line 0 of the solve window and the
// caption that logged errors name. A null caption shows an empty line.
void showStage(FrameAnalysis& s, const char* caption);

// Opens a file that an earlier stage of the run wrote; a file that cannot be
// opened is reported. False then.
bool openRunFile(BFile& file, const std::string& name);

// Opens the node file of the results pass being printed or written: the
// second-order file after a P-delta pass, else the linear one. A record of
// the second-order file holds a column per combination, one of the linear
// file a column per load case: `columns` gets that width. False (reported)
// when the file cannot be opened.
bool openPassFile(FrameAnalysis& s, BFile& file, const char* secondOrder, const char* firstOrder, int& columns);

} // namespace kel::stages
