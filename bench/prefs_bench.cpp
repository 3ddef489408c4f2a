// Saved-progress costs on the game's hot paths: a read during a frame, and the end-of-frame
// commit of what the frame wrote.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/prefs/pref_store.h"
#include "support/temp_dir.h"

namespace {

// About as many keys as a player's store holds.
constexpr int store_size = 64;

std::vector<std::string> numbered_keys(int count) {
    std::vector<std::string> keys;
    for (int i = 0; i < count; ++i) keys.push_back("key" + std::to_string(i));
    return keys;
}

void store_read_int(benchmark::State& state) {
    const auto store = prefs::PrefStore::in_memory();
    const auto keys = numbered_keys(store_size);
    for (int i = 0; i < store_size; ++i) store->set_int(keys[i], i);
    store->commit();
    const std::string_view key = keys[store_size / 2];
    for (auto _ : state) benchmark::DoNotOptimize(store->get_int(key));
}
BENCHMARK(store_read_int);

void frame_commit(benchmark::State& state) {
    const int written = static_cast<int>(state.range(0));
    // A store file in a fresh directory on this machine's disk, removed afterwards.
    const prefs_test::TempDir dir;
    const auto store = prefs::PrefStore::open(dir / "prefs.sqlite3");
    const auto keys = numbered_keys(store_size > written ? store_size : written);
    for (const auto& key : keys) store->set_int(key, 0);
    store->commit();
    int32_t frame = 0;
    for (auto _ : state) {
        ++frame;
        for (int i = 0; i < written; ++i) store->set_int(keys[i], frame);
        store->commit();
    }
    state.SetItemsProcessed(state.iterations() * written);
}
BENCHMARK(frame_commit)
    ->Arg(1)
    ->Arg(10)
    ->Arg(100)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
