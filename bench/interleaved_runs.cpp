/*
 * Initialises Google Benchmark with the interleaving flag placed right after the program name, so
 * the same flag given on the command line, parsed later, overrides it.
 */
#include "bench/interleaved_runs.h"

#include <benchmark/benchmark.h>

#include <vector>

bool InitializeInterleaved(int argc, char** argv) {
    std::vector<char*> arguments(argv, argv + argc);
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    arguments.insert(arguments.begin() + 1, interleave);
    int count = static_cast<int>(arguments.size());
    benchmark::Initialize(&count, arguments.data());
    return !benchmark::ReportUnrecognizedArguments(count, arguments.data());
}
