#pragma once
// The sizing report as a printed page: title, date, the module, the circuit
// picture, the tables of the text writer (inputs, outputs, figures, power,
// spread, standard parts) and the program line, on A4, more pages only when
// the tables need them. The text stays text (selectable, searchable); the
// headings are in the language of the run. Needs a QGuiApplication.

#include <QByteArray>
#include <cstdint>
#include <string>

#include "calculation/result.h"

class QPagedPaintDevice;

namespace calculation {

// What the page shows besides the result.
struct ReportPage {
    std::string separator = ".";  // the locale's decimal separator
    std::string date;             // as it is to be shown
    std::string picture;          // the circuit picture's file; none when empty or unreadable
    std::string programLine;      // the program's name, version and copyright
};

// The circuit picture of a circuit as the build and the
// installation place it beside the program: FOLDER/figures/<unit>.png.
std::string FigureFile(const std::string& programFolder, const circuits::Record& circuit);

// The report painted on a printer (or any paged device) as it is set up.
void PrintReport(const Result& result, const ReportPage& page, QPagedPaintDevice& device);

// The report as a PDF file on A4.
QByteArray PdfReport(const Result& result, const ReportPage& page);

}  // namespace calculation
