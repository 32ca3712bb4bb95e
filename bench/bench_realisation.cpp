// Standard parts for a whole network: the search against the size of its
// space. Each case reports how many networks were evaluated, how many boxes
// were bounded and how many networks there are ("evaluated", "boxes",
// "space"). The same calculation without the search, and the plain search
// of every network for a smaller case, run beside them as baselines.
//
// Every circuit with calculated resistors is realised from its record's
// example in E192 with two parts ("Realisation/E192_2parts/module_NN"),
// beside its calculation alone ("CalculationAlone/module_NN"): the
// difference of the two is what the search adds.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "common/partstext.h"
#include "modules/circuitmodel.h"
#include "modules/circuits.h"
#include "modules/modulelist.h"
#include "modules/partsearch.h"
#include "modules/realisation.h"

namespace {

using namespace realisation;
using eseries::Series;

// 20 dB at 50 Ω: Uin = 10, Uout = 1, Z = 50.
const circuitmodel::Inputs Pad20dB = {10, 1, 50};

void Report(benchmark::State& state, const Result& r) {
    state.counters["evaluated"] = static_cast<double>(r.evaluated);
    state.counters["boxes"] = static_cast<double>(r.boxes);
    state.counters["space"] = static_cast<double>(r.space);
    state.counters["worst"] = static_cast<double>(r.worst);
    state.counters["parts"] = r.partCount;
    state.counters["met"] = r.met ? 1 : 0;
}

void Realisation(benchmark::State& state, std::uint8_t module, const circuitmodel::Inputs& inputs,
                 const Options& options) {
    Result r;
    for (auto _ : state) {
        r = Realise(*circuits::Registry[module], inputs, options);
        benchmark::DoNotOptimize(r);
    }
    if (!r.Ok()) state.SkipWithError(partstext::RefusalText(r.refusal, partstext::Form::Clause).c_str());
    Report(state, r);
}

// What the calculation costs without the search: the module's results and
// the figures and power of the ideal circuit.
void CalculationAlone(benchmark::State& state, std::uint8_t module, const circuitmodel::Inputs& inputs) {
    for (auto _ : state) {
        for (std::uint8_t row = 0; row < circuitmodel::InputRows; ++row)
            modulelist::SetModuleInput(module, row, inputs[row]);
        modulelist::CalculateModule(module);
        circuitmodel::Outputs out{};
        for (std::uint8_t row = 0; row < circuitmodel::InputRows; ++row)
            out[row] = modulelist::GetModuleOutput(module, row);
        const circuits::Record& record = *circuits::Registry[module];
        const auto c = circuitmodel::Prepare(record, inputs);
        benchmark::DoNotOptimize(circuitmodel::Evaluate(c, circuitmodel::RowsOf(record.model, inputs, out)));
    }
}

// Every network of single parts over the whole range tried, for the same
// smallest worst deviation as the search (target 0).
void Exhaustive(benchmark::State& state, std::uint8_t module, Series series) {
    const Result r = Realise(*circuits::Registry[module], Pad20dB, Options(series, 1, 0.01, 0.0));
    const auto values = eseries::Values(series);
    X best = 0;
    std::uint64_t evaluated = 0;
    for (auto _ : state) {
        best = INFINITY;
        evaluated = 0;
        std::vector<std::size_t> index(r.rowCount, 0);
        for (;;) {
            circuitmodel::RowValues v = r.values;
            for (int k = 0; k < r.rowCount; ++k) v[r.rows[k].modelRow] = values[index[k]];
            const X w = circuitmodel::WorstDeviation(r.circuit, v);
            ++evaluated;
            if (w < best) best = w;
            int k = 0;
            while (k < r.rowCount && ++index[k] == values.size()) index[k++] = 0;
            if (k == r.rowCount) break;
        }
        benchmark::DoNotOptimize(best);
    }
    if (!(best >= r.worst - Tie && best <= r.worst + Tie)) state.SkipWithError("the search missed the optimum");
    state.counters["evaluated"] = static_cast<double>(evaluated);
    state.counters["space"] = static_cast<double>(r.space);
}

// Every circuit with calculated resistors, from its record's example;
// registered from main, once every circuit's record is constructed.
void RegisterEveryCircuit() {
    for (int m = 0; m < circuits::Count; ++m) {
        std::array<std::uint8_t, circuitmodel::MaxRows> rows{};
        const auto module = static_cast<std::uint8_t>(m);
        if (RealisableRows(*circuits::Registry[module], rows) == 0) continue;
        char name[16];
        std::snprintf(name, sizeof name, "module_%02d", m + 1);
        circuitmodel::Inputs inputs{};
        const auto& example = circuits::Registry[m]->example;
        std::copy(example.begin(), example.begin() + inputs.size(), inputs.begin());
        benchmark::RegisterBenchmark((std::string("CalculationAlone/") + name).c_str(), CalculationAlone, module,
                                     inputs)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("Realisation/E192_2parts/") + name).c_str(), Realisation, module,
                                     inputs, Options(Series::E192, 2))
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("Realisation/E192_2parts_smallest/") + name).c_str(), Realisation,
                                     module, inputs, Options(Series::E192, 2, 0.01, 0.0))
            ->Unit(benchmark::kMillisecond);
    }
}

// The cases to watch: a bridged T (at 4) in E96 and a Pi (at 1) in E192,
// two parts each; and the T (at 0) in E96 with single parts,
// small enough to try every network of the whole range beside its search.
BENCHMARK_CAPTURE(Realisation, BridgedT_E96_2parts, 4, Pad20dB, Options(Series::E96, 2))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Realisation, Pi_E192_2parts, 1, Pad20dB, Options(Series::E192, 2))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Realisation, SymmetricBridgedT_E96_2parts, 5, Pad20dB, Options(Series::E96, 2))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Realisation, T_E96_1part_smallest, 0, Pad20dB, Options(Series::E96, 1, 0.01, 0.0))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Exhaustive, T_E96_1part_smallest, 0, Series::E96)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Realisation, BridgedT_E24_1part, 4, Pad20dB, Options(Series::E24, 1))->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    RegisterEveryCircuit();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
