#pragma once
// Breaking text into lines for a TTF label. Internal to the drawing side.
//
// Lines break at '\n' and, in a box of fixed width, before the word or character that would
// overflow it: Latin words move whole to the next line (a word wider than the box is cut
// between characters), and each CJK character is a word of its own, so Chinese wraps anywhere.
// Spaces at a break are dropped. Closing punctuation (。，、！？；：」）) never starts a line: where it
// would, it stays at the end of the line before, hanging past the box's edge.
#include <string>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace engine::detail {

struct TextLines {
  std::vector<std::string> lines;
  std::vector<int> widths;  // pixel width of each line
  std::vector<int> hangs;   // of each width, the part hung past the box (closing punctuation)
  int lineHeight = 0;       // distance between baselines
  int width = 0;            // widest line
  int height = 0;           // lines × lineHeight
};

// `maxWidth` <= 0 means no wrapping. With `font` null the sizes are estimated from `fontSize`
// (CJK one em wide, others 0.6 em), so layout still works without a font.
TextLines layoutText(TTF_Font* font, float fontSize, const std::string& text, int maxWidth);

// Width in pixels of one line of text.
int measureLine(TTF_Font* font, float fontSize, const std::string& line);

// Decodes the UTF-8 code point at `pos`, advancing it; invalid bytes give U+FFFD.
char32_t nextCodePoint(const std::string& text, std::size_t& pos);

bool isCjk(char32_t c);

// Punctuation that closes a clause or a quote, which a line may not begin with.
bool isClosingPunctuation(char32_t c);

}  // namespace engine::detail
