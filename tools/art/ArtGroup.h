#pragma once
// The art program's picture groups. A group draws one family of pictures (the table's tiles, the
// dice, a window's panels) and hands them to the output, which writes them under res/.
//
// Adding a group: write one file in tools/art/groups/ with a function `void drawX(ArtOutput&)`,
// and add its line to the table in ArtGroups.cpp. `make art` draws every group; `mjart NAME...`
// draws only the groups named.
#include <string>
#include <vector>

#include "art/Atlas.h"
#include "art/Canvas.h"

namespace art {

class ArtOutput {
 public:
  explicit ArtOutput(std::string resDir) : m_resDir(std::move(resDir)) {}

  // Writes an atlas as "<path>" (the descriptor, e.g. "games/common/mj/shezi.plist") and its
  // image beside it ("shezi.png").
  void writeAtlas(const std::string& descriptorPath, const Atlas& atlas);
  // Writes one picture as a PNG file at a resource path.
  void writeImage(const std::string& path, const Canvas& picture);
  // Writes a text file (a bitmap font's descriptor, say) at a resource path.
  void writeText(const std::string& path, const std::string& text);

  // The resource paths written so far.
  const std::vector<std::string>& written() const { return m_written; }

 private:
  std::string fullPath(const std::string& path) const;

  std::string m_resDir;
  std::vector<std::string> m_written;
};

struct ArtGroup {
  const char* name;
  const char* summary;
  void (*draw)(ArtOutput& out);
};

// Every group, in the order `make art` draws them.
const std::vector<ArtGroup>& artGroups();

}  // namespace art
