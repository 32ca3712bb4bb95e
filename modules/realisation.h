#pragma once
// A calculated network built with standard resistors: for every resistor the
// module calculates, one part of a standard series or, where allowed, two in
// series or in parallel, chosen together for the network as a whole.
//
// Parts. Every value of the series from 1 mΩ up to below 100 MΩ. A pair is
// allowed only where its minor part matters for parts of tolerance t: a + b
// (a ≥ b) when b/(a + b) > t, a ∥ b (a ≤ b) when a/(a + b) > t; the same
// value twice is fine. All physical resistors of one row get the same
// assembly, and the network's part count is the sum over rows of the
// assembly's parts times the row's physical resistors (a pair in the four
// R2 of the symmetric bridged T adds eight parts to the board).
//
// The choice. D is a network's worst figure deviation (circuitmodel::
// WorstDeviation), T the target (Options::Target: t/10 unless given; 0 asks
// for the smallest deviation), D* the smallest D of all networks. Deviations
// closer than T are equal to an engineer, so:
// - the candidates are the networks with D ≤ T where any network reaches T,
//   otherwise those with D ≤ D* + T (with T = 0, D ≤ D*);
// - among them the fewest parts; then the smallest largest row offset, the
//   largest over rows of |value/ideal − 1| (every resistor stays near its
//   role in the design); then the smallest D; then the smallest sum over
//   rows of |value/ideal − 1|.
// Values within 1e-12 count as equal, relative above 1 (rounding never
// decides; partsearch.h, TieAbove). A figure with a bound (the divider's
// current) is a hard limit: a network that leaves it is no candidate.
//
// Optimal over the whole space. Every value of the range and every allowed
// pair is a candidate for every row; nothing is left out by a window around
// the ideal value. The search (partsearch.h) skips a set of networks only
// where a proven lower bound over the set shows that none of them can be
// chosen: of D (partbounds.cpp), or of the largest row offset, which no
// value of a row's interval undercuts (the nearest end of the interval);
// so the choice is the rule's over all networks.

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <stop_token>
#include <string>
#include <string_view>

#include "circuitmodel.h"
#include "eseries.h"

namespace circuits {
struct Record;
}

namespace realisation {

using circuitmodel::X;

enum class Join : std::uint8_t { Single, Series, Parallel };
std::string_view JoinName(Join join);  // "single", "series", "parallel"

// The resistor that stands for one row: one part, or two joined; and where
// one such element would take more voltage than a part of its power class
// takes, a chain of `chain` equal elements in series, which share the
// voltage and the power equally.
struct Assembly {
    Join join = Join::Single;
    double first = 0;   // the part, or the smaller part of a pair
    double second = 0;  // the larger part of a pair; 0 for a single part
    std::uint8_t chain = 1;  // equal elements in series: 1, or a chain's length

    static Assembly Single(double value) { return {Join::Single, value, 0, 1}; }
    // A pair in either order; it keeps the smaller value first.
    static Assembly Pair(double a, double b, Join join);

    int Halves() const { return join == Join::Single ? 1 : 2; }  // distinct parts of one element
    int Parts() const { return chain * Halves(); }                // physical parts
    X Element() const;  // the resistance of one element
    X Value() const;    // the resistance of the assembly: chain × Element()
    friend bool operator==(const Assembly&, const Assembly&) = default;
};

// The classes of resistors to buy: the power each takes and its working
// voltage, the most it takes across it.
struct RatingClass {
    double watts = 0;
    double volts = 0;
};
inline constexpr std::array<RatingClass, 14> Ratings = {{{0.05, 25},
                                                        {0.0625, 50},
                                                        {0.1, 75},
                                                        {0.125, 150},
                                                        {0.25, 200},
                                                        {0.5, 200},
                                                        {1, 200},
                                                        {2, 350},
                                                        {3, 500},
                                                        {5, 500},
                                                        {10, 500},
                                                        {25, 500},
                                                        {50, 500},
                                                        {100, 500}}};

// What decided a part's class: its power, or the voltage across it, which
// needs a larger class than the power alone. With no class, what none takes.
enum class Limit : std::uint8_t { Power, Voltage };

// The class to buy for one part.
struct Rating {
    double watts = std::numeric_limits<double>::quiet_NaN();  // the class's power; NaN: no class takes the part
    double volts = std::numeric_limits<double>::quiet_NaN();  // the class's working voltage
    Limit by = Limit::Power;
    bool Found() const { return !std::isnan(watts); }
};

// The smallest class whose power is at least twice `watts` and whose
// working voltage is at least `volts` (the largest voltage across the part),
// each compared with a relative tolerance of 1e-9, so that exactly 1 W needs
// 2 W and gets it. None for a power above 50 W (by Power), for a voltage
// above 500 V (by Voltage, where the power alone would fit), and for NaN.
// A negative power (a negative resistor) counts by its size.
Rating RatingFor(X watts, X volts);

// The longest chain of equal elements a row is built with.
inline constexpr int MaxChain = 64;

// The number of equal parts in series that one position needs, which takes
// `watts` with `volts` across it, shared equally among them: 1 where one
// part's class (RatingFor) takes it, unless its power alone fits a class of
// at most 1 W while the voltage is above 200 V (a small part's limit). Else
// the fewest k for which every part fits a class of at most 1 W (at most
// 200 V each) where the power alone fits one, or, where the power needs
// more, the fewest for which every part is at most 500 V (a power that no
// class takes stays so: a chain is for the voltage). 1 for NaN, and where
// a chain would be longer than MaxChain.
int ChainFor(X watts, X volts);

// Whether a network of this worst deviation meets the target: worst ≤ target,
// where deviations within 1e-12 of the target count as on it.
bool MeetsTarget(X worst, double target);

// The resistance of a and b joined, in either order; in parallel s / (1 +
// s/l) with s the smaller and l the larger part, which never decreases as l
// grows, not even by rounding (the search for pairs relies on it).
X Combined(double a, double b, Join join);

struct Options {
    Options() = default;
    Options(eseries::Series series_, int maxParts_ = 1, double tolerance_ = 0.01,
            std::optional<double> target_ = std::nullopt)
        : series(series_), maxParts(maxParts_), tolerance(tolerance_), target(target_) {}

    eseries::Series series = eseries::Series::E24;
    int maxParts = 1;        // 1, or 2 for pairs; anything above 2 counts as 2
    double tolerance = 0.01; // t: the parts' tolerance as a fraction (0.01 for 1 %)
    // T: the worst deviation that is good enough, as a fraction; none means
    // tolerance / 10, and 0 asks for the smallest deviation.
    std::optional<double> target;

    double Target() const { return target.value_or(tolerance / 10); }
    // The tolerance in percent, as it was given: 7 for 0.07, not 7.000000000000001.
    double TolerancePercent() const { return std::round(tolerance * 100 * 1e9) / 1e9; }
};

// Why a network cannot be realised. `symbol` and `other` are the module's
// input or row symbols that the reason names, `value` the row's ideal value
// and `series` the series where the reason gives them; the text layer words
// it (partstext::RefusalText).
// The inputs are checked first, by the rules of the circuit's record
// (circuits::InputRule: an attenuator needs Uin/Uout > 1 and Z > 0, the
// voltmeter's multiplier Uin/Uv > 1 and Rv > 0, and so on). Then the module's formulas must
// succeed, every ideal value be above 0, and every row have candidates in
// the series (within two steps of the series of a single part or, with
// pairs, of the reach of the pairs: the smallest part twice in parallel to
// the largest twice in series). A circuit with a figure that has a bound
// (the divider's current) is refused when no network keeps the bound, and
// that is said before a row out of reach.
enum class Reason : std::uint8_t {
    None,
    NoResistors,       // "this circuit has no calculated resistors to build from standard parts"
                       // (a circuit whose resistors are all inputs)
    ZeroInput,         // "no network: Uout must not be 0" (Uout, Uv, Ia)
    OppositeSigns,     // "no passive network: Uin and Uout must have the same sign" (other and symbol)
    NotBelow,          // "no passive network: Uout must be below Uin" (Uv below Uin, Ia below Iin, Z2 below Z1)
    InputNotPositive,  // "no passive network: Z must be above 0" (Z, Rv, Ra, RA, RB, RC, RAB, RAC, RBC, Z2)
    SumNotPositive,    // "no passive network: I + Ifb must be above 0" (a current and a pin's)
    CalculationFailed, // "the calculation failed" (a result beyond the range of a double)
    RowNotPositive,    // "no passive network: R2 is not above 0" (a value that rounded to 0)
    OutOfRange,        // "no standard parts for R1 (818 MΩ): the E24 values reach from 1 mΩ to 91 MΩ"
    BadPart,           // "the parts of R2 must be above 0" (Assess only)
    BoundNotKept,      // "no network of E24 parts keeps I within ±10 % of 1 µA" (symbol: the
                       // figure, other: its unit, value: its wanted value, bound, series)
    SumZero,           // "no network: R1 + R2 must not be 0"
    LossNotPositive,   // "no passive network: the loss in Uout must be above 0 dB" (a loss typed in dB)
    PowerOverflow,     // "no result: the power in R1 is beyond the range of numbers"
};

struct Refusal {
    Reason reason = Reason::None;
    std::string_view symbol;
    std::string_view other;
    double value = 0;
    eseries::Series series = eseries::Series::E24;
    double bound = 0;  // the figure's bound (BoundNotKept)
};

// The first rule of the circuit's record (circuits::InputRule) that the
// inputs break, as a refusal; none when they keep every rule.
std::optional<Refusal> CheckInputs(const circuits::Record& record, const circuitmodel::Inputs& inputs);

struct RowResult {
    std::string_view symbol;
    std::uint8_t modelRow = 0;  // the row in circuitmodel's Model
    std::uint8_t count = 0;     // physical resistors built from this row
    double ideal = 0;           // the module's value
    Assembly parts;
    X value = 0;                // the assembly's resistance
    X deviation = 0;            // value/ideal − 1
    bool hasWatts = false;      // the circuit has a power model
    X watts = 0;                // the largest power in one physical resistor of the row (W)
    std::uint32_t candidates = 0;  // the row's candidates: every value and allowed pair (1 for parts given by the user)
};

// One part to buy: what it takes where it sits, and its class.
struct PartLoad {
    X watts = 0;  // the power it takes (W)
    X volts = 0;  // the voltage across it (V), sqrt(P·R)
    Rating rating;
};

// A position on the board: one physical resistor of a realised row, built
// with the row's assembly. A pair shares the position's power, in series in
// proportion to the values, in parallel inversely.
struct Position {
    std::uint8_t row = 0;   // the realised row (Result::rows)
    std::uint8_t copy = 0;  // which of the row's physical resistors: 0 the first, 1 the second, ...
    std::uint8_t part = 0;  // the physical resistor in the model's part order, the netlist's
    X watts = 0;            // the power in the position (W)
    // Its parts, first then second as in the row's assembly; the second
    // unused for a single part. Only where the row has a power figure
    // (RowResult::hasWatts); NaN otherwise.
    std::array<PartLoad, 2> parts{};
};

struct Result {
    Refusal refusal;  // reason None: realised
    bool Ok() const { return refusal.reason == Reason::None; }

    const circuits::Record* record = nullptr;
    Options options;
    std::uint8_t rowCount = 0;  // the realised rows, in the model's order
    std::array<RowResult, circuitmodel::MaxRows> rows{};
    // The figures of the built network (name, unit, wanted, achieved,
    // deviation); a figure that is not a finite number stays NaN or infinite.
    std::uint8_t figureCount = 0;
    std::array<circuitmodel::Figure, circuitmodel::MaxFigures> figures{};
    X worst = 0;                 // the largest deviation of a figure with a wanted value
    // Where the network does not meet the target: the smallest worst
    // deviation any network of the series and part limit reaches (D*), which
    // the rule may trade for rows nearer their design; else `worst`.
    X least = 0;
    bool met = false;            // worst lies within the target (Options::Target)
    // Every physical resistor of the realised rows, by row, then in the
    // netlist's order within the row.
    std::uint8_t positionCount = 0;
    std::array<Position, circuitmodel::MaxParts> positions{};
    int partCount = 0;           // physical parts: the sum over rows of count × the assembly's parts
    std::uint64_t evaluated = 0; // networks whose figures were computed
    std::uint64_t space = 0;     // networks there are: the product of the rows' candidates (at most 2^64 − 1)
    std::uint64_t boxes = 0;     // bounds computed over sets of networks

    circuitmodel::Circuit circuit;     // the module's circuit with its inputs
    circuitmodel::RowValues values{};  // every model row: the assembly's value, or the ideal one where not realised
};

// The rows of a circuit that standard parts stand for (none for a circuit
// without calculated resistors, nor a termination that is no part).
int RealisableRows(const circuits::Record& record, std::array<std::uint8_t, circuitmodel::MaxRows>& modelRows);

// The best standard parts for the module calculated with these inputs. The
// ideal values are the module's own results (the same as Calculate gives).
Result Realise(const circuits::Record& record, const circuitmodel::Inputs& inputs, const Options& options);

// The same for a module already calculated: `outputs` are its results on
// `inputs` (modulelist::EvaluateModule), which are taken as they are instead
// of running the formulas again. Once `stop` is requested the search ends
// soon and its result is not the rule's choice: one who stops it drops it.
Result Realise(const circuits::Record& record, const circuitmodel::Inputs& inputs, const circuitmodel::Outputs& outputs,
               const Options& options, std::stop_token stop = {});

// The network built with parts the user chose: `parts[k]` stands for the
// k-th realisable row. The result has the same figures, power and worst
// deviation as a realisation; evaluated and space are 1. `options` give the
// tolerance and target that `met` is judged against (its series and count
// are not used).
Result Assess(const circuits::Record& record, const circuitmodel::Inputs& inputs,
              const std::array<Assembly, circuitmodel::MaxRows>& parts, const Options& options = {});

// The same for a module already calculated (see Realise).
Result Assess(const circuits::Record& record, const circuitmodel::Inputs& inputs, const circuitmodel::Outputs& outputs,
              const std::array<Assembly, circuitmodel::MaxRows>& parts, const Options& options = {});

// The spread of the figures when every physical resistor lies within
// ±variation.parts of its value (0.01 for 1 %) and every toleranced input
// within its own; NaN ranges for a refused result.
circuitmodel::Spread ToleranceOf(const Result& result, const circuitmodel::Variation& variation);
inline circuitmodel::Spread ToleranceOf(const Result& result, X fraction) {
    return ToleranceOf(result, circuitmodel::Variation{fraction, {}});
}

}  // namespace realisation
