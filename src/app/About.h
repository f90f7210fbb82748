#pragma once
// The About box of the Help menu.

#include "forms/Form.h"

namespace vellumo {

class About : public Form {
    Q_OBJECT
public:
    explicit About(Program& program);
    void Form_Load();

    Image* Image1 = nullptr;
    Label* Label1 = nullptr;  // "VELLUMO"
    Label* Label2 = nullptr;  // "Free Memory", hidden
    Label* Label3 = nullptr;  // "Free Resources", hidden
    Label* Label4 = nullptr;  // the version
    CommandButton* Command1 = nullptr;

    void Command1_Click();
};

}  // namespace vellumo
