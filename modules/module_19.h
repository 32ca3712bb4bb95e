/*
 * Declares module_19's Unit, defined in module_19.cpp, for use by other files.
 */
#pragma once
#include "moduleframe.h"

namespace module_19 {
extern moduleframe::Module Unit;
}
