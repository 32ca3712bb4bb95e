#pragma once
// The sizing report: a plain-text record of one module's values exactly as
// the grids show them. Built from plain data, so it needs no window.

#include <string>
#include <vector>

namespace report {

// One parameter line: the symbol, the value as shown, the unit.
struct Parameter {
    std::string symbol;
    std::string value;
    std::string unit;
};

struct SizingReport {
    std::string title;          // "Sizing report", in the language in force
    std::string moduleName;     // the module's display name
    std::string inputHeading;   // "Initial values"
    std::vector<Parameter> inputs;
    std::string outputHeading;  // "Calculated values"
    std::vector<Parameter> outputs;
    std::string outputsNote;    // a line after the outputs when not empty (out of date)
    std::vector<std::string> partsSection;  // after the outputs and an empty line, when not empty
    std::string closingLine;    // the program's title and the copyright notice
};

// " R1:" padded so that the value begins in column 18 (symbols of up to 15
// characters as shown, text::DisplayWidth), the value, a space and the unit
// (nothing after the value without one: the no-value mark).
std::string ParameterLine(const Parameter& parameter);

// The report's lines, without line ends: heading, rule, the input heading
// and lines, an empty line, the output heading and lines, the outputs' note
// if there is one, an empty line and the standard-parts section if there is
// one, rule, closing line.
std::vector<std::string> Lines(const SizingReport& report);

// The file's content: every line ended by "\n" (UTF-8, no byte-order mark).
std::string Text(const SizingReport& report);

}  // namespace report
