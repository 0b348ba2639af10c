/*
 * Compares a parsed layout with a list of expected widgets and collects a line for each mismatch.
 * The overload without a description reads the layout first, then hands it to the other one.
 */
#include "engine/ui/LayoutCheck.h"

#include "engine/ui/LayoutFile.h"

#include <fmt/format.h>

namespace engine::ui {

namespace {

// "an ImageView", "a Text": the article follows the sound of the kind's name.
std::string withArticle(WidgetKind kind) {
  const auto name = widgetKindName(kind);
  const bool vowel = name.find_first_of("AEIOU") == 0;
  return fmt::format("{} {}", vowel ? "an" : "a", name);
}

}  // namespace

std::vector<std::string> missingWidgets(std::string_view layoutPath, const LayoutDesc& layout,
                                        const std::vector<ExpectedWidget>& expected) {
  std::vector<std::string> problems;
  // Goes on after a problem, so one run reports them all, in the order of the expected list.
  for (const auto& want : expected) {
    const WidgetDesc* found = findDesc(layout.root, want.name);
    if (!found) {
      problems.push_back(fmt::format("{}: no widget \"{}\" ({})", layoutPath, want.name,
                                     widgetKindName(want.kind)));
    } else if (!widgetKindIsA(found->kind, want.kind)) {
      problems.push_back(fmt::format("{}: widget \"{}\" is {}, not {}", layoutPath, want.name,
                                     withArticle(found->kind), withArticle(want.kind)));
    }
  }
  return problems;
}

std::vector<std::string> missingWidgets(std::string_view layoutPath,
                                        const std::vector<ExpectedWidget>& expected) {
  auto read = readLayout(layoutPath);
  // Without a layout there is nothing to search, so this one line replaces the per-widget ones.
  if (!read) return {fmt::format("{}: {}", layoutPath, read.reason)};
  return missingWidgets(layoutPath, *read.layout, expected);
}

}  // namespace engine::ui
