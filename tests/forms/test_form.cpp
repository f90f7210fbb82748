// The form base and its controls: placing and scaling in pixels, text boxes,
// selections from code, closing from the window manager, and unloading.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>

#include "forms/Controls.h"
#include "forms/Form.h"
#include "forms/FormLoading.h"
#include "support/TestProgram.h"

// Readable failures for geometry.
static void PrintTo(const QRect& r, std::ostream* os) {
    *os << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
}
// GoogleTest finds PrintTo through the namespace of the printed type. Qt's types are global, so
// these overloads must be too; inside vellumo they would not be found.
static void PrintTo(const QPoint& p, std::ostream* os) { *os << p.x() << "," << p.y(); }
static void PrintTo(const QSize& s, std::ostream* os) { *os << s.width() << "x" << s.height(); }

namespace vellumo {
namespace {

// One form with each kind of control the tests need, laid out in twips. The numbers after a name
// are left, top, width, height and, where given, the font size; the geometry tests are worked out
// from them.
class SampleForm : public Form {
public:
    // Given a parent, the form is a window inside it, as a child form.
    explicit SampleForm(Program& program, QWidget* parent = nullptr) : Form(program, "SampleForm") {
        // setParent without flags would turn the form into a plain widget embedded in its parent.
        // Passing the flags on keeps it a window.
        if (parent) setParent(parent, windowFlags());
        setFormSize(6000, 4500);
        Label1 = addControl<Label>("Label1", 1000, 500, 2000, 300, 10);
        Combo1 = addControl<ComboBox>("Combo1", 1000, 1000, 3000, 315, 9);
        Picture1 = addControl<PictureBox>("Picture1", 4000, 2000, 480, 480);
        // A line is given by its two end points, not by a position and a size.
        Line1 = addLine("Line1", 300, 3000, 6000, 3000);
        Line2 = addLine("Line2", 4000, 100, 4500, 600);
        Frame1 = addControl<Frame>("Frame1", 600, 3300, 3000, 1200);
        for (int i = 0; i < 2; ++i) {
            const std::string name = "Option(" + std::to_string(i) + ")";
            // Members of a control array carry their index in the name, "Option(0)" and
            // "Option(1)". Their positions count from the frame's corner, because Frame1 is their
            // parent.
            Option[i] =
                addControl<OptionButton>(name.c_str(), 120, 240 + 360 * i, 1500, 300, 8.25, Frame1);
        }
        TextBox[0] = addControl<vellumo::TextBox>("TextBox(0)", 4000, 500, 1500, 300);
        TextBox[1] = addControl<vellumo::TextBox>("TextBox(1)", 4000, 900, 1500, 900);
        TextBox[1]->setMultiLine(true);
        TextBox[1]->setScrollBars(vellumo::TextBox::ScrollBars::Vertical);
        OK_Button = addControl<CommandButton>("OK_Button", 4000, 3600, 900, 360);
        OK_Button->setDefault(true);
        Cancel_Button = addControl<CommandButton>("Cancel_Button", 5000, 3600, 900, 360);
        Cancel_Button->setCancel(true);
        connect(OK_Button, &QPushButton::clicked, [this] { ++okClicks; });
        connect(Cancel_Button, &QPushButton::clicked, [this] {
            ++cancelClicks;
            // Cancelling is what hides the form. If this handler does not run, closing leaves the
            // form open, which the test of the disabled button relies on.
            hide();
        });
    }

    Label* Label1;
    ComboBox* Combo1;
    PictureBox* Picture1;
    Line* Line1;
    Line* Line2;
    Frame* Frame1;
    OptionButton* Option[2];
    vellumo::TextBox* TextBox[2];
    CommandButton* OK_Button;
    CommandButton* Cancel_Button;
    int okClicks = 0;
    int cancelClicks = 0;
};

// Sends a press and a release straight to the widget, without the event queue, so the effects are
// there when it returns. The target must outlive the press, since the release goes to it as well.
void Key(QWidget* target, int key, const QString& text = {},
         Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(target, &release);
}

// Works for lower-case letters only, as the key code is counted from 'a': 'x' gives Key_A + 23.
void TypeChar(QWidget* target, char c) { Key(target, Qt::Key_A + (c - 'a'), QString(QChar(c))); }

// Goes through the application's real clipboard and the Ctrl+V key, so the box handles it like a
// user's paste; what the clipboard held before is lost.
void Paste(QWidget* target, const QString& text) {
    QApplication::clipboard()->setText(text);
    Key(target, Qt::Key_V, {}, Qt::ControlModifier);
}

TEST(Form, PlacesDesignTwipsAndScalesToTheScreen) {
    TestProgram t;
    // Fixes a pixel at 15 twips, so the expected numbers do not depend on the screen the test runs
    // on.
    t.platform.twipsX = t.platform.twipsY = 15;
    SampleForm f(t.program);

    // Design geometry straight into pixels: twips / 15, rounded.
    EXPECT_EQ(f.Label1->geometry(), QRect(67, 33, 133, 20));
    EXPECT_EQ(f.size(), QSize(400, 300));

    f.ScaleFormToDisplay();

    // The factor here is 0.8: 6000 twips become 4800, or 320 pixels, and 4500 become 3600, or 240.
    EXPECT_EQ(f.size(), QSize(320, 240));
    // 800, 400, 1600 x 240 twips, font 8.
    EXPECT_EQ(f.Label1->geometry(), QRect(53, 27, 107, 16));
    // 10 points times 0.8.
    EXPECT_EQ(f.Label1->font().pointSizeF(), 8);
    // The drop-down list keeps its height.
    EXPECT_EQ(f.Combo1->geometry(), QRect(53, 53, 160, 21));
    // 9 times 0.8 is 7.2, which ends up as 7 whole points. The height above stays at 315 / 15 = 21
    // pixels, while position and width are scaled.
    EXPECT_EQ(f.Combo1->font().pointSizeF(), 7);
    // The picture box moves, 32 x 32 pixels as designed.
    EXPECT_EQ(f.Picture1->geometry(), QRect(213, 107, 32, 32));
    // The line's start keeps its x.
    EXPECT_EQ(f.Line1->from(), QPoint(20, 160));
    // The end is scaled in both directions, 6000 to 4800 twips or 320 pixels, while the start
    // stays at 300 / 15 = 20.
    EXPECT_EQ(f.Line1->to(), QPoint(320, 160));
    // Both end points belong to the line, so the width is 320 - 20 + 1 = 301 and the height 1.
    EXPECT_EQ(f.Line1->geometry(), QRect(20, 160, 301, 1));
    // Its end can so come to lie left of its start.
    EXPECT_EQ(f.Line2->from(), QPoint(267, 5));
    // The unscaled start is at 4000 / 15 = 267 and the scaled end at 3600 / 15 = 240.
    EXPECT_EQ(f.Line2->to(), QPoint(240, 32));
    // The rectangle must be put in order, from the smaller x to the larger: 240 to 267 is 28
    // pixels, and 5 to 32 is 28 as well.
    EXPECT_EQ(f.Line2->geometry(), QRect(240, 5, 28, 28));
    // Inside a frame, relative to the frame.
    EXPECT_EQ(f.Frame1->geometry(), QRect(32, 176, 160, 64));
    EXPECT_EQ(f.Option[1]->parentWidget(), f.Frame1);
    // 120 twips become 96, or 6 pixels, and the top of 600 becomes 480, or 32. Adding the frame's
    // own offset here would move the button twice.
    EXPECT_EQ(f.Option[1]->geometry(), QRect(6, 32, 80, 16));
    // The two lines and the buttons inside the frame are counted along with the other eight
    // controls.
    EXPECT_EQ(f.layoutTable().controls.size(), 12u);
}

TEST(Form, ShrunkFormsUseTheResolutionSetting) {
    TestProgram t;
    t.platform.twipsX = t.platform.twipsY = 15;
    t.program.settings.Resolution = 0;  // 0.6
    SampleForm f(t.program);
    f.ScaleFormToDisplay();
    // 600, 300, 1200 x 180 twips.
    EXPECT_EQ(f.Label1->geometry(), QRect(40, 20, 80, 12));
    EXPECT_EQ(f.Label1->font().pointSizeF(), 6);
}

TEST(Form, ControlsAreFoundByNameAndType) {
    TestProgram t;
    SampleForm f(t.program);
    EXPECT_EQ(f.formName(), "SampleForm");
    EXPECT_EQ(f.findControl<OptionButton>("Option(1)"), f.Option[1]);
    EXPECT_EQ(f.findControl<vellumo::TextBox>("TextBox(1)"), f.TextBox[1]);
    // The name exists but belongs to a combo box. A wrong type gives null rather than a pointer
    // cast to the wrong class.
    EXPECT_EQ(f.findControl<Label>("Combo1"), nullptr);
    // A child form's controls are its own.
    SampleForm child(t.program, &f);
    // Both forms have a Label1, and the child form is among the parent's Qt children. A search
    // that went down into it could return the wrong label.
    EXPECT_EQ(f.findControl<Label>("Label1"), f.Label1);
    EXPECT_EQ(child.findControl<Label>("Label1"), child.Label1);
}

TEST(TextBox, MultiLineTextsAreWindows1252WithCrLf) {
    TestProgram t;
    SampleForm f(t.program);
    vellumo::TextBox* box = f.TextBox[1];
    box->setText("caf\xE9\r\nline\rtwo\nend");
    // CR LF, a lone CR and a lone LF each come back as CR LF.
    EXPECT_EQ(box->text(), "caf\xE9\r\nline\r\ntwo\r\nend");
    // Positions count CR LF as two.
    box->setSelStart(6);
    box->setSelLength(4);
    // "caf\xE9" and its line end take positions 0 to 5, so 6 is the start of the second line.
    EXPECT_EQ(box->selStart(), 6);
    EXPECT_EQ(box->selText(), "line");
    box->setSelStart(0);
    box->setSelLength(6);
    EXPECT_EQ(box->selText(), "caf\xE9\r\n");
    box->setSelText("X");
    EXPECT_EQ(box->text(), "Xline\r\ntwo\r\nend");
    // After a replacement the caret stands behind the new text.
    EXPECT_EQ(box->selStart(), 1);
    // A bare line feed shown as a line break costs no character of the text.
    box->setMaxLength(10);
    box->setText("a\nbcdefghi");
    // The text given has ten characters and fits the limit, although it reads back as eleven with
    // the full line end.
    EXPECT_EQ(box->text(), "a\r\nbcdefghi");
    box->setMaxLength(0);
    // An empty text deletes the selection, in both kinds of box.
    for (vellumo::TextBox* b : {f.TextBox[0], f.TextBox[1]}) {
        b->setText("abcdef");
        b->setSelStart(1);
        b->setSelLength(3);
        b->setSelText("");
        EXPECT_EQ(b->text(), "aef");
    }

    // Turning a box multi-line keeps its text.
    f.TextBox[0]->setText("keep \xE9");
    f.TextBox[0]->setMultiLine(true);
    EXPECT_EQ(f.TextBox[0]->text(), "keep \xE9");
}

TEST(TextBox, MaximumLengthHoldsForCodeTypingAndPaste) {
    TestProgram t;
    SampleForm f(t.program);
    for (vellumo::TextBox* box : f.TextBox) {
        SCOPED_TRACE(box->multiLine() ? "multi-line" : "single-line");
        box->setMaxLength(10);
        box->setText("abcdefghijkl");
        // Text set from code is cut to the limit without an error.
        EXPECT_EQ(box->text(), "abcdefghij");

        box->setSelStart(10);
        TypeChar(box->editor(), 'x');
        EXPECT_EQ(box->text(), "abcdefghij");
        // Typing over a selection is room enough.
        box->setSelStart(0);
        box->setSelLength(2);
        TypeChar(box->editor(), 'x');
        // "ab" goes and "x" comes, which leaves nine characters.
        EXPECT_EQ(box->text(), "xcdefghij");

        box->setText("");
        Paste(box->editor(), "0123456789abc");
        // A paste that is too long is cut to what fits, not refused as a whole.
        EXPECT_EQ(box->text(), "0123456789");
    }

    vellumo::TextBox* multi = f.TextBox[1];
    // A line break is two characters of the ten.
    multi->setText("");
    Paste(multi->editor(), "one\r\ntwo\r\nthree");
    // "one", CR LF, "two" and CR LF fill the ten, so nothing of "three" gets in.
    EXPECT_EQ(multi->text(), "one\r\ntwo\r\n");
    multi->setText("abcdefghi");
    multi->setSelStart(9);
    Key(multi->editor(), Qt::Key_Return, "\r", Qt::ControlModifier);
    // Nine characters leave room for one. The line break needs two and is refused whole, while the
    // single letter below still fits.
    EXPECT_EQ(multi->text(), "abcdefghi");
    TypeChar(multi->editor(), 'z');
    EXPECT_EQ(multi->text(), "abcdefghiz");
}

// A character the program's text cannot hold shows as "?" as soon as it is
// typed or pasted: what the box shows is what will be stored.
TEST(TextBox, TypedAndPastedCharactersShowAsTheyWillBeStored) {
    TestProgram t;
    SampleForm f(t.program);
    // The literal is split because the "d" would otherwise be read as another digit of the hex
    // escape before it.
    const QString lodz = QString::fromUtf8(
        "\xC5\x81\xC3\xB3"
        "d\xC5\xBA");  // "Łódź"
    for (vellumo::TextBox* box : f.TextBox) {
        SCOPED_TRACE(box->multiLine() ? "multi-line" : "single-line");
        box->setText("");
        Key(box->editor(), Qt::Key_L, QString(lodz.at(0)));
        EXPECT_EQ(box->text(), "?");
        Paste(box->editor(), lodz.mid(1) + QString::fromUtf8(" \xF0\x9F\x98\x80 caf\xC3\xA9"));
        // The accented o has a code in Windows-1252 and is kept. The emoji is two UTF-16 units in
        // the QString but must give one "?", not two.
        EXPECT_EQ(box->text(),
                  "?\xF3"
                  "d? ? caf\xE9");
        // The editor itself holds the "?", not the character typed.
        const QString shown = box->multiLine()
                                  ? static_cast<QPlainTextEdit*>(box->editor())->toPlainText()
                                  : static_cast<QLineEdit*>(box->editor())->text();
        EXPECT_EQ(shown, QString::fromUtf8("?\xC3\xB3"
                                           "d? ? caf\xC3\xA9"));
        TypeChar(box->editor(), 'z');  // typing goes on at the end
        EXPECT_EQ(box->text(),
                  "?\xF3"
                  "d? ? caf\xE9z");
    }
}

TEST(TextBox, EnterPressesTheDefaultButtonCtrlEnterBreaksTheLine) {
    TestProgram t;
    SampleForm f(t.program);
    vellumo::TextBox* box = f.TextBox[1];
    box->setText("ab");
    box->setSelStart(2);

    // Enter belongs to the form's default button, so the box must pass it on and leave its own
    // text alone.
    Key(box->editor(), Qt::Key_Return, "\r");
    EXPECT_EQ(f.okClicks, 1);
    EXPECT_EQ(box->text(), "ab");

    Key(box->editor(), Qt::Key_Return, "\r", Qt::ControlModifier);
    EXPECT_EQ(f.okClicks, 1);
    EXPECT_EQ(box->text(), "ab\r\n");

    Key(box->editor(), Qt::Key_Enter, "\r", Qt::KeypadModifier);
    EXPECT_EQ(f.okClicks, 2);

    // A disabled default button takes Enter and does nothing.
    f.OK_Button->setEnabled(false);
    Key(box->editor(), Qt::Key_Return, "\r");
    EXPECT_EQ(f.okClicks, 2);
    EXPECT_EQ(box->text(), "ab\r\n");

    // With no default button in its window, Enter is a line break.
    vellumo::TextBox alone;
    alone.setMultiLine(true);
    Key(alone.editor(), Qt::Key_Return, "\r");
    EXPECT_EQ(alone.text(), "\r\n");
}

TEST(Controls, SelectingFromCodeRaisesTheClickHandler) {
    TestProgram t;
    SampleForm f(t.program);
    int clicks[2] = {0, 0};
    for (int i = 0; i < 2; ++i)
        QObject::connect(f.Option[i], &QAbstractButton::clicked, [&clicks, i] { ++clicks[i]; });

    f.Option[1]->setValue(true);
    // setValue raises clicked, which Qt's own setChecked does not do; handlers written for a
    // user's click so run for a selection from code too.
    EXPECT_EQ(clicks[1], 1);
    EXPECT_TRUE(f.Option[1]->value());
    f.Option[0]->setValue(true);
    EXPECT_EQ(clicks[0], 1);
    // The two buttons share a parent and exclude each other, so selecting one clears the other.
    EXPECT_FALSE(f.Option[1]->value());
    // Selecting the selected one runs the handler again.
    f.Option[0]->setValue(true);
    EXPECT_EQ(clicks[0], 2);
    f.Option[0]->setValue(false);
    // Clearing raises no click and can leave the group with nothing selected, something Qt does
    // not allow through setChecked(false) in an exclusive group.
    EXPECT_FALSE(f.Option[0]->value());
    EXPECT_EQ(clicks[0], 2);

    ComboBox* combo = f.Combo1;
    int picks = 0;
    QObject::connect(combo, &ComboBox::clicked, [&picks] { ++picks; });
    combo->setSorted(true);
    for (const char* item : {"beta", "Alpha", "\xE9t\xE9", "gamma", "alpha"}) combo->addItem(item);
    ASSERT_EQ(combo->listCount(), 5);
    // The order ignores case, with "Alpha" ahead of "alpha", and puts the accented word after
    // "gamma".
    EXPECT_EQ(combo->list(0), "Alpha");
    EXPECT_EQ(combo->list(1), "alpha");
    EXPECT_EQ(combo->list(2), "beta");
    EXPECT_EQ(combo->list(3), "gamma");
    EXPECT_EQ(combo->list(4), "\xE9t\xE9");
    EXPECT_EQ(combo->listIndex(), -1);
    // Filling the list neither selects an item nor runs the handler.
    EXPECT_EQ(picks, 0);

    EXPECT_TRUE(combo->setListIndex(2));
    EXPECT_EQ(picks, 1);
    EXPECT_EQ(combo->text(), "beta");
    // Five items have the indexes 0 to 4. An index outside them is refused, keeps the selection
    // and raises nothing.
    EXPECT_FALSE(combo->setListIndex(5));
    EXPECT_EQ(picks, 1);
    EXPECT_EQ(combo->listIndex(), 2);

    ComboBox unsorted;
    for (const char* item : {"b", "a"}) unsorted.addItem(item);
    EXPECT_EQ(unsorted.list(0), "b");
}

// A form whose cancel is found one way or another.
class CloseForm : public Form {
public:
    // A null buttonName builds the form without a cancel button. With cancelRole false, only the
    // name can mark the button as the one that cancels.
    CloseForm(Program& program, const char* buttonName, bool cancelRole)
        : Form(program, "CloseForm") {
        setFormSize(3000, 2000);
        if (buttonName) {
            button = addControl<CommandButton>(buttonName, 100, 100, 900, 360);
            button->setCancel(cancelRole);
            connect(button, &QPushButton::clicked, [this] {
                ++clicks;
                hide();
            });
        }
        // An ordinary button is never taken for the cancel button.
        auto* other = addControl<CommandButton>("Command1", 1100, 100, 900, 360);
        connect(other, &QPushButton::clicked, [this] { ++otherClicks; });
    }
    CommandButton* button = nullptr;
    int clicks = 0;
    int otherClicks = 0;
};

TEST(Form, ClosingFromTheWindowOrEscapeActsAsCancel) {
    TestProgram t;
    // The first two are known by their names alone, the third by its role alone, and the last form
    // has none.
    const struct {
        const char* button;
        bool cancelRole;
    } cases[] = {
        {"CancelButton", false}, {"Cancel_Button", false}, {"Command2", true}, {nullptr, false}};
    for (const auto& c : cases) {
        for (bool byEscape : {false, true}) {
            SCOPED_TRACE(std::string(c.button ? c.button : "no cancel button") +
                         (byEscape ? ", Esc" : ", close box"));
            CloseForm f(t.program, c.button, c.cancelRole);
            f.show();
            if (byEscape)
                Key(&f, Qt::Key_Escape);
            else
                f.close();
            EXPECT_FALSE(f.isVisible());
            // With a cancel button, closing must run its handler exactly once; without one the
            // form simply hides.
            EXPECT_EQ(f.clicks, c.button ? 1 : 0);
            EXPECT_EQ(f.otherClicks, 0);
        }
    }
}

TEST(Form, ADisabledCancelKeepsTheFormOpen) {
    TestProgram t;
    SampleForm f(t.program);
    f.show();
    f.Cancel_Button->setEnabled(false);
    f.close();
    // With the cancel button disabled the close is refused, so a form can block closing by
    // disabling it.
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.cancelClicks, 0);
    f.Cancel_Button->setEnabled(true);
    f.close();
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.cancelClicks, 1);
}

TEST(Form, ClosingAFormLeavesTheCancelOfItsChildFormAlone) {
    TestProgram t;
    CloseForm parent(t.program, nullptr, false);
    // The child is declared after the parent so that it is destroyed first. The other way round,
    // the parent's destructor would delete an object that lives on the stack.
    SampleForm child(t.program, &parent);
    parent.show();
    parent.close();
    EXPECT_FALSE(parent.isVisible());
    EXPECT_EQ(child.cancelClicks, 0);
}

// A form whose OK unloads it and then goes on using it.
class SelfUnloading : public Form {
public:
    explicit SelfUnloading(Program& program) : Form(program, "SelfUnloading") {
        setFormSize(3000, 2000);
        OKButton = addControl<CommandButton>("OKButton", 100, 100, 900, 360);
        OKButton->setDefault(true);
        connect(OKButton, &QPushButton::clicked, this, [this] {
            // Inside the lambda the bare name would mean the constructor's parameter, which is not
            // captured; this-> reaches the form's own accessor.
            UnloadForm(this->program(), *this);
            // Touches the form after it was unloaded, so unloading may hide and unregister it but
            // must not delete it yet.
            ++clicks;
        });
    }
    CommandButton* OKButton;
    int clicks = 0;
};

TEST(FormLoading, AFormUnloadsItselfSafelyAndEveryFormIsFreedAtTheEnd) {
    TestProgram t;
    Program& p = t.program;
    // Clicked from code, and pressed by a key delivered as an event.
    QPointer<SelfUnloading> clicked = &LoadForm<SelfUnloading>(p);
    // click() runs the handler inside this call, so the form has to outlive its own unloading at
    // least until the call returns.
    clicked->OKButton->click();
    // A QPointer becomes null when its object is deleted, which lets the checks below tell an
    // unloaded form from a freed one.
    QPointer<SelfUnloading> keyed = &LoadForm<SelfUnloading>(p);
    ASSERT_NE(keyed, clicked) << "an unloaded form is loaded anew";
    keyed->show();
    // The key goes to the form, which hands it to its default button. The release that follows
    // needs the form to be there still.
    Key(keyed, Qt::Key_Return);
    for (SelfUnloading* f : {clicked.data(), keyed.data()}) {
        ASSERT_NE(f, nullptr) << "deleted under its own handler";
        EXPECT_EQ(f->clicks, 1);
        EXPECT_TRUE(f->isHidden());
    }
    // The name is free again although both objects still exist.
    EXPECT_EQ(LoadedForm(p, "SelfUnloading"), nullptr);

    QPointer<SelfUnloading> loaded = &LoadForm<SelfUnloading>(p);
    // Frees the form still loaded and also the two unloaded earlier, which were kept until now.
    UnloadAllForms(p);
    EXPECT_TRUE(p.loadedForms.empty());
    EXPECT_EQ(clicked, nullptr);
    EXPECT_EQ(keyed, nullptr);
    EXPECT_EQ(loaded, nullptr);
}

}  // namespace
}  // namespace vellumo
