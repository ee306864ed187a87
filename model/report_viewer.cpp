#include "model/report_viewer.h"

#include "platform/process.h"

namespace kel {

namespace {

// A relative path that begins with '-' would be read as an option.
std::string documentArgument(const std::string& path) {
    return !path.empty() && path[0] == '-' ? "./" + path : path;
}

// What to do when the desktop's opener has ended: it failed to find or run a
// program for the document. One ended by a signal was ended from outside
// (Keldrin ends the viewers it started when it closes): no news for the user.
std::function<void(int)> whenOpenerFails(NotShown notShown) {
    if (!notShown) return {};
    return [notShown = std::move(notShown)](int status) {
        if (status > 0 && status < 128) notShown(status);
    };
}

// xdg-open's status when it found no program for the document's type.
constexpr int noProgramForType = 3;

} // namespace

ReportViewer openReportDocument(const std::string& path, bool useWordProcessor, NotShown notShown) {
    // Without a display every program would run unseen: nothing is started.
    if (!platform::displayAvailable()) return ReportViewer::NoDisplay;
    if (useWordProcessor && platform::programOnPath(kWordProcessor)) {
        // The headless LibreOffice would take the report and never show it,
        // and the desktop's viewer may well hand it to that same program.
        if (!platform::officeHasWindows()) return ReportViewer::HeadlessOffice;
        if (platform::startTrackedProcess({kWordProcessor, documentArgument(path)}) == 0)
            return ReportViewer::WordProcessor;
    }
    // The order of choice holds when the word processor fails to start: the viewer next.
    if (platform::startTrackedProcess({kDesktopOpener, documentArgument(path)},
                                      whenOpenerFails(std::move(notShown))) == 0)
        return ReportViewer::DesktopViewer;
    return ReportViewer::None;
}

bool openWithDesktop(const std::string& path, NotShown notShown) {
    return platform::startWatchedProcess({kDesktopOpener, documentArgument(path)},
                                         whenOpenerFails(std::move(notShown))) == 0;
}

std::string desktopNotShownText(int status, const std::string& document, const std::string& where) {
    const std::string why = status == noProgramForType ? "No program was found to show " + document
                                                       : "The desktop could not show " + document;
    return why + ".\n" + where;
}

ReportMessage reportNotShownMessage(ReportViewer outcome, const std::string& path) {
    const std::string where = "The report is saved as " + path;
    switch (outcome) {
    case ReportViewer::None:
        return {"No program was found to show the report",
                "Install LibreOffice or a viewer for RTF documents"};
    case ReportViewer::NoDisplay:
        return {"No display is available to show the report", where};
    case ReportViewer::HeadlessOffice:
        return {"LibreOffice is installed without windows and cannot show the report", where};
    case ReportViewer::WordProcessor:
    case ReportViewer::DesktopViewer:
        break;
    }
    return {};
}

} // namespace kel
