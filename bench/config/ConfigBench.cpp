// Reading the shipped game config into templates, against parsing the same bytes with pugixml
// alone. The goal: building the templates costs no more than the XML parse itself, so the
// counter "ratio" of ReadVsParse (whole read over bare parse) stays at 2 or below.
#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <pugixml.hpp>
#include <sstream>
#include <string>

#include "td/parser/ConfigParser.h"
#include "td/parser/EmbeddedConfig.h"

namespace {

// The config built into the game; the test fixture while the build has none.
const std::string& document() {
    static const std::string text = [] {
        std::string shipped(qvEmbeddedConfigXml());
        if (!shipped.empty()) return shipped;
        std::ifstream in(std::string(QV_SOURCE_DIR) + "/tests/td_parser/fixtures/base.xml", std::ios::binary);
        std::ostringstream all;
        all << in.rdbuf();
        return all.str();
    }();
    return text;
}

void parseOnly() {
    pugi::xml_document doc;
    benchmark::DoNotOptimize(doc.load_buffer(document().data(), document().size()));
}

void readAll() {
    td::parser::ConfigParser config(document(), nullptr);
    benchmark::DoNotOptimize(config.getLocations().size());
}

void BM_ParseOnly(benchmark::State& state) {
    for (auto _ : state) parseOnly();
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * document().size()));
}
BENCHMARK(BM_ParseOnly);

void BM_ReadTemplates(benchmark::State& state) {
    for (auto _ : state) readAll();
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * document().size()));
}
BENCHMARK(BM_ReadTemplates);

// Both in one run, alternating, so that the ratio sees the same machine state.
void BM_ReadVsParse(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    Clock::duration parse{}, read{};
    for (auto _ : state) {
        auto t0 = Clock::now();
        parseOnly();
        auto t1 = Clock::now();
        readAll();
        auto t2 = Clock::now();
        parse += t1 - t0;
        read += t2 - t1;
    }
    state.counters["ratio"] = static_cast<double>(read.count()) / static_cast<double>(parse.count());
    state.counters["parse_us"] = benchmark::Counter(
        static_cast<double>(std::chrono::duration_cast<std::chrono::microseconds>(parse).count()),
        benchmark::Counter::kAvgIterations);
    state.counters["read_us"] = benchmark::Counter(
        static_cast<double>(std::chrono::duration_cast<std::chrono::microseconds>(read).count()),
        benchmark::Counter::kAvgIterations);
    state.counters["bytes"] = static_cast<double>(document().size());
    state.counters["goal_ratio_max"] = 2;
}
BENCHMARK(BM_ReadVsParse);

}  // namespace

BENCHMARK_MAIN();
