#pragma once
#include "modules/reaching.h"
