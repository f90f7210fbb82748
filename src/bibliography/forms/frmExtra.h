#pragma once
// Extra options of the style in use, kept in its first record: the fields
// written under each entry, the marker characters, journal titles, and the
// conjunction and spacing of names. OK stores them in the style at once.

#include <array>

#include "bibliography/StyleEditing.h"
#include "forms/Form.h"

namespace vellumo {

class frmExtra : public Form {
    Q_OBJECT
public:
    explicit frmExtra(Program& program);
    void Form_Load();

    Label* Label1 = nullptr;  // "Choose Extra options for the Bibliography"
    Frame* OptionsFrame = nullptr;
    Label* HeadLabel = nullptr;  // "I       B      U      P"
    Line* Line1 = nullptr;

    // One row of an extra field: its include check, then I, B, U, P.
    struct ExtraRow {
        CheckBox* Include = nullptr;
        CheckBox* ICheck = nullptr;
        CheckBox* BCheck = nullptr;
        CheckBox* UCheck = nullptr;
        CheckBox* PCheck = nullptr;
    };
    // One row of a marker: its on check, then I, B, U.
    struct MarkerRow {
        CheckBox* On = nullptr;
        CheckBox* ICheck = nullptr;
        CheckBox* BCheck = nullptr;
        CheckBox* UCheck = nullptr;
    };
    // Keywords, Comments, Abstract, Location, Owner, Language; each control
    // named for its row (KeywordsCheck, KeywordsICheck, ..., KeywordPCheck).
    std::array<ExtraRow, 6> Extras;
    // "@", "*", "^", "#" (AtCheck, AtICheck, ...).
    std::array<MarkerRow, 4> Markers;

    CheckBox* ExpandCheck = nullptr;
    CheckBox* RemoveJournalPerCheck = nullptr;
    Frame* ConjFrame = nullptr;
    OptionButton* TypedConjOpt = nullptr;
    OptionButton* AmperOpt = nullptr;
    TextBox* ReplaceAndText = nullptr;
    OptionButton* NothingOpt = nullptr;
    Frame* SpacingFrame = nullptr;
    OptionButton* TypedSpaceOpt = nullptr;
    OptionButton* NoSpaceOpt = nullptr;
    OptionButton* SpaceOpt = nullptr;
    CheckBox* RemPeriodCheck = nullptr;
    CommandButton* OKButton = nullptr;
    CommandButton* CancelButton = nullptr;

    // What the controls hold now.
    ExtraOptionValues Values() const;
    // The controls into record 1 of the style in use.
    void StoreExtraOptions();

    void OKButton_Click();
    void CancelButton_Click();
};

}  // namespace vellumo
