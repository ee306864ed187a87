// The structure's report engine and report viewing: templates of the program's
// reports folder filled with the structure's values, and the finished reports
// opened for the user.

#include "model/structure.h"

#include "core/units.h"
#include "model/report_viewer.h"
#include "model/rtf_engine.h"
#include "platform/message_box.h"
#include "platform/os.h"
#include "project/file_system.h"
#include "project/project.h"
#include "project/report_names.h"

#include <cmath>
#include <fstream>

namespace {

std::string reportsFolder(const Project* project) {
    return project->GetExeDrive() + project->GetExeDir() + "reports" + project->GetDirectoryChar();
}

// Margins are kept in the I/O unit of printer quantities; RTF wants inches.
// The round trip through millimetres leaves the last bits uncertain, which
// would turn 1 in into 0.99999999 (a margin word where none is needed) and
// 0.75 in into 1079 twips: a millionth of an inch is far below one twip.
double inches(double shown) {
    return std::round(shown * Printer().GetConv() * 1e6) / 1e6;
}

bool canRead(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return static_cast<bool>(in);
}

} // namespace

int Structure::loadRTF(const char* path) {
    if (path == nullptr) return -1;
    return kel::loadRtfLines(path, rtfLines, rtfLastLine);
}

void Structure::writeRTF(std::ostream& out, const char* text) {
    if (text != nullptr) kel::writeRtfText(out, text);
}

void Structure::printfRTFValues(std::ostream& out, int line, const char* const* values, std::size_t count,
                                bool keepWithNext) {
    const std::span<const char* const> texts(values, count);
    if (keepWithNext && line >= 0 && line <= rtfLastLine && static_cast<std::size_t>(line) < rtfLines.size()) {
        const std::vector<std::string> kept{kel::keepRowWithNext(rtfLines[static_cast<std::size_t>(line)])};
        kel::printRtfLine(out, kept, 0, 0, texts);
        return;
    }
    kel::printRtfLine(out, rtfLines, rtfLastLine, line, texts);
}

void Structure::checkTopBottomMargin(std::string& line) {
    line =
        kel::withTopBottomMargins(line, inches(project->GetTopMargin()), inches(project->GetBottomMargin()));
}

void Structure::setupHeaderRTF(std::ostream& out) {
    kel::resetRtfColumn();
    const std::string folder = reportsFolder(project);
    // Double-sided layouts need the word processor: the viewer prints one side.
    const bool doubleSided = project->GetDoubleSidePrint() != 0 && project->UseWordAsEditor() != 0;
    const int number = kel::rtfHeaderTemplateNumber(project->GetPrintHeadings() != 0,
                                                    project->GetShiftLeftMargin() != 0, doubleSided);
    loadRTF(kel::rtfHeaderTemplatePath(folder, number).c_str());

    // An edition whose jobs are known by client puts the client where the project number goes.
    const bool byClient = project->GetProjectMode() == 4;
    const kel::RtfHeaderValues values = {
        project->PFileSystem()->GetStructureName() + "-" + description,
        kel::reportCompanyName(*project),
        byClient ? project->GetClientName() : project->GetProjectNumber(),
        project->GetProjectName(),
        kel::reportUserName(*project),
        byClient ? project->GetProjectName() : project->GetClientName(),
        kel::rtfHeaderTime(platform::now()),
    };
    kel::writeRtfHeader(out, rtfLines, rtfLastLine, values, inches(project->GetTopMargin()),
                        inches(project->GetBottomMargin()));

    loadRTF(kel::rtfFooterTemplatePath(folder).c_str());
    kel::writeRtfFooter(out, rtfLines, rtfLastLine, kel::productVersion());
}

void Structure::ViewReports() {
    if (IsThereSolution() == 0) return;
    project->SetMessages("", "", "", "");
    project->ShowStatus();
    project->SetMessages("Creating Reports", "", "", "");
    project->UpdateStatus();

    if (CreateReports() == -1) {
        project->DeleteStatus();
        return;
    }
    project->SetMessage3("Loading Editor... ");

    const std::string path = project->PFileSystem()->GetFname() + "struct.rtf";
    const bool present = canRead(path);
    project->DeleteStatus();
    if (!present) {
        project->ShowMessageBox("Report file is not available", "Try 'Solve' from the main menu");
        return;
    }
    // Told on the thread of the ended opener: the caption is read here.
    const auto notShown = [path, caption = platform::applicationCaption()](int status) {
        platform::postMessageBox(
            kel::desktopNotShownText(status, "the report", "The report is saved as " + path), caption,
            platform::MB_OK | platform::MB_ICONINFORMATION);
    };
    const kel::ReportMessage message = kel::reportNotShownMessage(
        kel::openReportDocument(path, project->UseWordAsEditor() != 0, notShown), path);
    if (!message.first.empty()) project->ShowMessageBox(message.first, message.second);
}

void Structure::ViewTELKAN() {
    const std::string path = project->PFileSystem()->GetFname() + "telkan.txt";
    if (!canRead(path)) {
        project->ShowMessageBox("TELKAN file is not available", "Try 'Solve' from the main menu");
        return;
    }
    // Without a display the desktop's program would have nowhere to show it.
    if (!platform::displayAvailable()) {
        project->ShowMessageBox("No display is available to show the TELKAN file",
                                "The file is saved as " + path);
        return;
    }
    const bool started =
        kel::openWithDesktop(path, [path, caption = platform::applicationCaption()](int status) {
            platform::postMessageBox(
                kel::desktopNotShownText(status, "the TELKAN file", "The file is saved as " + path), caption,
                platform::MB_OK | platform::MB_ICONINFORMATION);
        });
    if (!started) AfxMessageBox("Reprot file is not available", platform::MB_OK);
}
