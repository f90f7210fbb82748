#pragma once
// The controls the dialogs are built from: thin Qt widgets whose texts are the
// program's Windows-1252 strings. Each names its design kind (kKind) so that
// the form base can check what it is given.

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPixmap>
#include <QPoint>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>
#include <string>

#include "settings/DisplayScaling.h"

class QLineEdit;
class QPlainTextEdit;

namespace vellumo {

namespace controls_detail {
class SingleLineEdit;
class MultiLineEdit;
}  // namespace controls_detail

// A text box, single-line or multi-line. Lengths and positions count the
// program's characters: a line break in a multi-line box is CR LF, two
// characters, as it is in the text the box gives and takes.
class TextBox : public QWidget {
    Q_OBJECT
public:
    static constexpr ControlKind kKind = ControlKind::TextBox;
    enum class ScrollBars { None, Horizontal, Vertical, Both };

    explicit TextBox(QWidget* parent = nullptr);
    ~TextBox() override;

    // A multi-line box: Enter presses the dialog's default button (a line
    // break when there is none), Ctrl+Enter starts a new line, Tab moves on.
    void setMultiLine(bool multiLine);
    bool multiLine() const { return multi_ != nullptr; }
    // Multi-line boxes only; without a horizontal bar the lines wrap.
    void setScrollBars(ScrollBars bars);

    std::string text() const;
    // Cut at the maximum length.
    void setText(const std::string& text);

    // 0: no limit. Typing, pasting and setting the text all stop at it.
    int maxLength() const { return maxLength_; }
    void setMaxLength(int maxLength);

    int selStart() const;
    // Moves the caret there; nothing stays selected.
    void setSelStart(int start);
    int selLength() const;
    // Selects from selStart on.
    void setSelLength(int length);
    std::string selText() const;
    // Replaces the selection (inserts at the caret), within the maximum
    // length; the caret ends after the text.
    void setSelText(const std::string& text);

    // The Qt editor inside (a QLineEdit or a QPlainTextEdit), which holds the
    // focus and takes the keys.
    QWidget* editor() const;

signals:
    void gotFocus();
    void lostFocus();
    void changed();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void attachEditor(QWidget* editor);

    controls_detail::SingleLineEdit* single_ = nullptr;
    controls_detail::MultiLineEdit* multi_ = nullptr;
    int maxLength_ = 0;
    ScrollBars scrollBars_ = ScrollBars::None;
};

class Label : public QLabel {
    Q_OBJECT
public:
    static constexpr ControlKind kKind = ControlKind::Label;
    explicit Label(QWidget* parent = nullptr);
    std::string caption() const;
    void setCaption(const std::string& caption);
};

class Frame : public QGroupBox {
    Q_OBJECT
public:
    static constexpr ControlKind kKind = ControlKind::Frame;
    explicit Frame(QWidget* parent = nullptr);
    std::string caption() const;
    void setCaption(const std::string& caption);
};

// Option buttons in one container exclude each other.
class OptionButton : public QRadioButton {
    Q_OBJECT
public:
    static constexpr ControlKind kKind = ControlKind::OptionButton;
    explicit OptionButton(QWidget* parent = nullptr);
    std::string caption() const;
    void setCaption(const std::string& caption);
    bool value() const { return isChecked(); }
    // Selecting from code runs the same handler as the user's click:
    // setValue(true) selects the button and emits clicked().
    void setValue(bool value);
};

class CheckBox : public QCheckBox {
    Q_OBJECT
public:
    static constexpr ControlKind kKind = ControlKind::CheckBox;
    explicit CheckBox(QWidget* parent = nullptr);
    std::string caption() const;
    void setCaption(const std::string& caption);
    // 0 clear, 1 checked; setting any nonzero value checks the box.
    int value() const { return isChecked() ? 1 : 0; }
    void setValue(int value) { setChecked(value != 0); }
};

// Default (Enter) is QPushButton's own; the cancel button is the one that
// Esc and the window's close press.
class CommandButton : public QPushButton {
    Q_OBJECT
public:
    static constexpr ControlKind kKind = ControlKind::CommandButton;
    explicit CommandButton(QWidget* parent = nullptr);
    std::string caption() const;
    void setCaption(const std::string& caption);
    bool isCancel() const { return cancel_; }
    void setCancel(bool cancel) { cancel_ = cancel; }

private:
    bool cancel_ = false;
};

// A drop-down list that takes no typing. A sorted list keeps its items in
// order of their text, letter case ignored; equal items stay in the order
// added. clicked() follows both the user's pick and setListIndex().
class ComboBox : public QComboBox {
    Q_OBJECT
public:
    static constexpr ControlKind kKind = ControlKind::ComboBox;
    explicit ComboBox(QWidget* parent = nullptr);

    bool sorted() const { return sorted_; }
    void setSorted(bool sorted);

    // The index the item got.
    int addItem(const std::string& text);
    void clearItems() { clear(); }
    int listCount() const { return count(); }
    std::string list(int index) const;

    // -1: nothing selected.
    int listIndex() const { return currentIndex(); }
    // Selects the item and emits clicked(), like the user's pick. An index
    // outside -1 .. listCount()-1 changes nothing and returns false.
    bool setListIndex(int index);
    // The selected item's text; empty when none.
    std::string text() const;

signals:
    void clicked();

private:
    bool sorted_ = false;
};

// Shows its picture at its top left, unscaled; takes the focus.
class PictureBox : public QWidget {
    Q_OBJECT
public:
    static constexpr ControlKind kKind = ControlKind::PictureBox;
    explicit PictureBox(QWidget* parent = nullptr);
    const QPixmap& picture() const { return picture_; }
    void setPicture(const QPixmap& picture);

signals:
    // Mouse release over the box gives mouseUp, then clicked.
    void clicked();
    void mouseUp();
    void gotFocus();
    void lostFocus();
    // A typed character (its code; 32 for the space bar).
    void keyPress(int character);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPixmap picture_;
};

// A picture without focus or events; stretched over the control on request.
class Image : public QWidget {
    Q_OBJECT
public:
    static constexpr ControlKind kKind = ControlKind::Image;
    explicit Image(QWidget* parent = nullptr);
    const QPixmap& picture() const { return picture_; }
    void setPicture(const QPixmap& picture);
    bool stretch() const { return stretch_; }
    void setStretch(bool stretch);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap picture_;
    bool stretch_ = false;
};

// A line between two points of its container, in pixels. The widget covers
// the points' bounding box and lets the mouse through.
class Line : public QWidget {
    Q_OBJECT
public:
    static constexpr ControlKind kKind = ControlKind::Line;
    explicit Line(QWidget* parent = nullptr);
    void setPoints(QPoint from, QPoint to);
    QPoint from() const { return from_; }
    QPoint to() const { return to_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPoint from_, to_;
};

}  // namespace vellumo
