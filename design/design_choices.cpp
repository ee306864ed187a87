#include "design/design_choices.h"

#include "core/text_routines.h"
#include "model/design_option.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

CDChoices::CDChoices(DesignOption* o, int optionNumber_, int member_)
    : Dialog(IDD, "Design Choices"), option(o), optionNumber(optionNumber_), member(member_) {
    // The report page says what the two lists decide.
    SetHelpTopic("ptoxhelp", "Reports.htm");
}

void CDChoices::insertSorted(std::vector<std::string>& list, const std::string& text) {
    // Sizes read as numbers: a list sorted as text puts 3x10 before 3x8.
    list.insert(std::upper_bound(list.begin(), list.end(), text,
                                 [](const std::string& t, const std::string& row) { return kel::sizeNameLess(t, row); }),
                text);
}

void CDChoices::show(int id, const std::vector<std::string>& list, const std::string& selected) {
    ResetContent(id);
    for (const std::string& row : list) AddString(id, row);
    int at = -1;
    for (std::size_t i = 0; i < list.size() && at < 0; ++i)
        if (list[i] == selected) at = static_cast<int>(i);
    SetCurSel(id, at);
}

std::string CDChoices::selectedText(int id) const {
    const int at = GetCurSel(id);
    return at < 0 ? std::string() : GetLBText(id, at);
}

void CDChoices::OnInitDialog() {
    available.clear();
    printList.clear();
    std::string first;
    if (option != nullptr) {
        for (int i = 0; i < option->GetNumberOfSols(); ++i) {
            const char* name = option->MemberName(i);
            if (name == nullptr || *name == '\0') continue;
            insertSorted(available, name);
            if (first.empty()) first = name;
        }
    }
    show(IDC_AVAILABLE, available, first);
    std::string best;
    if (option != nullptr) {
        const char* name = option->MemberName(option->GetBestSection());
        best = name ? name : "";
        // The print list starts with what the report prints now: the
        // sections marked for it at an earlier report, or the best one when
        // none is marked. Starting from the best alone, an untouched OK
        // dropped the sections the user had added.
        for (int i = 0; i < option->GetNumberOfSols(); ++i) {
            const char* marked = option->MemberName(i);
            if (option->OkToPrint(i) == 0 || marked == nullptr || *marked == '\0') continue;
            if (std::find(printList.begin(), printList.end(), marked) == printList.end())
                insertSorted(printList, marked);
        }
    }
    if (printList.empty()) insertSorted(printList, best);
    shownAtOpen = printList;
    const bool bestListed = std::find(printList.begin(), printList.end(), best) != printList.end();
    show(IDC_PRINT, printList, bestListed ? best : printList.front());
    char caption[64];
    std::snprintf(caption, sizeof caption, "Design Option %d - Member %d", optionNumber, member);
    SetWindowText(caption);
}

void CDChoices::OnCommand(int id) {
    if (id == IDC_ADD)
        add();
    else if (id == IDC_DELETE)
        remove();
}

void CDChoices::add() {
    const std::string selected = selectedText(IDC_AVAILABLE);
    for (const std::string& row : printList)
        if (!row.empty() && row == selected) return;
    insertSorted(printList, selected);
    show(IDC_PRINT, printList, selected);
}

void CDChoices::remove() {
    // The first row that begins with the selection, as the list box finds it.
    const std::string prefix = kel::lowered(selectedText(IDC_PRINT));
    const auto found = std::find_if(printList.begin(), printList.end(), [&](const std::string& row) {
        return kel::lowered(row).rfind(prefix, 0) == 0;
    });
    if (found == printList.end()) return;
    printList.erase(found);
    show(IDC_PRINT, printList, printList.empty() ? std::string() : printList.front());
}

void CDChoices::OnOK() {
    // The list as it opened is what the report prints already: an untouched
    // OK leaves the marks as they are.
    if (option != nullptr && printList != shownAtOpen) {
        option->ClearSectionList();
        for (const std::string& row : printList)
            if (!row.empty()) option->SetSectionList(row.c_str());
    }
    EndDialog(platform::IDOK);
}
