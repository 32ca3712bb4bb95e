/*
 * Declares the module_22 calculation unit and its circuit record.
 */
#pragma once
#include "circuit.h"

namespace module_22 {
extern moduleframe::Module Unit;
extern const circuits::Record Circuit;
}  // namespace module_22
