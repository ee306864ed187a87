#include "platform/main_dialogs.h"

#include <algorithm>
#include <cctype>

namespace platform {
namespace {

MainWindowReceiver& receiver() {
    static MainWindowReceiver r;
    return r;
}

} // namespace

MainWindowReceiver setMainWindowReceiver(MainWindowReceiver r) {
    MainWindowReceiver previous = std::move(receiver());
    receiver() = std::move(r);
    return previous;
}

int sendToMainWindow(unsigned message) {
    return receiver() ? receiver()(message) : 0;
}

// ---- New structure -----------------------------------------------------------------------------

void CDFrameType::DoDataExchange(bool save) {
    DDX_Text(save, IDC_NAME, description);
    DDX_Radio(save, IDC_BEAM, IDC_COLUMN, radioIndex);
}

void CDFrameType::OnInitDialog() {
    UpdateData(false);
    LimitText(IDC_NAME, maxName);
    SetFocusItem(IDC_NAME);
}

void CDFrameType::OnOK() {
    UpdateData(true);
    // A name of blanks would list as an empty row and could not be told
    // from another; it is refused as an empty one is.
    const bool blank = std::all_of(description.begin(), description.end(),
                                   [](unsigned char c) { return std::isspace(c) != 0; });
    if (blank) {
        SetFocusItem(IDC_NAME);
        return;
    }
    if (description.size() > static_cast<std::size_t>(maxName)) description.resize(maxName);
    kind = radioIndex == 0 ? 0 : radioIndex == 1 ? 1 : -1;
    EndDialog(IDOK);
}


} // namespace platform
