#pragma once
// A core header that reaches up into the windows: the check must refuse it.
#include "forms/window.h"
