/*
 * Supplies the places of the book dialog's boxes and passes clicks on its arrows to RecordDialog,
 * which it hands the kind Book.
 */
#include "records/forms/AddBook.h"

#include "program/Program.h"

namespace vellumo {

namespace {

// Rows follow the order of kBookBoxes. The second and last numbers of a row add up to 72 less than
// the second number of the row beneath: 120 + 288 = 408, then 480.
constexpr RecordDialog::BoxPlace kBoxes[] = {
    {120, 120, 1320, 7500, 288},    // 0 author
    {120, 480, 1320, 1200, 288},    // 1 year
    {120, 840, 1320, 7500, 720},    // 2 title
    {120, 1632, 1320, 4320, 288},   // 3 publisher
    {5880, 1632, 600, 2460, 288},   // 4 city
    {120, 1992, 1320, 7500, 720},   // 5 keywords
    {120, 2784, 1320, 7500, 1080},  // 6 comments
    {120, 3936, 1320, 7500, 1560},  // 7 abstract
    {120, 5568, 1320, 2760, 288},   // 8 location
    {4320, 5568, 720, 1560, 288},   // 9 owner
    {6720, 5568, 900, 1320, 288},   // 10 language
};

constexpr RecordDialog::Layout kLayout{9060, 7092, kBoxes, 6000};

}  // namespace

AddBook::AddBook(Program& program)
    : RecordDialog(program, "AddBook", Book, kLayout,
                   {"Left_Arrow_Button", "Right_Arrow_Button", false, false, true}) {
    // The base constructor has already run, so its arrows exist; these members are second names
    // for the same two picture boxes.
    Left_Arrow_Button = leftArrow_;
    Right_Arrow_Button = rightArrow_;
    connect(Left_Arrow_Button, &PictureBox::clicked, this, [this] { Left_Arrow_Button_Click(); });
    connect(Right_Arrow_Button, &PictureBox::clicked, this, [this] { Right_Arrow_Button_Click(); });
}

void AddBook::Left_Arrow_Button_Click() { leftArrowClick(); }

void AddBook::Right_Arrow_Button_Click() { rightArrowClick(); }

}  // namespace vellumo
