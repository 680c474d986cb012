// Google Benchmark's start, with the runs of all benchmarks taking turns.
#pragma once

// Initialises Google Benchmark from the command line with random
// interleaving on, so that other work on the machine weighs on each
// benchmark alike (a flag given on the command line wins). False when the
// command line holds an argument it does not know.
bool InitializeInterleaved(int argc, char** argv);
