// Standard parts for a whole network: the search against the size of its
// space. Each case reports how many combinations were evaluated, how many
// boxes were bounded and how many combinations there are ("evaluated",
// "boxes", "space"). The same calculation without the search, and the plain
// search of every combination for a smaller case, run beside them as
// baselines.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "common/partstext.h"
#include "modules/circuitmodel.h"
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
}

void Realisation(benchmark::State& state, std::uint8_t module, Series series, int parts) {
    Result r;
    for (auto _ : state) {
        r = Realise(module, Pad20dB, {series, parts});
        benchmark::DoNotOptimize(r);
    }
    if (!r.Ok()) state.SkipWithError(partstext::RefusalText(r.refusal, partstext::Form::Clause).c_str());
    Report(state, r);
}

// What the calculation costs without the search: the module's results and
// the figures and power of the ideal circuit.
void CalculationAlone(benchmark::State& state) {
    for (auto _ : state) {
        for (std::uint8_t row = 0; row < 3; ++row) modulelist::SetModuleInput(4, row, Pad20dB[row]);
        modulelist::CalculateModule(4);
        circuitmodel::Outputs out{};
        for (std::uint8_t row = 0; row < 3; ++row) out[row] = modulelist::GetModuleOutput(4, row);
        const auto c = circuitmodel::Prepare(4, Pad20dB);
        benchmark::DoNotOptimize(circuitmodel::Evaluate(c, circuitmodel::RowsOf(4, Pad20dB, out)));
    }
}

// Every combination tried, for the same smallest worst deviation.
void Exhaustive(benchmark::State& state, std::uint8_t module, Series series, int parts) {
    const Result r = Realise(module, Pad20dB, {series, parts});
    X best = 0;
    std::uint64_t evaluated = 0;
    for (auto _ : state) {
        std::vector<std::vector<Candidate>> cands;
        for (int k = 0; k < r.rowCount; ++k) cands.push_back(Candidates(r.rows[k].ideal, series, parts));
        best = INFINITY;
        evaluated = 0;
        std::vector<std::size_t> index(r.rowCount, 0);
        for (;;) {
            circuitmodel::RowValues v = r.values;
            for (int k = 0; k < r.rowCount; ++k) v[r.rows[k].modelRow] = cands[k][index[k]].value;
            const X w = circuitmodel::WorstDeviation(r.circuit, v);
            ++evaluated;
            if (w < best) best = w;
            int k = 0;
            while (k < r.rowCount && ++index[k] == cands[k].size()) index[k++] = 0;
            if (k == r.rowCount) break;
        }
        benchmark::DoNotOptimize(best);
    }
    if (!(best <= r.worst + Tie)) state.SkipWithError("the search missed the optimum");
    state.counters["evaluated"] = static_cast<double>(evaluated);
    state.counters["space"] = static_cast<double>(r.space);
}

// The cases to watch: a bridged T (module 4) in E96 and a Pi (module 1)
// in E192, two parts each; and the T (module 0) in E96, small enough to try
// every combination beside its search.
BENCHMARK(CalculationAlone);
BENCHMARK_CAPTURE(Realisation, BridgedT_E96_2parts, 4, Series::E96, 2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Realisation, Pi_E192_2parts, 1, Series::E192, 2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Realisation, SymmetricBridgedT_E96_2parts, 5, Series::E96, 2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Realisation, T_E96_2parts, 0, Series::E96, 2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Exhaustive, T_E96_2parts, 0, Series::E96, 2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Realisation, BridgedT_E24_1part, 4, Series::E24, 1)->Unit(benchmark::kMicrosecond);

}  // namespace
