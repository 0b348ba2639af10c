// Costs of the services the frame thread calls: a store write is one commit and must stay well
// under a frame (25 ms); a cached lookup should cost next to nothing.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/files/FileUtils.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/ProtectedStore.h"
#include "engine/util/Json.h"

namespace {

// Gives each benchmark a temporary folder of its own. It is declared before the store that keeps
// its database there, so that the store, destroyed in reverse order, is gone before the folder is
// removed.
struct BenchFolder {
  BenchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "mjbench-XXXXXX").string();
    // mkdtemp overwrites the six X characters in place, so on success pattern itself holds the
    // created folder's name.
    path = ::mkdtemp(pattern.data()) ? pattern : std::string("/tmp");
  }
  ~BenchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  std::string path;
};

void BM_StoreSetInteger(benchmark::State& state) {
  BenchFolder dir;
  engine::KeyValueStore store(dir.path + "/UserDefault.sqlite");
  int i = 0;
  // The key stays the same while the value changes, so each iteration writes a new value over the
  // last one.
  for (auto _ : state) store.setIntegerForKey("sound_value", i++);
}
BENCHMARK(BM_StoreSetInteger);

void BM_ProtectedSetString(benchmark::State& state) {
  BenchFolder dir;
  engine::ProtectedStore store(dir.path + "/protected/credentials.sqlite");
  int i = 0;
  for (auto _ : state) store.setStringForKey("token", std::to_string(i++));
}
BENCHMARK(BM_ProtectedSetString);

void BM_StoreGetBool(benchmark::State& state) {
  BenchFolder dir;
  engine::KeyValueStore store(dir.path + "/UserDefault.sqlite");
  // The stored value is the opposite of the default passed below, so the two outcomes of the
  // lookup differ.
  store.setBoolForKey("music_status", true);
  for (auto _ : state) benchmark::DoNotOptimize(store.getBoolForKey("music_status", false));
}
BENCHMARK(BM_StoreGetBool);

void BM_FullPathCached(benchmark::State& state) {
  BenchFolder dir;
  // A local instance, so the search paths set here leave the shared one alone.
  engine::FileUtils files;
  files.setSearchPaths({dir.path + "/cache", dir.path + "/update/res", dir.path + "/res"});
  // The file exists only under the last of the three search paths; the first lookup, made inside
  // the loop, has to find it there.
  files.writeStringToFile("x", dir.path + "/res/hall/bg.png");
  for (auto _ : state) benchmark::DoNotOptimize(files.fullPathForFilename("hall/bg.png"));
}
BENCHMARK(BM_FullPathCached);

void BM_FullPathMissing(benchmark::State& state) {
  BenchFolder dir;
  engine::FileUtils files;
  // The same three folders, but none holds the file, so every lookup ends without a match.
  files.setSearchPaths({dir.path + "/cache", dir.path + "/update/res", dir.path + "/res"});
  for (auto _ : state) benchmark::DoNotOptimize(files.fullPathForFilename("hall/none.png"));
}
BENCHMARK(BM_FullPathMissing);

void BM_DecodeMessage(benchmark::State& state) {
  // The two adjacent literals join into one object with four players and 13 tiles. It must stay
  // valid JSON, because the loop dereferences the decoded message without testing it.
  const std::string body =
      R"({"re":1,"usI":10086,"niN":"玩家一号","roI":123456,"pl":[{"usI":1,"sc":100},{"usI":2,"sc":-50},)"
      R"({"usI":3,"sc":0},{"usI":4,"sc":-50}],"ca":[11,12,13,21,22,23,31,32,33,41,41,47,47]})";
  for (auto _ : state) {
    auto msg = engine::decodeJson(body);
    benchmark::DoNotOptimize(engine::jsonInt(*msg, "usI"));
  }
  // Reports throughput in bytes per second; size() counts UTF-8 bytes, so each Chinese character
  // in the name adds three.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * body.size()));
}
BENCHMARK(BM_DecodeMessage);

}  // namespace
