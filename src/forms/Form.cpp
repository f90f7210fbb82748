#include "forms/Form.h"

#include <QCloseEvent>
#include <cmath>

#include "platform/qt/QtText.h"
#include "program/Program.h"

namespace vellumo {

namespace {

int ToPixels(int32_t twips, double twipsPerPixel) {
    // A screen without a usable value counts as the design screen.
    if (!std::isfinite(twipsPerPixel) || twipsPerPixel <= 0) twipsPerPixel = 12;
    // Rounds to the nearest pixel: 100 twips at 15 per pixel are 6.67, giving 7.
    return static_cast<int>(std::lround(twips / twipsPerPixel));
}

// For the kinds excluded here placeControl leaves the widget's font alone.
bool HasFont(ControlKind kind) {
    return kind != ControlKind::Image && kind != ControlKind::PictureBox &&
           kind != ControlKind::Line;
}

}  // namespace

Form::Form(Program& program, const char* name) : program_(program) {
    setObjectName(QString::fromLatin1(name));
    layout_.name = name;
}

Form::~Form() {
    // However it goes, a deleted form is no longer loaded.
    const auto it = program_.loadedForms.find(formName());
    // Another form may be entered under the same name by now; only an entry that points to this
    // form is removed.
    if (it != program_.loadedForms.end() && it->second == this) program_.loadedForms.erase(it);
}

std::string Form::formName() const { return objectName().toStdString(); }

std::string Form::caption() const { return FromQString(windowTitle()); }

void Form::setCaption(const std::string& caption) { setWindowTitle(ToQString(caption)); }

void Form::setFormSize(int width, int height) {
    layout_.width = width;
    layout_.height = height;
    placeForm();
}

void Form::setFormPosition(int left, int top) {
    layout_.left = left;
    layout_.top = top;
    // Until this is set, placeForm does not move the window and its place is left to Qt.
    positioned_ = true;
    placeForm();
}

void Form::setFixedBorder(bool fixed) {
    fixedBorder_ = fixed;
    // setFixedSize pinned the minimum and maximum size; both must be released before placeForm, or
    // its resize would stay bound by them.
    if (!fixed) {
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
    placeForm();
}

Line* Form::addLine(const char* name, int x1, int y1, int x2, int y2, QWidget* frame) {
    auto* line = new Line(frame ? frame : this);
    ControlGeometry g;
    g.name = name;
    g.kind = ControlKind::Line;
    g.x1 = x1;
    g.y1 = y1;
    g.x2 = x2;
    g.y2 = y2;
    registerControl(line, std::move(g));
    return line;
}

void Form::registerControl(QWidget* widget, ControlGeometry geometry) {
    // The name is used before geometry is moved into the layout on the next line.
    widget->setObjectName(QString::fromStdString(geometry.name));
    layout_.controls.push_back(std::move(geometry));
    widgets_.emplace_back(widget);
    placeControl(widgets_.size() - 1);
}

int Form::pixelsX(int32_t twips) const {
    return ToPixels(twips, program_.platform.twipsPerPixelX());
}
int Form::pixelsY(int32_t twips) const {
    return ToPixels(twips, program_.platform.twipsPerPixelY());
}

void Form::ScaleFormToDisplay() {
    layout_.name = formName();
    // Qualified because the plain name would find this member function instead of the free one.
    vellumo::ScaleFormToDisplay(layout_, program_.platform.twipsPerPixelX(),
                                program_.platform.twipsPerPixelY(), program_.settings.Resolution);
    placeControls();
}

void Form::placeControls() {
    placeForm();
    for (size_t i = 0; i < widgets_.size(); ++i) placeControl(i);
}

void Form::moveControl(QWidget* control, int32_t left, int32_t top) {
    for (size_t i = 0; i < widgets_.size(); ++i) {
        // Finds the index shared by both lists and changes only the corner, so size and font stay.
        // A widget that was not registered is ignored.
        if (widgets_[i] != control) continue;
        layout_.controls[i].left = left;
        layout_.controls[i].top = top;
        placeControl(i);
        return;
    }
}

void Form::placeForm() {
    const QSize size(pixelsX(layout_.width), pixelsY(layout_.height));
    if (fixedBorder_)
        setFixedSize(size);
    else
        resize(size);
    if (positioned_) move(pixelsX(layout_.left), pixelsY(layout_.top));
}

void Form::placeControl(size_t index) {
    QWidget* widget = widgets_[index];
    if (!widget) return;  // deleted by its form
    const ControlGeometry& g = layout_.controls[index];
    if (g.kind == ControlKind::Line) {
        if (auto* line = qobject_cast<Line*>(widget))
            line->setPoints(QPoint(pixelsX(g.x1), pixelsY(g.y1)),
                            QPoint(pixelsX(g.x2), pixelsY(g.y2)));
        return;
    }
    widget->setGeometry(pixelsX(g.left), pixelsY(g.top), pixelsX(g.width), pixelsY(g.height));
    if (HasFont(g.kind)) {
        QFont font = widget->font();
        // A font scaled below one point still shows.
        font.setPointSizeF(g.fontSize >= 1 ? g.fontSize : 1);
        widget->setFont(font);
    }
}

// QDialog calls this for Esc; going to closeRequested instead of hiding at once gives the cancel
// handler its say.
void Form::reject() { closeRequested(); }

void Form::closeRequested() {
    CommandButton* cancel = nullptr;
    // The first button of this window marked as cancel wins; the two names are tried only when
    // none is marked. With no cancel button at all, the form simply hides.
    for (CommandButton* b : findChildren<CommandButton*>()) {
        if (b->window() == this && b->isCancel()) {
            cancel = b;
            break;
        }
    }
    if (!cancel) cancel = findControl<CommandButton>("CancelButton");
    if (!cancel) cancel = findControl<CommandButton>("Cancel_Button");
    if (cancel) {
        // A disabled cancel button leaves the form open.
        cancel->click();
        return;
    }
    hide();
}

void Form::closeEvent(QCloseEvent* event) {
    // A form already hidden is closed without running the cancel handler.
    if (!isVisible()) {
        event->accept();
        return;
    }
    // The handler may unload the form; look at it again only if it is still there.
    QPointer<Form> self(this);
    closeRequested();
    // Visibility is the handler's answer: a form still showing has refused the close, one that was
    // hidden or deleted has agreed.
    if (self && isVisible())
        event->ignore();
    else
        event->accept();
}

}  // namespace vellumo
