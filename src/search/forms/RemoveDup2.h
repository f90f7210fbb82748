#pragma once
// Search "&Remove Duplicates": the choice of the removal method, the window
// that shows one pair and carries the user's decision, and the command.

#include <cstdint>

#include "forms/Form.h"

namespace vellumo {

class RemoveDup2 : public Form {
    Q_OBJECT
public:
    explicit RemoveDup2(Program& program);
    void Form_Load();

    Frame* MethodFrame = nullptr;  // "Select Removal Method"
    OptionButton* UserOpt = nullptr;
    OptionButton* AutoOpt = nullptr;
    CommandButton* OKButton = nullptr;
    CommandButton* CancelButton = nullptr;

    void OKButton_Click();
    void CancelButton_Click();
};

class DuplicateForm : public Form {
    Q_OBJECT
public:
    explicit DuplicateForm(Program& program);
    void Form_Load();

    TextBox* DuplicateText = nullptr;
    OptionButton* RemFirst = nullptr;
    OptionButton* RemSecond = nullptr;
    OptionButton* RemNeither = nullptr;
    CommandButton* OKButton = nullptr;
    CommandButton* CancelButton = nullptr;

    // The pair of first record Location1 and later record Location2: the
    // later one removed by the automatic method, else the pair shown and
    // the user's decision carried out.
    void RemoveDuplicates(int32_t Location1, int32_t Location2);

    void OKButton_Click();
    void CancelButton_Click();

private:
    int32_t Location1_ = 0;
    int32_t Location2_ = 0;
};

// The menu command, from the method's choice to the count in the log.
void RemoveDuplicatesCommand(Program& program);

}  // namespace vellumo
