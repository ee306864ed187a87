#include "opener/office_word.h"

#include "opener/picture_document.h"
#include "platform/office.h"
#include "platform/process.h"
#include "platform/screen_picture.h"

#include <cerrno>
#include <cstdlib>
#include <unistd.h>

namespace pallex {

OfficeWord::OfficeWord(std::string documentFolder) : folder_(std::move(documentFolder)) {}

OfficeWord::~OfficeWord() { closeAll(); }

bool OfficeWord::CreateDispatch(const std::string& programId) {
    if (programId != wordProgramId) return false;
    // Only a word processor that can show its window is of use; the headless
    // one would run unseen. Without it the desktop's program for the document.
    if (platform::officeCanShowDocuments())
        viewer_ = platform::kOfficeProgram;
    else if (platform::displayAvailable() && platform::programOnPath("xdg-open"))
        viewer_ = "xdg-open";
    else
        viewer_.clear();
    return !viewer_.empty();
}

void OfficeWord::PutVisible(bool visible) {
    if (viewer_.empty()) throw AutomationError("no word processor");
    visible_ = visible;
}

Dispatch OfficeWord::GetDocuments() {
    if (viewer_.empty()) throw AutomationError("no word processor");
    return documentsHandle;
}

Dispatch OfficeWord::AddDocument(Dispatch documents) {
    if (viewer_.empty() || documents != documentsHandle) throw AutomationError("not a document collection");
    const std::string folder = folder_.empty() ? platform::screenPictureFolder() : folder_;
    if (folder.empty()) throw AutomationError("no private folder for the document");
    // mkstemps creates the file itself (exclusively, for this user only), so
    // a link planted under the name cannot redirect the write.
    std::string name = folder + "Structure-XXXXXX.rtf";
    const int fd = mkstemps(name.data(), 4);
    if (fd < 0) throw AutomationError("the document cannot be made in " + folder);
    documents_.push_back({name, fd});
    write(documents_.back(), blankDocument());
    return firstDocumentHandle + static_cast<Dispatch>(documents_.size()) - 1;
}

Dispatch OfficeWord::GetInlineShapes(Dispatch document) {
    documentOf(document, firstDocumentHandle);
    return document - firstDocumentHandle + firstShapesHandle;
}

void OfficeWord::AddPicture(Dispatch inlineShapes, const std::string& path) {
    Document& document = documentOf(inlineShapes, firstShapesHandle);
    // The picture is read whole before the document changes: a bad picture
    // leaves the blank document as it was.
    write(document, pictureDocument(path));
}

void OfficeWord::ReleaseAll() {
    closeAll();
    if (visible_) {
        // The word processor keeps running with the documents after the call:
        // nothing here waits for it or ends it.
        for (const Document& d : documents_) platform::startProcess({viewer_, d.path}, false);
    }
    documents_.clear();
    visible_ = false;
    viewer_.clear();
}

std::vector<std::string> OfficeWord::documentPaths() const {
    std::vector<std::string> paths;
    for (const Document& d : documents_) paths.push_back(d.path);
    return paths;
}

OfficeWord::Document& OfficeWord::documentOf(Dispatch handle, Dispatch offset) {
    const Dispatch index = handle - offset;
    if (viewer_.empty() || index < 0 || index >= static_cast<Dispatch>(documents_.size()))
        throw AutomationError("not an object of this word processor");
    return documents_[static_cast<std::size_t>(index)];
}

void OfficeWord::write(Document& document, const std::string& text) {
    if (document.fd < 0) throw AutomationError("the document is closed");
    if (ftruncate(document.fd, 0) != 0) throw AutomationError("the document cannot be written");
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = pwrite(document.fd, text.data() + done, text.size() - done, static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) throw AutomationError("the document cannot be written");
        done += static_cast<std::size_t>(n);
    }
    if (fsync(document.fd) != 0) throw AutomationError("the document cannot be written");
}

void OfficeWord::closeAll() {
    for (Document& d : documents_) {
        if (d.fd >= 0) close(d.fd);
        d.fd = -1;
    }
}

} // namespace pallex
