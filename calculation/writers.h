#pragma once
// The writers of a calculation's result (result.h). Each is a function of
// the record and of how its reader writes numbers, in a file of its own
// (write<format>.cpp); headings and column heads are messages
// (translator::Message), in the language of the run.

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "calculation/result.h"
#include "common/report.h"

namespace calculation {

// One JSON object; every number locale-independent, member names fixed.
void WriteJson(const Result& result, std::ostream& out);

// For a person: the module, its values in the shown form with the locale's
// decimal separator, then figures, power and spread, each as an aligned
// table; with standard parts the same for the network built with them.
void WriteText(const Result& result, std::string_view separator, std::ostream& out);

// A netlist for a circuit simulator (SPICE, as `ngspice -b` runs it): the
// circuit's resistors (network.h) built with standard parts when the result
// holds them, else with the ideal values; the source and load its figures
// assume; a control block that finds the operating point and prints the
// voltages across the source and the load and the source's current. Every
// value of an element in SpiceValue's form; the values in the comments in
// the shown form; comments and names in English. False, with nothing
// written, when the calculation failed.
bool WriteSpice(const Result& result, std::ostream& out);

// A value of a netlist element with SPICE's suffixes (f p n u m k meg g t):
// the shortest digits that read back to the same double, the suffix of
// their power of a thousand ("4.7k", "11.998meg", "470m", "100u", "0").
std::string SpiceValue(double value);

// The parts list of a network built with standard parts, CSV (RFC 4180,
// UTF-8, CRLF): a header line, then one line per distinct part (value and
// rating), by value: quantity, value in ohms as a plain number, value as
// written (`separator` the locale's decimal separator), series, the
// tolerance the search assumed in percent, the rating in watts that the
// part needs where it sits (empty where no class takes it), the references
// of the parts. False, with
// nothing written, without standard parts.
bool WriteBom(const Result& result, std::string_view separator, std::ostream& out);

// The sizing report of a result: the module's inputs as typed (`typed[r]`
// for row r, as a Value cell holds it; a row without a text in the shown
// form of its value), its outputs in the shown form, `note` after them when
// not empty (the results are out of date), the standard-parts section, and
// `closingLine` at the end. Headings in the language of the run.
report::SizingReport Report(const Result& result, const std::vector<std::string>& typed, std::string_view note,
                            std::string_view separator, std::string closingLine);

// The sizing report's section on the network built with standard parts: a
// heading line with the series, parts per resistor and tolerance, then
// `outOfDate` (when not empty) or the reason why there is no network, one
// line per resistor row and one per figure with its spread; nothing for a
// circuit without resistors to buy.
std::vector<std::string> ReportPartsSection(const Result& result, std::string_view outOfDate, std::string_view separator);

}  // namespace calculation
