/*
 * Declares the regulator feedback-divider module and its circuit record, defined in module_23.cpp.
 */
#pragma once
#include "circuit.h"

namespace module_23 {
extern moduleframe::Module Unit;
extern const circuits::Record Circuit;
}  // namespace module_23
