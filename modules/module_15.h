/*
 * Declares module_15's Unit, defined in module_15.cpp, for use by other files.
 */
#pragma once
#include "moduleframe.h"

namespace module_15 {
extern moduleframe::Module Unit;
}
