// mjart: draws the project's pictures into res/.
//
//   mjart [--res DIR] [--list] [GROUP...]
//
// Without group names every group is drawn. The output is committed; the client and the tests
// only read it. `make art` runs this program on the source tree's res/.
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "art/ArtGroup.h"

namespace {

int usage() {
  std::fprintf(stderr, "usage: mjart [--res DIR] [--list] [GROUP...]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string resDir = MJ_SOURCE_DIR "/res";
  std::vector<std::string> wanted;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--res" && i + 1 < argc) {
      resDir = argv[++i];
    } else if (arg == "--list") {
      for (const art::ArtGroup& group : art::artGroups()) std::printf("%-12s %s\n", group.name, group.summary);
      return 0;
    } else if (!arg.empty() && arg[0] == '-') {
      return usage();
    } else {
      wanted.push_back(arg);
    }
  }
  for (const std::string& name : wanted) {
    bool known = false;
    for (const art::ArtGroup& group : art::artGroups()) known = known || name == group.name;
    if (!known) {
      std::fprintf(stderr, "mjart: no group \"%s\" (mjart --list names them)\n", name.c_str());
      return 2;
    }
  }

  try {
    art::ArtOutput out(resDir);
    for (const art::ArtGroup& group : art::artGroups()) {
      bool selected = wanted.empty();
      for (const std::string& name : wanted) selected = selected || name == group.name;
      if (!selected) continue;
      std::size_t before = out.written().size();
      group.draw(out);
      std::printf("%s: %zu files\n", group.name, out.written().size() - before);
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "mjart: %s\n", e.what());
    return 1;
  }
  return 0;
}
