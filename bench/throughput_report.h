// The console report of Google Benchmark, plus the throughput of each
// benchmark kept by name so that a program can print them side by side with
// the ratios it is held to.
#pragma once
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

class ThroughputReport : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override;

    // Bytes per second of the benchmark registered as `name` (its fastest
    // repetition), 0 when it did not run.
    double BytesPerSecond(const std::string& name) const;

    // One line per benchmark that set the bytes it processed.
    void PrintThroughputs() const;

    // "numerator / denominator = r (target >= target): met|MISSED". Returns
    // whether the target was met (false when either did not run).
    bool PrintRatio(const std::string& numerator, const std::string& denominator, double target) const;

private:
    std::map<std::string, double> bytesPerSecond;
    std::vector<std::string> order;
};
