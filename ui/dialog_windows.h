#pragma once
// The declared windows of the engine's dialogs: one Qt Designer form per
// template under ui/ (ui/project/CDFrameType.ui), its top widget named after
// the dialog, with an int property templateId. The build finds every form and
// registers it here by that id (see docs/ARCHITECTURE.md, "How to add a
// dialog window"); nothing else is written by hand.

#include <QWidget>
#include <string>
#include <vector>

namespace ui {

struct DialogWindow {
    int templateId;
    const char* name; // the form's file name without .ui, its dialog's design name
    // Builds the window: a BoundDialog for a form whose top widget is a
    // QDialog, the form's own class (QWidget for a wizard page) otherwise.
    QWidget* (*build)(QWidget* parent);
};

const std::vector<DialogWindow>& dialogWindows();
// Null when no form declares the template.
const DialogWindow* findDialogWindow(int templateId);
QWidget* buildDialogWindow(int templateId, QWidget* parent);

} // namespace ui
