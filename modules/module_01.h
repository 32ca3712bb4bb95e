/*
 * Declares the T-section attenuator's module object, defined in module_01.cpp.
 */
#pragma once
#include "moduleframe.h"

namespace module_01 {
extern moduleframe::Module Unit;
}
