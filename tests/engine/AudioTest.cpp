/*
 * Checks the audio engines through the calls they record, the handles they return and the playing
 * state they report. The headless engine plays nothing but logs each call as an AudioCall, so a
 * test can compare a whole session with an expected list. The SDL engine opens its device on the
 * first play and hands over to a headless fallback when that fails. Both find sounds through a
 * FileUtils whose search path points into a temporary folder of small WAV files. The SDL tests
 * also change process environment variables and must put them back.
 */
#include "engine/audio/AudioEngine.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/HeadlessAudioEngine.h"
#include "engine/audio/SdlAudioEngine.h"
#include "engine/files/FileUtils.h"
#include "engine/util/Bytes.h"
#include "support/TempFolder.h"

namespace engine {

// Found by gtest through the type's namespace, so failures print calls readably.
void PrintTo(const AudioCall& c, std::ostream* os) {
  *os << audioOpName(c.op) << "(" << c.path << ", flag=" << c.flag << ", handle=" << c.handle
      << ", volume=" << c.volume << ", ok=" << c.ok << ")";
}

namespace {

using test::LogCapture;
using test::TempFolder;

// A short, valid PCM WAV file (8-bit mono, 8 kHz, 0.1 s of a square wave).
std::string tinyWav() {
  // 0.1 s at 8000 samples a second. With one byte a sample, this is also the size of the data
  // chunk.
  constexpr std::uint32_t kSamples = 800;
  ByteWriter w;
  // WAV fields are little-endian while ByteWriter puts the most significant byte first, so these
  // helpers emit single bytes from the low end: 836 (0x344) goes out as 44 03 00 00.
  auto le32 = [&w](std::uint32_t v) { for (int i = 0; i < 4; ++i) w.writeU8(static_cast<std::uint8_t>(v >> (8 * i))); };
  auto le16 = [&w](std::uint16_t v) { w.writeU8(static_cast<std::uint8_t>(v)); w.writeU8(static_cast<std::uint8_t>(v >> 8)); };
  w.writeBytes("RIFF");
  // The RIFF size leaves out its own 8-byte header: 4 bytes for "WAVE", 24 for the format chunk
  // and 8 for the data chunk header make 36, plus the samples.
  le32(36 + kSamples);
  w.writeBytes("WAVEfmt ");
  le32(16);
  le16(1);      // PCM
  le16(1);      // mono
  le32(8000);   // rate
  le32(8000);   // bytes per second
  le16(1);      // block align
  le16(8);      // bits
  w.writeBytes("data");
  le32(kSamples);
  // Unsigned 8-bit samples rest at 0x80, so the wave swings evenly between 0x40 and 0xC0. It flips
  // every 20 samples, a period of 40, which gives 200 Hz.
  for (std::uint32_t i = 0; i < kSamples; ++i) w.writeU8((i / 20) % 2 ? 0xC0 : 0x40);
  return w.toString();
}

class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_files.setDefaultResourceRootPath(m_dir.path().string());
    // The search path is relative to the root set above, so "sound/click.wav" resolves to
    // res/sound/click.wav in the temporary folder.
    m_files.setSearchPaths({"res"});
    test::writeFile(m_dir / "res/sound/click.wav", tinyWav());
    test::writeFile(m_dir / "res/music/hall.wav", tinyWav());
    test::writeFile(m_dir / "res/music/game.wav", tinyWav());
  }

  TempFolder m_dir;
  FileUtils m_files;
};

// Builds an expected record. The defaults describe a successful call without path, flag, handle or
// volume, so each expectation names only what differs.
AudioCall call(AudioOp op, std::string path = {}, bool flag = false, AudioHandle handle = 0, float volume = 0.0f,
               bool ok = true) {
  AudioCall c;
  c.op = op;
  c.path = std::move(path);
  c.flag = flag;
  c.handle = handle;
  c.volume = volume;
  c.ok = ok;
  return c;
}

TEST_F(AudioTest, HeadlessRecordsEveryCallInOrder) {
  HeadlessAudioEngine audio(&m_files);
  const AudioHandle click = audio.playEffect("sound/click.wav");
  const AudioHandle loop = audio.playEffect("sound/click.wav", true);
  EXPECT_NE(click, kInvalidAudioHandle);
  EXPECT_NE(loop, click);
  // Both plays use the same file yet stay separate entries, because effects are tracked by handle
  // and not by path.
  EXPECT_EQ(audio.activeEffects(), (std::set<AudioHandle>{click, loop}));
  audio.stopEffect(click);
  audio.pauseAllEffects();
  EXPECT_TRUE(audio.effectsPaused());
  audio.resumeAllEffects();
  audio.setEffectsVolume(0.5f);
  EXPECT_TRUE(audio.playBackgroundMusic("music/hall.wav"));
  EXPECT_TRUE(audio.isBackgroundMusicPlaying());
  audio.pauseBackgroundMusic();
  EXPECT_FALSE(audio.isBackgroundMusicPlaying());
  audio.resumeBackgroundMusic();
  EXPECT_TRUE(audio.isBackgroundMusicPlaying());
  audio.setBackgroundMusicVolume(0.25f);
  audio.stopBackgroundMusic(true);
  EXPECT_FALSE(audio.isBackgroundMusicPlaying());
  audio.stopAllEffects();
  EXPECT_TRUE(audio.activeEffects().empty());

  // The flag field holds the loop argument for plays and the argument of stopBackgroundMusic for
  // stops. The music play is expected with true although the call passed no loop argument, so
  // looping is the default for music but not for effects. Pausing, resuming and stopping music
  // record the current track's path, which the caller does not pass.
  const std::vector<AudioCall> expected = {
      call(AudioOp::PlayEffect, "sound/click.wav", false, click),
      call(AudioOp::PlayEffect, "sound/click.wav", true, loop),
      call(AudioOp::StopEffect, {}, false, click),
      call(AudioOp::PauseAllEffects),
      call(AudioOp::ResumeAllEffects),
      call(AudioOp::SetEffectsVolume, {}, false, 0, 0.5f),
      call(AudioOp::PlayMusic, "music/hall.wav", true),
      call(AudioOp::PauseMusic, "music/hall.wav"),
      call(AudioOp::ResumeMusic, "music/hall.wav"),
      call(AudioOp::SetMusicVolume, {}, false, 0, 0.25f),
      call(AudioOp::StopMusic, "music/hall.wav", true),
      call(AudioOp::StopAllEffects),
  };
  EXPECT_EQ(audio.calls(), expected);
  EXPECT_FLOAT_EQ(audio.getEffectsVolume(), 0.5f);
  EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), 0.25f);
}

TEST_F(AudioTest, AMissingFileLogsAndPlaysNothing) {
  HeadlessAudioEngine audio(&m_files);
  ASSERT_TRUE(audio.playBackgroundMusic("music/hall.wav"));
  LogCapture log;
  EXPECT_EQ(audio.playEffect("sound/none.mp3"), kInvalidAudioHandle);
  EXPECT_TRUE(audio.activeEffects().empty());
  // A change of music to a missing track leaves silence, not the old track.
  EXPECT_FALSE(audio.playBackgroundMusic("music/none.mp3", false));
  EXPECT_FALSE(audio.isBackgroundMusicPlaying());
  EXPECT_EQ(audio.currentMusicPath(), "");
  EXPECT_EQ(log.count("sound file not found: sound/none.mp3"), 1u) << log.all();
  EXPECT_EQ(log.count("sound file not found: music/none.mp3"), 1u) << log.all();

  // The failed plays are recorded as well, with ok false and handle 0. Silencing the old track
  // adds no StopMusic record of its own.
  ASSERT_EQ(audio.calls().size(), 3u);
  EXPECT_EQ(audio.calls()[1], call(AudioOp::PlayEffect, "sound/none.mp3", false, 0, 0.0f, false));
  EXPECT_EQ(audio.calls()[2], call(AudioOp::PlayMusic, "music/none.mp3", false, 0, 0.0f, false));
}

TEST_F(AudioTest, ABoundedRecordKeepsTheNewestCallsAndEffects) {
  // Without a device a session plays sounds for hours; the stand-in's record must not grow.
  HeadlessAudioEngine audio(&m_files, 8);
  AudioHandle last = kInvalidAudioHandle;
  for (int i = 0; i < 100; ++i) last = audio.playEffect("sound/click.wav");
  ASSERT_NE(last, kInvalidAudioHandle);
  // The limit of 8 is an upper bound, so the test does not require exactly 8 entries after 100
  // plays. What must survive is the newest call and its handle, since a caller may still want to
  // stop that effect.
  EXPECT_LE(audio.calls().size(), 8u);
  EXPECT_LE(audio.activeEffects().size(), 8u);
  EXPECT_EQ(audio.calls().back().handle, last) << "the newest call is kept";
  EXPECT_EQ(audio.activeEffects().count(last), 1u);
  audio.stopEffect(last);
  EXPECT_TRUE(audio.calls().back().ok) << "a kept effect still stops";
}

TEST_F(AudioTest, TheMusicFileThatPlaysIsKnownByItsPath) {
  HeadlessAudioEngine audio(&m_files);
  EXPECT_FALSE(audio.isPlayingMusicFile("music/hall.wav"));
  ASSERT_TRUE(audio.playBackgroundMusic("music/hall.wav"));
  EXPECT_TRUE(audio.isPlayingMusicFile("music/hall.wav"));
  EXPECT_FALSE(audio.isPlayingMusicFile("music/game.wav"));
  audio.pauseBackgroundMusic();
  // A paused track does not count as playing, even though it can be resumed.
  EXPECT_FALSE(audio.isPlayingMusicFile("music/hall.wav"));
  audio.resumeBackgroundMusic();
  audio.stopBackgroundMusic();
  EXPECT_FALSE(audio.isPlayingMusicFile("music/hall.wav"));
}

TEST_F(AudioTest, StoppingAnUnknownHandleIsRecordedAsDoingNothing) {
  HeadlessAudioEngine audio(&m_files);
  const AudioHandle h = audio.playEffect("sound/click.wav");
  audio.stopEffect(h);
  // The first stop already dropped the handle, so this one finds nothing: it is still recorded,
  // but with ok false.
  audio.stopEffect(h);
  audio.stopEffect(kInvalidAudioHandle);
  ASSERT_EQ(audio.calls().size(), 4u);
  EXPECT_TRUE(audio.calls()[1].ok);
  EXPECT_FALSE(audio.calls()[2].ok);
  EXPECT_FALSE(audio.calls()[3].ok);
}

// NaN needs its own case because every ordered comparison with it is false, so a plain clamp could
// let it through; it has to end as 0. The kept values are exact in binary, which is why EXPECT_EQ
// can be used on floats.
TEST_F(AudioTest, VolumesAreClampedToTheUnitRange) {
  HeadlessAudioEngine audio(&m_files);
  const struct {
    float given;
    float kept;
  } cases[] = {{-1.0f, 0.0f}, {0.0f, 0.0f}, {0.5f, 0.5f}, {1.0f, 1.0f}, {2.0f, 1.0f}, {std::nanf(""), 0.0f}};
  for (const auto& c : cases) {
    audio.setEffectsVolume(c.given);
    audio.setBackgroundMusicVolume(c.given);
    EXPECT_EQ(audio.getEffectsVolume(), c.kept) << c.given;
    EXPECT_EQ(audio.getBackgroundMusicVolume(), c.kept) << c.given;
  }
}

TEST_F(AudioTest, ProcessWideEngineIsHeadlessUntilReplaced) {
  AudioEngine::destroyInstance();
  EXPECT_NE(dynamic_cast<HeadlessAudioEngine*>(&AudioEngine::getInstance()), nullptr);
  auto own = std::make_unique<HeadlessAudioEngine>(&m_files);
  // setInstance takes over the ownership, so this pointer is valid only until destroyInstance
  // below.
  HeadlessAudioEngine* raw = own.get();
  AudioEngine::setInstance(std::move(own));
  AudioEngine::getInstance().playEffect("sound/click.wav");
  EXPECT_EQ(raw->calls().size(), 1u);
  // The engine holds a pointer to this fixture's m_files and must not stay installed after the
  // test ends.
  AudioEngine::destroyInstance();
}

// SDL's dummy driver stands in for a sound card; the test suite's environment selects it.
class SdlAudioTest : public AudioTest {
 protected:
  void SetUp() override {
    AudioTest::SetUp();
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    m_savedDriver = driver ? driver : "";
    // Kept apart from the value, so that TearDown can tell a variable that was unset from one that
    // was set to an empty string.
    m_hadDriver = driver != nullptr;
    // A driver already chosen by the environment is left in place.
    if (!driver) ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  }
  void TearDown() override {
    if (m_hadDriver) ::setenv("SDL_AUDIODRIVER", m_savedDriver.c_str(), 1);
    else ::unsetenv("SDL_AUDIODRIVER");
  }

  std::string m_savedDriver;
  bool m_hadDriver = false;
};

TEST_F(SdlAudioTest, OpensTheDeviceOnTheFirstPlayAndPlays) {
  SdlAudioEngine audio(&m_files);
  audio.setEffectsVolume(0.3f);
  EXPECT_FALSE(audio.hasDevice());  // nothing played yet
  const AudioHandle h = audio.playEffect("sound/click.wav", true);
  ASSERT_TRUE(audio.hasDevice());
  EXPECT_NE(h, kInvalidAudioHandle);
  EXPECT_NE(audio.playEffect("sound/click.wav"), h);
  audio.stopEffect(h);
  audio.pauseAllEffects();
  audio.resumeAllEffects();
  EXPECT_FLOAT_EQ(audio.getEffectsVolume(), 0.3f);

  EXPECT_TRUE(audio.playBackgroundMusic("music/hall.wav", true));
  EXPECT_TRUE(audio.isBackgroundMusicPlaying());
  audio.pauseBackgroundMusic();
  EXPECT_FALSE(audio.isBackgroundMusicPlaying());
  audio.resumeBackgroundMusic();
  EXPECT_TRUE(audio.isBackgroundMusicPlaying());
  EXPECT_TRUE(audio.isPlayingMusicFile("music/hall.wav"));
  // Starting another track replaces the current one without a stop in between.
  EXPECT_TRUE(audio.playBackgroundMusic("music/game.wav", true));
  EXPECT_TRUE(audio.isPlayingMusicFile("music/game.wav"));
  EXPECT_FALSE(audio.isPlayingMusicFile("music/hall.wav"));
  audio.stopBackgroundMusic(true);
  EXPECT_FALSE(audio.isBackgroundMusicPlaying());
  EXPECT_FALSE(audio.isPlayingMusicFile("music/game.wav"));

  LogCapture log;
  EXPECT_EQ(audio.playEffect("sound/none.wav"), kInvalidAudioHandle);
  EXPECT_FALSE(audio.playBackgroundMusic("music/none.wav"));
  EXPECT_EQ(log.count("sound file not found"), 2u) << log.all();
  audio.stopAllEffects();
}

// The driver name must be set before the first play, since that is when the device is opened.
// TearDown restores it.
TEST_F(SdlAudioTest, WithoutADeviceFallsBackToHeadlessWithOneLogLine) {
  ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  LogCapture log;
  SdlAudioEngine audio(&m_files);
  audio.setEffectsVolume(0.7f);
  const AudioHandle h = audio.playEffect("sound/click.wav");
  EXPECT_NE(h, kInvalidAudioHandle);  // the stand-in keeps handles as a device would
  EXPECT_FALSE(audio.hasDevice());
  ASSERT_NE(audio.fallback(), nullptr);
  audio.playEffect("sound/click.wav");
  audio.playBackgroundMusic("music/hall.wav");
  EXPECT_TRUE(audio.isBackgroundMusicPlaying());
  EXPECT_FLOAT_EQ(audio.getEffectsVolume(), 0.7f);  // set before the fallback, kept after it
  EXPECT_EQ(log.count("no sound device"), 1u) << log.all();
  // Two effects and one music play. The volume set before the fallback existed is carried over
  // without appearing as a recorded call.
  EXPECT_EQ(audio.fallback()->calls().size(), 3u);
}

// With no sound card and no sound server SDL is not asked at all (its ALSA backend would print a
// page of errors first): one line says the headless backend takes over.
TEST_F(SdlAudioTest, WithoutASoundCardOrServerTheHeadlessBackendTakesOverWithoutAskingSdl) {
  // The branch under test depends on the machine having no sound device directory, which a test
  // cannot arrange for itself.
  if (std::filesystem::exists("/dev/snd")) GTEST_SKIP() << "this machine has a sound card";
  struct SavedVariable {
    const char* name;
    std::optional<std::string> value;
  };
  // SDL_AUDIODRIVER is not saved here because the fixture's TearDown already restores it. The
  // values are copied, as a pointer from getenv may not survive a later setenv.
  std::vector<SavedVariable> saved;
  for (const char* name : {"PULSE_SERVER", "XDG_RUNTIME_DIR"}) {
    const char* value = std::getenv(name);
    saved.push_back({name, value ? std::optional<std::string>(value) : std::nullopt});
  }
  // This folder holds only the test's res directory, so no sound server socket can be found in it.
  const std::string emptyRuntime = m_dir.path().string();
  ::unsetenv("SDL_AUDIODRIVER");
  ::unsetenv("PULSE_SERVER");
  ::setenv("XDG_RUNTIME_DIR", emptyRuntime.c_str(), 1);
  {
    // The inner block ends the engine and the log capture before the variables are restored. Its
    // checks are all EXPECT, so a failed one does not return early and skip that restoring.
    LogCapture log;
    SdlAudioEngine audio(&m_files);
    EXPECT_NE(audio.playEffect("sound/click.wav"), kInvalidAudioHandle);
    EXPECT_FALSE(audio.hasDevice());
    EXPECT_NE(audio.fallback(), nullptr);
    EXPECT_EQ(log.count("the headless audio backend takes over"), 1u) << log.all();
    EXPECT_EQ(log.count("no sound card and no sound server"), 1u) << log.all();
  }
  for (const SavedVariable& v : saved) {
    if (v.value) ::setenv(v.name, v.value->c_str(), 1);
    else ::unsetenv(v.name);
  }
}

}  // namespace
}  // namespace engine
