/*
 * Steps the director frame by frame and checks which movement events an Armature fires and at
 * which frame total. The fixture feeds descriptors to the ArmatureDataManager singleton from a
 * map, creates an armature from the registered data and adds it to the scene, so that stepped
 * frames advance its animation. A callback appends each event with the current frame total to one
 * list, which the tests compare. Totals run on through a test even when that list is cleared. The
 * last two tests use the default reader and real temporary files instead.
 */
#include "EngineTestSupport.h"
#include "engine/render/ResourcePath.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <unistd.h>

namespace engine {
namespace {

using testing::EngineTest;
using testing::LogCapture;

// Durations are in seconds. The tests count 25 ms a frame, so these movements take 40, 20 and 4
// frames. Order matters too, because playWithIndex(2) must reach AnimationGANG.
constexpr const char* kHu = R"({
  "armature": "hu", "size": [200, 120],
  "animations": [
    { "name": "AnimationHU", "duration": 1.0 },
    { "name": "AnimationPENG", "duration": 0.5, "loop": true },
    { "name": "AnimationGANG", "duration": 0.1 }
  ]
})";

// Descriptors live in memory: the reader is the seam the application fills with its search paths.
class ArmatureTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    files["games/common/mj/armature/hu.json"] = kHu;
    files["bad.json"] = "{ not json";
    ArmatureDataManager::getInstance().setFileReader([this](const std::string& path) -> std::optional<std::string> {
      // Counts requests for absent paths too, so a test can prove that a descriptor was not read
      // twice.
      ++reads[path];
      auto it = files.find(path);
      if (it == files.end()) return std::nullopt;
      return it->second;
    });
    ASSERT_TRUE(ArmatureDataManager::getInstance().addArmatureFileInfo("games/common/mj/armature/hu.csb"));
    // The name is the descriptor's "armature" value, not its file name; the dice.json test below
    // has the two differ.
    armature = Armature::create("hu");
    armature->getAnimation()->setMovementEventCallFunc(
        [this](Armature&, MovementEventType type, const std::string& id) {
          const char* kind = type == MovementEventType::START      ? "start "
                             : type == MovementEventType::COMPLETE ? "complete "
                                                                   : "loop ";
          events.emplace_back(kind + id, director().getTotalFrames());
        });
    scene().addChild(armature);
  }
  void TearDown() override {
    armature.reset();
    ArmatureDataManager::getInstance().clear();
    // The reader set in SetUp captures this fixture, and the singleton outlives it, so the reader
    // must be replaced before the fixture is destroyed.
    ArmatureDataManager::getInstance().setFileReader({});
    EngineTest::TearDown();
  }

  using Events = std::vector<std::pair<std::string, std::uint64_t>>;
  std::map<std::string, std::string> files;
  std::map<std::string, int> reads;
  std::shared_ptr<Armature> armature;
  Events events;
};

TEST_F(ArmatureTest, DescriptorGivesNameSizeAndMovements) {
  EXPECT_EQ(armature->getArmatureName(), "hu");
  EXPECT_EQ(armature->getContentSize(), (Size{200, 120}));
  EXPECT_EQ(armature->getAnimation()->getMovementCount(), 3);
  // Registering again, with or without the extension, reads nothing more.
  EXPECT_TRUE(ArmatureDataManager::getInstance().addArmatureFileInfo("games/common/mj/armature/hu"));
  EXPECT_EQ(reads["games/common/mj/armature/hu.json"], 1);
  // The dot in the directory name must not be taken for the start of an extension.
  EXPECT_EQ(ArmatureDataManager::descriptorPathFor("a.b/c"), "a.b/c.json");
}

// Frame 39 stands at 975 ms, just short of 1.0 s, and frame 40 reaches it. The 50 frames after
// that show that completion is reported once.
TEST_F(ArmatureTest, PlayOnceCompletesByTime) {
  armature->getAnimation()->play("AnimationHU", -1, 0);
  EXPECT_TRUE(armature->getAnimation()->isPlaying());
  EXPECT_EQ(armature->getAnimation()->getCurrentMovementID(), "AnimationHU");
  director().stepFrames(39);
  EXPECT_TRUE(armature->getAnimation()->isPlaying());
  director().stepFrames(1);
  EXPECT_FALSE(armature->getAnimation()->isPlaying());
  EXPECT_TRUE(armature->getAnimation()->isComplete());
  director().stepFrames(50);
  EXPECT_EQ(events, (Events{{"start AnimationHU", 0}, {"complete AnimationHU", 40}}));
}

// The last argument decides the looping: -1 leaves it to the descriptor, 0 plays once, 1 repeats.
// AnimationPENG, started at frame 40 with 0, therefore completes at 60, and AnimationGANG repeats
// every 4 frames although its descriptor does not ask for it.
TEST_F(ArmatureTest, LoopArgumentOverridesTheDescriptor) {
  armature->getAnimation()->play("AnimationPENG");  // -1: the descriptor loops it
  director().stepFrames(40);
  EXPECT_EQ(events, (Events{{"start AnimationPENG", 0}, {"loop AnimationPENG", 20}, {"loop AnimationPENG", 40}}));
  events.clear();
  armature->getAnimation()->play("AnimationPENG", -1, 0);
  director().stepFrames(40);
  EXPECT_EQ(events, (Events{{"start AnimationPENG", 40}, {"complete AnimationPENG", 60}}));
  events.clear();
  armature->getAnimation()->playWithIndex(2, -1, 1);
  director().stepFrames(8);
  EXPECT_EQ(events, (Events{{"start AnimationGANG", 80}, {"loop AnimationGANG", 84}, {"loop AnimationGANG", 88}}));
}

// The next movement starts on the very frame in which the previous one completes, after its
// complete event. With a last argument of true the list starts over, and each pass gives a start
// and complete pair rather than a loop event.
TEST_F(ArmatureTest, PlayWithNamesRunsTheListInOrder) {
  armature->getAnimation()->playWithNames({"AnimationGANG", "AnimationPENG"}, -1, false);
  director().stepFrames(30);
  EXPECT_EQ(events, (Events{{"start AnimationGANG", 0},
                            {"complete AnimationGANG", 4},
                            {"start AnimationPENG", 4},
                            {"complete AnimationPENG", 24}}));
  EXPECT_FALSE(armature->getAnimation()->isPlaying());
  events.clear();
  armature->getAnimation()->playWithIndexes({2}, -1, true);
  director().stepFrames(8);
  EXPECT_EQ(events, (Events{{"start AnimationGANG", 30}, {"complete AnimationGANG", 34},
                            {"start AnimationGANG", 34}, {"complete AnimationGANG", 38},
                            {"start AnimationGANG", 38}}));
}

// Only running frames count towards the 0.1 s: 2 before the pause, 1 after resume and 1 back in
// the scene make 4. With the 20 frames spent paused or detached, completion falls on frame 24.
TEST_F(ArmatureTest, PauseResumeStopAndLeavingTheTree) {
  auto* anim = armature->getAnimation();
  anim->play("AnimationGANG", -1, 0);
  director().stepFrames(2);
  anim->pause();
  director().stepFrames(10);
  anim->resume();
  director().stepFrames(1);
  EXPECT_TRUE(anim->isPlaying());
  armature->removeFromParent(false);  // paused with its node
  director().stepFrames(10);
  EXPECT_TRUE(anim->isPlaying());
  scene().addChild(armature);
  director().stepFrames(1);
  EXPECT_FALSE(anim->isPlaying());
  EXPECT_EQ(events.back(), (std::pair<std::string, std::uint64_t>{"complete AnimationGANG", 24}));

  events.clear();
  anim->play("AnimationHU", -1, 0);
  // Stopping fires no complete event, so the start event stays alone.
  anim->stop();
  director().stepFrames(50);
  EXPECT_EQ(events, (Events{{"start AnimationHU", 24}}));
}

// Removal with the default argument cleans the node up, and adding it back does not continue the
// loop. The single event is the start.
TEST_F(ArmatureTest, RemovedWithCleanupItFiresNothingMore) {
  armature->getAnimation()->play("AnimationGANG", -1, 1);
  armature->removeFromParent();
  scene().addChild(armature);
  director().stepFrames(10);
  EXPECT_EQ(events.size(), 1u);
  armature->getAnimation()->play("AnimationGANG", -1, 0);  // playing again revives it
  director().stepFrames(4);
  EXPECT_EQ(events.back().first, "complete AnimationGANG");
}

// The handler calls play() while the old movement is still reporting its end, so the animation
// must not overwrite the new movement once the callback returns. AnimationHU starts on frame 4 and
// completes at 4 + 40 = 44.
TEST_F(ArmatureTest, AHandlerMayPlayTheNextMovement) {
  armature->getAnimation()->setMovementEventCallFunc([this](Armature& a, MovementEventType type, const std::string& id) {
    events.emplace_back(id, director().getTotalFrames());
    if (type == MovementEventType::COMPLETE && id == "AnimationGANG") a.getAnimation()->play("AnimationHU", -1, 0);
  });
  armature->getAnimation()->play("AnimationGANG", -1, 0);
  director().stepFrames(44);
  EXPECT_EQ(events, (Events{{"AnimationGANG", 0}, {"AnimationGANG", 4}, {"AnimationHU", 4}, {"AnimationHU", 44}}));
}

TEST_F(ArmatureTest, MissingThingsAreLoggedAndHarmless) {
  LogCapture log;
  EXPECT_FALSE(ArmatureDataManager::getInstance().addArmatureFileInfo("nowhere/none.csb"));
  EXPECT_FALSE(ArmatureDataManager::getInstance().addArmatureFileInfo("bad.csb"));
  auto empty = Armature::create("none");
  empty->getAnimation()->play("Animation1");
  empty->getAnimation()->playWithIndex(0);
  armature->getAnimation()->play("NoSuchMovement");
  EXPECT_FALSE(empty->getAnimation()->isPlaying());
  EXPECT_FALSE(armature->getAnimation()->isPlaying());
  EXPECT_TRUE(log.contains("engine: armature: cannot read nowhere/none.json"));
  EXPECT_TRUE(log.contains("engine: armature: bad.json: not a JSON object"));
  EXPECT_TRUE(log.contains("no movement NoSuchMovement"));

  // Removal accepts the path without its extension, although registration used the .csb form.
  ArmatureDataManager::getInstance().removeArmatureFileInfo("games/common/mj/armature/hu");
  EXPECT_EQ(ArmatureDataManager::getInstance().getArmatureData("hu"), nullptr);
  armature->getAnimation()->play("AnimationHU");  // a live armature keeps its data
  EXPECT_TRUE(armature->getAnimation()->isPlaying());
}

TEST_F(ArmatureTest, TheDefaultReaderReadsTheFileSystem) {
  ArmatureDataManager::getInstance().setFileReader({});
  const auto dir = std::filesystem::temp_directory_path() / ("armature-test-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before it is read.
  std::ofstream(dir / "dice.json") << R"({"armature": "yaoshaizi", "animations": [{"name": "Animation1", "duration": 0.82}]})";
  EXPECT_TRUE(ArmatureDataManager::getInstance().addArmatureFileInfo((dir / "dice.csb").string()));
  auto dice = Armature::create("yaoshaizi");
  ASSERT_NE(dice->getArmatureData(), nullptr);
  // Durations are kept in microseconds, so 0.82 s becomes 820'000.
  EXPECT_EQ(dice->getArmatureData()->movements[0].duration, 820'000);
  std::filesystem::remove_all(dir);
}

TEST_F(ArmatureTest, TheDefaultReaderFindsADescriptorByItsResourcePath) {
  ArmatureDataManager::getInstance().setFileReader({});
  const auto dir = std::filesystem::temp_directory_path() / ("armature-res-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "anims");
  std::ofstream(dir / "anims/spin.json") << R"({"armature": "spin", "animations": [{"name": "A", "duration": 1}]})";
  // The lambda holds dir by reference, so the resolver has to be cleared before this test returns.
  setResourceResolver([&](const std::string& name) {
    const auto full = dir / name;
    return std::filesystem::exists(full) ? full.string() : std::string();
  });
  EXPECT_TRUE(ArmatureDataManager::getInstance().addArmatureFileInfo("anims/spin"));
  EXPECT_NE(ArmatureDataManager::getInstance().getArmatureData("spin"), nullptr);
  setResourceResolver({});
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace engine
