/*
 * Declares module_06's Unit, the moduleframe::Module that other files link against.
 */
#pragma once
#include "moduleframe.h"

namespace module_06 {
extern moduleframe::Module Unit;
}
