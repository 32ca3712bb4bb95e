/*
 * Declares the Pi-section attenuator's module and circuit record, defined in module_02.cpp.
 */
#pragma once
#include "circuit.h"

namespace module_02 {
extern moduleframe::Module Unit;
extern const circuits::Record Circuit;
}  // namespace module_02
