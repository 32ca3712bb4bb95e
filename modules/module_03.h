/*
 * Declares the balanced T-section attenuator's module object, defined in module_03.cpp.
 */
#pragma once
#include "moduleframe.h"

namespace module_03 {
extern moduleframe::Module Unit;
}
