// One calculation of every module: `Checked` is the program's calculation
// (with error detection), `Unchecked` the same formulas without it. The
// ratio of the two is the price of the error detection.

#include <benchmark/benchmark.h>

#include <array>
#include <vector>

#include "modules/circuits.h"
#include "modules/modulelist.h"

namespace {

// Inputs that every module calculates successfully.
const std::array<std::vector<double>, circuits::Count> Inputs = {{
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
        circuits::Registry[m]->unit->CalculateUnchecked();
        benchmark::ClobberMemory();
    }
}

BENCHMARK(Checked)->DenseRange(0, circuits::Count - 1);
BENCHMARK(Unchecked)->DenseRange(0, circuits::Count - 1);

}  // namespace
