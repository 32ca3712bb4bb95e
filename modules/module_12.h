/*
 * Declares module_12's Unit, defined in module_12.cpp, for use by other files.
 */
#pragma once
#include "moduleframe.h"

namespace module_12 {
extern moduleframe::Module Unit;
}
