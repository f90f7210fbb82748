#pragma once
// Entry defaults given to a new record: the record dialog of its kind, just
// emptied, takes every non-blank field of the defaults set in use and both of
// its flags.

#include "records/StoreRecord.h"

namespace vellumo {

class Program;
class RecordDialog;

// Each box whose field is not blank in the set takes the field without
// leading and trailing blanks (cut at the box's width); a blank field leaves
// the box as it is. Both check boxes always follow the set's flags.
void ApplyDefaultsToValues(const DefaultsRecord& defaults, int16_t kind,
                           RecordDialogValues& values);

// The same on a record dialog of any kind, from program.CurrentDefaults.
void ApplyDefaultsToDialog(Program& program, RecordDialog& dialog);

}  // namespace vellumo
