/*
 * Supplies the places of the sixteen boxes for an article in a book and passes clicks on the
 * arrows to RecordDialog.
 */
#include "records/forms/AddInBook.h"

#include "program/Program.h"

namespace vellumo {

namespace {

// Rows follow the order of kInBookBoxes. In rows that reach the right edge the first, third and
// fourth numbers add up to 9540: 120 + 1320 + 8100 for the author, 6120 + 600 + 2820 for the
// editors. Widening one box means adjusting its neighbours to keep that sum.
constexpr RecordDialog::BoxPlace kBoxes[] = {
    {120, 120, 1320, 8100, 288},    // 0 author
    {120, 480, 1320, 1200, 288},    // 1 year
    {120, 840, 1320, 8100, 720},    // 2 title
    {120, 1632, 1320, 8100, 288},   // 3 book title
    {120, 1992, 1320, 840, 288},    // 4 start page
    {2400, 1992, 960, 840, 288},    // 5 end page
    {4320, 1992, 840, 840, 288},    // 6 volume
    {6120, 1992, 600, 2820, 288},   // 7 editors
    {120, 2352, 1320, 2400, 288},   // 8 city
    {3960, 2352, 1020, 4560, 288},  // 9 publisher
    {120, 2712, 1320, 8100, 720},   // 10 keywords
    {120, 3504, 1320, 8100, 1080},  // 11 comments
    {120, 4656, 1320, 8100, 1320},  // 12 abstract
    {120, 6048, 1320, 2760, 288},   // 13 location
    {4320, 6048, 720, 1560, 288},   // 14 owner
    {6720, 6048, 900, 1920, 288},   // 15 language
};

constexpr RecordDialog::Layout kLayout{9660, 7332, kBoxes, 6432};

}  // namespace

AddInBook::AddInBook(Program& program)
    : RecordDialog(program, "AddInBook", ArticleInBook, kLayout,
                   {"Left_Arrow_Button", "Right_Arrow_Button", true, false, true}) {
    Left_Arrow_Button = leftArrow_;
    Right_Arrow_Button = rightArrow_;
    // Passing this as the context ends the connection when the dialog is destroyed, so the lambda
    // cannot run on a dead object.
    connect(Left_Arrow_Button, &PictureBox::clicked, this, [this] { Left_Arrow_Button_Click(); });
    connect(Right_Arrow_Button, &PictureBox::clicked, this, [this] { Right_Arrow_Button_Click(); });
}

void AddInBook::Left_Arrow_Button_Click() { leftArrowClick(); }

void AddInBook::Right_Arrow_Button_Click() { rightArrowClick(); }

}  // namespace vellumo
