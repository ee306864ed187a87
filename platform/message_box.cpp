#include "platform/message_box.h"

#include <cstdio>
#include <mutex>

namespace platform {
namespace {

MessageBoxHandler& handler() {
    static MessageBoxHandler h;
    return h;
}

// Never destroyed: news may come on its own thread while the program ends.
MessagePoster& poster() {
    static auto* p = new MessagePoster;
    return *p;
}

std::mutex& posterMutex() {
    static auto* m = new std::mutex;
    return *m;
}

std::string& caption() {
    static std::string c = "Keldrin";
    return c;
}

} // namespace

std::vector<int> messageBoxButtons(unsigned flags) {
    switch (flags & MB_TYPEMASK) {
    case MB_OKCANCEL:
        return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE:
        return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL:
        return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO:
        return {IDYES, IDNO};
    case MB_RETRYCANCEL:
        return {IDRETRY, IDCANCEL};
    default:
        return {IDOK};
    }
}

int messageBoxDefault(unsigned flags) {
    const std::vector<int> buttons = messageBoxButtons(flags);
    const std::size_t index = (flags & MB_DEFMASK) >> 8;
    return index < buttons.size() ? buttons[index] : buttons.front();
}

MessageBoxHandler setMessageBoxHandler(MessageBoxHandler h) {
    MessageBoxHandler previous = std::move(handler());
    handler() = std::move(h);
    return previous;
}

int messageBox(const std::string& text, const std::string& title, unsigned flags) {
    if (handler()) return handler()(text, title, flags);
    std::fprintf(stderr, "[%s] %s\n", title.c_str(), text.c_str());
    return messageBoxDefault(flags);
}

MessagePoster setMessagePoster(MessagePoster p) {
    std::lock_guard<std::mutex> lock(posterMutex());
    MessagePoster previous = std::move(poster());
    poster() = std::move(p);
    return previous;
}

void postMessageBox(const std::string& text, const std::string& title, unsigned flags) {
    auto show = [text, title, flags] { messageBox(text, title, flags); };
    {
        // Posted under the lock, so that once setMessagePoster has returned
        // no thread still hands news to the poster it replaced.
        std::lock_guard<std::mutex> lock(posterMutex());
        if (const MessagePoster& installed = poster()) {
            installed(show);
            return;
        }
    }
    show();
}

const std::string& applicationCaption() {
    return caption();
}
void setApplicationCaption(const std::string& c) {
    caption() = c;
}

} // namespace platform

int AfxMessageBox(const std::string& text, unsigned flags) {
    return platform::messageBox(text, platform::applicationCaption(), flags);
}
