#pragma once
// Models of the circuits that the modules size, as their pictures draw them:
// what a network built with given resistor values does (its figures), the
// power in each of its resistors, and how far the figures spread when every
// resistor may lie anywhere within a tolerance.
//
// A module's circuit is described by plain data (Model), made in the
// module's own unit (module_NN.cpp) from its netlist: its resistor rows, the
// physical resistors built from each row, and its figures with the closed
// forms that compute them. Everything is evaluated in long double. The evaluation never fails: a figure that is not
// a finite number (an impedance of 0, Uin = 0, a negative voltage ratio)
// comes out as NaN or an infinity, and the caller shows it as "not finite".
//
// The conventions of each circuit (where its source and load sit, what a
// figure measures) are in its unit, module_NN.cpp, and in attenuator.h; each
// figure's probe says on the netlist what it measures (nodal.h computes it).
//
// The search for standard parts (one combination of row values after
// another) uses Prepare once, then Measure or WorstDeviation per combination:
// they allocate nothing and cost a few tens of nanoseconds.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "netlist.h"

namespace circuits {
struct Record;
}

namespace circuitmodel {

using X = long double;

inline constexpr int InputRows = 8;  // rows 0..7 of a module
inline constexpr int MaxRows = 4;    // resistor rows of one circuit (the bridge: three arms typed, one calculated)
inline constexpr int MaxParts = netlist::MaxResistors;  // physical resistors of one circuit
inline constexpr int MaxFigures = 3;
inline constexpr int MaxOutputs = 2;  // module outputs spread over the tolerance

using Inputs = std::array<double, InputRows>;   // a module's input rows
using Outputs = std::array<double, InputRows>;  // a module's output rows
using RowValues = std::array<X, MaxRows>;       // one value per resistor row, in the model's row order
using PartValues = std::array<X, MaxParts>;     // one value per physical resistor, in the model's part order
using FigureValues = std::array<X, MaxFigures>;

// Where the value of a resistor row lives in its module.
enum class Place : std::uint8_t {
    Output,  // a resistor the module calculates
    Input,   // a resistor the user types (the dividers, the bridge, ...)
};

struct Row {
    std::string_view symbol;  // the module's symbol: "R1", "Rm", "RAB", "R"
    Place place;
    std::uint8_t row;         // the module's output (or input) row that holds the value
    std::uint8_t count = 0;   // physical resistors of this value in the circuit; 0: not a part
    bool realisable = false;  // a calculated resistor that standard parts can stand for
};

// A row: a resistor the module calculates, or one the user types. Its count
// and whether it is realisable follow from the netlist (Builder).
constexpr Row Out(std::string_view symbol, std::uint8_t row) { return {symbol, Place::Output, row}; }
constexpr Row In(std::string_view symbol, std::uint8_t row) { return {symbol, Place::Input, row}; }

// How a figure is shown, from the quantity it is measured in.
enum class Scale : std::uint8_t {
    Linear,     // the quantity itself (Ω, V, A)
    VoltageDb,  // 20·lg of a voltage ratio: the attenuation from K = Uin/Uout
    PowerDb,    // 10·lg of a power ratio: the loss of the L-section converter
    Impedance,  // an impedance in Ω, shown as itself; its match to the wanted one is a return loss
};

struct FigureKind {
    std::string_view name;  // "attenuation", "Zin", "Zout", "full-scale", "R(A–B)" (a
                            // terminal resistance, distinct from the resistor RAB), "loss"
    std::string_view unit;  // "dB", "Ω", "V", "A" (UTF-8)
    Scale scale;
    bool wanted;            // false: shown for information only, no wanted value, no deviation
    // What the figure measures on the circuit's netlist: the nodal analysis
    // (nodal.h) computes it, and the tests check the closed form with it.
    netlist::Probe probe{};
    // A bound instead of a target: the figure may move from its wanted value
    // by at most this fraction (0.1: ±10 %), its deviation is not counted in
    // the worst, and a network that leaves the bound does not count at all
    // (its worst deviation is +∞). 0: none, the figure's deviation counts.
    double bound = 0;
};

inline constexpr std::string_view Ohm = "\u03a9";

struct Circuit;
using WantedFn = void (*)(const Circuit& c, FigureValues& measures);
using MeasureFn = void (*)(const Circuit& c, const PartValues& parts, FigureValues& measures);
using WattsFn = void (*)(const Circuit& c, const PartValues& parts, PartValues& watts);
// A lower bound of the worst deviation over a box of row values (see
// partbounds.h); none: the search tries every combination.
using BoundFn = X (*)(const Circuit& c, const RowValues& lo, const RowValues& hi);

struct Model {
    std::uint8_t rowCount = 0;
    std::array<Row, MaxRows> rows{};
    // Physical resistors: partRow[p] is the row whose value part p has, the
    // p-th resistor of the module's netlist, which says where it sits.
    std::uint8_t partCount = 0;
    std::array<std::uint8_t, MaxParts> partRow{};
    std::uint8_t figureCount = 0;
    std::array<FigureKind, MaxFigures> figures{};
    bool power = false;             // the circuit has a power model
    std::uint8_t spreadOutputs = 0; // module outputs recomputed over the tolerance (rows 0..n-1)

    // The circuit's own functions; reach them through the functions below.
    WantedFn wanted = nullptr;
    MeasureFn measure = nullptr;
    WattsFn watts = nullptr;
    BoundFn bound = nullptr;
};

// Makes a module's model: its rows, their parts from the netlist, then what
// the circuit computes.
struct Builder {
    Model m;
    constexpr Builder(const netlist::Netlist& wiring, std::initializer_list<Row> rows) {
        for (Row r : rows) {
            r.count = 0;
            for (int p = 0; p < wiring.count; ++p)
                if (wiring.resistors[p].row == m.rowCount) ++r.count;
            r.realisable = r.place == Place::Output && r.count > 0;
            m.rows[m.rowCount++] = r;
        }
        for (int p = 0; p < wiring.count; ++p) m.partRow[m.partCount++] = wiring.resistors[p].row;
    }
    constexpr Builder& Figures(std::initializer_list<FigureKind> figures, WantedFn wanted, MeasureFn measure) {
        for (const FigureKind& f : figures) m.figures[m.figureCount++] = f;
        m.wanted = wanted;
        m.measure = measure;
        return *this;
    }
    constexpr Builder& Watts(WattsFn watts) {
        m.power = true;
        m.watts = watts;
        return *this;
    }
    constexpr Builder& SpreadOutputs(std::uint8_t n) {
        m.spreadOutputs = n;
        return *this;
    }
    constexpr Builder& Bound(BoundFn bound) {
        m.bound = bound;
        return *this;
    }
};

// A module's circuit with its inputs fixed: the terminations, the drive and
// the wanted value of each figure. Prepare once, evaluate many times.
struct Circuit {
    const circuits::Record* record = nullptr;
    const Model* model = nullptr;  // the record's
    Inputs inputs{};
    std::array<X, InputRows> in{};  // the inputs in long double
    FigureValues wanted{};          // in the figures' measures (K, not dB); NaN where a figure has none
};

Circuit Prepare(const circuits::Record& record, const Inputs& inputs);

// The values of the resistor rows of a module that has been calculated: each
// taken from the output or input row where it lives.
RowValues RowsOf(const Model& model, const Inputs& inputs, const Outputs& outputs);

// Every physical resistor at the value of its row.
PartValues Parts(const Model& model, const RowValues& rows);

// --- The search's hot path ---------------------------------------------------

// The figures of the circuit built with these values, each in its measure:
// the voltage ratio Uin/Uout for an attenuation, the power ratio for a loss,
// the value itself otherwise.
void Measure(const Circuit& c, const RowValues& rows, FigureValues& measures);
void MeasureParts(const Circuit& c, const PartValues& parts, FigureValues& measures);

// |achieved/wanted − 1|, both in the figure's measure.
inline X Deviation(X achieved, X wanted) {
    const X d = achieved / wanted - 1;
    return d < 0 ? -d : d;
}

// The largest deviation of the figures that have a wanted value and no
// bound; +infinity when one of them is not a finite number or a figure
// leaves its bound, 0 for a circuit without such figures.
X WorstDeviation(const Circuit& c, const RowValues& rows);

// A measure in the unit the figure is shown in (dB for the ratios).
X Shown(Scale scale, X measure);

// --- Everything about one built circuit --------------------------------------

struct Figure {
    std::string_view name, unit;
    Scale scale = Scale::Linear;
    bool hasWanted = false;
    X wanted = 0;     // in the shown unit; may be not finite
    X achieved = 0;   // in the shown unit; not finite: NaN or an infinity
    // achieved/wanted − 1 in the measure, with its sign (above 0: the figure is
    // high); NaN where the figure has no wanted value. The worst deviation
    // (WorstDeviation) is the largest of their magnitudes.
    X deviation = 0;
    double bound = 0; // FigureKind::bound: the deviation allowed, not counted in the worst
    // A figure in dB: achieved − wanted in dB, with its sign. NaN for any
    // other figure, or one without a wanted value.
    X deviationDb = 0;
    // An impedance: its return loss against the wanted impedance in dB,
    // −20·lg |(Z − Z0)/(Z + Z0)|. NaN for any other figure, and where there
    // is none: no wanted value, or Z within 1e-12 of Z0 (a perfect match).
    X returnLoss = 0;
};

struct Evaluation {
    std::uint8_t figureCount = 0;
    std::array<Figure, MaxFigures> figures{};
    // Power in watts of each physical resistor, and per row the largest of
    // its parts (the rating to buy). NaN where there is none: a circuit
    // without a power model, a row that is not a part. A negative resistor
    // has a negative power.
    PartValues partWatts{};
    RowValues rowWatts{};
};

Evaluation Evaluate(const Circuit& c, const RowValues& rows);
Evaluation EvaluateParts(const Circuit& c, const PartValues& parts);

// Whether a row gets a power figure: the circuit has a power model and the
// row is a part.
bool HasPower(const Model& model, int row);

// --- Tolerance ----------------------------------------------------------------

struct Range {
    // Both NaN when a corner gives no number; max +infinity for a figure in dB
    // whose output vanishes within the box (unbounded above).
    X min = 0, max = 0;
};

struct Spread {
    std::array<Range, MaxFigures> figures{};  // the model's figures, in their shown units
    std::array<Range, MaxOutputs> outputs{};  // modules with resistors as inputs: their outputs
};

// How far each quantity may move from its nominal value, as fractions:
// every resistor by `parts` (its tolerance, plus its drift over the
// temperature range), each input row by its own tolerance (0: exact, as
// typed). An input's tolerance moves the circuit's drive, not what is
// wanted of it: a figure's wanted value stays the nominal one.
struct Variation {
    X parts = 0;
    std::array<X, InputRows> inputs{};
};

// The circuit driven with input row `row` at `factor` times its value; what
// is wanted of the figures stays as it was.
Circuit WithInput(Circuit c, int row, X factor);

// Every physical resistor independently anywhere in [R·(1−t), R·(1+t)], t
// the variation's `parts`, and every toleranced input anywhere within its
// own: the smallest and largest value of each figure (and output) over all
// corners (2^n for n resistors, times 2 for each toleranced input).
Spread Tolerance(const Circuit& c, const RowValues& rows, const Variation& variation);
// The parts alone: t is `fraction` (0.01 for 1 %).
inline Spread Tolerance(const Circuit& c, const RowValues& rows, X fraction) {
    return Tolerance(c, rows, Variation{fraction, {}});
}

}  // namespace circuitmodel
