#pragma once
// Records "&Add...": the dialog that asks for the kind of a new record and
// opens the record dialog of that kind on a blank record.

#include "forms/Form.h"

namespace vellumo {

class AddRecord : public Form {
    Q_OBJECT
public:
    explicit AddRecord(Program& program);
    void Form_Load();

    Frame* Frame1 = nullptr;  // "Choose Record Type:"
    OptionButton* JournalOpt = nullptr;
    OptionButton* BookOpt = nullptr;
    OptionButton* InBookOpt = nullptr;
    CommandButton* Command1 = nullptr;  // "&OK"
    CommandButton* Command2 = nullptr;  // "Cancel"

    void Command1_Click();
    void Command2_Click();
};

// What Records "&Add..." runs: AddRecord shown modally; its OK goes on to
// the record dialog of the chosen kind.
void ShowAddRecord(Program& program);

}  // namespace vellumo
