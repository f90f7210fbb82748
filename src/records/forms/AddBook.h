#pragma once
// The record dialog of a book.

#include "records/forms/RecordDialog.h"

namespace vellumo {

class AddBook : public RecordDialog {
    Q_OBJECT
public:
    explicit AddBook(Program& program);

    PictureBox* Left_Arrow_Button = nullptr;
    PictureBox* Right_Arrow_Button = nullptr;

    void Left_Arrow_Button_Click();
    void Right_Arrow_Button_Click();
};

}  // namespace vellumo
