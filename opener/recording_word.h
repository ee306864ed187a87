#pragma once
// A word processor that only writes down the calls it gets, for the tests of
// the report opener: each call is one line ("AddPicture 3 /tmp/x.bmp"), and
// any one call can be told to fail as the real word processor fails.

#include "opener/word_automation.h"

#include <string>
#include <vector>

namespace pallex {

class RecordingWord : public WordAutomation {
public:
    // The calls the double can be told to fail, by their names in calls().
    bool installed = true;       // false: CreateDispatch finds no word processor
    std::string failAt;          // the name of a call that raises AutomationError
    // The pictures that exist: AddPicture of any other path fails, as a
    // missing file does.
    std::vector<std::string> pictures;

    bool CreateDispatch(const std::string& programId) override;
    void PutVisible(bool visible) override;
    Dispatch GetDocuments() override;
    Dispatch AddDocument(Dispatch documents) override;
    Dispatch GetInlineShapes(Dispatch document) override;
    void AddPicture(Dispatch inlineShapes, const std::string& path) override;
    void ReleaseAll() override;

    const std::vector<std::string>& calls() const { return calls_; }
    // What the word processor holds afterwards, kept across ReleaseAll as the
    // real one keeps it: visible or not, and one entry per document, listing
    // its pictures.
    bool visible() const { return visible_; }
    const std::vector<std::vector<std::string>>& documents() const { return documents_; }

private:
    void record(const std::string& call, const std::string& arguments = "");
    void check(Dispatch object, Dispatch expected, const char* what) const;

    std::vector<std::string> calls_;
    bool created_ = false;
    bool visible_ = false;
    std::vector<std::vector<std::string>> documents_;
};

} // namespace pallex
