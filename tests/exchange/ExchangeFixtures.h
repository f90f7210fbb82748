#pragma once
// Records and files shared by the import and export tests.

#include <string>
#include <vector>

#include "store/DatabaseRecord.h"
#include "store/Flags.h"

namespace vellumo {

// The journal article of the examples: A study, Smith J, J Biol Chem 12(3),
// pages 45 to 67, 1995, English, marked for export.
inline DatabaseRecord StudyArticle() {
    DatabaseRecord r;
    r.Version = kRecordVersion;
    r.CiteType = JournalArticle;
    r.Title = "A study";
    r.Author1 = "Smith J";
    r.JTitle = "J Biol Chem";
    r.Vol = "12";
    r.Number = "3";
    r.StartP = "45";
    r.EndP = "67";
    r.Year = "1995";
    r.Language = "English";
    r.Export = kTrue;
    return r;
}

// The lines of a text, split at CR LF.
inline std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t at; (at = text.find("\r\n", start)) != std::string::npos; start = at + 2)
        lines.push_back(text.substr(start, at - start));
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

// Words of the given lengths joined by blanks: "aaa bb c".
inline std::string Words(const std::vector<size_t>& lengths, char letter = 'a') {
    std::string text;
    for (size_t n : lengths) {
        if (!text.empty()) text += ' ';
        text += std::string(n, letter);
        letter = letter == 'z' ? 'a' : char(letter + 1);
    }
    return text;
}

}  // namespace vellumo
