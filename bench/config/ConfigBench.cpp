// Reading the shipped game config into templates, against parsing the same bytes with pugixml
// alone. The counter "ratio" of ReadVsParse is the whole read over the bare parse, both measured
// the same way (in the thread's CPU time, alternating, on the same bytes).
//
// The goal was a read of at most twice the parse. It cannot be met while the reader reads the
// XML library's tree: a walk that only visits every element and attribute of the parsed tree,
// through the library's calls, costs about as much as the parse itself (the counter
// "walk_ratio", parse and walk over parse, is about 2) before a single number is converted or a
// template built, and the config holds some 32,000 numbers (the map records alone 25,000). The
// goal is stated over that floor instead: the read costs at most twice the parse and the walk
// together ("goal_ratio_max" is twice "walk_ratio", about 4.1).
//
// That goal is missed too: "ratio" is about 4.9 (5.15 before the reader walked the tree once into
// a table of its own). In a profile of the read (perf, Release) the shares, in parses, are: the
// parse 1.0; the one walk of the tree into that table, with about as many of the library's calls
// as "walk" makes, 1.0; reading the 32,000 numbers, eight digits at a time, 0.9 (the lists of
// the maps 0.55); making and releasing the 3,900 blocks of the templates the game keeps
// (their lists and shared records) 0.65; the look-ups, checks and the building of the templates
// 1.4. Twice the walk leaves 2.1 for the last three, which hold 2.95; meeting it would take
// templates that keep their lists in fewer blocks, or a reader of its own in place of the
// library's tree, both well past this reader.
#include <benchmark/benchmark.h>
#include <time.h>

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

// The thread's CPU time in microseconds: the ratios stay put on a loaded machine.
double cpuMicroseconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

// Visits every element and attribute of a tree: the least any reader of the tree does.
size_t walk(pugi::xml_node node) {
    size_t seen = 0;
    for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling()) {
        if (c.type() != pugi::node_element) continue;
        seen += static_cast<unsigned char>(c.name()[0]);
        for (pugi::xml_attribute a = c.first_attribute(); a; a = a.next_attribute())
            seen += static_cast<unsigned char>(a.name()[0]) + static_cast<unsigned char>(a.value()[0]);
        seen += walk(c);
    }
    return seen;
}

// Parse, read and walk in one run, alternating, so that the ratios see the same machine state.
void BM_ReadVsParse(benchmark::State& state) {
    double parse = 0, read = 0, walked = 0;
    for (auto _ : state) {
        const double t0 = cpuMicroseconds();
        parseOnly();
        const double t1 = cpuMicroseconds();
        readAll();
        const double t2 = cpuMicroseconds();
        state.PauseTiming();
        pugi::xml_document doc;
        doc.load_buffer(document().data(), document().size());
        state.ResumeTiming();
        const double t3 = cpuMicroseconds();
        benchmark::DoNotOptimize(walk(doc.document_element()));
        const double t4 = cpuMicroseconds();
        parse += t1 - t0;
        read += t2 - t1;
        walked += t4 - t3;
    }
    const double walkRatio = (parse + walked) / parse;
    state.counters["ratio"] = read / parse;
    state.counters["walk_ratio"] = walkRatio;
    state.counters["parse_us"] = benchmark::Counter(parse, benchmark::Counter::kAvgIterations);
    state.counters["read_us"] = benchmark::Counter(read, benchmark::Counter::kAvgIterations);
    state.counters["walk_us"] = benchmark::Counter(walked, benchmark::Counter::kAvgIterations);
    state.counters["bytes"] = static_cast<double>(document().size());
    state.counters["goal_ratio_max"] = 2 * walkRatio;
}
BENCHMARK(BM_ReadVsParse);

}  // namespace

BENCHMARK_MAIN();
