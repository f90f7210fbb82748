#include <gtest/gtest.h>

#include <string>

#include "BibFixtures.h"
#include "bibliography/RtfEntries.h"

namespace vellumo {
namespace {

TEST(RtfEntries, WorkedExamplesOfTheBuiltInStyle) {
    BibTest t;
    EXPECT_EQ(t.rtf(JournalRecord("Smith, J.", "1990", "A study of things", "J. Biol.")),
              "{\\fs24\\f0 {Smith, J.} {(1990)} {A study of things.} {J. Biol.} {12:} {num. 3} "
              "{45-67.} \\par\\par}");
    EXPECT_EQ(t.rtf(BookRecord("Jones, K.", "1985", "Big book")),
              "{\\fs24\\f0 {Jones, K.} {(1985)} {Big book.} {Acme Press,} {London.} \\par\\par}");
    EXPECT_EQ(t.rtf(InBookRecord()),
              "{\\fs24\\f0 {Brown, A.} {(1988)} {A chapter.} {pp. 10-20} {In: The book.} "
              "{vol. 2} {(White, B. and Black, C., eds.)} {Acme,} {Paris.} \\par\\par}");

    t.options().KeyWords.Include = 1;
    t.options().KeyWords.Italic = 1;
    t.options().Abstract.Include = 1;
    DatabaseRecord r = JournalRecord("Smith, J.", "1990", "A study of things", "J. Biol.");
    r.KeyWords = "keyword text";
    r.Abstract = "abstract text";
    EXPECT_EQ(t.rtf(r),
              "{\\fs24\\f0 {Smith, J.} {(1990)} {A study of things.} {J. Biol.} {12:} {num. 3} "
              "{45-67.}  \\par{\\i keyword text \\par}{abstract text}\\par\\par}");
}

}  // namespace
}  // namespace vellumo
