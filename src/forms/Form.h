#pragma once
// Base of every dialog: a QDialog named after the form, with its controls
// described in design geometry (twips, laid out for 12 twips per pixel) in one
// table. Widgets are placed from the table when added and again after
// ScaleFormToDisplay has scaled it.

#include <QDialog>
#include <QPointer>
#include <string>
#include <type_traits>
#include <vector>

#include "forms/Controls.h"
#include "platform/Platform.h"
#include "settings/DisplayScaling.h"

namespace vellumo {

class Program;

class Form : public QDialog, public Dialog {
    Q_OBJECT
public:
    // A top-level window: freed only by unloading (FormLoading.h).
    Form(Program& program, const char* name);
    ~Form() override;

    Program& program() const { return program_; }
    // The form's name, as its objectName.
    std::string formName() const;
    std::string dialogName() const override { return formName(); }

    std::string caption() const;
    void setCaption(const std::string& caption);

    // Design size of the form's client area, twips.
    void setFormSize(int width, int height);
    // Design position on the screen, twips. A form that sets none is placed by
    // the window system (over its parent).
    void setFormPosition(int left, int top);
    // A fixed border: the user cannot resize the form.
    void setFixedBorder(bool fixed);

    // Creates a control of type W (its kind W::kKind) in the form (or in
    // frame), named name, with its design geometry in twips (relative to the
    // frame when in one).
    template <class W>
    W* addControl(const char* name, int left, int top, int width, int height,
                  double fontSize = 8.25, QWidget* frame = nullptr);
    // A line from (x1, y1) to (x2, y2), twips.
    Line* addLine(const char* name, int x1, int y1, int x2, int y2, QWidget* frame = nullptr);

    // The design table, scaled once ScaleFormToDisplay has run.
    const FormGeometry& layoutTable() const { return layout_; }

    // Scales the table to the screen and the Resolution setting, then places
    // the form and its controls. Called once, by the form's load step.
    void ScaleFormToDisplay();
    // Places the form and every control from the table: pixels are twips
    // divided by the screen's twips per pixel, rounded.
    void placeControls();

    // Moves a control of the table to left, top (twips, as the table holds
    // them now) and places it there.
    void moveControl(QWidget* control, int32_t left, int32_t top);

    // The form's own control (not one of a child form) of that name and type.
    template <class T>
    T* findControl(const std::string& name) const;

public slots:
    // Esc and programmatic rejects: the form's Cancel.
    void reject() override;

protected:
    // The window's close box, Esc, reject(): acts as the form's Cancel. By
    // default presses the cancel button, else a command button named
    // "CancelButton" or "Cancel_Button"; hides the form when it has neither.
    virtual void closeRequested();
    void closeEvent(QCloseEvent* event) override;

private:
    void registerControl(QWidget* widget, ControlGeometry geometry);
    void placeForm();
    void placeControl(size_t index);
    int pixelsX(int32_t twips) const;
    int pixelsY(int32_t twips) const;

    Program& program_;
    FormGeometry layout_;
    std::vector<QPointer<QWidget>> widgets_;  // one per row of layout_.controls
    bool positioned_ = false;
    bool fixedBorder_ = false;
};

template <class W>
W* Form::addControl(const char* name, int left, int top, int width, int height, double fontSize,
                    QWidget* frame) {
    static_assert(std::is_base_of_v<QWidget, W>);
    static_assert(!std::is_same_v<W, Line>, "a line is added with addLine");
    W* widget = new W(frame ? frame : this);
    ControlGeometry g;
    g.name = name;
    g.kind = W::kKind;
    g.left = left;
    g.top = top;
    g.width = width;
    g.height = height;
    g.fontSize = fontSize;
    registerControl(widget, std::move(g));
    return widget;
}

template <class T>
T* Form::findControl(const std::string& name) const {
    const auto found = findChildren<T*>(QString::fromStdString(name));
    for (T* w : found) {
        if (w->window() == this) return w;
    }
    return nullptr;
}

}  // namespace vellumo
