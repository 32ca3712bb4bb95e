/*
 * Declares module_11's Unit, defined in module_11.cpp, for use by other files.
 */
#pragma once
#include "moduleframe.h"

namespace module_11 {
extern moduleframe::Module Unit;
}
