#pragma once
#include "moduleframe.h"

namespace module_02 {
extern moduleframe::Module Unit;
}
