#pragma once
// The result of one calculation as its writers take it: the module, its
// inputs and outputs with their descriptors in the language of the run, and
// what the circuit built with them does (figures, power, spread, standard
// parts). Plain data built from a Calculation, never from what a window
// shows; the command line's text and JSON and the window's sizing report are
// writers of it (writers.h).

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calculation/calculation.h"
#include "modules/circuit.h"
#include "modules/circuitmodel.h"
#include "modules/realisation.h"

namespace calculation {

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
    const circuits::Record* circuit = nullptr;
    std::string name;         // display name in the language in force
    bool ok = false;          // the module calculated (outputs are then its own, else 0)
    bool refused = false;     // the inputs were refused (Calculation::Refused)
    std::string error;        // not ok: why, as FailureText words it
    std::vector<Quantity> inputs, outputs;

    // The circuit built with the calculated values; meaningful only when ok.
    const circuitmodel::Model* model = nullptr;
    circuitmodel::RowValues rows{};
    circuitmodel::Evaluation evaluation{};

    // With a tolerance, a toleranced input or a drift: the parts' tolerance in
    // percent and the spread over it, the inputs' tolerances and the drift.
    std::optional<double> percent;
    circuitmodel::Spread spread{};
    std::array<double, circuitmodel::InputRows> inputTolerances{};  // fractions, by input row
    Drift drift;

    // With standard parts asked for and only when ok: the network built with
    // them, or why it cannot be; with a tolerance also the spread around
    // those parts.
    std::optional<realisation::Result> parts;
    circuitmodel::Spread partsSpread{};
    bool partsTyped = false;  // the parts were typed by the user, not searched
};

// The record of a calculation, with the names and descriptors of the
// language in force (modulelist's tables, loaded).
Result Of(const Calculation& calculation);
// Why the calculation gave no result, in the language of the run, as the
// window says it and the command line writes it: the refusal ("No passive
// network: Uout must be below Uin."), or the program's warning with the
// first of the record's rules that the inputs break. Empty when ok.
std::string FailureText(const Calculation& calculation, std::string_view separator = ".");

// The record of a circuit before anything is calculated: its inputs
// `inputs`, every output 0, not ok.
Result Uncalculated(const circuits::Record& circuit, const circuitmodel::Inputs& inputs = {});

// What a spread covers beyond the parts' tolerance, to follow its heading in
// the language of the run: "; drift 100 ppm/K from -40 to 85 °C (±0.6 %);
// Uin ±5 %"; empty where it covers nothing else.
std::string SpreadConditions(const Result& result, std::string_view separator = ".");

// A figure's name (circuitmodel::FigureKind) in the language of the run:
// "attenuation", "full-scale" and "loss" are words, the others symbols.
std::string FigureName(std::string_view name);

// The circuit's number as the command line and the list count it, in two
// digits: "01" for the first.
std::string UnitNumber(const circuits::Record& circuit);

// The rows that carry a power figure, in row order; none after a failure.
std::vector<RowPower> PowerOf(const Result& result);

}  // namespace calculation
