/*
 * Wraps Qt widgets so that callers pass and receive the program's std::string text while the
 * widgets hold QString. TextBox owns one of two inner editors at a time and swaps them when the
 * mode changes. In the multi-line editor a break is one position, but the box's lengths and
 * offsets count it as two, so numbers pass through ProgramLength, toProgramOffset and toPosition.
 * Text going in has its breaks unified and is then cut to the room left; text coming out has each
 * break widened to CR LF again. The later controls convert captions, signal selections made from
 * code like the user's, and paint stored pictures or lines.
 */
#include "forms/Controls.h"

#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextDocument>
#include <QValidator>
#include <algorithm>
#include <climits>

#include "platform/qt/QtText.h"
#include "store/TextHelpers.h"

namespace vellumo {

namespace {

// What one UTF-16 unit costs in the program's text: a line break is CR LF,
// the second half of a surrogate pair is part of the one character before.
int CharCost(const QString& s, qsizetype i) {
    const QChar c = s.at(i);
    if (c == QLatin1Char('\n')) return 2;
    if (c.isLowSurrogate() && i > 0 && s.at(i - 1).isHighSurrogate()) return 0;
    return 1;
}

// Sums CharCost over the editor positions from up to, but not including, to; a negative or too
// large to means the end of s. "a\nb" gives 1 + 2 + 1 = 4.
int ProgramLength(const QString& s, qsizetype from = 0, qsizetype to = -1) {
    if (to < 0 || to > s.size()) to = s.size();
    int n = 0;
    for (qsizetype i = from; i < to; ++i) n += CharCost(s, i);
    return n;
}

// The longest start of s that costs at most room.
QString FitToRoom(const QString& s, int room) {
    // A line break is taken whole or not at all: "ab\nc" with room 3 spends 2 on "ab", the break
    // would make 4, so the result is "ab". Room 0 gives an empty string.
    int used = 0;
    qsizetype i = 0;
    for (; i < s.size(); ++i) {
        const int cost = CharCost(s, i);
        if (used + cost > room) break;
        used += cost;
    }
    // Never end between the halves of a pair.
    if (i > 0 && i < s.size() && s.at(i - 1).isHighSurrogate() && s.at(i).isLowSurrogate()) --i;
    return s.left(i);
}

// CR LF, a lone CR and a lone LF all become one line break of the editor.
QString EditorLineBreaks(QString s) {
    // CR LF must go first; replacing single CRs before it would turn each CR LF into two breaks.
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // The raw text of a QTextDocument separates its blocks with U+2029 and marks soft breaks with
    // U+2028. Each is swapped for one unit, so an index into the result is still a document
    // position.
    s.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    s.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return s;
}

// The button that Enter presses in the box's window, as a dialog finds it.
QPushButton* DefaultButton(QWidget* from) {
    QWidget* window = from->window();
    // The search also descends into child windows, hence the comparison of window(). A disabled
    // default button is returned too, and the caller decides what Enter does then.
    const auto buttons = window->findChildren<QPushButton*>();
    for (QPushButton* b : buttons) {
        if (b->window() == window && b->isDefault() && b->isVisibleTo(window)) return b;
    }
    return nullptr;
}

}  // namespace

namespace controls_detail {

// What is typed or pasted shows as it will be stored: a character the
// program's text cannot hold becomes "?" at once.
class ProgramTextValidator : public QValidator {
public:
    using QValidator::QValidator;
    // Nothing is refused, only rewritten: input and pos are changed in place and QLineEdit takes
    // both over. When the part before the caret shrinks from 3 units to 2, pos drops by one, so
    // the caret stays behind the same character.
    State validate(QString& input, int& pos) const override {
        const QString shown = AsProgramText(input);
        if (shown != input) {
            // A pair of halves before the caret became one character.
            pos -= static_cast<int>(input.left(pos).size() - AsProgramText(input.left(pos)).size());
            input = shown;
        }
        return Acceptable;
    }
};

// The editor of a one-line box. It holds the real focus as the box's focus proxy, so it must pass
// focus changes on as the box's own signals.
class SingleLineEdit : public QLineEdit {
public:
    explicit SingleLineEdit(TextBox* owner) : QLineEdit(owner), owner_(owner) {
        setValidator(new ProgramTextValidator(this));
    }

protected:
    // After the editor's own handling, which may select everything on Tab.
    void focusInEvent(QFocusEvent* e) override {
        QLineEdit::focusInEvent(e);
        emit owner_->gotFocus();
    }
    void focusOutEvent(QFocusEvent* e) override {
        QLineEdit::focusOutEvent(e);
        emit owner_->lostFocus();
    }

private:
    TextBox* owner_;
};

// The editor of a multi-line box. QPlainTextEdit has no length limit of its own, so the limit is
// applied on each way in: keys, paste and drop, and input methods here, whole texts in
// TextBox::setText.
class MultiLineEdit : public QPlainTextEdit {
public:
    explicit MultiLineEdit(TextBox* owner) : QPlainTextEdit(owner), owner_(owner) {
        setTabChangesFocus(true);
        // contentsChange reports where a change happened and how much was added, so only the new
        // part is checked, whether it was typed, pasted or set.
        connect(document(), &QTextDocument::contentsChange, this,
                [this](int position, int, int added) { showAsStored(position, added); });
    }

    // The text with "\n" for each line break, every other character as held.
    QString plainText() const { return EditorLineBreaks(document()->toRawText()); }

    // Room left for an insertion that replaces the selection.
    int room() const {
        // The selection counts as room because the insertion removes it: limit 10, a text costing
        // 10 and 3 selected give 10 - (10 - 3) = 3. A text already over the limit gives 0 rather
        // than a negative number.
        const int limit = owner_->maxLength();
        if (limit <= 0) return INT_MAX;
        const QString text = plainText();
        const QTextCursor c = textCursor();
        const int selected = ProgramLength(text, c.selectionStart(), c.selectionEnd());
        return std::max(0, limit - (ProgramLength(text) - selected));
    }

    // Inserts what fits of s (editor line breaks) in place of the selection.
    void insertLimited(const QString& s) {
        const QString fit = FitToRoom(s, room());
        QTextCursor c = textCursor();
        // When s has text but none of it fits, the box and its selection stay as they are. A line
        // break needs 2, so it is dropped when a full box has just one character selected.
        if (fit.isEmpty()) {
            // Nothing to insert still replaces the selection with nothing.
            if (s.isEmpty() && c.hasSelection()) {
                c.removeSelectedText();
                setTextCursor(c);
            }
            return;
        }
        // insertText replaces what the cursor has selected. textCursor() handed out a copy, so the
        // box's caret follows only once the copy is set back.
        c.insertText(fit);
        setTextCursor(c);
        ensureCursorVisible();
    }

    // In "ab\ncd" the position just before "c" is 3, and its offset is 1 + 1 + 2 = 4.
    int toProgramOffset(int position) const { return ProgramLength(plainText(), 0, position); }
    // The way back from toProgramOffset. In "ab\ncd" offset 4 gives position 3; offset 3, between
    // CR and LF, also gives 3, because a break is passed whole. An offset beyond the end gives the
    // end, and 0 or less gives 0.
    int toPosition(int offset) const {
        const QString text = plainText();
        int used = 0;
        qsizetype i = 0;
        for (; i < text.size() && used < offset; ++i) used += CharCost(text, i);
        return static_cast<int>(i);
    }

protected:
    void keyPressEvent(QKeyEvent* e) override {
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            // Enter on the number pad carries KeypadModifier; with that masked out it counts as a
            // plain Enter.
            const auto mods = e->modifiers() & ~Qt::KeypadModifier;
            if (mods == Qt::NoModifier) {
                if (QPushButton* b = DefaultButton(this)) {
                    // A disabled default button still uses up the key, so no line break appears in
                    // its place.
                    if (b->isEnabled()) b->click();
                    e->accept();
                    return;
                }
            }
            // Reached by Enter with a modifier, or by plain Enter in a window without a default
            // button. Going through insertLimited holds the limit and makes an ordinary break,
            // where the base class would make a soft one for Shift+Enter.
            insertLimited(QStringLiteral("\n"));
            e->accept();
            return;
        }
        const QString typed = e->text();
        // Only printable input that would pass the limit is taken over here. Backspace, arrows and
        // shortcuts carry no printable text and go on to the base class even when the box is full.
        if (owner_->maxLength() > 0 && !typed.isEmpty() && typed.at(0).isPrint() &&
            ProgramLength(typed) > room()) {
            insertLimited(typed);
            e->accept();
            return;
        }
        QPlainTextEdit::keyPressEvent(e);
    }

    // Paste and drop: only text, with its line breaks made the editor's own.
    void insertFromMimeData(const QMimeData* source) override {
        if (!source || !source->hasText()) return;
        insertLimited(EditorLineBreaks(source->text()));
    }

    void inputMethodEvent(QInputMethodEvent* e) override {
        // Text committed by an input method does not come through keyPressEvent, so it is measured
        // here. If it has to change, a new event carries the shortened commit with the same
        // preedit text, attributes and replacement range, which keeps the composition going.
        const QString commit = e->commitString();
        if (owner_->maxLength() > 0 && !commit.isEmpty()) {
            const QString fit = FitToRoom(EditorLineBreaks(commit), room());
            if (fit != commit) {
                QInputMethodEvent limited(e->preeditString(), e->attributes());
                limited.setCommitString(fit, e->replacementStart(), e->replacementLength());
                QPlainTextEdit::inputMethodEvent(&limited);
                e->accept();
                return;
            }
        }
        QPlainTextEdit::inputMethodEvent(e);
    }

    void focusInEvent(QFocusEvent* e) override {
        QPlainTextEdit::focusInEvent(e);
        emit owner_->gotFocus();
    }
    void focusOutEvent(QFocusEvent* e) override {
        QPlainTextEdit::focusOutEvent(e);
        emit owner_->lostFocus();
    }

private:
    // Typed, pasted or set: a character the program's text cannot hold
    // becomes "?" in the box, as it will be stored.
    void showAsStored(int position, int added) {
        // The document's last position is its closing block end, never text.
        const int end = std::min(position + added, document()->characterCount() - 1);
        // The insertText below raises contentsChange again, and folding_ stops that inner call. An
        // end at or before position means the change only removed text.
        if (folding_ || end <= position) return;
        QTextCursor c(document());
        c.setPosition(position);
        c.setPosition(end, QTextCursor::KeepAnchor);
        const QString inserted = c.selectedText();
        const QString shown = AsProgramText(inserted);
        if (shown == inserted) return;
        folding_ = true;
        // Read before the replacement moves it, then set back by the number of units lost: with
        // the caret at 7 and two units turned into one, it goes to 7 - (2 - 1) = 6.
        const int caret = textCursor().position();
        c.insertText(shown);
        QTextCursor after = textCursor();
        after.setPosition(std::min(caret - int(inserted.size() - shown.size()),
                                   document()->characterCount() - 1));
        setTextCursor(after);
        folding_ = false;
    }

    TextBox* owner_;
    bool folding_ = false;
};

}  // namespace controls_detail

using controls_detail::MultiLineEdit;
using controls_detail::SingleLineEdit;

// ---- TextBox

TextBox::TextBox(QWidget* parent) : QWidget(parent) {
    single_ = new SingleLineEdit(this);
    // 32767 is QLineEdit's own default and stands for "no limit" here; maxLength_ stays 0, and
    // setMaxLength(0) comes back to the same value.
    single_->setMaxLength(32767);
    connect(single_, &QLineEdit::textChanged, this, &TextBox::changed);
    attachEditor(single_);
}

TextBox::~TextBox() = default;

// Outside setMultiLine exactly one of the two pointers is set, and the other methods choose their
// branch by that.
QWidget* TextBox::editor() const {
    if (multi_) return multi_;
    return single_;
}

// Lets the editor stand in for the box: same area, same focus policy, and focus given to the box
// goes to it. show() is needed because a child added to a parent already on screen stays hidden.
void TextBox::attachEditor(QWidget* editor) {
    editor->setGeometry(rect());
    setFocusProxy(editor);
    setFocusPolicy(editor->focusPolicy());
    editor->show();
}

void TextBox::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // No layout manages the editor, so its size must follow the box by hand.
    editor()->setGeometry(rect());
}

void TextBox::setMultiLine(bool multiLine) {
    if (multiLine == this->multiLine()) return;
    // Read before the old editor is deleted, since the text lives only there. The new editor
    // starts with Qt's defaults, so its signal, scroll bars and limit have to be set again below.
    const std::string keep = text();
    delete editor();
    single_ = nullptr;
    multi_ = nullptr;
    if (multiLine) {
        multi_ = new MultiLineEdit(this);
        connect(multi_, &QPlainTextEdit::textChanged, this, &TextBox::changed);
        attachEditor(multi_);
        setScrollBars(scrollBars_);
    } else {
        single_ = new SingleLineEdit(this);
        connect(single_, &QLineEdit::textChanged, this, &TextBox::changed);
        attachEditor(single_);
        // Must come before setText, so that the new editor already cuts the carried-over text at
        // the limit.
        setMaxLength(maxLength_);
    }
    // changed is connected by now, so switching a box that holds text emits changed().
    setText(keep);
}

void TextBox::setScrollBars(ScrollBars bars) {
    // Kept for a single-line box as well; setMultiLine applies it once there is an editor that can
    // use it.
    scrollBars_ = bars;
    if (!multi_) return;
    const bool horizontal = bars == ScrollBars::Horizontal || bars == ScrollBars::Both;
    const bool vertical = bars == ScrollBars::Vertical || bars == ScrollBars::Both;
    multi_->setLineWrapMode(horizontal ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
    multi_->setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAlwaysOn
                                                    : Qt::ScrollBarAlwaysOff);
    multi_->setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

std::string TextBox::text() const {
    if (multi_) {
        QString s = multi_->plainText();
        // plainText() has already reduced each kind of break to "\n", so one replacement gives
        // exactly one CR LF per break, the two characters CharCost counts.
        s.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
        return FromQString(s);
    }
    return FromQString(single_->text());
}

void TextBox::setText(const std::string& text) {
    if (multi_) {
        const QString shown = EditorLineBreaks(ToQString(text));
        // A bare CR or LF is shown as a line break, which counts two: a text
        // that fitted as given must not lose its end to that.
        const int grown = std::max(0, ProgramLength(shown) - int(text.size()));
        // With limit 5, "ab\ncd" has 5 characters as given but costs 6 as shown, so grown is 1,
        // room is 6 and nothing is cut. The box may then hold more than maxLength_, and room()
        // answers 0 until text is removed.
        const int room = maxLength_ > 0 ? maxLength_ + grown : INT_MAX;
        multi_->setPlainText(FitToRoom(shown, room));
        return;
    }
    single_->setText(ToQString(text));
    // QLineEdit leaves the caret at the end after setText; moving it to the start shows the
    // beginning of a long text, as setPlainText does in the other editor.
    single_->setCursorPosition(0);
}

void TextBox::setMaxLength(int maxLength) {
    maxLength_ = std::max(0, maxLength);
    if (single_) {
        single_->setMaxLength(maxLength_ > 0 ? maxLength_ : 32767);
    } else if (maxLength_ > 0 && ProgramLength(multi_->plainText()) > maxLength_) {
        // Sends the text through setText to be cut. text() gives its breaks as CR LF already, so
        // setText grants no extra room for them.
        setText(text());
    }
}

int TextBox::selStart() const {
    if (multi_) return multi_->toProgramOffset(multi_->textCursor().selectionStart());
    // selectionStart() is -1 when nothing is selected, so the caret's position is used then.
    return single_->hasSelectedText() ? single_->selectionStart() : single_->cursorPosition();
}

// A start outside the text lands at the nearer end: -3 becomes 0, and a value past the end becomes
// the end.
void TextBox::setSelStart(int start) {
    if (multi_) {
        QTextCursor c = multi_->textCursor();
        c.setPosition(multi_->toPosition(std::max(0, start)));
        multi_->setTextCursor(c);
        return;
    }
    single_->setCursorPosition(std::clamp(start, 0, static_cast<int>(single_->text().size())));
}

int TextBox::selLength() const {
    if (multi_) {
        const QTextCursor c = multi_->textCursor();
        // With just the break of "a\nb" selected the cursor spans one position, but the length is
        // 2.
        return ProgramLength(multi_->plainText(), c.selectionStart(), c.selectionEnd());
    }
    return static_cast<int>(single_->selectedText().size());
}

void TextBox::setSelLength(int length) {
    // Taken before the selection changes: the lower end of the present selection, or the caret
    // when there is none.
    const int start = selStart();
    length = std::max(0, length);
    if (multi_) {
        QTextCursor c = multi_->textCursor();
        c.setPosition(multi_->toPosition(start));
        // The end is converted from the sum, because the positions covered depend on where the
        // breaks lie. In "ab\ncd" start 1 and length 3 become positions 1 and 3, which selects "b"
        // and the break.
        c.setPosition(multi_->toPosition(start + length), QTextCursor::KeepAnchor);
        multi_->setTextCursor(c);
        return;
    }
    const int size = static_cast<int>(single_->text().size());
    // Stops at the end of the text: size 5, start 3 and length 9 select min(9, 5 - 3) = 2.
    single_->setSelection(start, std::min(length, size - start));
}

std::string TextBox::selText() const {
    if (multi_) {
        // Cursor positions index plainText() directly, as a break is one unit in both; only the
        // result is widened to CR LF.
        const QTextCursor c = multi_->textCursor();
        QString s =
            multi_->plainText().mid(c.selectionStart(), c.selectionEnd() - c.selectionStart());
        s.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
        return FromQString(s);
    }
    return FromQString(single_->selectedText());
}

void TextBox::setSelText(const std::string& text) {
    if (multi_) {
        multi_->insertLimited(EditorLineBreaks(ToQString(text)));
        return;
    }
    // QLineEdit::insert replaces the selection and keeps to the editor's maximum length by itself.
    single_->insert(ToQString(text));
}

// ---- captions

Label::Label(QWidget* parent) : QLabel(parent) {
    setWordWrap(true);
    // QLabel centres its text vertically by default; captions here start at the top.
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}
std::string Label::caption() const { return FromQString(QLabel::text()); }
void Label::setCaption(const std::string& caption) { QLabel::setText(ToQString(caption)); }

Frame::Frame(QWidget* parent) : QGroupBox(parent) {}
std::string Frame::caption() const { return FromQString(title()); }
void Frame::setCaption(const std::string& caption) { setTitle(ToQString(caption)); }

OptionButton::OptionButton(QWidget* parent) : QRadioButton(parent) {}
std::string OptionButton::caption() const { return FromQString(QRadioButton::text()); }
void OptionButton::setCaption(const std::string& caption) {
    QRadioButton::setText(ToQString(caption));
}

void OptionButton::setValue(bool value) {
    if (value) {
        setChecked(true);
        // setChecked does not emit clicked(), so it is emitted by hand, also when the button was
        // already selected.
        emit clicked(true);
        return;
    }
    // An exclusive button cannot be cleared directly.
    const bool exclusive = autoExclusive();
    // Qt ignores setChecked(false) on the selected button of an exclusive group, so exclusivity is
    // lifted for this one call. Clearing emits no clicked() and can leave the group with no button
    // selected.
    setAutoExclusive(false);
    setChecked(false);
    setAutoExclusive(exclusive);
}

CheckBox::CheckBox(QWidget* parent) : QCheckBox(parent) {}
std::string CheckBox::caption() const { return FromQString(QCheckBox::text()); }
void CheckBox::setCaption(const std::string& caption) { QCheckBox::setText(ToQString(caption)); }

CommandButton::CommandButton(QWidget* parent) : QPushButton(parent) {}
std::string CommandButton::caption() const { return FromQString(QPushButton::text()); }
void CommandButton::setCaption(const std::string& caption) {
    QPushButton::setText(ToQString(caption));
}

// ---- ComboBox

ComboBox::ComboBox(QWidget* parent) : QComboBox(parent) {
    setEditable(false);
    // activated comes from the user's pick and not from setCurrentIndex, so setListIndex can emit
    // clicked() itself without doubling it.
    connect(this, &QComboBox::activated, this, [this](int) { emit clicked(); });
}

// Affects later addItem calls only; items already in the list keep their places.
void ComboBox::setSorted(bool sorted) { sorted_ = sorted; }

int ComboBox::addItem(const std::string& text) {
    // QComboBox selects the first item put into an empty list on its own; the remembered -1 lets
    // that be undone. An existing selection stays on its item, since Qt moves the index when
    // something is inserted above it.
    const int selected = currentIndex();
    int at = count();
    if (sorted_) {
        // Passes each item whose lowered text is less than or equal to the key, so an equal item
        // goes behind the earlier ones. Adding "ALPHA" to "Alpha", "beta" passes "Alpha", stops at
        // "beta" and returns 1.
        const std::string key = ToLowerText(text);
        at = 0;
        while (at < count() && ToLowerText(list(at)) <= key) ++at;
    }
    insertItem(at, ToQString(text));
    // Adding an item selects nothing by itself.
    if (selected < 0) setCurrentIndex(-1);
    return at;
}

// An index outside the list gives an empty string; text() relies on this when the current index is
// -1.
std::string ComboBox::list(int index) const {
    if (index < 0 || index >= count()) return {};
    return FromQString(itemText(index));
}

bool ComboBox::setListIndex(int index) {
    // -1 is allowed and clears the selection. clicked() follows even when the index was already
    // current.
    if (index < -1 || index >= count()) return false;
    setCurrentIndex(index);
    emit clicked();
    return true;
}

std::string ComboBox::text() const { return list(currentIndex()); }

// ---- pictures

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) { setFocusPolicy(Qt::StrongFocus); }

void PictureBox::setPicture(const QPixmap& picture) {
    picture_ = picture;
    update();
}

void PictureBox::paintEvent(QPaintEvent*) {
    if (picture_.isNull()) return;
    QPainter painter(this);
    painter.drawPixmap(0, 0, picture_);
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event) {
    // Sent for each button, even when the pointer has left the box, since a pressed widget keeps
    // the mouse until release. clicked needs the left button and a release inside.
    emit mouseUp();
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

void PictureBox::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    emit gotFocus();
}

void PictureBox::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    emit lostFocus();
}

void PictureBox::keyPressEvent(QKeyEvent* event) {
    const QString typed = event->text();
    // The base class ignores such keys, so Enter and Esc travel on to the dialog.
    if (typed.isEmpty() || !typed.at(0).isPrint()) {
        QWidget::keyPressEvent(event);
        return;
    }
    const std::string character = FromQString(typed.left(1));
    // The cast keeps codes above 127 positive where char is signed: 0xE9 arrives as 233, not -23.
    // A character that converts to nothing is reported as "?".
    emit keyPress(static_cast<unsigned char>(character.empty() ? '?' : character[0]));
    event->accept();
}

Image::Image(QWidget* parent) : QWidget(parent) {}

void Image::setPicture(const QPixmap& picture) {
    picture_ = picture;
    update();
}

void Image::setStretch(bool stretch) {
    stretch_ = stretch;
    update();
}

void Image::paintEvent(QPaintEvent*) {
    if (picture_.isNull()) return;
    QPainter painter(this);
    // Drawing into rect() fills the whole control and does not keep the picture's proportions.
    if (stretch_)
        painter.drawPixmap(rect(), picture_);
    else
        painter.drawPixmap(0, 0, picture_);
}

// ---- Line

Line::Line(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

void Line::setPoints(QPoint from, QPoint to) {
    // A QRect made from two corners includes both: (10, 5) to (2, 5) gives width 9 and height 1,
    // so a level line still has a row to be drawn in.
    from_ = from;
    to_ = to;
    // Both points inside, whichever way the line runs.
    setGeometry(QRect(QPoint(std::min(from.x(), to.x()), std::min(from.y(), to.y())),
                      QPoint(std::max(from.x(), to.x()), std::max(from.y(), to.y()))));
    update();
}

void Line::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Width 0 is Qt's cosmetic pen, one pixel wide at any scale.
    painter.setPen(QPen(palette().color(QPalette::WindowText), 0));
    // The points are in the container's coordinates and the painter works in the widget's, so
    // pos() is taken off: (10, 5) in a widget at (2, 5) becomes (8, 0).
    painter.drawLine(from_ - pos(), to_ - pos());
}

}  // namespace vellumo
