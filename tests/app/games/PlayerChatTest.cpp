/*
 * Feeds chat records to a PlayerChat in a running scene and checks the nodes it adds and the sound
 * effects it asks for. The fixture resets the shared singletons, seats four players with user ids
 * 101 to 104 and attaches one chat node. The tests then pass a record with a seat number, or call
 * a text helper directly, and find the results by child name and in the headless audio engine's
 * call list. Bubbles run out on the director's clock, which wait() moves on, so lifetimes are
 * tested without real waiting.
 */
#include "app/games/rizirave/mediator/game/model/PlayerChat.h"

#include "app/common/config.h"
#include "app/games/rizirave/mediator/game/data/Define.h"
#include "app/games/rizirave/mediator/game/sound/Sound.h"
#include "app/games/rizirave/proxy/MjProxy.h"
#include "app/common/Log.h"
#include "app/hall/common/SoundManager.h"
#include "app/hall/data/SettingInfo.h"
#include "engine/audio/HeadlessAudioEngine.h"
#include "engine/files/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/util/Json.h"
#include "../ScratchStore.h"
#include "GameRules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace app::rizirave {
namespace {

using engine::Json;

// The expected positions below are built from these two, so they must agree with the 1280 by 720
// design size set in SetUp. Seat 2's text bubble, for example, belongs at (1185, 490).
constexpr float W = 1280;
constexpr float H = 720;

// Builds a fresh scene, store and audio engine for each test and takes them down again, because
// they are reached through global access points that would carry state into the next test.
class PlayerChatTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Director::reset();
    SoundManager::reset();
    Sound::reset();
    SettingInfo::releaseInstance();
    auto audio = std::make_unique<engine::HeadlessAudioEngine>();
    // Keeps a plain pointer before ownership moves to the audio engine singleton. It is valid
    // until TearDown destroys that instance.
    m_audio = audio.get();
    engine::AudioEngine::setInstance(std::move(audio));
    auto& files = engine::FileUtils::getInstance();
    // Pictures are loaded from the real resource folder, so the face and picture tests measure
    // actual image sizes.
    files.setDefaultResourceRootPath(std::string(MJ_SOURCE_DIR) + "/");
    files.setSearchPaths({"res/"});
    engine::Director& director = engine::Director::getInstance();
    director.setFrameSize(1280, 720);
    director.setDesignResolutionSize(1280, 720, engine::ResolutionPolicy::FIXED_WIDTH);
    m_scene = engine::Scene::create();
    director.runWithScene(m_scene);
    kDefine().applyVisibleSize(W, H);
    G() = Config{};
    G().DEBUG = 1;
    // The sink captures this fixture, so it must be removed before the fixture goes; TearDown does
    // that first.
    Log::setSink([this](std::string_view line) { m_log.emplace_back(line); });

    MjProxy& store = MjProxy::create();
    for (int seat = 1; seat <= 4; ++seat) {
      auto player = std::make_shared<Player>();
      player->setUserId(100 + seat);
      player->setSex(seat == 3 ? 1 : 0);  // the opposite player is a woman
      store._players[seat] = player;
      store._userIds[seat] = 100 + seat;
    }
    m_chat = PlayerChat::create(MjProxy::getInstance());
    // Gives 11 phrases, of which only the first differs by sex. Phrase number 1 therefore reveals
    // which list was asked for, and the numbers count from 1 while the list counts from 0.
    m_chat->setPhraseSource([](int sex) {
      std::vector<std::string> list{sex == 1 ? "姐妹们快点出牌" : "兄弟们快点出牌"};
      for (int n = 2; n <= 11; ++n) list.push_back("短语" + std::to_string(n));
      return list;
    });
    m_scene->addChild(m_chat, 10);

    Sound::loadEffectTable("", ::test::tableRulesOf(10007));
    wait(1.0);  // the load holds the effects for a second
    // Drops the calls made while setting up, so played() reports only what the test itself caused.
    m_audio->clearCalls();
  }
  void TearDown() override {
    Log::setSink({});
    MjProxy::releaseInstance();
    SoundManager::reset();
    Sound::reset();
    SettingInfo::releaseInstance();
    engine::AudioEngine::destroyInstance();
    kDefine().restoreLoadValues();
    G() = Config{};
    engine::Director::reset();
  }

  void wait(double seconds) { engine::Director::getInstance().advance(seconds); }
  // Returns the effect paths and empties the whole call list, so a second call reports only
  // effects started since the first.
  std::vector<std::string> played() {
    std::vector<std::string> paths;
    for (const auto& call : m_audio->calls()) {
      if (call.op == engine::AudioOp::PlayEffect) paths.push_back(call.path);
    }
    m_audio->clearCalls();
    return paths;
  }
  // Picks the children by name prefix, which leaves out the voice indicators. The cast relies on
  // that prefix being used for Scale9Sprite nodes alone.
  std::vector<engine::Scale9Sprite*> bubbles() const {
    std::vector<engine::Scale9Sprite*> found;
    for (const auto& child : m_chat->getChildren()) {
      if (child->getName().starts_with("chat_bubble_")) found.push_back(static_cast<engine::Scale9Sprite*>(child.get()));
    }
    return found;
  }
  // Gives null for no bubble and also for two or more, so a non-null result proves that there is
  // exactly one.
  engine::Scale9Sprite* onlyBubble() const {
    auto all = bubbles();
    return all.size() == 1 ? all.front() : nullptr;
  }
  static engine::Node* textBoxOf(engine::Node* bubble) { return bubble->getChildByName("chat_text_box"); }
  // Null when the bubble has no text box, which is how the empty text is recognised.
  static engine::Label* textOf(engine::Node* bubble) {
    engine::Node* box = textBoxOf(bubble);
    return box ? static_cast<engine::Label*>(box->getChildByName("chat_text")) : nullptr;
  }
  // Each of these characters takes three bytes in UTF-8, so a count of bytes instead of characters
  // would show: 100 of them are 300 bytes.
  static std::string characters(int n) {
    std::string text;
    for (int i = 0; i < n; ++i) text += "字";
    return text;
  }

  test::ScratchStore m_scratch;
  engine::HeadlessAudioEngine* m_audio = nullptr;
  engine::ScenePtr m_scene;
  std::shared_ptr<PlayerChat> m_chat;
  std::vector<std::string> m_log;
};

TEST_F(PlayerChatTest, WidthSingleCountsCharactersByLeadByte) {
  struct Case {
    std::string text;
    int expected;
  };
  // The lead byte tells how many bytes to skip, and a character cut short still counts once. In
  // the last case C3 A9 is one, t the second and the lone C3 the third.
  const std::vector<Case> cases{
      {"abc", 3},
      {"你好！", 3},
      {"", 0},
      {"\xE4\xBD", 1},           // a three-byte character cut off by the end
      {"a\xF0\x9F\x98\x80", 2},  // a four-byte character
      {"\x80\xBF", 2},           // stray continuation bytes count one each
      {"\xF8z", 2},              // a byte above 247 counts one
      {"\xC3\xA9t\xC3", 3},
  };
  for (const Case& c : cases) EXPECT_EQ(PlayerChat::widthSingle(c.text), c.expected) << c.text;
}

TEST_F(PlayerChatTest, TextBoxAndBubbleFollowTheCharacterCount) {
  struct Case {
    int n;
    engine::Size label, bubble;
  };
  // The label is 20 wide per character up to 15, then stays at 300. Below 15 it is 40 high, from
  // 15 on 30 per line: 16 characters make two lines and 60, 100 make seven and 210. The bubble
  // adds 30 to the width and 45 to the height but is at least 132 wide, so 5 characters give 130
  // and are raised to 132.
  const std::vector<Case> cases{
      {14, {280, 40}, {310, 85}}, {15, {300, 30}, {330, 75}}, {16, {300, 60}, {330, 105}},
      {5, {100, 40}, {132, 85}},  {1, {20, 40}, {132, 85}},   {100, {300, 210}, {330, 255}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    auto bubble = m_chat->showTextBubble(characters(c.n), 1);
    ASSERT_NE(bubble, nullptr);
    EXPECT_EQ(bubble->getContentSize(), c.bubble);
    engine::Node* box = textBoxOf(bubble.get());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getContentSize(), c.label);
    // The box is centred across the bubble and its lower edge stands 30 above the bubble's. For 14
    // characters that is (155, 50).
    EXPECT_EQ(box->getPosition(), (engine::Vec2{c.bubble.width / 2, 30 + c.label.height / 2}));
    // The text starts at the box's top-left corner and keeps a line of fewer than 15 on one line.
    engine::Label* label = textOf(bubble.get());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getBoundingBox().getMinX(), 0);
    EXPECT_EQ(label->getBoundingBox().getMaxY(), c.label.height);
    // Adding 14 before the division rounds up to whole lines: 15 gives 1, 16 gives 2.
    EXPECT_EQ(label->getLineCount(), c.n < 15 ? 1 : (c.n + 14) / 15);
    // The clock does not move in this loop, so the bubble would not go by itself.
    bubble->removeFromParent();
  }
}

TEST_F(PlayerChatTest, AnEmptyTextGivesTheSmallestBubbleWithNothingInIt) {
  // An empty string is a valid text and still gets a bubble, unlike a record without the "co"
  // field, which shows nothing.
  m_chat->showChat(Json{{"usI", 101}, {"co", ""}}, 1);
  auto* bubble = onlyBubble();
  ASSERT_NE(bubble, nullptr);
  EXPECT_EQ(bubble->getContentSize(), (engine::Size{132, 85}));
  EXPECT_EQ(textOf(bubble), nullptr);
}

TEST_F(PlayerChatTest, TextBubblesStandAtTheirSeatsMirroredOnTheRightAndOpposite) {
  struct Case {
    int seat;
    engine::Vec2 corner;
    bool mirrored;
  };
  // The corner is the point the bubble is anchored at by its lower left. A mirrored bubble has a
  // horizontal scale of -1 and so extends to the left of it.
  const std::vector<Case> cases{
      {1, {100, 265}, false}, {2, {W - 95, H / 2 + 130}, true}, {3, {W - 315, H - 70 - 40}, true}, {4, {80, H / 2 + 130}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seat);
    m_chat->showChat(Json{{"usI", 100 + c.seat}, {"co", "你好"}}, c.seat);
    auto* bubble = onlyBubble();
    ASSERT_NE(bubble, nullptr);
    EXPECT_EQ(bubble->getName(), "chat_bubble_" + std::to_string(c.seat));
    EXPECT_EQ(bubble->getAnchorPoint(), (engine::Vec2{0, 0}));
    EXPECT_EQ(bubble->getPosition(), c.corner);
    EXPECT_EQ(bubble->getCapInsets(), (engine::Rect{51, 42, 1, 1}));
    EXPECT_EQ(bubble->getImageName(), "games/common/chat_bg.png");
    EXPECT_FLOAT_EQ(bubble->getScaleX(), c.mirrored ? -1.0f : 1.0f);
    engine::Label* label = textOf(bubble);
    ASSERT_NE(label, nullptr);
    // The box inside is mirrored once more, and the two factors of -1 cancel out; without that the
    // letters would appear reversed.
    EXPECT_FLOAT_EQ(textBoxOf(bubble)->getScaleX() * bubble->getScaleX(), 1.0f) << "the text reads normally";
    EXPECT_EQ(label->getString(), "你好");
    EXPECT_EQ(label->getFontName(), "hall/font/bold.ttf");
    EXPECT_EQ(label->getTextColor(), (engine::Color4B{0, 0, 0, 255}));
    // On screen the bubble lies right of the point for seats 1 and 4, left of it for 2 and 3.
    const engine::Rect box = bubble->getBoundingBox();
    // For a mirrored bubble the anchored corner is its right edge on screen: seat 2 ends at x
    // 1185, while seat 1 begins at x 100.
    EXPECT_FLOAT_EQ(c.mirrored ? box.getMaxX() : box.getMinX(), c.corner.x);
    bubble->removeFromParent();
  }
}

TEST_F(PlayerChatTest, EachBubbleGoesTwoSecondsAfterItsOwnStart) {
  m_chat->showChat(Json{{"usI", 102}, {"co", "一"}}, 2);
  wait(1.0);
  m_chat->showChat(Json{{"usI", 102}, {"co", "二"}}, 2);
  EXPECT_EQ(bubbles().size(), 2u) << "two of one seat overlap";
  // The clock stands at 1.975 s, just before the first bubble's end. The next wait passes 2 s and
  // takes only that one; the second began at 1 s and lasts until 3 s.
  wait(0.975);
  EXPECT_EQ(bubbles().size(), 2u);
  wait(0.05);
  ASSERT_EQ(bubbles().size(), 1u);
  EXPECT_EQ(textOf(bubbles().front())->getString(), "二");
  wait(1.0);
  EXPECT_TRUE(bubbles().empty());
}

TEST_F(PlayerChatTest, TextLosesControlCharactersAndIsCutToAHundredCharacters) {
  // Only the control bytes go. The printable rest of the escape sequence, "[2J", stays as ordinary
  // text.
  EXPECT_EQ(PlayerChat::cleanText("a\nb\tc\x1b[2Jd\x7f"), "abc[2Jd");
  const std::string longText = characters(120);
  // The cut counts characters, so it falls between whole ones: 360 bytes become 300 and no
  // character is split.
  EXPECT_EQ(PlayerChat::cleanText(longText), characters(100));
  EXPECT_EQ(PlayerChat::widthSingle(PlayerChat::cleanText(std::string(300, 'x'))), 100);

  m_chat->showChat(Json{{"usI", 101}, {"co", longText}}, 1);
  auto* bubble = onlyBubble();
  ASSERT_NE(bubble, nullptr);
  EXPECT_EQ(textOf(bubble)->getString(), characters(100));
  // The same size as for 100 characters in the table above, so a text of any greater length cannot
  // make the bubble larger.
  EXPECT_EQ(bubble->getContentSize(), (engine::Size{330, 255}));
}

TEST_F(PlayerChatTest, FacesSitInTheirBubbleAtEachSeat) {
  struct Case {
    int seat;
    engine::Vec2 centre;  // seat 3 less the face height
    bool mirrored;
  };
  const std::vector<Case> cases{{1, {160, 330}, false}, {2, {W - 150, H / 2 + 180}, true}, {3, {W - 370, H}, true}, {4, {150, H / 2 + 180}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seat);
    m_chat->showDefaultChat(Json{{"usI", 100 + c.seat}, {"ty", 1}, {"emI", 7}}, c.seat);
    auto* bubble = onlyBubble();
    ASSERT_NE(bubble, nullptr);
    auto* face = static_cast<engine::Sprite*>(bubble->getChildByName("chat_face"));
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->getImageName(), "hall/gameCommon/face/face_7.png");
    ASSERT_TRUE(face->hasPicture());
    const engine::Size full = face->getContentSize();
    // Faces taller than the limit are shrunk to it; smaller ones keep their size and are never
    // enlarged.
    const float scale = full.height > PlayerChat::kFaceMaxHeight ? PlayerChat::kFaceMaxHeight / full.height : 1.0f;
    EXPECT_FLOAT_EQ(face->getScaleY(), scale);
    const engine::Size fs{full.width * scale, full.height * scale};
    // The bubble takes the scaled face's size but at least 102 by 91, and then adds 20 to the
    // height. A face below both limits gets a bubble of 102 by 111.
    EXPECT_EQ(bubble->getContentSize(), (engine::Size{std::max(fs.width, 102.0f), std::max(fs.height, 91.0f) + 20}));
    EXPECT_EQ(bubble->getCapInsets(), engine::Rect::ZERO);
    engine::Vec2 centre = c.centre;
    // Seat 3's bubble hangs from the top of the screen, so its centre depends on the face height
    // and can be worked out only once the picture is loaded.
    if (c.seat == 3) centre.y -= fs.height;
    EXPECT_EQ(bubble->getAnchorPoint(), (engine::Vec2{0.5f, 0.5f}));
    EXPECT_EQ(bubble->getPosition(), centre);
    EXPECT_FLOAT_EQ(bubble->getScaleX(), c.mirrored ? -1.0f : 1.0f);
    // The face carries its own -1 against the mirrored bubble. The product is the plain scale at
    // every seat.
    EXPECT_FLOAT_EQ(face->getScaleX() * bubble->getScaleX(), scale) << "the face is shown unmirrored";
    EXPECT_EQ(face->getPosition(), (engine::Vec2{bubble->getContentSize().width / 2, 30 + fs.height / 2}));
    // Lets this seat's bubble run out, so onlyBubble() finds just the next one.
    wait(2.0);
    EXPECT_TRUE(bubbles().empty());
  }
}

TEST_F(PlayerChatTest, APhraseSpeaksAndShowsInTheSendersSex) {
  // User 103 in seat 3 was set up with sex 1, so both the voice path and the phrase must come from
  // the woman's side.
  m_chat->showDefaultChat(Json{{"usI", 103}, {"ty", 2}, {"emI", 1}}, 3);
  EXPECT_EQ(played(), (std::vector<std::string>{"games/rizirave/audio/mp3/effect/woman/liaotianyongyu/1.mp3"}));
  auto* bubble = onlyBubble();
  ASSERT_NE(bubble, nullptr);
  EXPECT_EQ(textOf(bubble)->getString(), "姐妹们快点出牌");
  EXPECT_EQ(bubble->getPosition(), (engine::Vec2{W - 315, H - 70 - 40}));
  wait(2.0);

  m_chat->showDefaultChat(Json{{"usI", 102}, {"ty", 2}, {"emI", 1}}, 2);
  EXPECT_EQ(played(), (std::vector<std::string>{"games/rizirave/audio/mp3/effect/man/liaotianyongyu/1.mp3"}));
  ASSERT_NE(onlyBubble(), nullptr);
  EXPECT_EQ(textOf(onlyBubble())->getString(), "兄弟们快点出牌");
  // The bubble has to be gone before the last part, which expects none at all.
  wait(2.0);

  // An empty function stands for no phrase source. The chat must check for it, since calling an
  // empty std::function throws.
  m_chat->setPhraseSource({});
  m_chat->showDefaultChat(Json{{"usI", 102}, {"ty", 2}, {"emI", 11}}, 2);
  EXPECT_EQ(played().size(), 1u) << "the voice plays without a phrase text";
  EXPECT_TRUE(bubbles().empty());
}

TEST_F(PlayerChatTest, RecordsThatNameNothingShowNothing) {
  // Faces run from 1 to 24 and phrases from 1 to 11, so 0, 25, 12 and -1 lie just outside or
  // below. Numbers given as strings, fractions, missing fields, other "ty" values, seats outside 1
  // to 4 and records that are not objects are refused too.
  const std::vector<std::pair<Json, int>> defaults{
      {Json{{"ty", 1}, {"emI", 0}}, 1},     {Json{{"ty", 1}, {"emI", 25}}, 1},
      {Json{{"ty", 1}, {"emI", "3"}}, 1},   {Json{{"ty", 1}, {"emI", 2.5}}, 1},
      {Json{{"ty", 1}, {"emI", "../../x"}}, 1}, {Json{{"ty", 1}}, 1},
      {Json{{"ty", 2}, {"emI", 12}}, 1},    {Json{{"ty", 2}, {"emI", -1}}, 1},
      {Json{{"ty", 3}, {"emI", 1}, {"reI", 102}}, 1}, {Json{{"ty", 0}, {"emI", 1}}, 1},
      {Json{{"ty", "1"}, {"emI", 1}}, 1},   {Json{{"ty", 1}, {"emI", 1}}, 0},
      {Json{{"ty", 1}, {"emI", 1}}, 5},     {Json{{"ty", 2}, {"emI", 1}}, -2},
      {Json::array(), 1},                   {Json(), 1},
  };
  for (const auto& [record, seat] : defaults) m_chat->showDefaultChat(record, seat);
  // The text must be a string: a missing, numeric or null "co" shows nothing, and neither does a
  // good text for a seat outside 1 to 4.
  const std::vector<std::pair<Json, int>> texts{
      {Json{{"usI", 101}}, 1},           {Json{{"usI", 101}, {"co", 12}}, 1}, {Json{{"co", nullptr}}, 1},
      {Json{{"co", "你好"}}, 0},         {Json{{"co", "你好"}}, 5},           {Json("co"), 1},
  };
  for (const auto& [record, seat] : texts) m_chat->showChat(record, seat);
  // No time passes between the records, so a node made by any one of them would still be here to
  // be counted.
  EXPECT_EQ(m_chat->getChildrenCount(), 0u);
  EXPECT_TRUE(played().empty());

  // Also the upper end of the face numbers and a valid seat, which shows that the refusals above
  // come from the records and not from a chat that shows nothing at all.
  m_chat->showDefaultChat(Json{{"ty", 1.0}, {"emI", 24.0}}, 4);  // integral numbers are integers
  EXPECT_EQ(bubbles().size(), 1u);
}

TEST_F(PlayerChatTest, VoiceIndicatorsOnePerSeat) {
  m_chat->hideSpeaking(2);  // none shows: nothing happens
  EXPECT_EQ(m_chat->getChildrenCount(), 0u);

  struct Case {
    int seat;
    engine::Vec2 corner, icon;
    bool iconMirrored;
  };
  // The indicator is 160 wide, so the icon at 36 or 124 stands equally far from the left or the
  // right edge. It is flipped for seats 1 and 4, where it stands on the left.
  const std::vector<Case> cases{{1, {130, 208}, {36, 40}, true},
                                {2, {W - 296, H / 2 + 76}, {124, 40}, false},
                                {3, {W - 482, H - 118}, {124, 40}, false},
                                {4, {130, H / 2 + 76}, {36, 40}, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seat);
    m_chat->showSpeaking(c.seat);
    m_chat->showSpeaking(c.seat);
    // Checked before at(), which throws for a seat that has no entry.
    ASSERT_TRUE(m_chat->speakingBgs.contains(c.seat));
    auto* indicator = static_cast<engine::Scale9Sprite*>(m_chat->speakingBgs.at(c.seat).get());
    // Seats come in the order 1 to 4 and none is hidden in between, so the child count equals the
    // seat number; a second node for one seat would make it larger.
    EXPECT_EQ(m_chat->getChildrenCount(), static_cast<std::size_t>(c.seat)) << "shown twice: one node";
    EXPECT_EQ(indicator->getName(), "speaking_" + std::to_string(c.seat));
    EXPECT_EQ(indicator->getContentSize(), (engine::Size{160, 80}));
    EXPECT_EQ(indicator->getCapInsets(), (engine::Rect{42, 40, 1, 1}));
    EXPECT_EQ(indicator->getAnchorPoint(), (engine::Vec2{0, 0}));
    EXPECT_EQ(indicator->getPosition(), c.corner);
    auto* icon = static_cast<engine::Sprite*>(indicator->getChildByName("speaking_icon"));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->getImageName(), "games/common/speak_voice_0.png");
    EXPECT_EQ(icon->getPosition(), c.icon);
    EXPECT_FLOAT_EQ(icon->getScaleX(), c.iconMirrored ? -1.0f : 1.0f);
  }
  // Hiding must clear both the map entry and the scene node. A leftover entry could make a later
  // showSpeaking() take the seat for already shown.
  m_chat->hideSpeaking(3);
  EXPECT_FALSE(m_chat->speakingBgs.contains(3));
  EXPECT_EQ(m_chat->getChildrenCount(), 3u);
  EXPECT_NE(m_chat->getChildByName("speaking_2"), nullptr) << "the other seats keep theirs";
  // Hiding twice is harmless, and the seat can be shown again afterwards, which brings the count
  // from 3 back to 4.
  m_chat->hideSpeaking(3);
  m_chat->showSpeaking(3);
  EXPECT_EQ(m_chat->getChildrenCount(), 4u);
  m_chat->showSpeaking(0);
  EXPECT_EQ(m_chat->getChildrenCount(), 4u);
}

TEST_F(PlayerChatTest, ThePicturesExistWithTheSizesTheLayoutNeeds) {
  auto bubble = engine::Sprite::create(PlayerChat::kBubbleImage);
  ASSERT_TRUE(bubble->hasPicture());
  // The picture must fit into the smallest text bubble, 132 by 85, because a nine-part sprite
  // smaller than its picture has its fixed borders squeezed.
  EXPECT_LE(bubble->getContentSize().width, 132);
  EXPECT_LE(bubble->getContentSize().height, 85);
  auto speaking = engine::Sprite::create(PlayerChat::kSpeakingImage);
  ASSERT_TRUE(speaking->hasPicture());
  EXPECT_LE(speaking->getContentSize().width, 160);
  EXPECT_LE(speaking->getContentSize().height, 80);
  EXPECT_TRUE(engine::Sprite::create(PlayerChat::kSpeakingIcon)->hasPicture());
}

}  // namespace
}  // namespace app::rizirave
