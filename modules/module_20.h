/*
 * Declares module_20's Unit, defined in module_20.cpp, for use by other files.
 */
#pragma once
#include "moduleframe.h"

namespace module_20 {
extern moduleframe::Module Unit;
}
