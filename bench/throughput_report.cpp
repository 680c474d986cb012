/*
 * Extends the console reporter: runs print as usual, then each run that neither failed nor is an
 * aggregate and reported bytes_per_second is kept under its function name at its best value. Names
 * keep their first-seen order for PrintThroughputs, and PrintRatio divides two kept values and
 * checks them against a target.
 */
#include "bench/throughput_report.h"

#include <algorithm>
#include <cstdio>

void ThroughputReport::ReportRuns(const std::vector<Run>& runs) {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        // With repetitions, the fastest stands for the benchmark: other work on
        // a shared machine, and the disk's own write-back, only ever add time.
        if (run.error_occurred || run.run_type == Run::RT_Aggregate) continue;
        const auto counter = run.counters.find("bytes_per_second");
        if (counter == run.counters.end()) continue;
        const std::string& name = run.run_name.function_name;
        // Checked before the next line's operator[] inserts the name, so each name enters order
        // once.
        if (bytesPerSecond.count(name) == 0) order.push_back(name);
        // operator[] gives a new name 0, so its first run always sets the value.
        bytesPerSecond[name] = std::max(bytesPerSecond[name], counter->second.value);
    }
}

double ThroughputReport::BytesPerSecond(const std::string& name) const {
    const auto found = bytesPerSecond.find(name);
    return found == bytesPerSecond.end() ? 0.0 : found->second;
}

void ThroughputReport::PrintThroughputs() const {
    std::printf("\nThroughput (GB/s = 1e9 bytes per second):\n");
    for (const std::string& name : order) std::printf("  %-28s %8.2f GB/s\n", name.c_str(), BytesPerSecond(name) / 1e9);
}

bool ThroughputReport::PrintRatio(const std::string& numerator, const std::string& denominator, double target) const {
    const double top = BytesPerSecond(numerator);
    const double bottom = BytesPerSecond(denominator);
    // A benchmark that never ran reads as 0, so it counts as missed instead of being divided by.
    if (top <= 0 || bottom <= 0) {
        std::printf("  %s / %s: not measured (target >= %.2f): MISSED\n", numerator.c_str(), denominator.c_str(),
                    target);
        return false;
    }
    const double ratio = top / bottom;
    const bool met = ratio >= target;
    std::printf("  %s / %s = %.2f (target >= %.2f): %s\n", numerator.c_str(), denominator.c_str(), ratio, target,
                met ? "met" : "MISSED");
    return met;
}
