/*
 * Shows and changes the extra options of a style: additional fields, marker formatting, journal
 * titles, and how author and editor names are joined and spaced. Form_Load spreads an
 * ExtraOptionValues over the controls and Values gathers the same structure back from them. Only
 * OK stores the result in CurrentStyle[0], so until then the controls are the sole place where
 * changes exist.
 */
#include "bibliography/forms/frmExtra.h"

#include <initializer_list>
#include <string>

#include "forms/FormLoading.h"

namespace vellumo {

namespace {

struct RowDesign {
    const char* stem;
    const char* caption;
    // Spelled out in full because it does not always follow the stem: "Keywords" goes with
    // "KeywordPCheck". It is null for the marker rows, which have no such check box.
    const char* parenName;  // extras only
};

// Matched to Extras, and to the extras of ExtraOptionValues, by index alone. Reordering these rows
// would put captions beside the wrong options.
const RowDesign kExtraRows[6] = {
    {"Keywords", "&Keywords", "KeywordPCheck"},  {"Comments", "&Comments", "CommentsPCheck"},
    {"Abstract", "&Abstract", "AbstractPCheck"}, {"Location", "&Location", "LocationPCheck"},
    {"Owner", "&Owner", "OwnerPCheck"},          {"Language", "Lan&guage", "LanguagePCheck"},
};
const RowDesign kMarkerRows[4] = {
    {"At", "@ Formatting", nullptr},
    {"Star", "* Formatting", nullptr},
    {"Caret", "^ Formatting", nullptr},
    {"Pound", "# Formatting", nullptr},
};

constexpr int kRowHeight = 255;
constexpr int kPitch = 330;
// The format checks start at 2040, 2400, 2760 and 3120. The last ends at 3420, inside the frame's
// width of 3720, and the captioned check ends at 1920, before the first of them.
constexpr int kCheckLeft = 2040;
constexpr int kCheckPitch = 360;

}  // namespace

frmExtra::frmExtra(Program& program) : Form(program, "frmExtra") {
    // Fixed border, a title, no close box, no minimize or maximize button.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint);
    setCaption("Extra Options");
    setFormSize(7440, 6480);
    setFixedBorder(true);

    Label1 = addControl<Label>("Label1", 120, 120, 7200, 255);
    Label1->setCaption("Choose Extra options for the Bibliography");
    Label1->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);

    OptionsFrame = addControl<Frame>("OptionsFrame", 120, 480, 3720, 4320);
    HeadLabel = addControl<Label>("HeadLabel", kCheckLeft, 240, 1440, 225, 8.25, OptionsFrame);
    HeadLabel->setCaption("I       B      U      P");

    // One row: the captioned check, then the checks named in order under
    // the column heads.
    auto addRow = [this](const RowDesign& d, int top, std::initializer_list<CheckBox**> checks) {
        const std::string stem = d.stem;
        // In the order in which the callers list their checks. Marker rows pass four checks, so
        // the empty fifth name is not used for them.
        const std::string names[] = {stem + "Check", stem + "ICheck", stem + "BCheck",
                                     stem + "UCheck", d.parenName ? d.parenName : ""};
        int k = 0;
        for (CheckBox** check : checks) {
            // The captioned check, k = 0, stands at the left edge and the others fall under the
            // heads. For k = 1 that gives 2040, and for k = 4 it gives 2040 + 360 * 3 = 3120.
            const int left = k == 0 ? 120 : kCheckLeft + kCheckPitch * (k - 1);
            *check = addControl<CheckBox>(names[k].c_str(), left, top, k == 0 ? 1800 : 300,
                                          kRowHeight, 8.25, OptionsFrame);
            ++k;
        }
        (**checks.begin())->setCaption(d.caption);
    };
    // Carried through both loops. Six extras take it from 540 to 2520, the line is drawn at 2580,
    // and the markers start at 2700. The last marker row ends at 3945, within the frame's height
    // of 4320.
    int top = 540;
    for (size_t i = 0; i < Extras.size(); ++i, top += kPitch) {
        ExtraRow& r = Extras[i];
        addRow(kExtraRows[i], top, {&r.Include, &r.ICheck, &r.BCheck, &r.UCheck, &r.PCheck});
    }
    Line1 = addLine("Line1", 120, top + 60, 3600, top + 60, OptionsFrame);
    top += 180;
    for (size_t i = 0; i < Markers.size(); ++i, top += kPitch) {
        MarkerRow& r = Markers[i];
        addRow(kMarkerRows[i], top, {&r.On, &r.ICheck, &r.BCheck, &r.UCheck});
    }

    ExpandCheck = addControl<CheckBox>("ExpandCheck", 4080, 540, 3240, kRowHeight);
    ExpandCheck->setCaption("Expand Journal Titles");
    RemoveJournalPerCheck =
        addControl<CheckBox>("RemoveJournalPerCheck", 4080, 900, 3240, kRowHeight);
    RemoveJournalPerCheck->setCaption("Remove Periods from Journals");

    // The conjunction and spacing options sit in separate frames because radio buttons exclude
    // each other within one parent. In a common frame only one of the six could be on.
    ConjFrame = addControl<Frame>("ConjFrame", 4080, 1320, 3240, 1260);
    ConjFrame->setCaption("Conjunction for Authors and Eds");
    TypedConjOpt =
        addControl<OptionButton>("TypedConjOpt", 120, 270, 2880, kRowHeight, 8.25, ConjFrame);
    TypedConjOpt->setCaption("Use as Typed");
    AmperOpt = addControl<OptionButton>("AmperOpt", 120, 600, 2040, kRowHeight, 8.25, ConjFrame);
    AmperOpt->setCaption("Replace \"And\" with:");
    ReplaceAndText = addControl<TextBox>("ReplaceAndText", 2220, 570, 840, 285, 8.25, ConjFrame);
    ReplaceAndText->setMaxLength(6);
    NothingOpt =
        addControl<OptionButton>("NothingOpt", 120, 930, 2880, kRowHeight, 8.25, ConjFrame);
    NothingOpt->setCaption("Remove \"And\"");

    SpacingFrame = addControl<Frame>("SpacingFrame", 4080, 2760, 3240, 1620);
    SpacingFrame->setCaption("Spacing of Authors and Eds");
    TypedSpaceOpt =
        addControl<OptionButton>("TypedSpaceOpt", 120, 270, 3000, kRowHeight, 8.25, SpacingFrame);
    TypedSpaceOpt->setCaption("Use as Typed");
    NoSpaceOpt =
        addControl<OptionButton>("NoSpaceOpt", 120, 600, 3000, kRowHeight, 8.25, SpacingFrame);
    NoSpaceOpt->setCaption("No Spaces: \"Smith, A.B.\"");
    SpaceOpt = addControl<OptionButton>("SpaceOpt", 120, 930, 3000, kRowHeight, 8.25, SpacingFrame);
    SpaceOpt->setCaption("Use Spaces: \"Smith, A. B. \"");
    // A check box among the options, so it combines with any of the three spacings and does not
    // replace one.
    RemPeriodCheck =
        addControl<CheckBox>("RemPeriodCheck", 120, 1260, 3000, kRowHeight, 8.25, SpacingFrame);
    RemPeriodCheck->setCaption("Remove periods from Authors");

    OKButton = addControl<CommandButton>("OKButton", 1800, 5160, 1560, 420);
    OKButton->setCaption("&OK");
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, [this] { OKButton_Click(); });
    CancelButton = addControl<CommandButton>("CancelButton", 4080, 5160, 1560, 420);
    CancelButton->setCaption("Cancel");
    CancelButton->setCancel(true);
    connect(CancelButton, &QPushButton::clicked, this, [this] { CancelButton_Click(); });
}

// These options are read from the first element of CurrentStyle only, the same one that
// StoreExtraOptions writes.
void frmExtra::Form_Load() {
    ScaleFormToDisplay();
    const ExtraOptionValues v = ExtraOptionValuesOf(program().CurrentStyle[0]);
    for (size_t i = 0; i < Extras.size(); ++i) {
        const ExtraFieldValues& e = v.extras[i];
        Extras[i].Include->setValue(e.include);
        Extras[i].ICheck->setValue(e.italic);
        Extras[i].BCheck->setValue(e.bold);
        Extras[i].UCheck->setValue(e.underline);
        Extras[i].PCheck->setValue(e.paren);
    }
    ExpandCheck->setValue(v.expandJournals);
    RemPeriodCheck->setValue(v.removeAuthorPeriods);
    for (size_t i = 0; i < Markers.size(); ++i) {
        const MarkerValues& m = v.markers[i];
        Markers[i].On->setValue(m.on);
        Markers[i].ICheck->setValue(m.italic);
        Markers[i].BCheck->setValue(m.bold);
        Markers[i].UCheck->setValue(m.underline);
    }
    RemoveJournalPerCheck->setValue(v.removeJournalPeriods);
    // Shown whichever conjunction is chosen, so the replacement text is still there when the user
    // switches back to it.
    ReplaceAndText->setText(v.conjText);
    switch (v.conjunction) {
        case ConjunctionChoice::AsTyped: TypedConjOpt->setValue(true); break;
        case ConjunctionChoice::Replace: AmperOpt->setValue(true); break;
        case ConjunctionChoice::Remove: NothingOpt->setValue(true); break;
    }
    switch (v.spacing) {
        case SpacingChoice::AsTyped: TypedSpaceOpt->setValue(true); break;
        case SpacingChoice::NoSpaces: NoSpaceOpt->setValue(true); break;
        case SpacingChoice::UseSpaces: SpaceOpt->setValue(true); break;
    }
}

// The counterpart of Form_Load: an option added to one must be added to the other, or OK would
// store a default in place of the style's value.
ExtraOptionValues frmExtra::Values() const {
    ExtraOptionValues v;
    for (size_t i = 0; i < Extras.size(); ++i) {
        const ExtraRow& r = Extras[i];
        // Filled by position, in the order include, italic, bold, underline, paren. The markers
        // below follow the same order without paren.
        v.extras[i] = {r.Include->value(), r.ICheck->value(), r.BCheck->value(), r.UCheck->value(),
                       r.PCheck->value()};
    }
    for (size_t i = 0; i < Markers.size(); ++i) {
        const MarkerRow& r = Markers[i];
        v.markers[i] = {r.On->value(), r.ICheck->value(), r.BCheck->value(), r.UCheck->value()};
    }
    v.expandJournals = ExpandCheck->value();
    v.removeAuthorPeriods = RemPeriodCheck->value();
    v.removeJournalPeriods = RemoveJournalPerCheck->value();
    v.conjText = ReplaceAndText->text();
    // The last choice is reached by elimination, so it also results if none of the three buttons
    // is on. Form_Load turns one on for each of the listed choices. The spacing below is read in
    // the same way.
    v.conjunction = TypedConjOpt->value() ? ConjunctionChoice::AsTyped
                    : AmperOpt->value()   ? ConjunctionChoice::Replace
                                          : ConjunctionChoice::Remove;
    v.spacing = TypedSpaceOpt->value() ? SpacingChoice::AsTyped
                : NoSpaceOpt->value()  ? SpacingChoice::NoSpaces
                                       : SpacingChoice::UseSpaces;
    return v;
}

void frmExtra::StoreExtraOptions() { StoreExtraOptionValues(Values(), program().CurrentStyle[0]); }

// Stores before unloading, since the values are read from the form's controls.
void frmExtra::OKButton_Click() {
    StoreExtraOptions();
    UnloadForm(program(), *this);
}

// Nothing has been written to the style while the form was open, so closing it is enough to drop
// the changes.
void frmExtra::CancelButton_Click() { UnloadForm(program(), *this); }

}  // namespace vellumo
