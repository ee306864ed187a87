#pragma once
// Showing the reports of a structure: the structure report opens in the word
// processor (LibreOffice) when the user's setting asks for it and one is
// installed, else in the desktop's viewer for its type; the analysis listing
// opens with the desktop's program for text files. Programs get the path as
// one argument, never through a shell, so folder names with blanks or quotes
// need no quoting.
//
// A report is only opened where it can be seen: with no display, or with a
// LibreOffice that has no windows (the headless package), nothing is started
// and the caller tells the user where the report file is. The programs that
// show a report are tracked, so that none outlives Keldrin
// (platform::endTrackedProcesses).

#include "platform/office.h"

#include <functional>
#include <string>

namespace kel {

// The word processor's program, looked up on PATH.
inline constexpr const char* kWordProcessor = platform::kOfficeProgram;
// The desktop's opener of a document with its registered program.
inline constexpr const char* kDesktopOpener = "xdg-open";

enum class ReportViewer {
    None,           // no program could be started
    WordProcessor,  // LibreOffice shows it
    DesktopViewer,  // the desktop's program for the document shows it
    NoDisplay,      // nothing can show a window here: no display
    HeadlessOffice, // the word processor asked for runs without windows
};

// Opens the document; says which program took it, or why none was started.
// When the desktop's viewer took it and its opener then ends in failure (it
// found no program for the document's type), notShown is called, on a
// thread of its own.
ReportViewer openReportDocument(const std::string& path, bool useWordProcessor,
                                std::function<void()> notShown = {});

// Opens the document with the desktop's registered program; false when that
// could not be started. When the desktop's opener then ends in failure (it
// found no program for the document's type), notShown is called, on a
// thread of its own.
bool openWithDesktop(const std::string& path, std::function<void()> notShown = {});

// The two lines that tell the user why the report did not open (and, where
// the report cannot be shown here at all, where its file is); empty for the
// outcomes that showed it.
struct ReportMessage {
    std::string first, second;
};
ReportMessage reportNotShownMessage(ReportViewer outcome, const std::string& path);

} // namespace kel
