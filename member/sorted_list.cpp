#include "member/sorted_list.h"

#include <cctype>

namespace kel {

namespace {

int compareNoCase(const std::string& a, const std::string& b) {
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
        const int x = std::tolower(static_cast<unsigned char>(a[i]));
        const int y = std::tolower(static_cast<unsigned char>(b[i]));
        if (x != y) return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

} // namespace

int addSortedString(platform::Dialog& dialog, int id, const std::string& text) {
    int at = 0;
    while (at < dialog.GetCount(id) && compareNoCase(dialog.GetLBText(id, at), text) <= 0) ++at;
    return dialog.InsertString(id, at, text);
}

} // namespace kel
