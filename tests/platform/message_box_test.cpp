#include "platform/message_box.h"
#include "support/scripted_message_box.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace platform;

TEST(MessageBox, DefaultButtonFollowsTheFlags) {
    struct Case {
        unsigned flags;
        int expected;
    };
    for (const Case& c :
         {Case{MB_OK, IDOK}, Case{MB_YESNO, IDYES}, Case{MB_YESNO | MB_DEFBUTTON2, IDNO},
          Case{MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL}, Case{MB_OKCANCEL | MB_DEFBUTTON2, IDCANCEL},
          Case{MB_RETRYCANCEL, IDRETRY}, Case{MB_ABORTRETRYIGNORE | MB_DEFBUTTON3, IDIGNORE},
          // A default button past the last one falls back to the first.
          Case{MB_OK | MB_DEFBUTTON3, IDOK}}) {
        SCOPED_TRACE(c.flags);
        EXPECT_EQ(messageBoxDefault(c.flags), c.expected);
    }
}

TEST(MessageBox, ScriptedAnswersAreGivenInOrderAndBoxesRecorded) {
    testing_support::ScriptedMessageBox boxes;
    boxes.answer(IDNO);
    EXPECT_EQ(messageBox("Save changes?", "Keldrin", MB_YESNOCANCEL | MB_ICONQUESTION), IDNO);
    EXPECT_EQ(AfxMessageBox("Out of answers", MB_OKCANCEL | MB_DEFBUTTON2), IDCANCEL);
    ASSERT_EQ(boxes.shown().size(), 2u);
    EXPECT_EQ(boxes.shown()[0].text, "Save changes?");
    EXPECT_EQ(boxes.shown()[1].caption, applicationCaption());
}

TEST(MessageBox, HandlerIsRestoredWhenTheScriptEnds) {
    {
        testing_support::ScriptedMessageBox outer;
        {
            testing_support::ScriptedMessageBox inner;
            AfxMessageBox("inner");
            EXPECT_EQ(inner.shown().size(), 1u);
        }
        AfxMessageBox("outer");
        EXPECT_EQ(outer.texts(), std::vector<std::string>{"outer"});
    }
}

// News from another thread waits for the window thread: the poster holds the
// box until the thread that owns the windows runs it. Without a poster it is
// shown at once.
TEST(MessageBox, APostedBoxIsShownWhereThePosterRunsIt) {
    testing_support::ScriptedMessageBox boxes;
    // The queue outlives the poster that holds it, whatever fails below.
    auto queued = std::make_shared<std::vector<std::function<void()>>>();
    struct Restore {
        MessagePoster previous;
        ~Restore() { setMessagePoster(std::move(previous)); }
    } restore{setMessagePoster([queued](std::function<void()> show) { queued->push_back(std::move(show)); })};
    postMessageBox("Viewer ended", "Keldrin", MB_OK);
    EXPECT_TRUE(boxes.shown().empty());
    ASSERT_EQ(queued->size(), 1u);
    queued->front()();
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{"Viewer ended"});

    setMessagePoster(restore.previous);
    postMessageBox("At once", "Keldrin", MB_OK);
    EXPECT_EQ(boxes.texts(), (std::vector<std::string>{"Viewer ended", "At once"}));
}
