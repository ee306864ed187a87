#include "model/report_viewer.h"

#include "platform/process.h"

namespace kel {

namespace {

// A relative path that begins with '-' would be read as an option.
std::string documentArgument(const std::string& path) {
    return !path.empty() && path[0] == '-' ? "./" + path : path;
}

} // namespace

ReportViewer openReportDocument(const std::string& path, bool useWordProcessor) {
    if (useWordProcessor && platform::programOnPath(kWordProcessor) &&
        platform::startProcess({kWordProcessor, documentArgument(path)}, false) == 0)
        return ReportViewer::WordProcessor;
    // The order of choice holds when the word processor fails to start: the viewer next.
    if (openWithDesktop(path)) return ReportViewer::DesktopViewer;
    return ReportViewer::None;
}

bool openWithDesktop(const std::string& path) {
    return platform::startProcess({kDesktopOpener, documentArgument(path)}, false) == 0;
}

} // namespace kel
