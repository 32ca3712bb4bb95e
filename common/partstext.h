#pragma once
// Standard parts as text: the parts a user types into the Parts column, the
// parts as the program writes them, and why no network of standard parts can
// be built, in the language of the run.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/numbers.h"
#include "modules/realisation.h"

namespace circuits {
struct Record;
}

namespace partstext {

// Parts typed by a user: one value, or two joined by one sign, "+" (series),
// "|" or "∥" (parallel), with blanks around the sign allowed. Each value is
// read as a Value cell in ohms reads it (numbers::ReadValue in the notation,
// unit Ω, no dB): "33", "4k7", "4r7", "4.7 k", "470m", "1e3", "1,5" and
// "1٫5" as the locale writes it, "4.7 kΩ", "4k7Ω", "2.2 kohm"; "1,000" is as
// ambiguous here as there. Each value must be above 0 and finite. Nothing
// else: no more than one sign, no more than two values. A chain of equal
// elements in series is the count, "×" (or "x", "*") and the element:
// "5 × 2.15M", "3x(10k + 1k)".
std::optional<realisation::Assembly> ReadParts(std::string_view text, const numbers::Notation& notation);

// "4.7 kΩ", "1.8 Ω + 39 Ω", "100 Ω ∥ 120 Ω": each part with
// numbers::FormatQuantity, smaller first; a chain "5 × 2.15 MΩ",
// "3 × (1 kΩ + 10 kΩ)".
std::string PartsText(const realisation::Assembly& parts, std::string_view separator = ".");

// `text` with %1, %2, ... replaced by the arguments, in one pass (an
// argument's own "%1" stays as it is): a translated text and its values.
std::string Filled(std::string_view text, std::initializer_list<std::string_view> arguments);

// The reference of a part on the board, as the netlist and the parts list
// name it: the row's symbol for its first resistor ("R1"), with "_2", "_3",
// ... for the further resistors of the row (`copy` 1, 2, ...: "R1_2"); of a
// pair (`half` 0 the smaller part, 1 the larger) "a" or "b" after it
// ("R1a", "R1_2b"); of the elements of a chain (`link` 0, 1, ...) "c1",
// "c2", ... before that ("R1c1", "R1_2c3b"). A symbol that does not begin
// with R gets one before it.
std::string Reference(std::string_view symbol, int copy, int half = -1, int link = -1);

// The reference of one part of a position, `part` from 0 to the assembly's
// Parts(): the position's alone for a single part, with "a" or "b" for a
// pair's halves, and the link for a chain's elements (element by element,
// each element's halves in turn).
std::string Reference(const realisation::Result& result, const realisation::Position& position, int part);

// Every part to buy where it sits, in the order of the positions: its
// reference, value and load. Only the rows with a power figure.
struct BoughtPart {
    std::string reference;
    double ohms = 0;
    realisation::PartLoad load;
};
std::vector<BoughtPart> PartsBought(const realisation::Result& result);

// The class to buy, as it is sold: "1/8 W", "2 W"; where the voltage across
// the part decided it, "1 W for its voltage"; where no class takes the
// part, "none above 100 W" or "none above 500 V". In the language of the run.
std::string RatingText(const realisation::Rating& rating, std::string_view separator = ".");

// What the parts of a position take, in the order PartsText writes them,
// joined by " / ": their power ("103 mW / 1.53 W"), the voltages across them
// or their ratings. The no-value mark where the row has no power.
enum class Load : unsigned char { Watts, Volts, Rating };
std::string LoadText(const realisation::Result& result, const realisation::Position& position, Load load,
                     std::string_view separator = ".");

// The same for every position of realised row `row`: one position alone as
// LoadText, several each after its reference on a line of its own (a table
// cell stays as narrow as one position): "R1: 1.69 W\nR1_2: 17.1 mW".
std::string RowLoadText(const realisation::Result& result, int row, Load load, std::string_view separator = ".");

// Whether the network meets the target, in the language of the run: "Target
// 0.1 % met with 5 parts"; "Target 0.1 % not reachable with E24 and 1 part
// per resistor: best 1.16 %"; for parts typed by hand (`typed`) "Target
// 0.1 % not met: worst 1.16 %"; for a target of 0 "Smallest deviation 0.41 %
// with 3 parts". The empty text for a refused result.
std::string TargetText(const realisation::Result& result, bool typed, std::string_view separator = ".");

// After a figure's wanted value, the bound it must keep (" ±10 %"), or
// nothing for a figure without one.
std::string WithinText(const circuitmodel::Figure& figure, std::string_view separator = ".");

enum class Form : unsigned char {
    Clause,    // follows a heading or stands in JSON: "no passive network: Uout must be below Uin"
    Sentence,  // stands alone under the window's table: "No passive network: Uout must be below Uin."
};

// Why the network cannot be built, in the language of the run; the empty
// text for a result that is not refused. `separator` is the locale's decimal
// separator for the values it names.
std::string RefusalText(const realisation::Refusal& refusal, Form form, std::string_view separator = ".");

// What to say when the module's own test refuses these inputs (nothing is
// calculated), in the language of the run: the first of the record's rules
// that the inputs break, as a sentence ("No passive network: Uout must be
// below Uin.").
std::string RefusedInputsText(const circuits::Record& circuit, const circuitmodel::Inputs& inputs,
                              std::string_view separator = ".");

// Why the formulas of the circuit gave no result with these
// inputs, in the language of the run: the program's warning, then the first
// of the circuit's input rules that the inputs break, where one does
// ("Warning! Calculating error, the result can be wrong. No passive
// network: Uout must be above 0.").
std::string CalculationFailedText(const circuits::Record& circuit, const circuitmodel::Inputs& inputs,
                                  std::string_view separator = ".");

}  // namespace partstext
