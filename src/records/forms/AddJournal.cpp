/*
 * Supplies the places of the journal dialog's boxes and passes clicks on its arrows to
 * RecordDialog, which it hands the kind JournalArticle.
 */
#include "records/forms/AddJournal.h"

#include "program/Program.h"

namespace vellumo {

namespace {

// Rows follow the order of kJournalBoxes, and the trailing numbers are the box indexes. The first,
// third and fourth numbers add up to 8796 in the widest rows: 120 + 1320 + 7356 for the author,
// 6720 + 900 + 1176 for the language.
constexpr RecordDialog::BoxPlace kBoxes[] = {
    {120, 120, 1320, 7356, 288},    // 0 author
    {120, 480, 1320, 1200, 288},    // 1 year
    {2880, 480, 720, 1200, 288},    // 2 month
    {120, 840, 1320, 7356, 720},    // 3 title
    {120, 1632, 1320, 7356, 288},   // 4 journal title
    {120, 1992, 1320, 840, 288},    // 5 volume
    {2400, 1992, 840, 840, 288},    // 6 number
    {4200, 1992, 1020, 840, 288},   // 7 start page
    {6180, 1992, 960, 840, 288},    // 8 end page
    {120, 2352, 1320, 7356, 720},   // 9 keywords
    {120, 3144, 1320, 7356, 1080},  // 10 comments
    {120, 4296, 1320, 7356, 1320},  // 11 abstract
    {120, 5688, 1320, 2760, 288},   // 12 location
    {4320, 5688, 720, 1560, 288},   // 13 owner
    {6720, 5688, 900, 1176, 288},   // 14 language
};

constexpr RecordDialog::Layout kLayout{8916, 7104, kBoxes, 6072};

}  // namespace

AddJournal::AddJournal(Program& program)
    : RecordDialog(program, "AddJournal", JournalArticle, kLayout,
                   {"Left_Arrow", "Right_Arrow", true, true, false}) {
    // Set before the connections below, which use these members as the senders of the clicks.
    Left_Arrow = leftArrow_;
    Right_Arrow = rightArrow_;
    connect(Left_Arrow, &PictureBox::clicked, this, [this] { Left_Arrow_Click(); });
    connect(Right_Arrow, &PictureBox::clicked, this, [this] { Right_Arrow_Click(); });
}

void AddJournal::Left_Arrow_Click() { leftArrowClick(); }

void AddJournal::Right_Arrow_Click() { rightArrowClick(); }

}  // namespace vellumo
