/*
 * Declares module_10's Unit, defined in module_10.cpp, for use by other files.
 */
#pragma once
#include "moduleframe.h"

namespace module_10 {
extern moduleframe::Module Unit;
}
