#include "opener/recording_word.h"

#include <algorithm>

namespace pallex {

void RecordingWord::record(const std::string& call, const std::string& arguments) {
    calls_.push_back(arguments.empty() ? call : call + " " + arguments);
    if (call == failAt) throw AutomationError(call + " failed");
}

void RecordingWord::check(Dispatch object, Dispatch expected, const char* what) const {
    if (!created_ || object != expected) throw AutomationError(std::string("not a ") + what);
}

bool RecordingWord::CreateDispatch(const std::string& programId) {
    calls_.push_back("CreateDispatch " + programId);
    created_ = installed && programId == wordProgramId;
    return created_;
}

void RecordingWord::PutVisible(bool visible) {
    record("PutVisible", visible ? "true" : "false");
    if (!created_) throw AutomationError("no application");
    visible_ = visible;
}

Dispatch RecordingWord::GetDocuments() {
    record("GetDocuments");
    if (!created_) throw AutomationError("no application");
    return documentsHandle;
}

Dispatch RecordingWord::AddDocument(Dispatch documents) {
    record("AddDocument", std::to_string(documents));
    check(documents, documentsHandle, "document collection");
    documents_.emplace_back();
    return firstDocumentHandle + static_cast<Dispatch>(documents_.size()) - 1;
}

Dispatch RecordingWord::GetInlineShapes(Dispatch document) {
    record("GetInlineShapes", std::to_string(document));
    const Dispatch index = document - firstDocumentHandle;
    if (!created_ || index < 0 || index >= static_cast<Dispatch>(documents_.size()))
        throw AutomationError("not a document");
    return document - firstDocumentHandle + firstShapesHandle;
}

void RecordingWord::AddPicture(Dispatch inlineShapes, const std::string& path) {
    record("AddPicture", std::to_string(inlineShapes) + " " + path);
    const Dispatch index = inlineShapes - firstShapesHandle;
    if (!created_ || index < 0 || index >= static_cast<Dispatch>(documents_.size()))
        throw AutomationError("not a picture collection");
    if (std::find(pictures.begin(), pictures.end(), path) == pictures.end())
        throw AutomationError("no picture at " + path);
    documents_[static_cast<std::size_t>(index)].push_back(path);
}

void RecordingWord::ReleaseAll() {
    calls_.push_back("ReleaseAll");
    created_ = false;
}

} // namespace pallex
