#pragma once
// A dialog as the engine sees it: a template id, a caption, texts by control
// id and the handlers of its buttons. The engine builds a dialog, fills it
// and runs it; the installed DialogHost shows it (the Qt program with real
// windows, tests with scripted button presses). Whatever a dialog computes
// lives here, so that it runs the same without a window.

#include "platform/message_box.h"

#include <functional>
#include <map>
#include <string>

namespace platform {

class Dialog {
public:
    Dialog(int templateId, std::string caption);
    virtual ~Dialog();
    Dialog(const Dialog&) = delete;
    Dialog& operator=(const Dialog&) = delete;

    int GetTemplateId() const { return templateId_; }
    const std::string& GetWindowText() const { return caption_; }
    void SetWindowText(const std::string& caption);

    // "" for a control that holds no text.
    std::string GetDlgItemText(int id) const;
    // Every call counts, also one that sets the text it already holds; the
    // window showing the dialog is told through onItemText.
    void SetDlgItemText(int id, const std::string& text);
    int GetTextChangeCount() const { return textChanges_; }
    const std::map<int, std::string>& GetTexts() const { return texts_; }

    bool IsItemEnabled(int id) const;
    void EnableItem(int id, bool enable);
    int GetFocusItem() const { return focus_; }
    void SetFocusItem(int id) { focus_ = id; }

    // Runs the dialog modally through the installed host; the ID_ that ended it.
    int DoModal();
    // The button with this id was pressed: IDOK, IDCANCEL or another command.
    void PressButton(int id);
    void EndDialog(int result);
    bool IsEnded() const { return ended_; }
    int GetResult() const { return result_; }

    // Modeless dialogs: shown until destroyed.
    void Create();
    void ShowWindow(bool show);
    void DestroyWindow();
    bool IsWindowVisible() const { return visible_; }
    bool IsWindowCreated() const { return created_; }

    virtual void OnInitDialog() {}
    virtual void OnOK() { EndDialog(IDOK); }
    virtual void OnCancel() { EndDialog(IDCANCEL); }
    virtual void OnCommand(int /*id*/) {}
    // The button a run without a user presses: the answer that loses nothing.
    virtual int DefaultAnswer() const { return IDOK; }

    // Set by the window that shows the dialog.
    std::function<void(int id, const std::string& text)> onItemText;
    std::function<void(const std::string& caption)> onCaption;

private:
    int templateId_;
    std::string caption_;
    std::map<int, std::string> texts_;
    std::map<int, bool> enabled_;
    int focus_ = 0;
    int textChanges_ = 0;
    bool ended_ = false;
    int result_ = 0;
    bool created_ = false;
    bool visible_ = false;
};

// Shows dialogs. RunModal calls OnInitDialog, then presses the buttons the
// user presses until one of them ends the dialog, and returns its result.
class DialogHost {
public:
    virtual ~DialogHost() = default;
    virtual int RunModal(Dialog& dialog) = 0;
    virtual void ShowModeless(Dialog& dialog) = 0;
    virtual void DestroyModeless(Dialog& dialog) = 0;
};

// Installs the host; returns the one it replaces. Null restores the built-in
// host, which writes each modal dialog to standard error and presses its
// DefaultAnswer.
DialogHost* setDialogHost(DialogHost* host);
DialogHost& dialogHost();

} // namespace platform
