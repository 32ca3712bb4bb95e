#pragma once
// The circuit at a place of the registry, as the command line numbers them
// less one: for tests that walk every circuit or name one by its number.

#include "modules/circuits.h"

inline const circuits::Record& CircuitAt(int index) { return *circuits::Registry.at(static_cast<std::size_t>(index)); }
