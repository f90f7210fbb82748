#pragma once
// The splash window shown while the program starts.

#include "forms/Form.h"

namespace vellumo {

class Opening : public Form {
    Q_OBJECT
public:
    explicit Opening(Program& program);
    void Form_Load();

    Image* Image1 = nullptr;
    Label* Label1 = nullptr;  // "VELLUMO"
    Label* Label2 = nullptr;  // "The Bibliographic"
    Label* Label3 = nullptr;  // "Database for Windows"
    Label* VerText = nullptr;
};

}  // namespace vellumo
