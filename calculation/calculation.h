#pragma once
// One calculation of a circuit, as the window and the command line make it:
// the inputs (read from the texts a user typed, or given as values), the
// module's outputs from one run of its formulas, and what the circuit built
// with them does: its figures, the power in each resistor row, their spread
// over a tolerance and, when asked for, the network built with standard
// parts (chosen, or typed by the user) with its own spread. Plain data: no
// widgets and no global state; the module's own inputs and outputs in the
// catalogue are left alone.

#include <array>
#include <cstdint>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

#include "common/numbers.h"
#include "modules/circuit.h"
#include "modules/circuitmodel.h"
#include "modules/realisation.h"

namespace calculation {

using circuitmodel::Inputs;
using circuitmodel::Outputs;

// How the resistors drift with temperature: each may move by |tcr|·max|T −
// 25 °C| over the operating range from `low` to `high` °C, beyond its
// tolerance and in either direction. None by default (25 °C only).
struct Drift {
    double tcr = 0;  // ppm/K
    double low = 25, high = 25;
    double Fraction() const;  // the largest drift, as a fraction
    bool Present() const { return Fraction() > 0; }
};

struct Options {
    std::optional<double> percent;                   // the tolerance of every resistor, ±percent %: the spreads
    std::optional<realisation::Options> standard;    // standard parts of this series
    // Each input row's own tolerance as a fraction (0.01 for ±1 %); 0: exact.
    std::array<double, circuitmodel::InputRows> inputTolerances{};
    Drift drift;

    // Whether the spreads are asked for: a tolerance of the parts given, an
    // input with its tolerance, or a drift.
    bool Spreads() const;
    // The parts' tolerance as a fraction: `percent`, else the one the search
    // for standard parts assumes, else none.
    double PartsTolerance() const;
    // What the spreads cover: every part within its tolerance
    // (PartsTolerance) and its drift; every toleranced input within its own.
    circuitmodel::Variation Variation() const;
};

// Input texts read as the window reads its Value cells (inputcell::Read).
struct Reading {
    Inputs values{};
    std::array<std::string, circuitmodel::InputRows> shown{};  // each text as the cell shows it afterwards
    // The first row that is not a number, and why; the rows after it are not read.
    std::optional<int> badRow;
    numbers::ValueResult result = numbers::ValueResult::Ok;
    std::string reason;  // why, in words (inputcell::RefusalReason)
    // Each row's tolerance where its text gave one ("12 V ±5 %"), as a fraction; else 0.
    std::array<double, circuitmodel::InputRows> tolerances{};
    // Every row read, yet no network does what they ask: a loss of 0 dB or
    // less (the first such row); the calculation refuses it.
    std::optional<realisation::Refusal> refusal;
    bool Ok() const { return !badRow; }
};

// Reads `texts` (row 0 first; an empty text or a missing row is "0") for
// the circuit `circuit` in `notation`.
Reading Read(const circuits::Record& circuit, const std::vector<std::string>& texts, const numbers::Notation& notation);

class Calculation {
public:
    Calculation();  // nothing calculated: the registry's first circuit, every value 0, not ok
    Calculation(const circuits::Record& circuit, const Inputs& inputs, const Options& options = {});
    // The inputs as read from texts: refused at once with the reading's
    // refusal (a loss of 0 dB or less), else as above, with the tolerances
    // typed after the values (Reading::tolerances) in place of `options`' own.
    static Calculation OfReading(const circuits::Record& circuit, const Reading& reading, const Options& options = {});

    const circuits::Record& Circuit() const { return *record; }
    const Inputs& InputValues() const { return inputs; }
    const Options& Choices() const { return options; }
    // The module calculated; its outputs are then its own, else all 0.
    bool Ok() const { return ok; }
    // The inputs were refused and nothing is shown as calculated: the
    // module's own test refused them (the L-section converter with Z1 < Z2),
    // the reading did (a loss of 0 dB or less), or a power overflows.
    bool Refused() const { return refused; }
    // Why, where a reason is known (the first of the record's rules broken,
    // the loss, the power); none for a module's test that no rule words.
    const std::optional<realisation::Refusal>& Refusal() const { return refusal; }
    const Outputs& OutputValues() const { return outputs; }

    // The circuit built with the calculated values; nullptr when not ok or
    // for a module without a model.
    const circuitmodel::Model* Model() const { return ok ? model : nullptr; }
    const circuitmodel::RowValues& Rows() const { return rows; }
    const circuitmodel::Evaluation& Evaluation() const { return evaluation; }
    // With a tolerance: the figures' (and recomputed outputs') spread.
    const std::optional<circuitmodel::Spread>& Spread() const { return spread; }

    // With standard parts asked for and only when ok: the network built with
    // them, or why there is none; with a tolerance also its spread.
    const std::optional<realisation::Result>& Parts() const { return parts; }
    const std::optional<circuitmodel::Spread>& PartsSpread() const { return partsSpread; }
    bool PartsTyped() const { return partsTyped; }  // the parts are the user's, not searched

    // Standard parts of another series or count; the formulas are not run again.
    void ChooseParts(const realisation::Options& standard);
    // The same in two steps, for a search that runs elsewhere: Search reads
    // nothing but the calculation's own values (a copy may search on another
    // thread), and stops soon once `stop` is requested; TakeParts takes what
    // a search that was not stopped found.
    realisation::Result Search(const realisation::Options& standard, std::stop_token stop = {}) const;
    void TakeParts(const realisation::Options& standard, realisation::Result found);
    // No standard parts (while a search for them runs elsewhere).
    void DropParts();
    // Parts the user typed, one per realisable row.
    void TypeParts(const std::array<realisation::Assembly, circuitmodel::MaxRows>& typed);
    // Another tolerance in percent, or none.
    void SetTolerance(std::optional<double> percent);
    // Other tolerances of the inputs, or another drift.
    void SetVariation(const std::array<double, circuitmodel::InputRows>& inputTolerances, const Drift& drift);

private:
    void Spreads();
    // Nothing calculated, for this reason.
    void Refuse(const realisation::Refusal& why);

    const circuits::Record* record;
    Inputs inputs{};
    Options options;
    bool ok = false, refused = false;
    std::optional<realisation::Refusal> refusal;
    Outputs outputs{};
    const circuitmodel::Model* model = nullptr;
    circuitmodel::Circuit circuit;
    circuitmodel::RowValues rows{};
    circuitmodel::Evaluation evaluation{};
    std::optional<circuitmodel::Spread> spread;
    std::optional<realisation::Result> parts;
    std::optional<circuitmodel::Spread> partsSpread;
    bool partsTyped = false;
};

}  // namespace calculation
