#pragma once
// Record listings (a few lines of text per record, by the report template)
// and Report "&Make Report", which lists every record on the screen, in a
// report file or on the printer.

#include <string>

namespace vellumo {

class Program;
struct Settings;

enum class ReportDestination { ToScreen, ToFile, ToPrinter };

// text followed by the listing of CurrentRecord by ReportTemplate and
// ShowAuthor1; a deleted record adds nothing. Changes nothing.
std::string FormatRecordListing(Program& program, const std::string& text);

// The first checked of screen, file and printer; the printer when none is.
ReportDestination CheckedReportDestination(const Settings& settings);
bool IsReportDestinationChecked(const Settings& settings, ReportDestination destination);

// A click on one of the Report menu's three destination items: an item
// already checked changes nothing; otherwise it alone becomes checked and the
// settings are marked changed. The main window shows the checks from
// OutScreen, OutFile and OutPrinter afterwards.
void ReportDestinationClicked(Program& program, ReportDestination destination);

// The report file for the database: its path up to the last dot of its file
// name ("Untitled.vlm" in the working directory when untitled) followed by
// "RPT", or by "R01" to "R99" when taken; "R99" once all are taken.
std::string ReportFileName(const Program& program);

// Report "&Make Report" to the checked destination.
void MakeReportCommand(Program& program);

}  // namespace vellumo
