/*
 * Overlays the defaults set in use on a record dialog: the dialog's values are read out, changed
 * as plain data and put back, so boxes without a default keep their text.
 */
#include "records/forms/ApplyDefaults.h"

#include "program/Program.h"
#include "records/forms/RecordDialog.h"

namespace vellumo {

void ApplyDefaultsToDialog(Program& program, RecordDialog& dialog) {
    RecordDialogValues values = dialog.values();
    ApplyDefaultsToValues(program.CurrentDefaults, dialog.kind(), values);
    dialog.setValues(values);
}

void ApplyDefaultsToValues(const DefaultsRecord& defaults, int16_t kind,
                           RecordDialogValues& values) {
    const auto boxes = RecordBoxes(kind);
    // Only grows the vector, which keeps values.boxes[i] in range below.
    if (values.boxes.size() < boxes.size()) values.boxes.resize(boxes.size());
    for (size_t i = 0; i < boxes.size(); ++i) {
        const std::string text = DefaultsFieldText(defaults, boxes[i].field);
        if (!text.empty()) values.boxes[i] = text.substr(0, size_t(boxes[i].maxLength));
    }
    // Any nonzero flag counts as set, so 1 and -1 both tick the box.
    values.addToBib = defaults.AddToBib != 0;
    values.exportRecord = defaults.Export != 0;
}

}  // namespace vellumo
