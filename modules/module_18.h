/*
 * Declares module_18's Unit, defined in module_18.cpp, for use by other files.
 */
#pragma once
#include "moduleframe.h"

namespace module_18 {
extern moduleframe::Module Unit;
}
