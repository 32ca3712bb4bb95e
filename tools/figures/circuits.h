#pragma once
// The circuit picture of each circuit, keyed by its record's id.

#include "sheet.h"

#include <span>
#include <string_view>

namespace figures {

using Drawing = void (*)(Sheet&);
struct Keyed {
    std::string_view id;  // the circuit record's id
    Drawing drawing;
};
// Every drawing with the id of its circuit.
extern const std::span<const Keyed> Circuits;
// The drawing of the circuit with this id; nullptr for none.
Drawing DrawingOf(std::string_view id);

}  // namespace figures
