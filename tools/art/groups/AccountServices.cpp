// The pictures of the account-service windows (password recovery, help, the FAQ list), under
// "hall/Common/": the code button while a code timer runs ("btn_green_gray.png", the hall's green
// button greyed), the two shades of the FAQ rows ("text_bg1.png", "text_bg2.png"), the service
// account's WeChat code ("weixinerweima.png", a stand-in pattern until the product's own code
// is issued) and the tick of the done notices ("icon_ok.png"). None carries words: the windows'
// words are labels of their layouts.
#include <cmath>
#include <cstdint>
#include <vector>

#include "art/ArtGroup.h"

namespace art {

namespace {

using namespace shapes;

// The hall's button shape: rounded by 0.3 of its height, a top-to-bottom gradient, a darker rim.
Canvas button(int w, int h, Color top, Color bottom, Color rim) {
  Canvas c(w, h);
  const float fw = static_cast<float>(w), fh = static_cast<float>(h);
  c.fill(roundedRect(0, 0, fw, fh, fh * 0.3f), rim);
  c.fill(roundedRect(3, 3, fw - 6, fh - 6, fh * 0.3f - 3), paints::vertical(top, bottom, 3, fh - 3));
  return c;
}

Canvas rowBackground(Color fill, Color edge) {
  Canvas c(200, 100);
  c.fill(roundedRect(0, 0, 200, 100, 16), edge);
  c.fill(roundedRect(2, 2, 196, 96, 14), fill);
  return c;
}

// A square code of 25 x 25 modules with the three corner marks; the modules between them come
// from a fixed sequence, so the picture is the same on every run.
Canvas codePicture() {
  constexpr int kModules = 25;
  constexpr int kModule = 7;
  constexpr int kQuiet = 12;
  constexpr int kSide = kModules * kModule + 2 * kQuiet;
  Canvas c(kSide, kSide);
  c.fill(roundedRect(0, 0, kSide, kSide, 8), Color::rgb(255, 255, 255));
  const Color ink = Color::rgb(24, 24, 24);
  auto module = [&](int mx, int my) {
    c.fill(roundedRect(static_cast<float>(kQuiet + mx * kModule), static_cast<float>(kQuiet + my * kModule),
                       kModule, kModule, 0.5f),
           ink);
  };
  auto inCorner = [](int mx, int my) {
    auto near = [](int v) { return v < 8; };
    auto far = [](int v) { return v >= kModules - 8; };
    return (near(mx) && near(my)) || (far(mx) && near(my)) || (near(mx) && far(my));
  };
  std::uint32_t seed = 0x5EEDu;
  for (int my = 0; my < kModules; ++my) {
    for (int mx = 0; mx < kModules; ++mx) {
      seed = seed * 1664525u + 1013904223u;
      if (!inCorner(mx, my) && (seed >> 28) % 2 == 1) module(mx, my);
    }
  }
  for (auto [ox, oy] : std::vector<std::pair<int, int>>{{0, 0}, {kModules - 7, 0}, {0, kModules - 7}}) {
    for (int i = 0; i < 7; ++i) {
      for (int j = 0; j < 7; ++j) {
        const bool ring = i == 0 || i == 6 || j == 0 || j == 6;
        const bool core = i >= 2 && i <= 4 && j >= 2 && j <= 4;
        if (ring || core) module(ox + i, oy + j);
      }
    }
  }
  return c;
}

Canvas tick() {
  Canvas c(110, 110);
  c.fill(circle(55, 57, 53), Color::rgb(0, 0, 0, 0.25f));
  c.fill(circle(55, 55, 53), paints::radial(Color::rgb(120, 214, 110), Color::rgb(40, 140, 52), 40, 36, 70));
  c.fill(unite(capsule({30, 56}, {48, 75}, 11), capsule({48, 75}, {82, 36}, 11)), Color::rgb(255, 255, 255));
  return c;
}

}  // namespace

void drawAccountServices(ArtOutput& out) {
  out.writeImage("hall/Common/btn_green_gray.png",
                 button(240, 88, Color::rgb(176, 180, 176), Color::rgb(128, 132, 128), Color::rgb(96, 100, 96)));
  out.writeImage("hall/Common/text_bg1.png", rowBackground(Color::rgb(255, 250, 238), Color::rgb(222, 200, 168)));
  out.writeImage("hall/Common/text_bg2.png", rowBackground(Color::rgb(244, 232, 208), Color::rgb(214, 188, 150)));
  out.writeImage("hall/Common/weixinerweima.png", codePicture());
  out.writeImage("hall/Common/icon_ok.png", tick());
}

}  // namespace art
