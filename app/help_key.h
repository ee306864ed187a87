#pragma once
// F1, in any window of the program, opens the help of the window in front:
// a dialog's own topic, the topic of the wizard page on show (or of its
// wizard), and the help contents for the main window and for any window
// without a topic of its own, as the Help menu's "Contents F1" promises.

#include <QObject>

#include <string>
#include <utility>

class QWidget;

// The help book and topic of a window; the help contents when it has none.
std::pair<std::string, std::string> helpTopicOfWindow(const QWidget* window);

// The window in front: the modal window on show, else the active window.
QWidget* windowInFront();

// Opens the page of the window in front's topic in the program folder's
// help (its book's contents, or the help contents, when the page is missing).
void showHelpOfWindowInFront();

// The application-wide filter that turns F1 into showHelpOfWindowInFront.
class HelpKeyFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
