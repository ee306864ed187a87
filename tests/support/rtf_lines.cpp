#include "support/rtf_lines.h"

#include "model/rtf_engine.h"
#include "support/run_program.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>

namespace testing_support {

std::vector<std::pair<int, std::vector<std::string>>> markedLines(std::string rtf) {
    rtf.erase(std::remove(rtf.begin(), rtf.end(), '\n'), rtf.end());
    std::vector<std::pair<int, std::vector<std::string>>> lines;
    const std::regex token(R"(\bL(\d+)\b|QUOTE "([^"]*)\")");
    for (auto it = std::sregex_iterator(rtf.begin(), rtf.end(), token); it != std::sregex_iterator(); ++it) {
        if ((*it)[1].matched)
            lines.push_back({std::stoi((*it)[1]), {}});
        else if (!lines.empty())
            lines.back().second.push_back((*it)[2]);
    }
    return lines;
}

int fieldCount(const std::string& line) {
    int count = 0;
    for (std::size_t p = line.find("QUOTE \""); p != std::string::npos; p = line.find("QUOTE \"", p + 1))
        ++count;
    return count;
}

void expectTemplateFields(const std::string& path, const std::map<int, int>& fields) {
    std::vector<std::string> lines;
    int last = -1;
    ASSERT_EQ(kel::loadRtfLines(path, lines, last), 1) << path;
    ASSERT_FALSE(fields.empty());
    ASSERT_EQ(last, fields.rbegin()->first + 1) << "the body lines, then the closing brace";
    EXPECT_EQ(lines[static_cast<std::size_t>(last)], "}");
    for (const auto& [line, count] : fields) {
        SCOPED_TRACE(line);
        const std::string& text = lines[static_cast<std::size_t>(line)];
        EXPECT_EQ(text.front(), '\\') << text;
        EXPECT_EQ(fieldCount(text), count) << text;
        for (int f = 0; f < count; ++f)
            EXPECT_NE(text.find("QUOTE \"" + std::to_string(f) + "\""), std::string::npos) << f;
    }
}

std::vector<TableRow> tableRowsAfter(std::string rtf, const std::string& heading) {
    rtf.erase(std::remove(rtf.begin(), rtf.end(), '\n'), rtf.end());
    std::vector<TableRow> rows;
    const std::size_t at = rtf.find(heading);
    if (at == std::string::npos) return rows;
    // The table begins at the first row after the heading and ends where a
    // row is not followed at once by another.
    std::size_t start = rtf.find("\\trowd", at);
    const std::regex field(R"(QUOTE "([^"]*)\")");
    const std::regex word(R"(\\([a-z]+)(-?\d+)?)");
    while (start != std::string::npos) {
        const std::size_t end = rtf.find("\\row", start);
        if (end == std::string::npos) break;
        const std::string text = rtf.substr(start, end - start);
        TableRow row;
        for (auto it = std::sregex_iterator(text.begin(), text.end(), word); it != std::sregex_iterator(); ++it) {
            row.header = row.header || (*it)[1] == "trhdr";
            row.keptWithNext = row.keptWithNext || (*it)[1] == "keepn";
        }
        std::smatch first;
        if (std::regex_search(text, first, field)) row.first = first[1];
        row.first.erase(0, row.first.find_first_not_of(' '));
        rows.push_back(row);
        start = end + 4;
        if (rtf.compare(start, 6, "\\trowd") != 0) break;
    }
    return rows;
}

std::vector<std::string> documentTexts(const std::vector<std::string>& rtfFiles, const std::string& folder) {
    std::vector<std::string> command = {"soffice",    "-env:UserInstallation=file://" + folder + "/profile",
                                        "--headless", "--convert-to",
                                        "pdf",        "--outdir",
                                        folder};
    command.insert(command.end(), rtfFiles.begin(), rtfFiles.end());
    const std::string log = folder + "/soffice.log";
    std::vector<std::string> texts(rtfFiles.size());
    if (runProgram(command, log, 240) != 0) {
        ADD_FAILURE() << "LibreOffice did not convert the documents:\n" << readFile(log);
        return texts;
    }
    for (std::size_t i = 0; i < rtfFiles.size(); ++i) {
        const std::filesystem::path stem = std::filesystem::path(rtfFiles[i]).stem();
        const std::string pdf = folder + "/" + stem.string() + ".pdf";
        const std::string txt = folder + "/" + stem.string() + ".txt";
        if (runProgram({"pdftotext", "-layout", pdf, txt}, folder + "/pdftotext.log") != 0) {
            ADD_FAILURE() << "pdftotext did not read " << pdf;
            continue;
        }
        texts[i] = readFile(txt);
    }
    return texts;
}

SupportRows expectSupportRowsKeptTogether(const std::vector<TableRow>& rows) {
    SupportRows found;
    if (rows.empty()) {
        ADD_FAILURE() << "no reaction table";
        return found;
    }
    EXPECT_TRUE(rows[0].header);
    for (std::size_t i = 1; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(rows[i].header);
        if (!rows[i].first.empty()) found.numbers.push_back(rows[i].first);
        const bool sameSupportFollows = i + 1 < rows.size() && rows[i + 1].first.empty();
        EXPECT_EQ(rows[i].keptWithNext, sameSupportFollows);
        found.kept += rows[i].keptWithNext;
    }
    return found;
}

} // namespace testing_support
