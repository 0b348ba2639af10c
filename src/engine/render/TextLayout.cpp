#include "engine/render/TextLayout.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

namespace engine::detail {

namespace {

enum class TokenKind { kSpace, kWord, kCjk };

struct Token {
  TokenKind kind;
  std::string text;
};

bool isSpace(char32_t c) { return c == ' ' || c == '\t' || c == 0x3000; }

// A paragraph cut into space runs, Latin words and single CJK characters.
std::vector<Token> tokenize(const std::string& paragraph) {
  std::vector<Token> tokens;
  for (std::size_t pos = 0; pos < paragraph.size();) {
    std::size_t start = pos;
    char32_t c = nextCodePoint(paragraph, pos);
    TokenKind kind = isSpace(c) ? TokenKind::kSpace : isCjk(c) ? TokenKind::kCjk : TokenKind::kWord;
    std::string piece = paragraph.substr(start, pos - start);
    if (kind != TokenKind::kCjk && !tokens.empty() && tokens.back().kind == kind) {
      tokens.back().text += piece;
    } else {
      tokens.push_back(Token{kind, std::move(piece)});
    }
  }
  return tokens;
}

std::string trimTrailingSpaces(std::string line) {
  while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.pop_back();
  return line;
}

}  // namespace

char32_t nextCodePoint(const std::string& text, std::size_t& pos) {
  auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  unsigned char lead = byte(pos);
  if (lead < 0x80) {
    ++pos;
    return lead;
  }
  std::size_t extra = 0;
  char32_t c = 0;
  if ((lead & 0xE0) == 0xC0) {
    extra = 1;
    c = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2;
    c = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3;
    c = lead & 0x07;
  } else {
    ++pos;
    return 0xFFFD;
  }
  if (pos + extra >= text.size()) {
    ++pos;
    return 0xFFFD;
  }
  for (std::size_t i = 1; i <= extra; ++i) {
    unsigned char next = byte(pos + i);
    if ((next & 0xC0) != 0x80) {
      ++pos;
      return 0xFFFD;
    }
    c = (c << 6) | (next & 0x3F);
  }
  pos += extra + 1;
  return c;
}

bool isCjk(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) ||   // radicals, punctuation, kana, unified ideographs
         (c >= 0xAC00 && c <= 0xD7AF) ||   // hangul
         (c >= 0xF900 && c <= 0xFAFF) ||   // compatibility ideographs
         (c >= 0xFF00 && c <= 0xFFEF) ||   // full-width forms
         (c >= 0x20000 && c <= 0x3FFFF);   // supplementary ideographs
}

bool isClosingPunctuation(char32_t c) {
  switch (c) {
    case U'。': case U'，': case U'、': case U'！': case U'？': case U'；': case U'：': case U'」': case U'）':
      return true;
    default:
      return false;
  }
}

int measureLine(TTF_Font* font, float fontSize, const std::string& line) {
  if (line.empty()) return 0;
  if (font != nullptr) {
    int w = 0;
    int h = 0;
    if (TTF_SizeUTF8(font, line.c_str(), &w, &h) == 0) return w;
  }
  double ems = 0;
  for (std::size_t pos = 0; pos < line.size();) ems += isCjk(nextCodePoint(line, pos)) ? 1.0 : 0.6;
  return static_cast<int>(std::ceil(ems * fontSize));
}

TextLines layoutText(TTF_Font* font, float fontSize, const std::string& text, int maxWidth) {
  TextLines out;
  out.lineHeight = font != nullptr ? TTF_FontLineSkip(font)
                                   : static_cast<int>(std::ceil(fontSize * 1.2f));
  if (text.empty()) return out;

  // `fitWidth` is the width of the line without what hangs past the box, -1 when nothing does.
  auto push = [&](std::string line, int fitWidth = -1) {
    line = trimTrailingSpaces(std::move(line));
    int w = measureLine(font, fontSize, line);
    out.lines.push_back(std::move(line));
    out.widths.push_back(w);
    out.hangs.push_back(fitWidth < 0 ? 0 : std::max(0, w - fitWidth));
  };
  auto pushMeasured = [&](std::string line, int width) {
    out.lines.push_back(std::move(line));
    out.widths.push_back(width);
    out.hangs.push_back(0);
  };

  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string paragraph = text.substr(start, end - start);
    if (!paragraph.empty() && paragraph.back() == '\r') paragraph.pop_back();
    start = end + 1;

    // Most labels are one short line: measured once, the greedy fill below (which measures
    // every candidate line) is only for text that overflows its box.
    paragraph = trimTrailingSpaces(std::move(paragraph));
    const int whole = measureLine(font, fontSize, paragraph);
    if (maxWidth <= 0 || whole <= maxWidth) {
      pushMeasured(std::move(paragraph), whole);
      continue;
    }
    std::string line;
    bool wrapped = false;  // the current line began at a break, so leading spaces go
    int fitWidth = -1;     // the line's width before punctuation began to hang past the box
    auto closesClause = [](const Token& token) {
      std::size_t at = 0;
      return token.kind == TokenKind::kCjk && isClosingPunctuation(nextCodePoint(token.text, at));
    };
    for (const Token& token : tokenize(paragraph)) {
      if (token.kind == TokenKind::kSpace && line.empty() && wrapped) continue;
      std::string candidate = line + token.text;
      if (fitWidth < 0 && measureLine(font, fontSize, trimTrailingSpaces(candidate)) <= maxWidth) {
        line = std::move(candidate);
        continue;
      }
      if (token.kind == TokenKind::kSpace) continue;  // a break point: the spaces go
      if (closesClause(token) && !trimTrailingSpaces(line).empty()) {
        // It would start the next line: it hangs at the end of this one instead.
        if (fitWidth < 0) fitWidth = measureLine(font, fontSize, trimTrailingSpaces(line));
        line = trimTrailingSpaces(std::move(line)) + token.text;
        continue;
      }
      if (!line.empty()) {
        push(std::move(line), fitWidth);
        line.clear();
        fitWidth = -1;
        wrapped = true;
      }
      if (measureLine(font, fontSize, token.text) <= maxWidth) {
        line = token.text;
        continue;
      }
      // A word wider than the box is cut between characters.
      for (std::size_t pos = 0; pos < token.text.size();) {
        std::size_t charStart = pos;
        nextCodePoint(token.text, pos);
        std::string piece = token.text.substr(charStart, pos - charStart);
        if (!line.empty() && measureLine(font, fontSize, line + piece) > maxWidth) {
          push(std::move(line));
          line.clear();
          wrapped = true;
        }
        line += piece;
      }
    }
    push(std::move(line), fitWidth);
  }

  for (int w : out.widths) out.width = std::max(out.width, w);
  out.height = static_cast<int>(out.lines.size()) * out.lineHeight;
  return out;
}

}  // namespace engine::detail
