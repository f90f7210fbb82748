#include "bibliography/Generator.h"

#include <algorithm>
#include <array>
#include <utility>

#include "bibliography/RtfEntries.h"
#include "bibliography/RtfMarkers.h"
#include "bibliography/TextEntries.h"
#include "platform/FileSystem.h"
#include "program/LongOperation.h"
#include "program/Program.h"
#include "store/FileAccess.h"
#include "store/TextHelpers.h"

namespace vellumo {

namespace {

// "0" to "9", "A" to "Z", then the keys without a letter or digit.
constexpr int kGroupCount = 37;
constexpr int kPumpEvery = 20;  // records between event pumps
constexpr size_t kLeftOutShown = 20;

// The log line that names the records left out for a blank author field.
std::string LeftOutLine(int64_t count, const std::vector<int32_t>& numbers) {
    std::string line = DigitsText(count) + (count == 1 ? " record" : " records") +
                       " left out: the author field in use is blank (" +
                       (count == 1 ? "record " : "records ");
    for (size_t i = 0; i < numbers.size(); ++i)
        line += (i > 0 ? ", " : "") + DigitsText(numbers[i]);
    if (count > int64_t(numbers.size())) line += ", ...";
    return line + ").\r\n";
}

// For each byte the digit or capital it is grouped under, 0 for none: an
// accented letter goes with its base letter.
struct GroupCharacters {
    std::array<char, 256> of{};
    GroupCharacters() {
        for (char c = '0'; c <= '9'; ++c) of[size_t(c)] = c;
        for (char c = 'A'; c <= 'Z'; ++c) of[size_t(c)] = of[size_t(c - 'A' + 'a')] = c;
        const std::pair<const char*, char> accented[] = {
            {"\xC0\xC1\xC2\xC3\xC4\xC5\xC6\xE0\xE1\xE2\xE3\xE4\xE5\xE6", 'A'},
            {"\xC7\xE7", 'C'},
            {"\xD0\xF0", 'D'},
            {"\xC8\xC9\xCA\xCB\xE8\xE9\xEA\xEB", 'E'},
            {"\xCC\xCD\xCE\xCF\xEC\xED\xEE\xEF", 'I'},
            {"\xD1\xF1", 'N'},
            {"\xD2\xD3\xD4\xD5\xD6\xD8\x8C\xF2\xF3\xF4\xF5\xF6\xF8\x9C", 'O'},
            {"\x8A\x9A\xDF", 'S'},
            {"\xDE\xFE", 'T'},
            {"\xD9\xDA\xDB\xDC\xF9\xFA\xFB\xFC", 'U'},
            {"\xDD\x9F\xFD\xFF", 'Y'},
            {"\x8E\x9E", 'Z'},
        };
        for (const auto& [bytes, base] : accented)
            for (const char* b = bytes; *b; ++b) of[static_cast<unsigned char>(*b)] = base;
    }
};

// The group of a key: its first letter or digit, the characters before it
// (quotes, brackets, markers, dashes) passed over; the last group when it
// has none.
int GroupOf(const std::string& key) {
    static const GroupCharacters groups;
    for (const char ch : key) {
        const char c = groups.of[static_cast<unsigned char>(ch)];
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'A' && c <= 'Z') return 10 + (c - 'A');
    }
    return kGroupCount - 1;
}

std::string Folded(const std::string& text) {
    std::string out = TrimBlanks(text);
    for (char& c : out) c = char(UpperCaseByte(static_cast<unsigned char>(c)));
    return out;
}

// Dense ranks of the texts in byte order (unsigned), equal texts one rank:
// comparing ranks gives what comparing the texts gives.
std::vector<int32_t> Ranks(const std::vector<std::string>& texts) {
    std::vector<int32_t> order(texts.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = int32_t(i);
    std::sort(order.begin(), order.end(),
              [&](int32_t a, int32_t b) { return texts[size_t(a)] < texts[size_t(b)]; });
    std::vector<int32_t> rank(texts.size());
    int32_t r = 0;
    for (size_t i = 0; i < order.size(); ++i) {
        if (i > 0 && texts[size_t(order[i])] != texts[size_t(order[i - 1])]) ++r;
        rank[size_t(order[i])] = r;
    }
    return rank;
}

// The RTF writer or the text writer of a record kind; null for other kinds.
using EntryFormatter = std::string (*)(BibliographyRun&);
EntryFormatter FormatterFor(int16_t kind, bool rtf) {
    switch (kind) {
        case JournalArticle: return rtf ? FormatJournalArticleRtf : FormatJournalArticleText;
        case Book: return rtf ? FormatBookRtf : FormatBookText;
        case ArticleInBook: return rtf ? FormatArticleInBookRtf : FormatArticleInBookText;
        default: return nullptr;
    }
}

// A record of a group: its position, its keys, and its entry when that was
// made as the record was read.
struct GroupEntry {
    int32_t position;
    BibSortKeys keys;
    std::string entry;
    bool entryMade = false;
};

// Entries made while gathering are kept up to this multiple of the bytes of
// the keys; the records of the others are read again when written.
constexpr size_t kEntryBytesPerKeyByte = 8;

class Generator {
public:
    Generator(Program& program, const ShowNewJTitleFunction& showNewJTitle)
        : program_(program), run_(program, showNewJTitle) {}

    void run();

private:
    void gatherGroups();
    void sortAndWriteGroup(std::vector<GroupEntry>& group);
    void writeGroup(const std::vector<GroupEntry>& group, const std::vector<int32_t>& order);
    // Writes unless a write has failed: the first failure is kept.
    void write(const std::string& text, bool lineEnd);
    // A text entry is followed by an empty line.
    void writeEntry(const std::string& entry) {
        write(run_.settings.rtf ? entry : entry + "\r\n", true);
    }
    void tick() {
        program_.platform.pumpEvents();
        program_.shell->AnimateBusyIcon();
    }

    Program& program_;
    BibliographyRun run_;
    int16_t fileNumber_ = 0;
    FileError writeError_;
    size_t keyBytes_ = 0;
    size_t entryBytes_ = 0;
    // The records left out of this run for a blank author field: how many,
    // and the numbers of the first kLeftOutShown.
    int64_t leftOutCount_ = 0;
    std::vector<int32_t> leftOut_;
    std::array<std::vector<GroupEntry>, kGroupCount> groups_;
};

void Generator::run() {
    Shell& shell = *program_.shell;
    const BibSettings& settings = run_.settings;
    LongOperation operation(program_, LongOperation::MainMenus | LongOperation::MainIcon);
    const std::string name = BibliographyFileName(program_, settings.rtf);
    // Beside the earlier bibliography until it is whole, which a kill or a
    // full disk meanwhile leaves as it was.
    fileNumber_ = OpenReplacingChecked(program_.platform, program_.files, name);
    if (fileNumber_ == 0) return;
    if (settings.rtf) write(RtfHeader(settings, program_.CurrentStyle[0]), true);

    if (program_.store.IsFileBacked()) program_.store.FlushRecordBuffer();
    gatherGroups();
    int64_t placed = 0;
    for (std::vector<GroupEntry>& group : groups_) {
        if (group.empty()) continue;
        sortAndWriteGroup(group);
        placed += int64_t(group.size());
        group = {};
    }
    if (settings.rtf) write("}", false);

    FileError closeError;
    if (!program_.files.close(fileNumber_, closeError) && !writeError_.failed())
        writeError_ = closeError;
    operation.end();

    const std::string shownName = ToUpperText(PathText(name));
    if (writeError_.failed()) {
        ShowFileError(program_.platform, writeError_);
        shell.WriteMainText("\r\nThe bibliography could not be written in full to file named: " +
                            shownName + "\r\n");
        return;
    }
    shell.WriteMainText("\r\n" + DigitsText(placed) + " records put in file named: " + shownName +
                        "\r\n");
    if (leftOutCount_ > 0) shell.WriteMainText(LeftOutLine(leftOutCount_, leftOut_));
}

// One pass over the database gives every marked record its keys; the group
// of each comes from its first key. A record with nothing usable is left out
// of the bibliography for good: its flag is cleared in the database. One
// whose author field in use is blank is left out of this run only. An entry
// that depends on nothing but its record and the style (no journal title to
// look up, which may ask the user) is made at once, so that writing it needs
// no second read of the record.
void Generator::gatherGroups() {
    RecordStore& store = program_.store;
    const Style& style = program_.CurrentStyle;
    const bool showAuthor1 = run_.settings.showAuthor1;
    const bool expandJournals = style[0].ExpandJournals != 0;
    const int32_t count = store.RecordCount();
    for (int32_t k = 1; k <= count; ++k) {
        store.ReadRecord(k);
        if (k % kPumpEvery == 0) tick();
        DatabaseRecord& r = store.CurrentRecord;
        if (IsDeletedRecord(r) || r.AddToBib == 0) continue;
        SortKeyEnd end = SortKeyEnd::Found;
        std::string key = GetBibSortKey(style, showAuthor1, r, 1, &end);
        if (end == SortKeyEnd::NoStyle) continue;
        if (end == SortKeyEnd::AuthorBlank) {
            // Another choice of author field may give it a key: the mark stays.
            if (leftOut_.size() < kLeftOutShown) leftOut_.push_back(r.RecNum);
            ++leftOutCount_;
            continue;
        }
        if (end != SortKeyEnd::Found) {
            if (end == SortKeyEnd::NothingUsable)
                program_.platform.message("Record number " + NumberText(int64_t(r.RecNum)) +
                                              "  is a blank record, so it will be skipped!",
                                          MsgButtons::OK, MsgIcon::Stop);
            r.AddToBib = 0;
            store.WriteCurrentRecord();
            continue;
        }
        const int group = GroupOf(key);
        GroupEntry entry{k, {std::move(key), GetBibSortKey(style, showAuthor1, r, 2)}, {}, false};
        keyBytes_ += entry.keys.first.size() + entry.keys.second.size();
        if (!expandJournals || r.CiteType != JournalArticle) {
            std::string made = FormatterFor(r.CiteType, run_.settings.rtf)(run_);
            if (entryBytes_ + made.size() <= kEntryBytesPerKeyByte * keyBytes_) {
                entryBytes_ += made.size();
                entry.entry = std::move(made);
                entry.entryMade = true;
            }
        }
        groups_[size_t(group)].push_back(std::move(entry));
    }
}

void Generator::sortAndWriteGroup(std::vector<GroupEntry>& group) {
    program_.shell->WriteMainText(".");
    std::vector<BibSortKeys> keys;
    keys.reserve(group.size());
    for (GroupEntry& entry : group) keys.push_back(std::move(entry.keys));
    const std::vector<int32_t> order =
        ExchangeSortOrder(keys, run_.settings.fullAlphaRules, [this] { tick(); });
    writeGroup(group, order);
}

void Generator::writeGroup(const std::vector<GroupEntry>& group,
                           const std::vector<int32_t>& order) {
    RecordStore& store = program_.store;
    int counter = 0;
    for (int32_t index : order) {
        // After a failed write the file is incomplete whatever follows.
        if (writeError_.failed()) return;
        if (counter == kPumpEvery) {
            tick();
            counter = 0;
        }
        ++counter;
        const GroupEntry& member = group[size_t(index)];
        if (member.entryMade) {
            writeEntry(member.entry);
            continue;
        }
        store.ReadRecord(member.position);
        if (store.CurrentRecord.AddToBib == 0) continue;
        if (EntryFormatter format = FormatterFor(store.CurrentRecord.CiteType, run_.settings.rtf))
            writeEntry(format(run_));
    }
}

void Generator::write(const std::string& text, bool lineEnd) {
    if (writeError_.failed()) return;
    // A failure stays in writeError_, which ends the run's writes.
    if (lineEnd)
        (void)program_.files.writeLine(fileNumber_, text, writeError_);
    else
        (void)program_.files.writeText(fileNumber_, text, writeError_);
}

}  // namespace

void MakeBibliographyCommand(Program& program, const ShowNewJTitleFunction& showNewJTitle) {
    program.shell->WriteMainText("Making Bibliography...");
    MakeBibliography(program, showNewJTitle);
}

void MakeBibliography(Program& program, const ShowNewJTitleFunction& showNewJTitle) {
    Generator(program, showNewJTitle).run();
}

std::string BibliographyFileName(const Program& program, bool rtf) {
    const std::string& path = program.store.DatabasePath();
    const std::string base = path.empty() ? program.workFilePath("UNTITLED.VLM") : path;
    const std::string stem = PathUpToLastDot(base);
    const char* ending = rtf ? "RTF" : "TXT";
    return stem.empty() ? base + "." + ending : stem + ending;
}

namespace {

// A font name from the settings as the font table takes it: RTF text, and no
// ";", which would end the entry.
std::string RtfFontName(const std::string& font) {
    std::string out;
    for (const char c : RtfText(font)) out += c == ';' ? std::string("\\'3b") : std::string(1, c);
    return out;
}

}  // namespace

std::string RtfHeader(const BibSettings& settings, const StyleRecord& options) {
    std::string header;
    if (settings.wordRtf) {
        header = "{\\rtf1\\ansi \\deff0\\deflang1024{\\fonttbl{\\f0\\froman " +
                 RtfFontName(settings.font) +
                 ";}"
                 "}{\\stylesheet{\\f3\\lang1033 \\snext0 Normal;}}\\paperw12240\\paperh15840"
                 "\\margl1800\\margr1800\\margt1440\\margb1440\\gutter0\\widowctrl\\ftnbj\\sectd"
                 "\\linex0\\endnhere\\pard\\plain\\s1480\\f3\\lang1033";
    } else {
        header = "{\\rtf1\\ansi \\deff0{\\fonttbl{\\f0\\froman " + RtfFontName(settings.font) +
                 ";}}"
                 "{\\stylesheet{\\f3\\lang1033\\fs" +
                 settings.halfPoints +
                 "\\snext0 Normal;}}\\paperw12240\\paperh15840\\margl1800\\margr1800\\margt1440"
                 "\\margb1440\\gutter0\\widowctrl\\ftnbj\\ftnrestart \\sectd \\sbknone\\endnhere"
                 "\\pard \\s10 ";
    }
    if (options.Indent != 0) header += options.IndentFirstLine != 0 ? "\\fi360" : "\\fi-360\\li360";
    if (options.DoubleSpace != 0) header += "\\sl480";
    return header;
}

std::string GetBibSortKey(const Style& style, bool showAuthor1, const DatabaseRecord& r, int16_t n,
                          SortKeyEnd* end) {
    auto finish = [end](SortKeyEnd how, std::string key) {
        if (end) *end = how;
        return key;
    };
    if (r.CiteType < 1 || r.CiteType > 3) return finish(SortKeyEnd::NoStyle, {});
    const StyleRecord& s = style[size_t(r.CiteType) - 1];
    for (int p = n; p < 20; ++p) {
        if (s.Author.Place == p && s.Author.Include != 0) {
            std::string author;
            if (ChooseAuthor(r, showAuthor1, author)) return finish(SortKeyEnd::Found, author);
            return finish(SortKeyEnd::AuthorBlank, {});
        }
        auto usable = [p](const StyleFieldFormat& g, bool blank) {
            return g.Place == p && !blank && g.Include != 0;
        };
        if (usable(s.Year, r.Year.isBlank())) return finish(SortKeyEnd::Found, r.Year.value());
        if (usable(s.Title, r.Title.isBlank())) return finish(SortKeyEnd::Found, r.Title.value());
        if (usable(s.JTitle, r.JTitle.isBlank()))
            return finish(SortKeyEnd::Found, r.JTitle.value());
        if (usable(s.BTitle, r.BTitle.isBlank()))
            return finish(SortKeyEnd::Found, r.BTitle.value());
        if (usable(s.Eds, r.Eds.isBlank())) return finish(SortKeyEnd::Found, r.Eds.value());
        if (usable(s.Publish, r.Publish.isBlank()))
            return finish(SortKeyEnd::Found, r.Publish.value());
        if (usable(s.City, r.City.isBlank())) return finish(SortKeyEnd::Found, r.City.value());
        if (usable(s.Pages, r.StartP.isBlank() || r.EndP.isBlank()))
            return finish(SortKeyEnd::Found, r.StartP.value() + "-" + r.EndP.value());
    }
    return finish(SortKeyEnd::NothingUsable, {});
}

std::string MakeFullAlphaKey(const std::string& key) {
    return StripPeriodsAndCommas(RemoveAndConjunction(key, false));
}

std::vector<int32_t> ExchangeSortOrder(const std::vector<BibSortKeys>& keys, bool fullAlphaRules,
                                       const std::function<void()>& tick) {
    const size_t n = keys.size();
    std::vector<std::string> first(n), fullAlpha(n), second(n);
    for (size_t i = 0; i < n; ++i) {
        first[i] = Folded(keys[i].first);
        if (fullAlphaRules) fullAlpha[i] = Folded(MakeFullAlphaKey(keys[i].first));
        second[i] = Folded(keys[i].second);
    }
    // Per entry: the ranks of its first key (high half) and of the form that
    // decides when first keys differ (low half), the rank of its tie-break,
    // and its index.
    std::vector<uint64_t> decide(n);
    std::vector<int32_t> tieBreak = Ranks(second);
    std::vector<int32_t> order(n);
    {
        const std::vector<int32_t> r1 = Ranks(first);
        const std::vector<int32_t> rf = fullAlphaRules ? Ranks(fullAlpha) : r1;
        for (size_t i = 0; i < n; ++i) {
            decide[i] = uint64_t(uint32_t(r1[i])) << 32 | uint32_t(rf[i]);
            order[i] = int32_t(i);
        }
    }

    // For every i, every later j: entry i sorting after entry j are exchanged.
    // Not stable, and with full alphabetizing not even a total order, so only
    // the same comparisons in the same sequence give the same order. About
    // half the comparisons exchange, so the exchange takes no branch.
    constexpr size_t kTickEvery = size_t(1) << 16;  // comparisons between ticks
    size_t comparisons = 0;
    for (size_t i = 0; i + 1 < n; ++i) {
        uint64_t d = decide[i];
        int32_t t = tieBreak[i];
        int32_t x = order[i];
        for (size_t j = i + 1; j < n; ++j) {
            const uint64_t od = decide[j];
            const int32_t ot = tieBreak[j];
            const int32_t ox = order[j];
            const bool after = (d >> 32) != (od >> 32) ? uint32_t(d) > uint32_t(od) : t > ot;
            decide[j] = after ? d : od;
            d = after ? od : d;
            tieBreak[j] = after ? t : ot;
            t = after ? ot : t;
            order[j] = after ? x : ox;
            x = after ? ox : x;
        }
        decide[i] = d;
        tieBreak[i] = t;
        order[i] = x;
        comparisons += n - i - 1;
        if (tick && comparisons >= kTickEvery) {
            tick();
            comparisons = 0;
        }
    }
    return order;
}

}  // namespace vellumo
