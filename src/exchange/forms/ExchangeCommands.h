#pragma once
// The ten items of File "&Export" and "&Import": each sets the format, shows
// the format's field dialog when it has one, and runs the export or import
// unless that dialog was cancelled.

#include "exchange/ExportImport.h"

namespace vellumo {

class Program;

void ExportCommand(Program& program, ExportImportFormat format);
void ImportCommand(Program& program, ExportImportFormat format);

}  // namespace vellumo
