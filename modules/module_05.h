/*
 * Declares the bridged T-section attenuator's module object, defined in module_05.cpp.
 */
#pragma once
#include "moduleframe.h"

namespace module_05 {
extern moduleframe::Module Unit;
}
