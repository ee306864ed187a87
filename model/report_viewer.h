#pragma once
// Showing the reports of a structure: the structure report opens in the word
// processor (LibreOffice) when the user's setting asks for it and one is
// installed, else in the desktop's viewer for its type; the analysis listing
// opens with the desktop's program for text files. Programs get the path as
// one argument, never through a shell, so folder names with blanks or quotes
// need no quoting.

#include <string>

namespace kel {

// The word processor's program, looked up on PATH.
inline constexpr const char* kWordProcessor = "soffice";
// The desktop's opener of a document with its registered program.
inline constexpr const char* kDesktopOpener = "xdg-open";

enum class ReportViewer { None, WordProcessor, DesktopViewer };

// Opens the document; says which program took it, None when no program could be started.
ReportViewer openReportDocument(const std::string& path, bool useWordProcessor);

// Opens the document with the desktop's registered program; false when that could not be started.
bool openWithDesktop(const std::string& path);

} // namespace kel
