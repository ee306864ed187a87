// Builds a screen-string file of the program folder from its readable source:
//   screens SOURCE FIRST COUNT OUTPUT
// e.g. screens data-src/screens/TKRUNSCN.txt 0 800 data/TKRUNSCN.eng
// The entries are checked against the arguments their callers pass before
// anything is written; the output is written whole or not at all.

#include "platform/os.h"
#include "solver/screen_strings.h"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 5) {
        std::cerr << "usage: screens SOURCE FIRST COUNT OUTPUT\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << "screens: cannot read " << argv[1] << "\n";
        return 1;
    }
    std::ostringstream source;
    source << in.rdbuf();
    const int first = std::atoi(argv[2]);
    const int count = std::atoi(argv[3]);
    if (count < 1 || first < 0 || first + count > kel::screenEntryCount) {
        std::cerr << "screens: entries " << argv[2] << " to " << first + count - 1
                  << " are not screen entries\n";
        return 2;
    }
    std::string bytes, problem;
    if (!kel::buildScreenFile(source.str(), first, count, bytes, problem)) {
        std::cerr << "screens: " << argv[1] << ": " << problem << "\n";
        return 1;
    }
    std::vector<char*> table;
    for (std::size_t at = 0; at < bytes.size(); at += std::char_traits<char>::length(&bytes[at]) + 1)
        table.push_back(&bytes[at]);
    const int bad = kel::checkScreenStrings(table.data(), first, count, problem);
    if (bad >= 0) {
        std::cerr << "screens: " << argv[1] << ": entry " << bad << ": " << problem << "\n";
        return 1;
    }
    if (!platform::writeFileAtomically(argv[4], bytes)) {
        std::cerr << "screens: cannot write " << argv[4] << "\n";
        return 1;
    }
    return 0;
}
