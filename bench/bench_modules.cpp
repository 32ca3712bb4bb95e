// One calculation of every module: `Checked` is the program's calculation
// (with error detection), `Unchecked` the same formulas without it. The
// ratio of the two is the price of the error detection.

#include <benchmark/benchmark.h>

#include <array>
#include <vector>

#include "modules/module_01.h"
#include "modules/module_02.h"
#include "modules/module_03.h"
#include "modules/module_04.h"
#include "modules/module_05.h"
#include "modules/module_06.h"
#include "modules/module_07.h"
#include "modules/module_08.h"
#include "modules/module_09.h"
#include "modules/module_10.h"
#include "modules/module_11.h"
#include "modules/module_12.h"
#include "modules/module_13.h"
#include "modules/module_14.h"
#include "modules/module_15.h"
#include "modules/module_16.h"
#include "modules/module_17.h"
#include "modules/module_18.h"
#include "modules/module_19.h"
#include "modules/module_20.h"
#include "modules/modulelist.h"

namespace {

const std::array<moduleframe::Module*, 20> Units = {
    &module_01::Unit, &module_02::Unit, &module_03::Unit, &module_04::Unit, &module_05::Unit,
    &module_06::Unit, &module_07::Unit, &module_08::Unit, &module_09::Unit, &module_10::Unit,
    &module_11::Unit, &module_12::Unit, &module_13::Unit, &module_14::Unit, &module_15::Unit,
    &module_16::Unit, &module_17::Unit, &module_18::Unit, &module_19::Unit, &module_20::Unit,
};

// Inputs that every module calculates successfully.
const std::array<std::vector<double>, 20> Inputs = {{
    {10, 1, 50}, {10, 1, 50}, {10, 1, 50}, {10, 1, 50}, {10, 1, 50}, {10, 1, 50}, {10, 1, 50},
    {10, 1, 50}, {10, 1, 50}, {10, 1, 50}, {100, 300}, {12, 1000, 2000}, {1, 100, 300},
    {10, 1, 1000}, {1, 0.25, 3}, {10, 20, 30}, {30, 30, 30}, {100, 200, 50}, {600, 150}, {1000, 0.1},
}};

void Prepare(int m) {
    for (std::size_t r = 0; r < Inputs[m].size(); ++r)
        modulelist::SetModuleInput(static_cast<std::uint8_t>(m), static_cast<std::uint8_t>(r), Inputs[m][r]);
}

void Checked(benchmark::State& state) {
    const auto m = static_cast<std::uint8_t>(state.range(0));
    Prepare(m);
    for (auto _ : state) benchmark::DoNotOptimize(modulelist::CalculateModule(m));
    if (!modulelist::CalculateModule(m)) state.SkipWithError("calculation failed");
}

void Unchecked(benchmark::State& state) {
    const auto m = static_cast<int>(state.range(0));
    Prepare(m);
    for (auto _ : state) {
        Units[m]->CalculateUnchecked();
        benchmark::ClobberMemory();
    }
}

BENCHMARK(Checked)->DenseRange(0, 19);
BENCHMARK(Unchecked)->DenseRange(0, 19);

}  // namespace
