#pragma once
// The real word processor behind the report opener's calls. There is no
// automation server to talk to, so the calls build the document themselves:
// each new document is a file of its own, made in the user's private folder
// (the folder of the saved picture, closed to every other account) under a
// name nobody can plant beforehand; once the caller lets go, every document
// made is shown to the user, in LibreOffice Writer when it is installed with
// windows, else in the desktop's program for the document. The program is
// started with an argument vector, never through a shell.

#include "opener/word_automation.h"

#include <string>
#include <vector>

namespace pallex {

class OfficeWord : public WordAutomation {
public:
    // Documents are made in documentFolder (ending in "/"); "" takes the
    // private folder of the saved picture, made when missing.
    explicit OfficeWord(std::string documentFolder = "");
    ~OfficeWord() override;
    OfficeWord(const OfficeWord&) = delete;
    OfficeWord& operator=(const OfficeWord&) = delete;

    bool CreateDispatch(const std::string& programId) override;
    void PutVisible(bool visible) override;
    Dispatch GetDocuments() override;
    Dispatch AddDocument(Dispatch documents) override;
    Dispatch GetInlineShapes(Dispatch document) override;
    void AddPicture(Dispatch inlineShapes, const std::string& path) override;
    void ReleaseAll() override;

    // The documents made so far, by path.
    std::vector<std::string> documentPaths() const;
    // The program that shows them ("soffice" or "xdg-open"); "" before
    // CreateDispatch found one.
    const std::string& viewer() const { return viewer_; }

private:
    struct Document {
        std::string path;
        int fd = -1;
    };
    Document& documentOf(Dispatch handle, Dispatch offset);
    void write(Document& document, const std::string& text);
    void closeAll();

    std::string folder_;
    std::string viewer_;
    bool visible_ = false;
    std::vector<Document> documents_;
};

} // namespace pallex
