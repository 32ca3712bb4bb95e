/*
 * Declares module_08's Unit, defined in module_08.cpp, for use by other files.
 */
#pragma once
#include "moduleframe.h"

namespace module_08 {
extern moduleframe::Module Unit;
}
