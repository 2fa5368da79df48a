#pragma once
// A console reporter that keeps each benchmark's real time per iteration (the median when
// repetitions run) and prints one benchmark's time over its baseline's.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& r : runs) {
            if (r.error_occurred || r.iterations <= 0) continue;
            std::string name = r.run_name.function_name;
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name != "median") continue;
            if (r.run_type == Run::RT_Iteration && seconds.count(name) && r.repetitions > 1) continue;
            seconds[name] = r.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    /// Prints "what: X.XXx (goal <= G)"; a goal of 0 prints the ratio alone. Nothing when
    /// either benchmark did not run.
    void ratio(const char* name, const char* baseline, const char* what, double goal) const {
        auto x = seconds.find(name), y = seconds.find(baseline);
        if (x == seconds.end() || y == seconds.end() || y->second <= 0) return;
        if (goal > 0)
            std::printf("%s: %.2fx (goal <= %.1fx)\n", what, x->second / y->second, goal);
        else
            std::printf("%s: %.2fx\n", what, x->second / y->second);
    }
    /// Prints a figure of its own with its goal.
    static void figure(const char* what, double value, const char* unit, const char* goal) {
        std::printf("%s: %.0f %s (goal %s)\n", what, value, unit, goal);
    }
    std::map<std::string, double> seconds;
};
