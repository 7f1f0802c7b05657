#pragma once
// The benchmarks' way of measuring and printing: the best of three runs for every size, so a
// busy machine does not blur the growth, and a table with the growth per doubling.
#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>

template <size_t Steps, typename Sizes, typename Measure>
std::vector<std::array<double, Steps>> bestOfThree(const Sizes& sizes, Measure measure) {
    std::vector<std::array<double, Steps>> results;
    for (int n : sizes) {
        std::array<double, Steps> best = measure(n);
        for (int run = 0; run < 2; ++run) {
            const std::array<double, Steps> f = measure(n);
            for (size_t s = 0; s < Steps; ++s)
                best[s] = std::min(best[s], f[s]);
        }
        results.push_back(best);
    }
    return results;
}

template <size_t Steps, typename Sizes>
void printFigures(const Sizes& sizes, const char* const (&names)[Steps],
                  const std::vector<std::array<double, Steps>>& results) {
    std::printf("%-27s", "milliseconds, cues:");
    for (int n : sizes)
        std::printf(" %9d", n);
    std::printf("   growth per doubling\n");
    for (size_t s = 0; s < Steps; ++s) {
        std::printf("%-27s", names[s]);
        for (const auto& f : results)
            std::printf(" %9.1f", f[s]);
        for (size_t i = 1; i < results.size(); ++i)
            std::printf(" %5.2f", results[i][s] / std::max(results[i - 1][s], 1e-3));
        std::printf("\n");
    }
}
