#pragma once
// The FAQ of the help area: eight questions and answers in one text, each question one line
// opened by "问：", each answer opened by "答：" and running over one or more lines (numbered
// where it lists steps).
//
// The help window shows `questionContent` in the tips dialog under "客服问题"; the waiting
// room's question branch would show `friendRoomContent`, the same text. `questionList` cuts the
// text into its pairs for the FAQ list window.
#include <string>
#include <string_view>
#include <vector>

namespace app::HallMoreQuestionContent {

std::string_view questionContent();
std::string_view friendRoomContent();

struct Entry {
  std::string question;  // without "问："
  std::string answer;    // without "答：", its lines joined by line breaks
};

// The FAQ list of a FAQ type. There is one list, type 1 (the general questions); any other
// type has none.
std::vector<Entry> questionList(int type);

}  // namespace app::HallMoreQuestionContent
