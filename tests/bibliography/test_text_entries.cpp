#include <gtest/gtest.h>

#include <string>

#include "BibFixtures.h"
#include "bibliography/TextEntries.h"

namespace vellumo {
namespace {

const std::string kLongTitle =
    "The distribution of small mammals in the northern hardwood forests of the eastern "
    "mountains.";

TEST(TextEntries, WorkedExamplesOfTheBuiltInStyle) {
    BibTest t;
    EXPECT_EQ(t.text(JournalRecord("Smith, J. and Jones, K.", "1990", kLongTitle, "J. Biol.")),
              "Smith, J. and Jones, K. (1990) The distribution of small mammals in the \r\n"
              "\tnorthern hardwood forests of the eastern mountains. J. Biol. 12: \r\n"
              "\tnum. 3 45-67.");
    EXPECT_EQ(t.text(JournalRecord("Smith, J.", "1990", "A study of things", "J. Biol.")),
              "Smith, J. (1990) A study of things. J. Biol. 12: num. 3 45-67.");
    EXPECT_EQ(t.text(BookRecord("Jones, K.", "1985", "Big book")),
              "Jones, K. (1985) Big book. Acme Press, London.");
    EXPECT_EQ(t.text(InBookRecord()),
              "Brown, A. (1988) A chapter. pp. 10-20 In: The book. vol. 2 (White, B. and Black, "
              "\r\n\tC., eds.) Acme, Paris.");
}

}  // namespace
}  // namespace vellumo
