/*
 * Declares module_09's Unit, defined in module_09.cpp, for use by other files.
 */
#pragma once
#include "moduleframe.h"

namespace module_09 {
extern moduleframe::Module Unit;
}
