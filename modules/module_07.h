/*
 * Declares module_07's Unit, defined in module_07.cpp, for use by other files.
 */
#pragma once
#include "moduleframe.h"

namespace module_07 {
extern moduleframe::Module Unit;
}
