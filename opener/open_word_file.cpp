#include "opener/word_automation.h"

#include "platform/message_box.h"

namespace pallex {

int openWordFile(WordAutomation& word, const std::string& picturePath) {
    try {
        if (!word.CreateDispatch(wordProgramId)) {
            platform::messageBox(kNoWordMessage, platform::applicationCaption(), platform::MB_OK);
            word.ReleaseAll();
            return 0;
        }
        word.PutVisible(true);
        const Dispatch documents = word.GetDocuments();
        const Dispatch document = word.AddDocument(documents);
        const Dispatch shapes = word.GetInlineShapes(document);
        word.AddPicture(shapes, picturePath);
        word.ReleaseAll();
        return 1;
    } catch (...) {
        // Whatever went wrong on the way, the caller gets 0 and every object
        // is let go; the caller may be a program that cannot take an exception.
        try {
            word.ReleaseAll();
        } catch (...) {
        }
        return 0;
    }
}

} // namespace pallex
