/*
 * Builds and runs the dialog that picks the columns of the comma-delimited format. A table pairs
 * the check boxes with entries of the shared field map; the constructor lays the boxes out from
 * it, loading shows the stored choice and OK writes it back. The "Export All fields" box overrides
 * the single choices when OK is pressed. Cancel leaves the field map alone and reports itself
 * through DialogCancelled.
 */
#include "exchange/forms/FrmImportExport.h"

#include <iterator>

#include "exchange/ExportImport.h"
#include "forms/FormLoading.h"
#include "program/Program.h"
#include "store/Flags.h"

namespace vellumo {

namespace {

// Each box and the entry whose Include it shows, in the order they are laid
// out; the kind box also sets TypeColumn.
struct ColumnBox {
    // Both are pointers to members, applied to the form and to the settings' field map as the
    // table is walked.
    CheckBox* FrmImportExport::*box;
    FieldMapEntry FieldMap::*entry;
    const char* name;
    const char* caption;
};

// Position follows the order of the rows, so inserting one shifts those after it and can push a
// box into the other column.
constexpr ColumnBox kBoxes[] = {
    {&FrmImportExport::RecNumCheck, &FieldMap::RecNum, "RecNumCheck", "&Record Number"},
    {&FrmImportExport::RecordTypeCheck, &FieldMap::CiteType, "RecordTypeCheck", "Record Type"},
    {&FrmImportExport::Author1Check, &FieldMap::Author1, "Author1Check", "&Author1"},
    {&FrmImportExport::Author2Check, &FieldMap::Author2, "Author2Check", "Author&2"},
    {&FrmImportExport::YearCheck, &FieldMap::Year, "YearCheck", "&Year"},
    {&FrmImportExport::MonthCheck, &FieldMap::Month, "MonthCheck", "&Month"},
    {&FrmImportExport::TitleCheck, &FieldMap::Title, "TitleCheck", "&Title"},
    {&FrmImportExport::JTitleCheck, &FieldMap::JTitle, "JTitleCheck", "&Journal Title"},
    {&FrmImportExport::BTitleCheck, &FieldMap::BTitle, "BTitleCheck", "&Book Title"},
    {&FrmImportExport::PublishCheck, &FieldMap::Publish, "PublishCheck", "&Publisher"},
    {&FrmImportExport::CityCheck, &FieldMap::City, "CityCheck", "C&ity"},
    {&FrmImportExport::EdsCheck, &FieldMap::Eds, "EdsCheck", "&Editors"},
    {&FrmImportExport::VolCheck, &FieldMap::Vol, "VolCheck", "&Volume"},
    {&FrmImportExport::NumberCheck, &FieldMap::Number, "NumberCheck", "Vol&ume Number"},
    {&FrmImportExport::StartPCheck, &FieldMap::StartP, "StartPCheck", "&Start Page"},
    {&FrmImportExport::EndPCheck, &FieldMap::EndP, "EndPCheck", "E&nd Page"},
    {&FrmImportExport::KeyWordsCheck, &FieldMap::KeyWords, "KeyWordsCheck", "&Keywords"},
    {&FrmImportExport::CommentsCheck, &FieldMap::Comments, "CommentsCheck", "&Comments"},
    {&FrmImportExport::AbstractCheck, &FieldMap::Abstract, "AbstractCheck", "A&bstract"},
    {&FrmImportExport::LocationCheck, &FieldMap::Location, "LocationCheck", "&Location"},
    {&FrmImportExport::OwnerCheck, &FieldMap::Owner, "OwnerCheck", "O&wner"},
    {&FrmImportExport::LanguageCheck, &FieldMap::Language, "LanguageCheck", "Lan&guage"},
};
// The 22 boxes fill two columns of eleven; a 23rd would get row 0 of the right column again and
// cover the box there.
constexpr int kRowsPerColumn = 11;

}  // namespace

FrmImportExport::FrmImportExport(Program& program) : Form(program, "FrmImportExport") {
    // Fixed border, a title bar without close, minimize or maximize boxes.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFormSize(5640, 5460);
    setFixedBorder(true);

    Label1 = addControl<Label>("Label1", 120, 120, 5400, 375, 12);
    Label1->setCaption("Select Fields to Use");
    Label1->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);

    Frame1 = addControl<Frame>("Frame1", 120, 600, 5400, 3660);
    for (int i = 0; i < int(std::size(kBoxes)); ++i) {
        const ColumnBox& b = kBoxes[i];
        const int left = i < kRowsPerColumn ? 240 : 2820;
        // Box 13, the volume number, is the third on the right: left is 2820 and top is 240 + 2 *
        // 300 = 840.
        const int top = 240 + (i % kRowsPerColumn) * 300;
        CheckBox* box = addControl<CheckBox>(b.name, left, top, 2400, 255, 8.25, Frame1);
        box->setCaption(b.caption);
        // Form_Load and the OK handler go through these members, so they must all be set by the
        // end of the constructor.
        this->*b.box = box;
    }

    Frame2 = addControl<Frame>("Frame2", 120, 4380, 2895, 915);
    Frame2->setCaption("Format");
    CommaOpt = addControl<OptionButton>("CommaOpt", 240, 270, 2400, 255, 8.25, Frame2);
    CommaOpt->setCaption("Comma Delimited");
    ExportAllCheck = addControl<CheckBox>("ExportAllCheck", 240, 570, 2400, 255, 8.25, Frame2);
    ExportAllCheck->setCaption("Export All fields");

    OKButton = addControl<CommandButton>("OKButton", 3240, 4500, 1095, 375);
    OKButton->setCaption("&OK");
    OKButton->setDefault(true);
    CancelButton = addControl<CommandButton>("CancelButton", 4425, 4500, 1095, 375);
    CancelButton->setCaption("Cancel");
    CancelButton->setCancel(true);
    // Has to be connected before Form_Load selects the button, as that selection is meant to reach
    // the handler.
    connect(CommaOpt, &QRadioButton::clicked, this, [this] { CommaOpt_Click(); });
    connect(OKButton, &QPushButton::clicked, this, [this] { OKButton_Click(); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { CancelButton_Click(); });
}

void FrmImportExport::Form_Load() {
    ScaleFormToDisplay();
    Program& p = program();
    const FieldMap& map = p.settings.ExportImportFields;
    // Any nonzero Include shows as a checked box.
    for (const ColumnBox& b : kBoxes) (this->*b.box)->setValue((map.*b.entry).Include != 0);
    Frame1->setEnabled(true);
    ExportAllCheck->setEnabled(true);
    // Selecting from code emits clicked() as the user's click does, so CommaOpt_Click runs here
    // and sets the current format.
    CommaOpt->setValue(true);
    ExportAllCheck->setValue(p.exchange.ExportAllFields != 0);
    // Forgets an earlier cancel; the OK handler leaves the flag alone and depends on it being
    // clear.
    p.dialogs.DialogCancelled = kFalse;
}

void FrmImportExport::CommaOpt_Click() {
    Frame1->setEnabled(true);
    ExportAllCheck->setEnabled(true);
    program().exchange.CurrentExportImportFormat = CommaDelimitedFormat;
}

void FrmImportExport::OKButton_Click() {
    Program& p = program();
    p.exchange.CurrentExportImportFormat = CommaDelimitedFormat;
    // Stored before the loop below, which reads it for each column.
    p.exchange.ExportAllFields = AsFlag(ExportAllCheck->value() != 0);
    FieldMap& map = p.settings.ExportImportFields;
    // With "Export All fields" checked, all the entries are switched on whatever their own boxes
    // say. The single choices are overwritten by this: check only the title and export all, and
    // the next dialog opens with all 22 boxes checked.
    for (const ColumnBox& b : kBoxes)
        (map.*b.entry).Include =
            AsFlag((this->*b.box)->value() != 0 || p.exchange.ExportAllFields != 0);
    // TypeColumn has no box of its own and follows the record type, so this must come after the
    // loop has set CiteType.
    map.TypeColumn.Include = map.CiteType.Include;
    UnloadForm(p, *this);
}

// Unlike OK, this stores neither the boxes nor ExportAllFields, so the next dialog shows the
// earlier choice again.
void FrmImportExport::CancelButton_Click() {
    program().dialogs.DialogCancelled = kTrue;
    UnloadForm(program(), *this);
}

}  // namespace vellumo
