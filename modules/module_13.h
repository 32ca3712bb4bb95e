/*
 * Declares module_13's Unit, defined in module_13.cpp, for use by other files.
 */
#pragma once
#include "moduleframe.h"

namespace module_13 {
extern moduleframe::Module Unit;
}
