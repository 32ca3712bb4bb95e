#pragma once
// Standard parts as text: the parts a user types into the Parts column, the
// parts as the program writes them, and why no network of standard parts can
// be built, in the language of the run.

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "common/numbers.h"
#include "modules/realisation.h"

namespace partstext {

// Parts typed by a user: one value, or two joined by one sign, "+" (series),
// "|" or "∥" (parallel), with blanks around the sign allowed. Each value is
// read as a Value cell in ohms reads it (numbers::ReadValue in the notation,
// unit Ω, no dB): "33", "4k7", "4r7", "4.7 k", "470m", "1e3", "1,5" and
// "1٫5" as the locale writes it, "4.7 kΩ", "4k7Ω", "2.2 kohm"; "1,000" is as
// ambiguous here as there. Each value must be above 0 and finite. Nothing
// else: no more than one sign, no more than two values.
std::optional<realisation::Assembly> ReadParts(std::string_view text, const numbers::Notation& notation);

// "4.7 kΩ", "1.8 Ω + 39 Ω", "100 Ω ∥ 120 Ω": each part with
// numbers::FormatQuantity, smaller first.
std::string PartsText(const realisation::Assembly& parts, std::string_view separator = ".");

// `text` with %1, %2, ... replaced by the arguments, in one pass (an
// argument's own "%1" stays as it is): a translated text and its values.
std::string Filled(std::string_view text, std::initializer_list<std::string_view> arguments);

enum class Form : unsigned char {
    Clause,    // follows a heading or stands in JSON: "no passive network: Uout must be below Uin"
    Sentence,  // stands alone under the window's table: "No passive network: Uout must be below Uin."
};

// Why the network cannot be built, in the language of the run; the empty
// text for a result that is not refused. `separator` is the locale's decimal
// separator for the values it names.
std::string RefusalText(const realisation::Refusal& refusal, Form form, std::string_view separator = ".");

}  // namespace partstext
