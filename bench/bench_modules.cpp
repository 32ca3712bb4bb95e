// One calculation of every module: `Checked` is the program's calculation
// (with error detection), `Unchecked` the same formulas without it. The
// ratio of the two is the price of the error detection.

#include <benchmark/benchmark.h>

#include <array>
#include <vector>

#include "modules/circuits.h"
#include "modules/modulelist.h"

namespace {

// Every module with the inputs of its record's example, which it calculates.
void Prepare(int m) {
    const moduleframe::Values& example = circuits::Registry[m]->example;
    for (std::size_t r = 0; r < example.size(); ++r)
        modulelist::SetModuleInput(static_cast<std::uint8_t>(m), static_cast<std::uint8_t>(r), example[r]);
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
