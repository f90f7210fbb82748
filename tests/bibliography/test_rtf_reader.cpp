// A generated RTF bibliography opened by a real reader: LibreOffice Writer
// converts it to flat OpenDocument text, whose styles show what it made of
// the entries' formatting.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "BibFixtures.h"
#include "bibliography/Generator.h"
#include "support/Files.h"

namespace vellumo {
namespace {

// Tries the directories of PATH in order, as a shell does, and returns the first candidate that
// may be executed, or an empty string when there is none.
std::string FindOnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    // Without a PATH the stream is empty, the loop does not run and the program counts as not
    // found.
    std::stringstream dirs(path ? path : "");
    for (std::string dir; std::getline(dirs, dir, ':');) {
        // An empty entry in PATH means the current directory.
        const std::string candidate = (dir.empty() ? "." : dir) + "/" + program;
        if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return {};
}

// One run of text and the properties of its style (paragraph and text).
struct Span {
    // The properties are the raw XML inside the style element. They are searched as text and not
    // parsed further.
    std::string text, properties;
};
struct Paragraph {
    std::string properties;
    std::vector<Span> spans;
    // The text without the blanks at its end (the reader writes some as
    // spaces of its own).
    std::string text() const {
        std::string all;
        for (const Span& s : spans) all += s.text;
        // The reader's own spaces are non-breaking ones, which UTF-8 writes with bytes above 127.
        // All such bytes are cut from the end, so an expected text has to end in an ASCII
        // character. The cast is needed where char is signed, as those bytes would be negative
        // there.
        while (!all.empty() && (all.back() == ' ' || static_cast<unsigned char>(all.back()) > 127))
            all.pop_back();
        return all;
    }
};

// The text between open and close from at on, at moved past close; false
// when there is none.
bool Between(const std::string& xml, size_t& at, const std::string& open, const std::string& close,
             std::string& inside) {
    // Both at and inside stay as they were unless the opening and the closing text are found.
    const size_t begin = xml.find(open, at);
    if (begin == std::string::npos) return false;
    // The search starts behind the opening text, so the two may share characters, such as the
    // quotes around an attribute.
    const size_t end = xml.find(close, begin + open.size());
    if (end == std::string::npos) return false;
    inside = xml.substr(begin + open.size(), end - begin - open.size());
    at = end + close.size();
    return true;
}

// A start tag's name attribute and what follows the tag up to its end tag.
bool Element(const std::string& xml, size_t& at, const std::string& tag, std::string& name,
             std::string& body) {
    std::string rest;
    // The blank keeps "text:p" from matching longer names that begin the same way. It also means
    // that a tag without attributes is not found.
    const std::string open = "<" + tag + " ";
    for (;;) {
        const size_t begin = xml.find(open, at);
        if (begin == std::string::npos) return false;
        const size_t tagEnd = xml.find('>', begin);
        if (tagEnd == std::string::npos) return false;
        const std::string start = xml.substr(begin, tagEnd - begin);
        // Moved on before the checks below, so that each continue goes to the next tag and the
        // loop ends.
        at = tagEnd + 1;
        if (start.back() == '/') continue;  // an empty element: no properties, no text
        size_t n = 0;
        // Takes the first attribute whose name ends in "name", which serves for style:name in a
        // style as well as for text:style-name in a paragraph or span.
        if (!Between(start, n, "name=\"", "\"", name)) continue;
        // The body runs to the first end tag, so an element must not hold another one of the same
        // tag.
        const size_t end = xml.find("</" + tag + ">", at);
        if (end == std::string::npos) return false;
        body = xml.substr(at, end - at);
        // Left at the end tag, not behind it: the next call looks for an opening tag and passes
        // over it.
        at = end;
        return true;
    }
}

// Reads the styles first into a table by name, then looks up each paragraph and its spans there. A
// name that is not in the table gives empty properties, so a check for some formatting fails
// instead of stopping the test.
std::vector<Paragraph> ReadFlatOdt(const std::string& xml) {
    std::map<std::string, std::string> styles;
    std::string name, body;
    for (size_t at = 0; Element(xml, at, "style:style", name, body);) styles[name] = body;
    std::vector<Paragraph> paragraphs;
    for (size_t at = 0; Element(xml, at, "text:p", name, body);) {
        Paragraph p{styles[name], {}};
        std::string span, text;
        // Only text inside spans is kept. A span with markup in it, such as a nested element, is
        // left out, and so is text that stands directly in the paragraph.
        for (size_t in = 0; Element(body, in, "text:span", span, text);)
            if (text.find('<') == std::string::npos) p.spans.push_back({text, styles[span]});
        paragraphs.push_back(std::move(p));
    }
    return paragraphs;
}

// The first span that begins with text.
const Span* SpanOf(const Paragraph& p, const std::string& text) {
    // The pointer leads into p, so the paragraph must outlive it and its spans must not be changed
    // meanwhile.
    for (const Span& s : p.spans)
        if (s.text.rfind(text, 0) == 0) return &s;
    return nullptr;
}

bool Has(const std::string& properties, const std::string& property) {
    return properties.find(property) != std::string::npos;
}

// The value in inches of a property such as fo:margin-left="0.25in".
double Inches(const std::string& properties, const std::string& name) {
    // The value -99 is far from any indent or line height expected here. A property that is
    // missing, or given in another unit than inches, therefore fails the comparison.
    size_t at = 0;
    std::string value;
    if (!Between(properties, at, " " + name + "=\"", "in\"", value)) return -99;
    return std::stod(value);
}

// Returns the bare file name, not the path, because the converter is started inside the test's
// directory.
std::string Generate(BibTest& t, const std::string& rtfType) {
    t.program.settings.RTFType = rtfType;
    MakeBibliographyCommand(t.program, {});
    const std::string name = "flavour" + rtfType + ".rtf";
    // Both runs write to UNTITLED.RTF, so the result is copied under its own name before the next
    // run replaces it.
    WriteWholeFile(t.file(name), ReadWholeFile(t.file("UNTITLED.RTF")));
    return name;
}

TEST(RtfReader, WriterKeepsTheEntriesFormattingIndentsAndSpacing) {
    const std::string soffice = FindOnPath("soffice");
    if (soffice.empty())
        GTEST_SKIP() << "soffice (LibreOffice Writer, Debian libreoffice-writer-nogui) is not "
                        "installed, so no real reader opened the RTF files";

    BibTest t;
    StyleRecord& s = t.style();
    s.Author.Bold = 1;
    s.Title.Italic = 1;
    s.JTitle.Underline = 1;
    t.options().DoubleSpace = -1;  // hanging indent as built in
    t.options().Pound.On = 1;      // a marked word, upright inside the italic title
    t.options().KeyWords.Include = 1;
    t.options().KeyWords.Italic = 1;
    DatabaseRecord first = JournalRecord("Smith, J.", "1990", "A study of things", "J. Biol.");
    first.KeyWords = "keywords here";
    // Given second but expected first below, which shows that the entries are sorted on the way.
    // Its title carries a marked word, braces and a backslash, to see that the reader turns the
    // escapes back into plain characters.
    t.program.store.keepRecordsInMemory(
        {first, JournalRecord("Caf\xE9, A.", "1991", "The #Drosophila genome {x} C:\\y", "Nat.")});

    const std::vector<std::string> files = {Generate(t, "1"), Generate(t, "2")};
    // A user profile inside the test's directory keeps the converter apart from the profile, and
    // any running instance, of whoever runs the tests.
    std::string command = "cd '" + t.dir.path() + "' && '" + soffice +
                          "' -env:UserInstallation=file://" + t.file("profile") +
                          " --headless --convert-to fodt --outdir out";
    for (const std::string& f : files) command += " " + f;
    command += " >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    for (const std::string& f : files) {
        SCOPED_TRACE(f);
        // Cutting three characters leaves the dot: "flavour1.rtf" becomes "flavour1." and then
        // "flavour1.fodt".
        const std::string xml = ReadWholeFile(t.file("out/" + f.substr(0, f.size() - 3) + "fodt"));
        ASSERT_FALSE(xml.empty());
        std::vector<Paragraph> text;
        for (Paragraph& p : ReadFlatOdt(xml))
            if (!p.text().empty()) text.push_back(p);
        // Two entries and the keywords of one of them, which are a paragraph of their own.
        // Paragraphs without text, like the one for the other entry's blank keywords, were dropped
        // above.
        ASSERT_EQ(text.size(), 3u);
        EXPECT_EQ(text[0].text(),
                  "Caf\xC3\xA9, A. (1991) The Drosophila genome {x} C:\\y. Nat. 12: "
                  "num. 3 45-67.");
        EXPECT_EQ(text[1].text(), "Smith, J. (1990) A study of things. J. Biol. 12: num. 3 45-67.");
        EXPECT_EQ(text[2].text(), "keywords here");

        const Span* author = SpanOf(text[1], "Smith, J.");
        const Span* title = SpanOf(text[1], "A study of things.");
        const Span* journal = SpanOf(text[1], "J. Biol.");
        const Span* keywords = SpanOf(text[2], "keywords here");
        const Span* marked = SpanOf(text[0], "Drosophila");
        const Span* accented = SpanOf(text[0], "Caf\xC3\xA9, A.");
        // The pointers are used without a check below, so the test has to stop here if one of the
        // spans is missing.
        ASSERT_TRUE(author && title && journal && keywords && marked && accented);
        EXPECT_TRUE(Has(author->properties, "fo:font-weight=\"bold\""));
        // The checks for absence show that a field's formatting ends with its group and does not
        // run on into the next one.
        EXPECT_FALSE(Has(author->properties, "italic"));
        EXPECT_TRUE(Has(title->properties, "fo:font-style=\"italic\""));
        EXPECT_TRUE(Has(journal->properties, "style:text-underline-style=\"solid\""));
        EXPECT_FALSE(Has(journal->properties, "italic"));
        EXPECT_TRUE(Has(keywords->properties, "fo:font-style=\"italic\""));
        // The title around this word is italic. It is upright only because its group starts with
        // \plain.
        EXPECT_FALSE(Has(marked->properties, "italic"));
        EXPECT_TRUE(Has(accented->properties, "fo:font-weight=\"bold\""));

        for (const Paragraph& p : text) {
            // A hanging indent of a quarter inch, 24 points between lines.
            EXPECT_NEAR(Inches(p.properties, "fo:margin-left"), 0.25, 0.001);
            EXPECT_NEAR(Inches(p.properties, "fo:text-indent"), -0.25, 0.001);
            // An inch has 72 points, so 24 points are a third of an inch.
            EXPECT_NEAR(Inches(p.properties, "style:line-height-at-least"), 1.0 / 3, 0.001);
        }
    }
}

}  // namespace
}  // namespace vellumo
