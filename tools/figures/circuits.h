#pragma once
// The circuit picture of each module, module_01 onwards.

#include "sheet.h"

#include <span>

namespace figures {

using Drawing = void (*)(Sheet&);
// Circuits[m] draws the circuit of module number m (picture module_NN with NN = m + 1).
extern const std::span<const Drawing> Circuits;

}  // namespace figures
