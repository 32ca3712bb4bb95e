#pragma once
// What one calculation of `vondrellex --calc` found, and its two forms of
// output: JSON for a program and aligned text for a person.

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "modules/circuitmodel.h"
#include "modules/realisation.h"

namespace calccommand {

// One input or output row of the module: its descriptor's fields (in the
// language in force) and its value.
struct Quantity {
    std::string symbol, unit, description;
    double value = 0;
};

// The power of one resistor row: the largest in any one of its resistors.
struct RowPower {
    std::string_view symbol;
    double watts = 0;
    bool negative = false;  // the row's resistance is below zero: no passive part has it
};

struct Result {
    std::uint8_t module = 0;  // 0..19
    std::string name;         // display name in the language in force
    bool ok = false;          // the module calculated (outputs are then its own, else 0)
    std::vector<Quantity> inputs, outputs;

    // The circuit built with the calculated values; meaningful only when ok.
    const circuitmodel::Model* model = nullptr;
    circuitmodel::RowValues rows{};
    circuitmodel::Evaluation evaluation{};

    // With --tolerance: the percentage and the spread over it.
    std::optional<double> percent;
    circuitmodel::Spread spread{};

    // With --series (or --parts) and only when ok: the network built with
    // standard parts, or why it cannot be; with --tolerance also the spread
    // around those parts.
    std::optional<realisation::Result> parts;
    circuitmodel::Spread partsSpread{};
};

// NN of module number m: "01" for 0.
std::string UnitNumber(std::uint8_t module);

// The rows that carry a power figure, in row order; none after a failure.
std::vector<RowPower> PowerOf(const Result& result);

// One JSON object; every number locale-independent.
void WriteJson(const Result& result, std::ostream& out);

// For a person: the module, its values in the shown form with the locale's
// decimal separator, then figures, power and spread, each as an aligned table;
// with standard parts the same for the network built with them.
void WriteText(const Result& result, std::string_view separator, std::ostream& out);

}  // namespace calccommand
