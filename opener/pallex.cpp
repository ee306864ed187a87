// The report opener library's one export, for an outside caller: the picture
// of the structure that Keldrin's Print Screen saved goes into a new document
// of the word processor, which stays open for the user.

#include "opener/office_word.h"
#include "opener/word_automation.h"
#include "platform/message_box.h"
#include "platform/screen_picture.h"

extern "C" __attribute__((visibility("default"))) int OpenWordFile() {
    platform::setApplicationCaption("Pallex");
    pallex::OfficeWord word;
    return pallex::openWordFile(word, platform::screenPicturePath());
}
