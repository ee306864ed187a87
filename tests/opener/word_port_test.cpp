#include "opener/recording_word.h"
#include "opener/word_automation.h"
#include "platform/message_box.h"

#include <gtest/gtest.h>

using namespace pallex;

namespace {

const std::string kPicture = "/run/user/1000/keldrin/Structural.bmp";

// Every box shown, by its text; the box is answered with OK.
class WordPort : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = platform::setMessageBoxHandler([this](const std::string& text, const std::string&, unsigned flags) {
            boxes.push_back(text);
            EXPECT_EQ(flags & platform::MB_TYPEMASK, platform::MB_OK);
            return platform::IDOK;
        });
    }
    void TearDown() override { platform::setMessageBoxHandler(previous_); }

    std::vector<std::string> boxes;

private:
    platform::MessageBoxHandler previous_;
};

using Calls = std::vector<std::string>;
const Calls kAllSteps = {"CreateDispatch Word.Application",
                         "PutVisible true",
                         "GetDocuments",
                         "AddDocument 1",
                         "GetInlineShapes 100",
                         "AddPicture 1100 " + kPicture,
                         "ReleaseAll"};

Calls firstSteps(std::size_t count) {
    Calls calls(kAllSteps.begin(), kAllSteps.begin() + static_cast<std::ptrdiff_t>(count));
    calls.push_back("ReleaseAll");
    return calls;
}

} // namespace

TEST_F(WordPort, TheFiveCallsInOrderAndEveryFailureReleasesAndAnswersNought) {
    struct Case {
        const char* name;
        bool installed;
        std::string failAt;
        bool picturePresent;
        int result;
        Calls calls;
        bool visible;
        std::vector<std::vector<std::string>> documents;
        std::vector<std::string> boxes;
    };
    const Case cases[] = {
        {"the picture goes in", true, "", true, 1, kAllSteps, true, {{kPicture}}, {}},
        {"no word processor", false, "", true, 0, firstSteps(1), false, {}, {"Couldn't Get Word Object."}},
        // A missing picture leaves the word processor open on a blank document, silently.
        {"no picture", true, "", false, 0, firstSteps(6), true, {{}}, {}},
        {"Visible fails", true, "PutVisible", true, 0, firstSteps(2), false, {}, {}},
        {"Documents fails", true, "GetDocuments", true, 0, firstSteps(3), true, {}, {}},
        {"Add fails", true, "AddDocument", true, 0, firstSteps(4), true, {}, {}},
        {"InlineShapes fails", true, "GetInlineShapes", true, 0, firstSteps(5), true, {{}}, {}},
        {"AddPicture fails", true, "AddPicture", true, 0, firstSteps(6), true, {{}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.clear();
        RecordingWord word;
        word.installed = c.installed;
        word.failAt = c.failAt;
        if (c.picturePresent) word.pictures = {kPicture};
        EXPECT_EQ(openWordFile(word, kPicture), c.result);
        EXPECT_EQ(word.calls(), c.calls);
        EXPECT_EQ(word.visible(), c.visible);
        EXPECT_EQ(word.documents(), c.documents);
        EXPECT_EQ(boxes, c.boxes);
    }
}

TEST_F(WordPort, TwoCallsInARowMakeTwoDocumentsEachWithThePicture) {
    RecordingWord word;
    word.pictures = {kPicture};
    EXPECT_EQ(openWordFile(word, kPicture), 1);
    EXPECT_EQ(openWordFile(word, kPicture), 1);
    // The second call starts over from the application and reaches the second document.
    ASSERT_EQ(word.calls().size(), 14u);
    EXPECT_EQ(word.calls()[7], "CreateDispatch Word.Application");
    EXPECT_EQ(word.calls()[11], "GetInlineShapes 101");
    EXPECT_EQ(word.documents(), (std::vector<std::vector<std::string>>{{kPicture}, {kPicture}}));
    EXPECT_TRUE(boxes.empty());
}
