#pragma once
// Comparing a rendered picture with a golden one committed beside the tests. Fonts and the
// software rasteriser may shift an antialiased edge by a shade between library versions, so two
// pictures match when every channel of every pixel is within `tolerance`, save for a small share
// of pixels (`allowedOutliers`, a fraction of all).
//
// MJ_UPDATE_GOLDEN=1 in the environment writes the rendered picture over the golden instead.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/render/PixelImage.h"

namespace engine::testing {

struct ImageDifference {
  bool sameSize = false;
  long differing = 0;  // pixels beyond the tolerance
  int worst = 0;       // largest channel difference seen
};

inline ImageDifference compareImages(const PixelImage& a, const PixelImage& b, int tolerance) {
  ImageDifference d;
  d.sameSize = a.width == b.width && a.height == b.height;
  if (!d.sameSize) return d;
  for (std::size_t i = 0; i < a.pixels.size(); ++i) {
    int pixelWorst = 0;
    for (int shift = 0; shift < 32; shift += 8) {
      int ca = static_cast<int>((a.pixels[i] >> shift) & 0xFF);
      int cb = static_cast<int>((b.pixels[i] >> shift) & 0xFF);
      pixelWorst = std::max(pixelWorst, std::abs(ca - cb));
    }
    d.worst = std::max(d.worst, pixelWorst);
    if (pixelWorst > tolerance) ++d.differing;
  }
  return d;
}

inline bool updatingGoldens() {
  const char* update = std::getenv("MJ_UPDATE_GOLDEN");
  return update != nullptr && std::string(update) == "1";
}

// Checks `actual` against the golden PNG at `goldenPath` (or rewrites it under MJ_UPDATE_GOLDEN=1).
// On a mismatch the rendered picture is kept next to the build as `failedCopyPath` for a look.
inline void expectMatchesGolden(const PixelImage& actual, const std::string& goldenPath,
                                const std::string& failedCopyPath, int tolerance = 12,
                                double allowedOutliers = 0.002) {
  if (updatingGoldens()) {
    ASSERT_TRUE(savePixelImage(actual, goldenPath)) << goldenPath;
    return;
  }
  auto golden = loadPixelImage(goldenPath);
  ASSERT_TRUE(golden.has_value()) << "no golden at " << goldenPath << " (run with MJ_UPDATE_GOLDEN=1)";
  ImageDifference d = compareImages(actual, *golden, tolerance);
  const double share = static_cast<double>(d.differing) / static_cast<double>(actual.pixels.size());
  if (!d.sameSize || share > allowedOutliers) savePixelImage(actual, failedCopyPath);
  ASSERT_TRUE(d.sameSize) << actual.width << "x" << actual.height << " against " << golden->width << "x"
                          << golden->height;
  EXPECT_LE(share, allowedOutliers) << d.differing << " pixels differ (worst channel difference " << d.worst
                                    << "); the rendering is in " << failedCopyPath;
}

}  // namespace engine::testing
