#pragma once
// The registry of the circuit types: their records in the order the list
// shows them and the command line numbers them (from 1 there; the unit
// module_NN is the NN-th).

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "circuit.h"
#include "module_01.h"
#include "module_02.h"
#include "module_03.h"
#include "module_04.h"
#include "module_05.h"
#include "module_06.h"
#include "module_07.h"
#include "module_08.h"
#include "module_09.h"
#include "module_10.h"
#include "module_11.h"
#include "module_12.h"
#include "module_13.h"
#include "module_14.h"
#include "module_15.h"
#include "module_16.h"
#include "module_17.h"
#include "module_18.h"
#include "module_19.h"
#include "module_20.h"
#include "module_21.h"
#include "module_22.h"
#include "module_23.h"

namespace circuits {

inline constexpr std::array Registry = {
    &module_01::Circuit, &module_02::Circuit, &module_03::Circuit, &module_04::Circuit, &module_05::Circuit,
    &module_06::Circuit, &module_07::Circuit, &module_08::Circuit, &module_09::Circuit, &module_10::Circuit,
    &module_11::Circuit, &module_12::Circuit, &module_13::Circuit, &module_14::Circuit, &module_15::Circuit,
    &module_16::Circuit, &module_17::Circuit, &module_18::Circuit, &module_19::Circuit, &module_20::Circuit,
    &module_21::Circuit, &module_22::Circuit, &module_23::Circuit,
};

inline constexpr int Count = static_cast<int>(Registry.size());

// The record at `index` (0-based) of the registry; nullptr beyond it. Only
// the edges count: the command line's number, the list's order.
inline const Record* Find(std::uint8_t index) { return index < Count ? Registry[index] : nullptr; }

// Where a record stands in the registry (0-based); -1 for none of its own.
inline int IndexOf(const Record& record) {
    for (int k = 0; k < Count; ++k)
        if (Registry[k] == &record) return k;
    return -1;
}

// The record with this id; nullptr for none.
inline const Record* ById(std::string_view id) {
    for (const Record* r : Registry)
        if (r->id == id) return r;
    return nullptr;
}

}  // namespace circuits
