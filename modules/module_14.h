/*
 * Declares module_14's Unit, defined in module_14.cpp, for use by other files.
 */
#pragma once
#include "moduleframe.h"

namespace module_14 {
extern moduleframe::Module Unit;
}
