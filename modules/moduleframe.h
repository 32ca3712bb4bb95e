#pragma once
// The frame that every calculation module shares: its state (inputs, outputs,
// texts), the six operations of the module contract, and the error rule of a
// calculation.
//
// A module supplies its messages and its formulas. The formulas work in
// `long double` (80-bit extended precision on x86-64) and round to double only
// where a value is kept or stored. Division by zero (0/0 included), an invalid
// operation, a logarithm of zero and an overflow are calculation errors, found
// through the floating-point exception flags; underflow and rounding are not.

#include <array>
#include <cfloat>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

static_assert(LDBL_MANT_DIG >= 64, "the calculations need a long double with at least a 64-bit significand");

namespace moduleframe {

inline constexpr int Rows = 8;
using Values = std::array<double, Rows>;
using X = long double;  // type of every intermediate result

// The formulas of a module: read `in`, write the outputs the module has into
// `out` (each assignment rounds to double). They must not test anything; the
// frame decides from the flags whether the calculation failed.
using Formulas = void (*)(const Values& in, Values& out);
// A test of the inputs made before calculating; false refuses the inputs and
// leaves the outputs as they are.
using Precondition = bool (*)(const Values& in);

// A parameter of a module: its message number, its symbol and unit (never
// translated) and its English description. The catalogue keeps it as one
// descriptor "symbol|unit|description" (English()), translated as a whole.
struct Parameter {
    std::string_view number;       // "message02"
    std::string_view symbol;       // "Uin"
    std::string_view unit;         // "V", "Ω" (UTF-8)
    std::string_view description;  // "input voltage"

    constexpr std::string_view Symbol() const { return symbol; }
    constexpr std::string_view Unit() const { return unit; }
    constexpr std::string_view Description() const { return description; }
    // The descriptor in English, the catalogue's message.
    std::string English() const {
        return std::string(symbol).append("|").append(unit).append("|").append(description);
    }
};

struct Definition {
    std::string_view unit;          // "module_01"; prefix of the message identifiers
    std::string_view name;          // English text of message01, the display name
    std::vector<Parameter> inputs;    // descriptors of input rows 0.. in row order
    std::vector<Parameter> outputs;   // descriptors of output rows 0.. in row order
    Formulas formulas = nullptr;
    Precondition precondition = nullptr;
    std::string_view formerName{};  // the English name of earlier versions, when another
};

class Module {
public:
    explicit Module(Definition definition);

    // Copies the module's texts from the messages in force; once at start-up.
    void Initialize();
    // Releases the texts; once at program end.
    void Finalize();

    std::string GetName() const { return Name; }
    // The built-in English display name, whatever the language in force.
    std::string_view EnglishName() const { return def.name; }
    // The English display name of earlier versions (empty when the same),
    // which the command line still takes.
    std::string_view FormerEnglishName() const { return def.formerName; }
    // "module_01": the prefix of its message identifiers.
    std::string_view UnitName() const { return def.unit; }
    // The parameters, in row order, as defined (English).
    const std::vector<Parameter>& Inputs() const { return def.inputs; }
    const std::vector<Parameter>& Outputs() const { return def.outputs; }
    // Whether the module's own test of its inputs refuses the inputs set now
    // (Calculate then returns false without calculating).
    bool RefusesInputs() const { return Refuses(InputValues); }
    // Whether that test refuses the inputs `in`.
    bool Refuses(const Values& in) const { return def.precondition && !def.precondition(in); }
    std::string GetInputName(std::uint8_t row) const;
    std::string GetOutputName(std::uint8_t row) const;
    void SetInput(std::uint8_t row, double value);
    bool Calculate();
    double GetOutput(std::uint8_t row) const;

    // Runs the formulas alone, with no error detection: the baseline that the
    // benchmarks compare Calculate with.
    void CalculateUnchecked();

    // The formulas on other inputs, under the error rule of Calculate but
    // leaving the module's own inputs and outputs alone: true with the
    // results in `out`, or false (a refused input or a calculation error)
    // with `out` all 0.0. The circuit models use it to recompute a module's
    // outputs from perturbed resistors.
    bool Evaluate(const Values& in, Values& out) const;

private:
    // The formulas on `in` under the error rule: false when a flag was
    // raised or a result is not finite.
    bool RunFormulas(const Values& in, Values& results) const;

    Definition def;
    Values InputValues{};
    Values OutputValues{};
    std::array<std::string, Rows> InputDescriptors;
    std::array<std::string, Rows> OutputDescriptors;
    std::string Name;
};

}  // namespace moduleframe
