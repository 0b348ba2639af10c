// Breaking a chat line into width-limited lines, as the waiting room does for each message,
// and the nickname cut of the seat badges.
#include "app/hall/common/LibFont.h"
#include "app/hall/common/ToolKit.h"

#include <benchmark/benchmark.h>

#include <optional>
#include <string>

namespace {

void BM_ChatLineBreak(benchmark::State& state) {
  app::LibFont::setMeasurer([](std::string_view sample, std::string_view, int size) {
    const bool wide = static_cast<unsigned char>(sample.front()) > 128;
    return app::LibFont::CharSize{wide ? float(size) : float(size) / 2, float(size)};
  });
  std::string text;
  for (int i = 0; i < 20; ++i) text += "大家好，快点出牌吧 OK ";  // about 400 bytes
  for (auto _ : state) {
    std::optional<std::string> rest = text;
    int lines = 0;
    while (rest) {
      auto cut = app::LibFont::subString(*rest, 550, "fonts/chat.ttf", 24);
      if (!cut || cut->head.empty()) break;
      ++lines;
      rest = std::move(cut->rest);
    }
    benchmark::DoNotOptimize(lines);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
  app::LibFont::setMeasurer({});
}
BENCHMARK(BM_ChatLineBreak);

void BM_NicknameCut(benchmark::State& state) {
  const std::string name = "麻将高手abc123";
  for (auto _ : state) benchmark::DoNotOptimize(app::ToolKit::subUtfStrByCn(name, 0, 5, ""));
}
BENCHMARK(BM_NicknameCut);

}  // namespace
