#pragma once
// The table's chat: short-lived speech bubbles beside the sender's seat (faces, quick phrases
// with their voice, typed text), and a marker on the seat whose voice message is playing.
//
// One instance per table: the game layer makes it in its constructor, keeps it as
// `_playerChat` and adds it at z 10 (above the play layer and the action clips, below the
// replay overlay), at the origin, so every position here is a screen position. It is made anew
// with the game layer for every hand and every resume.
//
//   auto chat = PlayerChat::create(store);
//   chat->setPhraseSource([](int sex) { return /* the eleven quick phrases of that sex */; });
//   gameLayer->addChild(chat, 10);
//   chat->showChat(chatRecord, seat);           // a text record {usI, co}
//   chat->showDefaultChat(defaultRecord, seat); // {usI, ty, emI, reI}, kinds 1 and 2 (3, the
//                                               // magic face, is the background layer's)
//   chat->showSpeaking(seat);                   // a voice message starts playing
//   chat->hideSpeaking(seat);                   // ... and has ended
// Seats: 1 own, 2 right, 3 opposite, 4 left; a seat outside 1-4 shows nothing.
//
// What the records may hold is checked before anything is made of it: a face is an integer
// `emI` 1-24, a phrase an integer `emI` 1-11; other kinds show nothing; a text's `co` loses its
// control characters and is cut to 100 characters before it is measured; a record without a
// text `co` shows nothing.
//
// A phrase speaks in the sender's voice (`Sound::effect_yongyu` with the sex of the seat's
// player) and shows the phrase of the sender's sex, so text and voice agree (the two lists
// differ in phrase 1).
//
// Bubbles (each removes itself 2 s after it was made; two of one seat overlap):
//   text   "games/common/chat_bg.png" nine-sliced around its pixel (51, 42): the label (font
//          "hall/font/bold.ttf" 20, black, left and top aligned) in a box of n x 20 by 40 for
//          n < 15 characters, else 300 by 30 a line of 15; the bubble max(box width, 102) + 30
//          by box height + 45; its lower-left corner on the seat's point, for seats 2 and 3
//          mirrored to extend left of it (the text mirrored back to read normally).
//   face   the face picture in the bubble image (default stretch region) of max(face width,
//          102) by max(face height, 91) + 20, centred on the seat's point, mirrored likewise;
//          a face taller than 72 px is shown scaled down to 72 (and measured so).
//   In both the content is centred across, its centre 30 + its height / 2 above the lower edge.
// Voice indicator: "games/common/speaking_bg.png" at 160 x 80 with the icon
// "games/common/speak_voice_0.png", mirrored for seats 1 and 4; one per seat at most.
//
// Names for the driver's dump: "chat_bubble_<seat>" holding "chat_face", or the label's box
// "chat_text_box" (the size above) with the label "chat_text" in it;
// "speaking_<seat>" holding "speaking_icon".
#include "engine/scene/Node.h"
#include "engine/util/JsonFwd.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Scale9Sprite;
}

namespace app::rizirave {

class MjProxy;

class PlayerChat : public engine::Node {
 public:
  static constexpr const char* kBubbleImage = "games/common/chat_bg.png";
  static constexpr const char* kSpeakingImage = "games/common/speaking_bg.png";
  static constexpr const char* kSpeakingIcon = "games/common/speak_voice_0.png";
  static constexpr const char* kFont = "hall/font/bold.ttf";
  static constexpr double kBubbleSeconds = 2.0;
  static constexpr int kPhraseCount = 11;
  static constexpr int kMaxTextCharacters = 100;
  // The tallest a face is shown in its bubble (30 px above the bubble's lower edge, 9 below its top).
  static constexpr float kFaceMaxHeight = 72;

  // The quick phrases of a sex (0 man, 1 woman), phrase n at index n - 1.
  using PhraseSource = std::function<std::vector<std::string>(int sex)>;

  // `store`: the visit's state store (the senders' records), which outlives the layer.
  static std::shared_ptr<PlayerChat> create(const MjProxy& store);
  explicit PlayerChat(const MjProxy& store) : m_store(&store) {}

  const char* getTypeName() const override { return "PlayerChat"; }

  // Where the phrases come from; without a source a phrase speaks but shows no bubble.
  void setPhraseSource(PhraseSource source) { m_phrases = std::move(source); }

  // A default-chat record: kind `ty` 1 a face bubble, 2 a quick phrase (voice and bubble).
  void showDefaultChat(const engine::Json& record, int seat);
  // A text-chat record: a bubble with its `co`.
  void showChat(const engine::Json& record, int seat);
  // The text bubble itself (after the checks); returns the bubble, or null for a bad seat.
  std::shared_ptr<engine::Scale9Sprite> showTextBubble(std::string_view text, int seat);

  // Characters of a UTF-8 text, counted by lead bytes: 1-127 one byte, 192-223 two, 224-239
  // three, 240-247 four, any other byte one; a sequence cut off by the end counts as one.
  static int widthSingle(std::string_view text);
  // The text as it is shown: control characters dropped, cut to 100 characters.
  static std::string cleanText(std::string_view text);

  // Shows the seat's voice indicator unless it shows already.
  void showSpeaking(int seat);
  // Removes the seat's voice indicator if it shows.
  void hideSpeaking(int seat);

  // Seat -> its voice indicator, while it shows.
  std::map<int, engine::NodePtr> speakingBgs;

 private:
  void showFace(int face, int seat);

  const MjProxy* m_store;
  PhraseSource m_phrases;
};

}  // namespace app::rizirave
