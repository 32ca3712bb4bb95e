// The cost of evaluating a built circuit: `WorstDeviation` is what a search
// over standard values pays per combination of row values (every figure of
// the circuit and its deviation from the wanted value); `Evaluate` adds the
// shown figures and the power; `Tolerance` walks every corner (2^n parts).

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "modules/circuitmodel.h"
#include "modules/circuits.h"
#include "modules/modulelist.h"

namespace {

using namespace circuitmodel;

struct Built {
    Circuit circuit;
    RowValues rows;
};

// A module calculated through the catalogue, and its circuit built with the
// results.
Built Build(std::uint8_t module, const std::vector<double>& inputs) {
    Inputs in{};
    Outputs out{};
    for (std::size_t r = 0; r < inputs.size(); ++r) in[r] = inputs[r];
    for (std::uint8_t r = 0; r < InputRows; ++r) modulelist::SetModuleInput(module, r, in[r]);
    modulelist::CalculateModule(module);
    for (std::uint8_t r = 0; r < InputRows; ++r) out[r] = modulelist::GetModuleOutput(module, r);
    const circuits::Record& record = *circuits::Registry[module];
    return {Prepare(record, in), RowsOf(record.model, in, out)};
}

// The inputs of the module's example (the attenuators: 20 dB, 50 Ω).
std::vector<double> InputsOf(std::uint8_t module) {
    const moduleframe::Values& example = circuits::Registry[module]->example;
    return {example.begin(), example.end()};
}

void WorstDeviationOf(benchmark::State& state) {
    const auto module = static_cast<std::uint8_t>(state.range(0));
    Built b = Build(module, InputsOf(module));
    for (auto _ : state) {
        benchmark::DoNotOptimize(b.rows);
        benchmark::DoNotOptimize(WorstDeviation(b.circuit, b.rows));
    }
}

void EvaluateOf(benchmark::State& state) {
    const auto module = static_cast<std::uint8_t>(state.range(0));
    Built b = Build(module, InputsOf(module));
    for (auto _ : state) {
        benchmark::DoNotOptimize(b.rows);
        benchmark::DoNotOptimize(Evaluate(b.circuit, b.rows));
    }
}

void ToleranceOf(benchmark::State& state) {
    const auto module = static_cast<std::uint8_t>(state.range(0));
    Built b = Build(module, InputsOf(module));
    for (auto _ : state) {
        benchmark::DoNotOptimize(b.rows);
        benchmark::DoNotOptimize(Tolerance(b.circuit, b.rows, 0.01L));
    }
}

// T, Pi, lattice, bridged T, symmetric bridged T, L (a), voltmeter,
// Y-Delta, L-section converter.
BENCHMARK(WorstDeviationOf)->Arg(0)->Arg(1)->Arg(3)->Arg(4)->Arg(5)->Arg(6)->Arg(13)->Arg(15)->Arg(18);
BENCHMARK(EvaluateOf)->Arg(0)->Arg(5);
BENCHMARK(ToleranceOf)->Arg(0)->Arg(5);

}  // namespace
