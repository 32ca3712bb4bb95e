#pragma once
// The circuit picture of each module, module_01 .. module_20.

#include "sheet.h"

#include <array>

namespace figures {

using Drawing = void (*)(Sheet&);
// Circuits[m] draws the circuit of module number m (picture module_NN with NN = m + 1).
extern const std::array<Drawing, 20> Circuits;

}  // namespace figures
