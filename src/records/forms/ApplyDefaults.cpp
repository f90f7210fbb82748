#include "records/forms/ApplyDefaults.h"

#include "program/Program.h"
#include "records/forms/AddBook.h"
#include "records/forms/AddInBook.h"
#include "records/forms/AddJournal.h"

namespace vellumo {

namespace {

void ApplyToDialog(Program& program, RecordDialog& dialog) {
    RecordDialogValues values = dialog.values();
    ApplyDefaultsToValues(program.CurrentDefaults, dialog.kind(), values);
    dialog.setValues(values);
}

}  // namespace

void ApplyDefaultsToValues(const DefaultsRecord& defaults, int16_t kind,
                           RecordDialogValues& values) {
    const auto boxes = RecordBoxes(kind);
    if (values.boxes.size() < boxes.size()) values.boxes.resize(boxes.size());
    for (size_t i = 0; i < boxes.size(); ++i) {
        const std::string text = TrimBlanks(DefaultsFieldText(defaults, boxes[i].field));
        if (!text.empty()) values.boxes[i] = text.substr(0, size_t(boxes[i].maxLength));
    }
    values.addToBib = defaults.AddToBib != 0;
    values.exportRecord = defaults.Export != 0;
}

void ApplyJournalDefaults(Program& program, AddJournal& dialog) { ApplyToDialog(program, dialog); }
void ApplyBookDefaults(Program& program, AddBook& dialog) { ApplyToDialog(program, dialog); }
void ApplyInBookDefaults(Program& program, AddInBook& dialog) { ApplyToDialog(program, dialog); }

}  // namespace vellumo
