#pragma once
// The record dialog of a journal article.

#include "records/forms/RecordDialog.h"

namespace vellumo {

class AddJournal : public RecordDialog {
    Q_OBJECT
public:
    explicit AddJournal(Program& program);

    PictureBox* Left_Arrow = nullptr;
    PictureBox* Right_Arrow = nullptr;

    void Left_Arrow_Click();
    void Right_Arrow_Click();
};

}  // namespace vellumo
