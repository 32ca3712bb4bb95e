/*
 * Declares module_16's Unit, defined in module_16.cpp, for use by other files.
 */
#pragma once
#include "moduleframe.h"

namespace module_16 {
extern moduleframe::Module Unit;
}
