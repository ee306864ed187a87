// A benchmark program that the smoke test must fail on: its one family
// without arguments reports an error (the exit status stays 0), and the larger
// size of the other family would report one that the smoke test must never
// reach, since it runs each family at its smallest size only.

#include <benchmark/benchmark.h>

namespace {

void Fails(benchmark::State& state) {
    state.SkipWithError("meant to fail");
    for (auto _ : state) benchmark::ClobberMemory();
}
BENCHMARK(Fails);

void Sized(benchmark::State& state) {
    if (state.range(0) > 1) {
        state.SkipWithError("a size larger than the smallest was run");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(state.range(0));
}
BENCHMARK(Sized)->Arg(8)->Arg(1);

} // namespace
