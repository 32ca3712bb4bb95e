/*
 * Declares module_17's Unit, defined in module_17.cpp, for use by other files.
 */
#pragma once
#include "moduleframe.h"

namespace module_17 {
extern moduleframe::Module Unit;
}
