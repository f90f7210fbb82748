/*
 * Runs an export or import in two steps: choose the fields, then do the work. The chosen format
 * and the fields travel through the shared Program object and are not passed as arguments.
 */
#include "exchange/forms/ExchangeCommands.h"

#include "exchange/forms/CDFormat.h"
#include "exchange/forms/FrmImportExport.h"
#include "forms/FormLoading.h"
#include "program/Program.h"
#include "store/Flags.h"

namespace vellumo {

namespace {

// The field dialog of the format, when it has one; false when it was cancelled.
bool ChooseFields(Program& program, ExportImportFormat format, const char* commaCaption) {
    program.exchange.CurrentExportImportFormat = format;
    if (format == CommaDelimitedFormat) {
        FrmImportExport& form = LoadForm<FrmImportExport>(program);
        form.setCaption(commaCaption);
        program.platform.showModal(form);
    } else if (format == CustomFormat) {
        program.platform.showModal(LoadForm<CDFormat>(program));
    } else {
        return true;
    }
    // Both dialogs clear the flag in Form_Load and set it in their Cancel handler, so any other
    // value lets the command go ahead.
    return program.dialogs.DialogCancelled != kTrue;
}

}  // namespace

void ExportCommand(Program& program, ExportImportFormat format) {
    if (ChooseFields(program, format, "Select Fields to Export")) ExportRecords(program);
}

void ImportCommand(Program& program, ExportImportFormat format) {
    if (ChooseFields(program, format, "Select Fields Present in File")) ImportRecords(program);
}

}  // namespace vellumo
