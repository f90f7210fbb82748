/*
 * Builds repeatable test databases and offers the plain file reads and writes that benchmarks are
 * compared with. GeneratedRecord fills one record from a random engine of its own, drawing through
 * the small Pick, Words and Authors helpers. GenerateDatabaseFile encodes such records one after
 * another into a file, and GeneratedDatabase does this once at the largest size and hands out the
 * path.
 */
#include "GenerateDatabase.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <vector>

namespace vellumo {

namespace {
// Letters outside ASCII are written as Windows-1252 bytes. The second such name is split into two
// literals because a hex escape takes in all hex digits that follow, so the final a would become
// part of the number.
const char* const kSurnames[] = {"Smith",
                                 "Jones",
                                 "Nguyen",
                                 "M\xFCller",
                                 "Garc\xED"
                                 "a",
                                 "Okafor",
                                 "Kowalski",
                                 "O'Brien",
                                 "Tanaka",
                                 "Larsen",
                                 "Dubois",
                                 "Rossi",
                                 "Andersson",
                                 "Haddad",
                                 "Petrov",
                                 "Silva"};
const char* const kInitials[] = {"A.", "B. C.", "J.", "M. K.", "P.", "R. T.", "S.", "W. H."};
const char* const kWords[] = {
    "analysis", "of",       "cellular",      "response", "to",           "thermal", "stress",
    "in",       "marine",   "populations",   "a",        "longitudinal", "study",   "the",
    "effects",  "reading",  "comprehension", "early",    "modern",       "Europe",  "networks",
    "and",      "evidence", "from"};
const char* const kJournals[] = {"Journal of Applied Ecology",
                                 "Nature",
                                 "Lancet",
                                 "Reading Research Quarterly",
                                 "Physical Review Letters",
                                 "J. Mol. Biol.",
                                 "American Historical Review"};
const char* const kPublishers[] = {"Oxford University Press", "Springer", "Elsevier", "Routledge",
                                   "MIT Press"};
const char* const kCities[] = {"Oxford", "New York", "Berlin", "London", "Cambridge, MA"};

template <size_t N>
const char* Pick(std::mt19937& rng, const char* const (&list)[N]) {
    return list[rng() % N];
}

std::string Words(std::mt19937& rng, int count) {
    std::string out;
    for (int i = 0; i < count; ++i) {
        if (i) out += ' ';
        out += Pick(rng, kWords);
    }
    if (!out.empty()) out[0] = char(std::toupper(static_cast<unsigned char>(out[0])));
    return out;
}

// Draws one to four names, with "and" before the last and commas between the others: three could
// give "Smith, A., Jones, J. and Rossi, P."
std::string Authors(std::mt19937& rng) {
    std::string out;
    const int count = 1 + int(rng() % 4);
    for (int i = 0; i < count; ++i) {
        if (i) out += i + 1 == count ? " and " : ", ";
        out += std::string(Pick(rng, kSurnames)) + ", " + Pick(rng, kInitials);
    }
    return out;
}
}  // namespace

std::span<const char* const> GeneratedJournalTitles() { return kJournals; }

DatabaseRecord GeneratedRecord(int32_t n, uint32_t seed) {
    // Seeding from both n and seed makes a record the same whichever others are generated, and in
    // whatever order. The arithmetic wraps at 32 bits, and for one seed different n still give
    // different engine seeds. The fields draw from this one sequence, so adding or moving a draw
    // changes the fields after it.
    std::mt19937 rng(seed * 2654435761u + uint32_t(n));
    DatabaseRecord r;
    r.Version = kRecordVersion;
    r.CiteType = int16_t(1 + rng() % 3);
    r.RecNum = n;
    r.Author1 = Authors(rng);
    r.Author2 = r.Author1.value();
    r.Year = std::to_string(1950 + rng() % 75);
    if (rng() % 3 == 0) r.Month = "May";
    r.Title = Words(rng, 4 + int(rng() % 12));
    if (r.CiteType == JournalArticle) {
        r.JTitle = Pick(rng, kJournals);
        r.Vol = std::to_string(1 + rng() % 120);
        r.Number = std::to_string(1 + rng() % 12);
        const auto start = unsigned(1 + rng() % 900);
        r.StartP = std::to_string(start);
        // The end is counted from the same start, so pages never run backwards: start 900 gives an
        // end from 900 to 939.
        r.EndP = std::to_string(start + rng() % 40);
    } else {
        r.Publish = Pick(rng, kPublishers);
        r.City = Pick(rng, kCities);
        if (r.CiteType == ArticleInBook) {
            r.BTitle = Words(rng, 5);
            r.Eds = Authors(rng);
        }
    }
    if (rng() % 4 == 0) r.KeyWords = Words(rng, 3);
    if (rng() % 5 == 0) r.Comments = Words(rng, 20);
    if (rng() % 3 == 0) r.Abstract = Words(rng, 80);
    r.Location = rng() % 2 ? "Shelf " + std::to_string(rng() % 40) : "";
    r.Language = "English";
    r.Owner = "Lab";
    r.AddToBib = rng() % 10 == 0 ? -1 : 0;
    r.Export = rng() % 20 == 0 ? -1 : 0;
    r.Deleted = rng() % 40 == 0 ? -1 : 0;
    return r;
}

bool GenerateDatabaseFile(const std::string& path, int32_t count, uint32_t seed) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = true;
    // Records are numbered from 1; a count of 0 leaves an empty file and still succeeds.
    for (int32_t n = 1; n <= count && ok; ++n) {
        const std::string bytes = EncodeDatabaseRecord(GeneratedRecord(n, seed));
        ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    }
    // fclose comes first so that the file is closed even after a failed write, and its result
    // counts because buffered bytes may be written only then.
    return std::fclose(f) == 0 && ok;
}

const std::string& GeneratedDatabase() {
    struct Master {
        std::string dir, file;
        Master() {
            char tmpl[] = "/tmp/vellumo-bench-master-XXXXXX";
            dir = ::mkdtemp(tmpl);
            file = dir + "/MASTER.VLM";
            if (!GenerateDatabaseFile(file, kMaxRecords)) std::abort();
        }
        ~Master() { std::filesystem::remove_all(dir); }
    };
    // A local static is built on the first call, which therefore bears the cost of generating, so
    // make that call outside a timed stretch. Callers share this one file, so a benchmark that
    // changes records must work on a copy.
    static const Master master;
    return master.file;
}

int64_t ReadFileSequentially(const std::string& path) {
    std::vector<char> buf(size_t(1) << 20);
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return -1;
    int64_t total = 0;
    for (ssize_t r; (r = ::read(fd, buf.data(), buf.size())) > 0;) total += r;
    ::close(fd);
    return total;
}

bool WriteFileSequentially(const std::string& path, const std::string& bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool ok = true;
    for (size_t done = 0; ok && done < bytes.size();) {
        // write may take fewer bytes than asked, so done moves by what it took: 2.5 MB needs at
        // least three calls. Empty bytes skip the loop and leave an empty file.
        const ssize_t w =
            ::write(fd, bytes.data() + done, std::min(bytes.size() - done, size_t(1) << 20));
        ok = w > 0;
        if (ok) done += size_t(w);
    }
    return ::close(fd) == 0 && ok;
}

}  // namespace vellumo
