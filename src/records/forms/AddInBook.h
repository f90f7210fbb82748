#pragma once
// The record dialog of an article in a book.

#include "records/forms/RecordDialog.h"

namespace vellumo {

class AddInBook : public RecordDialog {
    Q_OBJECT
public:
    explicit AddInBook(Program& program);

    PictureBox* Left_Arrow_Button = nullptr;
    PictureBox* Right_Arrow_Button = nullptr;

    void Left_Arrow_Button_Click();
    void Right_Arrow_Button_Click();
};

}  // namespace vellumo
