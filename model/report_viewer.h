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

// What is told when the desktop's opener ends in failure: its exit status
// (1 to 127), given on a thread of its own.
using NotShown = std::function<void(int status)>;

// Opens the document; says which program took it, or why none was started.
// When the desktop's viewer took it and its opener then ends in failure,
// notShown is called.
ReportViewer openReportDocument(const std::string& path, bool useWordProcessor, NotShown notShown = {});

// Opens the document with the desktop's registered program; false when that
// could not be started. When the desktop's opener then ends in failure,
// notShown is called.
bool openWithDesktop(const std::string& path, NotShown notShown = {});

// The box that tells why the desktop's opener did not show a document (it
// found no program for the document's type, status 3, or the program it
// found failed), then where the file is: `document` names it ("the report"),
// `where` is the line that says where it is saved.
std::string desktopNotShownText(int status, const std::string& document, const std::string& where);

// The two lines that tell the user why the report did not open (and, where
// the report cannot be shown here at all, where its file is); empty for the
// outcomes that showed it.
struct ReportMessage {
    std::string first, second;
};
ReportMessage reportNotShownMessage(ReportViewer outcome, const std::string& path);

} // namespace kel
