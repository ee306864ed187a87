#include "app/help_key.h"

#include "graphics/app_state.h"
#include "platform/help.h"
#include "platform/os.h"
#include "project/project.h"
#include "ui/dialog_binder.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace {

const std::pair<std::string, std::string> kContents = {"ptoxhelp", "Help_Contents.htm"};

} // namespace

std::pair<std::string, std::string> helpTopicOfWindow(const QWidget* window) {
    if (const auto* bound = qobject_cast<const ui::BoundDialog*>(window)) {
        const platform::Dialog* dialog = bound->helpSource ? bound->helpSource() : bound->engine;
        if (dialog) {
            std::pair<std::string, std::string> topic = dialog->HelpTopic();
            if (!topic.first.empty()) return topic;
        }
    }
    return kContents;
}

QWidget* windowInFront() {
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    return QApplication::activeWindow();
}

void showHelpOfWindowInFront() {
    const auto [book, topic] = helpTopicOfWindow(windowInFront());
    const Project* project = theApp().project;
    // The program works in its own folder; the project names it once it exists.
    const std::string folder =
        project ? project->GetExeDrive() + project->GetExeDir() : platform::withSeparator(platform::workingDirectory());
    platform::openHelpPage(platform::existingHelpPage(folder, book, topic));
}

bool HelpKeyFilter::eventFilter(QObject* watched, QEvent* event) {
    // The key reaches the window system's window first and then the widget
    // with the focus: it is answered at the widget, once, and goes no further.
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
        const auto* key = static_cast<const QKeyEvent*>(event);
        if (key->key() == Qt::Key_F1 && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            if (!key->isAutoRepeat()) showHelpOfWindowInFront();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
