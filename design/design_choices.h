#pragma once
// The section-choices dialog: for one member of one design option, the user
// picks which of the member's kept designs the structure report prints. The
// available list holds every solution's section, the print list starts with
// the sections the report prints now (those marked for printing, else the
// best one); OK stores one print flag per listed section in the option's
// design record, and an untouched OK or Cancel changes nothing.

#include "platform/dialog.h"

#include <string>
#include <vector>

class DesignOption;

class CDChoices : public platform::Dialog {
public:
    static constexpr int IDD = 180;
    static constexpr int IDC_AVAILABLE = 1051; // its text: the selected available section
    static constexpr int IDC_ADD = 1274;
    static constexpr int IDC_DELETE = 1256;
    static constexpr int IDC_PRINT = 1004; // its text: the selected section to print
    static constexpr int IDC_HELP = 9;

    // The option whose current member record the dialog works on.
    CDChoices(DesignOption* option, int optionNumber, int member);

    void OnInitDialog() override;
    void OnCommand(int id) override;
    void OnOK() override;

    // Both lists are sorted as an engineer reads sizes (kel::sizeNameLess):
    // by the numbers in the names, without regard to case.
    const std::vector<std::string>& GetAvailable() const { return available; }
    const std::vector<std::string>& GetPrintList() const { return printList; }

private:
    DesignOption* option;
    int optionNumber, member;
    std::vector<std::string> available, printList;
    std::vector<std::string> shownAtOpen; // the print list as the dialog opened

    static void insertSorted(std::vector<std::string>& list, const std::string& text);
    // The list box shows the list and selects the text's row.
    void show(int id, const std::vector<std::string>& list, const std::string& selected);
    std::string selectedText(int id) const;
    void add();
    void remove();
};
