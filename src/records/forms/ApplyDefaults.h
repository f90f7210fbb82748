#pragma once
// Entry defaults given to a new record: the record dialog of its kind, just
// emptied, takes every non-blank field of the defaults set in use and both of
// its flags.

#include "records/StoreRecord.h"

namespace vellumo {

class Program;
class AddJournal;
class AddBook;
class AddInBook;

// Each box whose field is not blank in the set takes the field without
// leading and trailing blanks (cut at the box's width); a blank field leaves
// the box as it is. Both check boxes always follow the set's flags.
void ApplyDefaultsToValues(const DefaultsRecord& defaults, int16_t kind,
                           RecordDialogValues& values);

// The same on the dialogs, from program.CurrentDefaults.
void ApplyJournalDefaults(Program& program, AddJournal& dialog);
void ApplyBookDefaults(Program& program, AddBook& dialog);
void ApplyInBookDefaults(Program& program, AddInBook& dialog);

}  // namespace vellumo
