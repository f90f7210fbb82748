#pragma once
// What AddJournal, AddBook and AddInBook share: one text box per field of
// their kind with its label, the author options, the two flags, OK, Cancel,
// Delete and the two arrows, and how each of them stores and leaves the
// dialog. The dialogs differ in their boxes, their layout, their store
// procedure and in small details of the arrows' pictures.

#include <span>
#include <vector>

#include "forms/ArrowPictures.h"
#include "forms/Form.h"
#include "records/StoreRecord.h"

namespace vellumo {

class RecordDialog : public Form {
    Q_OBJECT
public:
    // One box and its label, twips: the label at (labelLeft, top), the box
    // right after it, as high as boxHeight.
    struct BoxPlace {
        int labelLeft, top, labelWidth, boxWidth, boxHeight;
    };
    struct Layout {
        int width, height;
        std::span<const BoxPlace> boxes;  // in index order
        int bottom;  // top of the row of author options, flags, arrows and buttons
    };
    struct ArrowSetup {
        const char* leftName;
        const char* rightName;
        bool leftFocusOnMouseUp;  // MouseUp shows the focus picture again
        bool rightFocusOnMouseUp;
        bool rightClickShowsFocus;  // the right arrow's Click shows the focus picture first
    };

    RecordDialog(Program& program, const char* name, int16_t kind, const Layout& layout,
                 const ArrowSetup& arrows);

    int16_t kind() const { return kind_; }

    std::vector<vellumo::TextBox*> TextBox;  // TextBox(i), by the kind's index map
    std::vector<Label*> FieldLabel;          // the label at the left of TextBox(i)
    Frame* AuthorFrame = nullptr;
    OptionButton* FirstAuthorOpt = nullptr;
    OptionButton* SecondAuthorOpt = nullptr;
    CheckBox* Check1 = nullptr;  // "A&dd to Bibliography"
    CheckBox* Check2 = nullptr;  // "E&xport"
    CommandButton* OK_Button = nullptr;
    CommandButton* Cancel_Button = nullptr;
    CommandButton* Del_Button = nullptr;

    // -1 while a right arrow's OK is to keep the dialog open for another new record.
    int16_t AddAnother = 0;

    void Form_Load();

    // The boxes as typed and the two check boxes.
    RecordDialogValues values() const;
    void setValues(const RecordDialogValues& values);

    // A blank new record (CurrentRecord cleared by the caller): both flags
    // clear, every box empty, the entry defaults when they are on, and the
    // caption with the record's number.
    void prepareNewRecord();

    void OK_Button_Click();
    void Cancel_Button_Click();
    void Del_Button_Click();
    void FirstAuthorOpt_Click();
    void SecondAuthorOpt_Click();
    void TextBox_GotFocus(int index);

    // The arrows' shared events.
    void Arrow_GotFocus(PictureBox* arrow);
    void Arrow_LostFocus(PictureBox* arrow);
    void Arrow_MouseUp(PictureBox* arrow);
    void Arrow_KeyPress(PictureBox* arrow, int character);

protected:
    // What the arrows' Click handlers of the dialogs run.
    void leftArrowClick();
    void rightArrowClick();

    PictureBox* leftArrow_ = nullptr;
    PictureBox* rightArrow_ = nullptr;

private:
    // OK's work; false when the store was refused and the dialog stays open.
    bool pressOK();
    void showArrowPicture(PictureBox* arrow, ArrowState state);
    void selectAuthorOption();

    int16_t kind_;
    ArrowSetup arrowSetup_;
};

}  // namespace vellumo
