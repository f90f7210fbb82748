#pragma once
// Storing a record dialog: its boxes and check boxes into CurrentRecord, by
// the kind's table of fields written, blanked and kept, then the record
// written back in place (editing) or stored as a new one (adding).

#include <string>
#include <vector>

#include "records/RecordFields.h"

namespace vellumo {

class Program;

// What a record dialog holds: its text boxes as typed, in index order, and
// its two check boxes ("A&dd to Bibliography", "E&xport").
struct RecordDialogValues {
    std::vector<std::string> boxes;
    bool addToBib = false;
    bool exportRecord = false;
};

// Version 6, the kind, the blanked fields, every box into its field (as
// typed, cut at the field's width), the two flags as -1 or 0. RecNum and
// Deleted are not touched.
void CopyDialogIntoRecord(DatabaseRecord& record, int16_t kind, const RecordDialogValues& values,
                          bool showAuthor1);

// The store of the record dialog of a kind (journal article, book, article
// in a book): the dialog into CurrentRecord by the kind's table, written
// back at its own number while EditingExisting is -1, else as a new record.
// False when the record store refused it (a box has said why); nothing was
// written then.
bool StoreDialogRecord(Program& program, int16_t kind, const RecordDialogValues& values);

}  // namespace vellumo
