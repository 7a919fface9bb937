// SPDX-FileCopyrightText: 2026 Tessane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// CalculateReading over all 65536 readings, next to the same arithmetic without the text
// conversion and formatting: the ratio of the two is what the texts cost.
#include "fieldbook.h"
#include "reading.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace {

const std::vector<std::string> &allReadingTexts() {
    static const std::vector<std::string> texts = [] {
        std::vector<std::string> v;
        for (int reading = tessane::kLowestReading; reading <= tessane::kHighestReading; ++reading)
            v.push_back(std::to_string(reading));
        return v;
    }();
    return texts;
}

void BM_CalculateReading(benchmark::State &state) {
    const auto &texts = allReadingTexts();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(tessane::CalculateReading(texts[i]));
        i = (i + 1) % texts.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CalculateReading);

void BM_BareArithmetic(benchmark::State &state) {
    int reading = tessane::kLowestReading;
    for (auto _ : state) {
        benchmark::DoNotOptimize(reading);
        double radius = std::sqrt(std::pow(double(reading), 2.0) + tessane::kRadiusCorrection);
        const double value = tessane::kTessaneDividend / radius;
        double whole = std::floor(value);
        const double minutes = (value - whole) * 60.0;
        double seconds = std::floor((minutes - std::floor(minutes)) * 60.0);
        benchmark::DoNotOptimize(radius);
        benchmark::DoNotOptimize(whole);
        benchmark::DoNotOptimize(seconds);
        reading = reading == tessane::kHighestReading ? tessane::kLowestReading : reading + 1;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BareArithmetic);

// A refused text: the cost of quoting it, describing the refusal and throwing.
void BM_RefusedText(benchmark::State &state) {
    const std::string text = "12a";
    for (auto _ : state) {
        try {
            benchmark::DoNotOptimize(tessane::CalculateReading(text));
        } catch (const tessane::ConversionError &e) {
            benchmark::DoNotOptimize(e.what());
        }
    }
}
BENCHMARK(BM_RefusedText);

// A field book's line to its row, as --table writes it: the calculation, the cells, the line.
void BM_TableRow(benchmark::State &state) {
    const auto &texts = allReadingTexts();
    const tessane::RowForm form{{"p", "'", "\""},
                                [](const tessane::ConversionError &) { return std::string(); }};
    std::size_t i = 0;
    for (auto _ : state) {
        tessane::ForEachRow(texts[i], 1, form, [](const tessane::TableRow &row) {
            benchmark::DoNotOptimize(tessane::JoinedCells(row.cells));
        });
        i = (i + 1) % texts.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TableRow);

} // namespace
