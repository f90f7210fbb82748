#pragma once
// Base of every dialog: a QDialog named after the form, with its controls
// described in design geometry (twips, laid out for 12 twips per pixel).

#include <QDialog>
#include <string>

namespace vellumo {

class Program;

class Form : public QDialog {
    Q_OBJECT
public:
    Form(Program& program, const char* name, QWidget* parent = nullptr);
    ~Form() override;

    Program& program() const { return program_; }
    // The form's name, as its objectName.
    std::string formName() const;

private:
    Program& program_;
};

}  // namespace vellumo
