// The report opener library's one export, for an outside caller: the picture
// of the structure that Keldrin's Print Screen saved goes into a new document
// of the word processor, which stays open for the user.

#include "opener/office_word.h"
#include "opener/word_automation.h"
#include "platform/message_box.h"
#include "platform/screen_picture.h"

#include <QApplication>
#include <QMessageBox>
#include <QThread>

namespace {

// The library's message box: a real one when the caller runs a Qt
// application and calls from its thread, else the text on standard error
// (the message box's default), as a library loaded by a program without
// windows can do no better.
int libraryMessageBox(const std::string& text, const std::string& caption, unsigned flags) {
    auto* application = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (application == nullptr || QThread::currentThread() != application->thread()) {
        platform::setMessageBoxHandler(nullptr);
        const int answer = platform::messageBox(text, caption, flags);
        platform::setMessageBoxHandler(libraryMessageBox);
        return answer;
    }
    QMessageBox::warning(nullptr, QString::fromStdString(caption), QString::fromStdString(text));
    return platform::IDOK;
}

} // namespace

extern "C" __attribute__((visibility("default"))) int OpenWordFile() {
    platform::setApplicationCaption("Pallex");
    platform::setMessageBoxHandler(libraryMessageBox);
    pallex::OfficeWord word;
    return pallex::openWordFile(word, platform::screenPicturePath());
}
