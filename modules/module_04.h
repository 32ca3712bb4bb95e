/*
 * Declares the lattice attenuator's module object, defined in module_04.cpp.
 */
#pragma once
#include "moduleframe.h"

namespace module_04 {
extern moduleframe::Module Unit;
}
