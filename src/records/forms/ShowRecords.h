#pragma once
// Showing stored records in the record dialogs, one at a time, and the three
// walks built on it: through the matches of a search, through the whole
// database (Records "&Show All") and to one record by number (Search
// "&Goto Record"). Each walk acts on the way the dialog was left:
// BrowseNext, BrowsePrevious or DialogCancelled.

namespace vellumo {

class Program;

// Shows CurrentRecord modally in the dialog of its kind, filled from the
// record; returns when the dialog has closed. A record flagged deleted (-1)
// is not shown: it answers BrowseNext. The caller has set EditingExisting.
void ShowRecordDialog(Program& program);

// Walks ResultList(1..ResultCount) through ShowRecordDialog, forwards and
// backwards, until the user leaves either end or cancels (DialogCancelled
// stays -1 then). The caller sets EditingExisting and hides and shows the
// main window around it.
void BrowseSearchMatches(Program& program);

// Records "&Show All": every live record, from the first, with the main
// window hidden meanwhile.
void ShowAllCommand(Program& program);

// Search "&Goto Record": asks for a number and shows that record.
void GotoRecordCommand(Program& program);

// The main window around a walk: hidden while the record dialogs stand in
// for it, shown again afterwards. Nothing happens without a main window.
void hideMainWindow(Program& program);
void showMainWindow(Program& program);

}  // namespace vellumo
