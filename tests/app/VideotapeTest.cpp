// The replay player: the record file as it is read, the start, the pacing on whole ticks of
// its 0.2 s timer, pause, step and resume, and the end dialog.
#include "RecordTestSupport.h"

#include "app/games/common/mj/MJCommonDialog.h"
#include "app/hall/videotape/VideotapeFile.h"
#include "engine/util/Random.h"

namespace app::test {
namespace {

// The second player of the records. The replay is always asked for as 10086, so messages to this
// id stand for those the parser has to leave out of the packets.
constexpr std::int64_t kOther = 20002;

// The smallest game start the parser takes. `extra` is merged last, so a key it repeats replaces
// the default: `start({{"plID", "123456-7"}})` is a start with that play id alone, while a new key
// such as `roS` is added beside the defaults.
Json start(Json extra = Json::object()) {
  Json body = {{"plID", kPlayId}, {"clC", Json::array({11, 12, 13})}};
  body.update(extra);
  return body;
}

// --- the record file ---------------------------------------------------------------------------

TEST(VideotapeFile, KeepsTheOwnGameMessagesButTheResultAndTheOwnDiscardRequest) {
  // The own messages 31002, 30005 and 31006 and the room-type 22009 must all be dropped, and so
  // must everything sent to the other player. That leaves 31001, 31011 and 31003, in the order
  // recorded. The other player's two starts differ in `clC`, so the check below can tell which of
  // them was kept.
  const std::string text = recordText({
      to(10086, 31001, start({{"roS", 8}})),
      to(kOther, 31001, start({{"clC", Json::array({1})}})),
      to(10086, 31011),
      to(kOther, 31011),
      to(10086, 31002),
      to(10086, 31003),
      to(10086, 30005),
      to(10086, 22009, Json::object(), CODE_TYPE_ROOM),
      to(kOther, 31001, start({{"clC", Json::array({2})}})),
      to(10086, 31006),
  });
  VideotapeRead read = VideotapeFile::parse(text, 10086);
  ASSERT_TRUE(read.file) << read.error;
  std::vector<int> commands;
  for (const NetPacket& p : read.file->packets) {
    commands.push_back(p.subcode);
    EXPECT_EQ(p.code, CODE_TYPE_GAME);
  }
  EXPECT_EQ(commands, (std::vector<int>{31001, 31011, 31003}));
  // The packet carries the body's text as recorded.
  EXPECT_EQ(Json::parse(*read.file->packets[0].content).value("roS", 0), 8);
  // Everybody's game start is kept, a later one replacing an earlier one.
  EXPECT_EQ(read.file->startRecords.size(), 2u);
  // Start records are keyed by the player id as text, also when the message carried it as a
  // number.
  EXPECT_EQ(read.file->startRecords["20002"]["clC"], Json::array({2}));
  EXPECT_EQ(read.file->startRecords["10086"]["roS"], 8);
  // The first entry is the room's chosen options.
  EXPECT_EQ(read.file->selectInfo.value("roS", 0), 8);
  EXPECT_EQ(read.file->roomNumber, "123456");
  EXPECT_EQ(read.file->playId, kPlayId);
}

// A record whose start is not taken as the player's own is refused, so whether a file comes back
// shows whether the recipient matched. Text has to be the plain digits: a trailing space, a sign
// or an exponent does not match, though the number 10086.0 does.
TEST(VideotapeFile, TheRecipientIsANumberOrItsDecimalText) {
  struct Case {
    Json recUserId;
    bool own;
  };
  const Case cases[] = {{10086, true},    {"10086", true}, {10086.0, true}, {"10086 ", false},
                        {"+10086", false}, {"1e4", false},  {10086.5, false}, {Json(), false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.recUserId.dump());
    // The message is built by hand because `recUserId` varies in kind here. It is dumped twice,
    // once as the text inside `jsonContent` and once with the whole record.
    Json message = {{"plID", kPlayId}, {"recUserId", c.recUserId}};
    const std::string text =
        Json{{"messages", Json::array({Json{{"code", 31001}, {"type", 3}, {"jsonContent", message.dump()}}})}}.dump();
    EXPECT_EQ(VideotapeFile::parse(text, 10086).file.has_value(), c.own);
  }
}

TEST(VideotapeFile, SkipsEntriesThatCannotBeReadAndGoesOn) {
  const Json good = Json{{"code", 31001}, {"type", 3}, {"jsonContent", to(10086, 31001, start()).body.dump()}};
  const Json draw = Json{{"code", 31011}, {"type", 3}, {"jsonContent", to(10086, 31011).body.dump()}};
  // The first seven entries each break one thing: the entry itself is text, the code is text, the
  // code has a fraction, the type is absent, or the content is an array, broken JSON or a number.
  // The last three are readable, so exactly three packets must come out.
  Json entries = Json::array({
      "not an entry",
      Json{{"code", "31011"}, {"type", 3}, {"jsonContent", to(10086, 31011).body.dump()}},
      Json{{"code", 31011.5}, {"type", 3}, {"jsonContent", to(10086, 31011).body.dump()}},
      Json{{"code", 31011}, {"jsonContent", to(10086, 31011).body.dump()}},
      Json{{"code", 31011}, {"type", 3}, {"jsonContent", "[1, 2]"}},
      Json{{"code", 31011}, {"type", 3}, {"jsonContent", "{not json"}},
      Json{{"code", 31011}, {"type", 3}, {"jsonContent", 7}},
      good,
      draw,
      // A body given as an object is taken as well.
      Json{{"code", 31004}, {"type", 3}, {"jsonContent", to(10086, 31004).body}},
  });
  VideotapeRead read = VideotapeFile::parse(Json{{"messages", entries}}.dump(), 10086);
  ASSERT_TRUE(read.file) << read.error;
  ASSERT_EQ(read.file->packets.size(), 3u);
  EXPECT_EQ(read.file->packets[1].subcode, 31011);
  EXPECT_EQ(read.file->packets[2].subcode, 31004);
  EXPECT_EQ(Json::parse(*read.file->packets[2].content).value("recUserId", 0), 10086);
  // The first entry read, not the first in the file, holds the options.
  EXPECT_EQ(read.file->selectInfo.value("plID", ""), kPlayId);
}

// The room is the field between the last two dashes, so `a-b-123-9` gives 123 and not `b`. With a
// single dash, as in `123456-7`, there is no such field. An empty field, a sign, a letter or a
// tenth digit gives no room either.
TEST(VideotapeFile, TheRoomNumberIsTheMiddleFieldOfThePlayIdInOneToNineDigits) {
  struct Case {
    const char* playId;
    std::optional<std::string> room;
  };
  const Case cases[] = {
      {"x-123456-7", "123456"}, {"a-b-123-9", "123"},  {"x-1-7", "1"},          {"x-123456789-7", "123456789"},
      {"123456-7", std::nullopt}, {"x-12a-7", std::nullopt}, {"x--7", std::nullopt}, {"x-1234567890-7", std::nullopt},
      {"1234567", std::nullopt},  {"", std::nullopt},        {"x-+12-7", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.playId);
    EXPECT_EQ(VideotapeFile::roomNumberOf(c.playId), c.room);
    // The parser has to agree with `roomNumberOf`: a text play id without a room refuses the whole
    // record, not just the room number.
    VideotapeRead read = VideotapeFile::parse(recordText({to(10086, 31001, start({{"plID", c.playId}}))}), 10086);
    EXPECT_EQ(read.file.has_value(), c.room.has_value()) << read.error;
  }
}

// A number's digits hold no room: a numeric play id takes the room of the list the round was
// picked from, while a text one is still cut, whatever the list says.
TEST(VideotapeFile, ANumericPlayIdTakesTheRoomOfTheRoundList) {
  struct Case {
    Json playId;
    Json listRoom;
    std::optional<std::string> room;
  };
  // The list's room may be a number or text but keeps the limit of one to nine digits.
  // 9007199254740993 is 2^53 + 1, which a double cannot hold exactly, and it still counts as a
  // numeric play id. A text id never falls back to the list: `123456-1` is refused although the
  // list offers 654321. A play id that is neither number nor text is refused too.
  const Case cases[] = {
      {900001001, 654321, "654321"},
      {900001001, "654321", "654321"},
      {Json::parse("9007199254740993"), 7, "7"},
      {900001001, Json(), std::nullopt},
      {900001001, "", std::nullopt},
      {900001001, "65a321", std::nullopt},
      {900001001, 1234567890, std::nullopt},
      {"900001-123456-1", 654321, "123456"},
      {"123456-1", 654321, std::nullopt},
      {true, 654321, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.playId.dump() + " " + c.listRoom.dump());
    VideotapeRead read =
        VideotapeFile::parse(recordText({to(10086, 31001, start({{"plID", c.playId}}))}), 10086, c.listRoom);
    // The assertion also protects the dereference of `c.room` below: once both sides agree, a file
    // that was read implies an expected room.
    ASSERT_EQ(read.file.has_value(), c.room.has_value()) << read.error;
    if (read.file) {
      EXPECT_EQ(read.file->roomNumber, *c.room);
    }
  }
}

TEST(VideotapeFile, RefusesARecordWithoutMessagesOrWithoutTheOwnStart) {
  // Each second value is a piece of the error that must come back, so a record refused for the
  // wrong reason fails as well. The last record has a numeric play id and no list room is passed
  // to `parse`, so its play id yields no room.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", "not"},
      {"[1, 2]", "not"},
      {"{\"messages\": []}", "no messages"},
      {"{\"messages\": {}}", "no messages"},
      {"{}", "no messages"},
      {recordText({to(kOther, 31001, start()), to(10086, 31011)}), "no game start"},
      {recordText({to(10086, 31001, Json{{"plID", 900001}})}), "play id"},
  };
  for (const auto& [text, reason] : cases) {
    SCOPED_TRACE(text);
    VideotapeRead read = VideotapeFile::parse(text, 10086);
    EXPECT_FALSE(read.file);
    EXPECT_NE(read.error.find(reason), std::string::npos) << read.error;
  }
}

// --- the start ---------------------------------------------------------------------------------

class VideotapeTest : public RecordTest {
 protected:
  // Writes the record and starts the replay of it.
  bool play(const std::vector<RecordedMessage>& messages, const std::string& name = "r_1.json") {
    // The file has to be in the record folder before the call, which reads it at once. The result
    // is that of the start: it is false for a refused record, for an entry that does not begin and
    // while another replay is active.
    writeRecord(name, recordText(messages));
    return player().reSponseInfo(name);
  }
  // Runs the clock on until the replay has ended, at most `limit` seconds.
  double runToEnd(double limit = 120) {
    // With the default limit this is at most 120 / 0.2 = 600 ticks. Running into the limit is not
    // reported, so callers compare the returned moment or check the state afterwards.
    for (int i = 0; i < limit / 0.2 && !player().isPlayingEndState(); ++i) tick();
    return seconds();
  }
  // Runs the clock until the end dialog opens; the moment it did.
  double runToDialog(double limit = 30) {
    // Goes in steps of 0.025 s because the dialog does not open on a whole tick: it comes 3.5 s
    // after the end, which is 17.5 ticks but 140 of these frames.
    for (int i = 0; i < limit / 0.025 && !endDialogShows(); ++i) frame();
    return seconds();
  }
};

TEST_F(VideotapeTest, StartsFromTheFileEntersTheGameAndRemovesTheFile) {
  ASSERT_TRUE(play({to(10086, 31001, start({{"roS", 8}, {"wa", "xiazui"}})), to(kOther, 31001, start()),
                    to(10086, 31011)}));
  EXPECT_TRUE(player().isPlayingVideo());
  EXPECT_TRUE(recordFolderIsEmpty());
  ASSERT_EQ(m_entries.size(), 1u);
  // The room goes into the entry request as a number, though the parser keeps it as text.
  EXPECT_EQ(m_entries[0], (Json{{"isRusumeGame", false}, {"re", 1}, {"roI", 123456}, {"gaI", G().CONFIG_GAEMID}}));
  EXPECT_EQ(kFriendRoomInfo().getRoomId(), 123456);
  ASSERT_TRUE(kFriendRoomInfo().getSelectRoomInfo());
  // Two packets out of three messages: the other player's start is not replayed, but it can still
  // be looked up by player id. An id without a recorded start gives null.
  EXPECT_EQ(kPlaybackInfo().getPlaybackData().size(), 2u);
  ASSERT_NE(kPlaybackInfo().getStartGameContentByid(kOther), nullptr);
  EXPECT_EQ(kPlaybackInfo().getStartGameContentByid(kOther)->value("plID", ""), kPlayId);
  EXPECT_EQ(kPlaybackInfo().getStartGameContentByid(30003), nullptr);
  EXPECT_EQ(kPlaybackInfo().getSpeedDelayTime(), VideotapeManager::kSpeedDelay);
}

TEST_F(VideotapeTest, NoStartLeavesNothingBehind) {
  struct Case {
    const char* what;
    std::optional<std::string> text;  // none: no file at all
  };
  // The cases share one file name and each refusal also removes the file, so every case begins
  // with an empty folder. The last text is one byte over the limit.
  const Case cases[] = {
      {"no file", std::nullopt},
      {"not an object", std::string("[]")},
      {"empty messages", std::string("{\"messages\":[]}")},
      {"no own game start", recordText({to(kOther, 31001, start()), to(10086, 31011)})},
      {"no room number", recordText({to(10086, 31001, start({{"plID", "123456-7"}}))})},
      {"too large", std::string(VideotapeManager::kMaxFileBytes + 1, ' ')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.text) writeRecord("r_2.json", *c.text);
    EXPECT_FALSE(player().reSponseInfo("r_2.json"));
    EXPECT_FALSE(player().isPlayingVideo());
    EXPECT_TRUE(recordFolderIsEmpty());
    EXPECT_TRUE(m_entries.empty());
  }
  // Outlasts both the 1 s before a first packet and the 9 s before a second one, so a replay left
  // half started would show up here.
  runFor(20);
  EXPECT_TRUE(m_sent.empty());
}

// The record is read by its path in the record folder: a resource or a cache file of the same
// name is never taken for it, and a name that is no record name reads nothing.
TEST_F(VideotapeTest, ReadsOnlyTheRecordFolder) {
  std::filesystem::create_directories(G().CACHEDIR);
  // The temporary stream is destroyed at the end of the statement, which flushes and closes the
  // file before the replay looks for it.
  std::ofstream(G().CACHEDIR + "r_3.json") << recordText({to(10086, 31001, start())});
  EXPECT_FALSE(player().reSponseInfo("r_3.json"));
  EXPECT_FALSE(player().reSponseInfo("hall/hall.json"));
  EXPECT_FALSE(player().reSponseInfo("../r_3.json"));
  // A refused name must not delete anything outside the record folder.
  EXPECT_TRUE(std::filesystem::exists(G().CACHEDIR + "r_3.json"));
  EXPECT_TRUE(m_entries.empty());
}

TEST_F(VideotapeTest, AnEntryThatDoesNotBeginEndsTheReplayAtOnce) {
  // Has to be set before `play`, because the entry is attempted inside the start call. The attempt
  // is counted below, but the replay it belonged to is gone when the call returns.
  m_entryBegins = false;
  EXPECT_FALSE(play({to(10086, 31001, start()), to(10086, 31011)}));
  EXPECT_EQ(m_entries.size(), 1u);
  EXPECT_FALSE(player().isPlayingVideo());
  runFor(30);
  EXPECT_TRUE(m_sent.empty());
  EXPECT_FALSE(endDialogShows());
}

TEST_F(VideotapeTest, NoSecondReplayWhileOneIsActive) {
  ASSERT_TRUE(play({to(10086, 31001, start()), to(10086, 31011)}));
  // The second record is refused yet its file is still removed. The first replay goes on
  // undisturbed, so its 31011 goes out and the second record's 31003 does not.
  EXPECT_FALSE(play({to(10086, 31001, start()), to(10086, 31003)}, "r_9.json"));
  EXPECT_TRUE(recordFolderIsEmpty());
  EXPECT_EQ(m_entries.size(), 1u);
  runToEnd();
  EXPECT_EQ(sentCommands(), (std::vector<int>{31001, 31011}));
}

TEST_F(VideotapeTest, NothingGoesOutBeforeTheTableIsThere) {
  m_entryComplete = false;
  ASSERT_TRUE(play({to(10086, 31001, start()), to(10086, 31011)}));
  runFor(3);
  EXPECT_TRUE(m_sent.empty());
  // The time spent waiting for the table counts towards the first second. The start therefore goes
  // out on the very next tick, at 3.2, instead of one second after the table is complete.
  m_entryComplete = true;
  tick();
  EXPECT_EQ(sentTimes(), (std::vector<double>{3.2}));
}

TEST_F(VideotapeTest, TheSameRecordSeedsTheSameRandomPicks) {
  std::vector<std::uint64_t> picks;
  for (int run = 0; run < 2; ++run) {
    // The generator gets a different seed before each run, so equal picks can only come from the
    // start seeding it again from the record. The deactivation at the end of the loop is needed
    // because a second start is refused while a replay is active.
    engine::Random::getInstance().seed(run + 1);
    ASSERT_TRUE(play({to(10086, 31001, start()), to(10086, 31011)}));
    picks.push_back(engine::Random::getInstance().nextU64());
    player().deactivate();
  }
  EXPECT_EQ(picks[0], picks[1]);
}

// --- pacing --------------------------------------------------------------------------------------

TEST_F(VideotapeTest, PacesEachPacketOnWholeTicks) {
  // Times count in seconds from the start of the replay. `end` and `dialog` are checked only where
  // a case gives them.
  struct Case {
    const char* what;
    std::vector<RecordedMessage> messages;
    std::vector<double> sent;
    std::optional<double> end;
    std::optional<double> dialog;
  };
  // The wait follows the packet just sent. In the first case the start goes at 1.0 and is followed
  // by 9 s, 31011 by 0.8 s, 31003 and 31004 by 1.6 s each, which gives 10.0, 10.8, 12.4 and the
  // end at 14.0; the dialog comes 3.5 s later. The 31006 takes no time, as it is never kept. With
  // a pao stage the start is followed by 1 s only, and the 9 s come after the last 31004: 6.8 + 9
  // = 15.8.
  const std::vector<Case> cases = {
      {"no pao stage",
       {to(10086, 31001, start()), to(kOther, 31001, start()), to(10086, 31011), to(10086, 31006), to(10086, 31003),
        to(10086, 31004)},
       {1.0, 10.0, 10.8, 12.4},
       14.0,
       17.5},
      {"a pao stage",
       {to(10086, 31001, start({{"xi", Json::array({0, 1, 2})}})), to(10086, 31004), to(10086, 31004),
        to(10086, 31004), to(10086, 31004), to(10086, 31011)},
       {1.0, 2.0, 3.6, 5.2, 6.8, 15.8},
       std::nullopt,
       std::nullopt},
      // Right after a replay with a pao stage: an empty list is none.
      {"an empty xi", {to(10086, 31001, start({{"xi", Json::array()}})), to(10086, 31011)}, {1.0, 10.0}, std::nullopt,
       std::nullopt},
      {"two seconds are ten ticks", {to(10086, 31001, start()), to(10086, 31008), to(10086, 31011)},
       {1.0, 10.0, 12.0}, std::nullopt, std::nullopt},
      {"the others' pace", {to(10086, 31001, start()), to(10086, 31012), to(10086, 22222), to(10086, 30009)},
       {1.0, 10.0, 11.0, 12.0}, 14.0, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Cases share one player, window stack and clock. The old replay must be ended or the next
    // start is refused, a dialog left open would keep the new one from showing, and `t0` takes the
    // elapsed time off the clock.
    player().deactivate();
    stack().popAllWnd();
    m_sent.clear();
    const double t0 = seconds();
    ASSERT_TRUE(play(c.messages));
    const double end = runToEnd() - t0;
    std::vector<double> sent;
    // Rounded to tenths so that the error of summing and subtracting doubles does not decide the
    // comparison.
    for (double t : sentTimes()) sent.push_back(std::round((t - t0) * 10) / 10);
    EXPECT_EQ(sent, c.sent);
    if (c.end) {
      EXPECT_DOUBLE_EQ(std::round(end * 10) / 10, *c.end);
    }
    if (c.dialog) {
      EXPECT_FALSE(endDialogShows());
      EXPECT_DOUBLE_EQ(std::round((runToDialog() - t0) * 10) / 10, *c.dialog);
    }
  }
}

TEST_F(VideotapeTest, ThePaoStageChoiceSetsTheControlsDelay) {
  ASSERT_TRUE(play({to(10086, 31001, start({{"xi", Json::array({1})}})), to(10086, 31011)}));
  EXPECT_TRUE(player().hasPaoStage());
  EXPECT_EQ(kPlaybackInfo().getSpeedDelayTime(), VideotapeManager::kSpeedDelayPao);
  player().deactivate();
  // The second start, without `xi`, must undo what the first one set: the stage flag and the delay
  // are chosen anew for each replay.
  ASSERT_TRUE(play({to(10086, 31001, start()), to(10086, 31011)}));
  EXPECT_FALSE(player().hasPaoStage());
  EXPECT_EQ(kPlaybackInfo().getSpeedDelayTime(), VideotapeManager::kSpeedDelay);
}

// --- pause, step, resume ------------------------------------------------------------------------

TEST_F(VideotapeTest, PauseKeepsTheCountAndTheTimeGathered) {
  ASSERT_TRUE(play({to(10086, 31001, start()), to(10086, 31011), to(10086, 31003)}));
  runFor(1.0 + 3.0);  // the start went at 1.0; 3 s of its 9 gathered
  player().pause();
  EXPECT_TRUE(player().isPaused());
  EXPECT_EQ(player().getCount(), 1u);
  // Despite its name, `getStartTime` gives the time gathered towards the next packet, not a moment
  // on the clock.
  EXPECT_EQ(player().getStartTime(), engine::secondsToTicks(3.0));
  runFor(60);
  EXPECT_EQ(m_sent.size(), 1u);
  player().resume();
  // 3.0 s gathered before the pause and 5.8 s now make 8.8 of the 9 s. One more tick reaches 9.0
  // and sends the packet, so the 60 s of pause counted for nothing.
  runFor(5.8);
  EXPECT_EQ(m_sent.size(), 1u);
  tick();
  EXPECT_EQ(m_sent.size(), 2u) << "6 s more after the resume";
}

TEST_F(VideotapeTest, AStepGoesUpToAndIncludingTheNextDiscard) {
  ASSERT_TRUE(play({to(10086, 31001, start()), to(10086, 31011), to(10086, 31004), to(10086, 31003), to(10086, 31011),
                    to(10086, 31003), to(10086, 31011)}));
  runFor(1.0);
  player().speed();  // not paused: nothing
  EXPECT_EQ(m_sent.size(), 1u);
  player().pause();
  // A step sends without any waits and stops after the first 31003 it sends: 31011, 31004 and
  // 31003 here, then 31011 and 31003 on the next step. The replay stays paused in between.
  player().speed();
  EXPECT_EQ(sentCommands(), (std::vector<int>{31001, 31011, 31004, 31003}));
  EXPECT_TRUE(player().isPaused());
  player().speed();
  EXPECT_EQ(sentCommands(), (std::vector<int>{31001, 31011, 31004, 31003, 31011, 31003}));
  // The last packet is no discard: the step that sends it ends the replay; the dialog follows.
  player().speed();
  EXPECT_EQ(m_sent.size(), 7u);
  EXPECT_TRUE(player().isPlayingEndState());
  // The dialog is due 3.5 s after the end, so it is still absent at 3.4 and open one tick later,
  // at 3.6.
  runFor(3.4);
  EXPECT_FALSE(endDialogShows());
  tick();
  EXPECT_TRUE(endDialogShows());
}

TEST_F(VideotapeTest, ALastDiscardEndsTheReplayOnlyAfterAResume) {
  ASSERT_TRUE(play({to(10086, 31001, start()), to(10086, 31011), to(10086, 31003)}));
  runFor(1.0);
  player().pause();
  // The step stops at the discard before it can notice that nothing follows. A further step finds
  // no packet and changes nothing. Only the running clock ends the replay, after the 1.6 s that
  // follow a discard.
  player().speed();
  EXPECT_EQ(m_sent.size(), 3u);
  EXPECT_FALSE(player().isPlayingEndState());
  player().speed();
  EXPECT_EQ(m_sent.size(), 3u);
  EXPECT_FALSE(player().isPlayingEndState());
  player().resume();
  runFor(1.4);
  EXPECT_FALSE(player().isPlayingEndState());
  tick();
  EXPECT_TRUE(player().isPlayingEndState()) << "1.6 s after the resume";
  EXPECT_EQ(m_sent.size(), 3u);
}

TEST_F(VideotapeTest, AStepAtTheEndShowsTheDialogAtOnce) {
  ASSERT_TRUE(play({to(10086, 31001, start()), to(10086, 31011)}));
  runToEnd();
  EXPECT_FALSE(endDialogShows());
  // In the end state a step needs no pause: it opens the dialog right away instead of waiting out
  // the 3.5 s.
  player().speed();
  EXPECT_TRUE(endDialogShows());
  // The delayed one finds it open and adds none.
  runFor(4);
  EXPECT_EQ(countOf("CommonDialog"), 1u);
}

TEST_F(VideotapeTest, TheEndDialogLeavesTheTableOnYes) {
  ASSERT_TRUE(play({to(10086, 31001, start()), to(10086, 31011)}));
  runToEnd();
  runToDialog();
  ASSERT_TRUE(endDialogShows());
  auto dialog = std::dynamic_pointer_cast<CommonDialog>(stack().getTopWnd());
  EXPECT_EQ(dialog->getInfo().type, std::optional<int>(2));
  EXPECT_EQ(dialog->getInfo().title, std::optional<std::string>("提示"));
  ASSERT_TRUE(dialog->getInfo().yesCallback);
  dialog->getInfo().yesCallback();
  EXPECT_EQ(m_exits, 1);
  EXPECT_FALSE(kPlaybackInfo().getVideoReturn()) << "only the back control reopens the list";
}

TEST_F(VideotapeTest, NoEndDialogOverACommonDialogAfterTheBackControlOrOnceInactive) {
  struct Case {
    const char* what;
    // Runs after the replay has ended and before the dialog is due, so each case changes the state
    // the delayed dialog finds. The 5 s afterwards pass its 3.5 s.
    std::function<void()> before;
  };
  const Case cases[] = {
      {"a common dialog is open", [] { stack().pushWnd<CommonDialog>(CommonDialogData{}); }},
      {"the table's message box is open", [] { MJCommonDialog::show({}); }},
      {"the back control", [] { player().backToHall(); }},
      {"the table was left", [] { player().deactivate(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    player().deactivate();
    stack().popAllWnd();
    // The message box is a child of the running scene and not a window of the stack, so emptying
    // the stack does not remove it.
    if (engine::Node* box = director().getRunningScene()->getChildByName(MJCommonDialog::kName)) {
      box->removeFromParent();
    }
    kPlaybackInfo().setVideoReturn(false);
    ASSERT_TRUE(play({to(10086, 31001, start()), to(10086, 31011)}));
    runToEnd();
    c.before();
    runFor(5);
    EXPECT_FALSE(endDialogShows());
  }
  // Of the four cases only the back control leaves the table, hence a single exit over the whole
  // loop.
  EXPECT_EQ(m_exits, 1);
  EXPECT_FALSE(kPlaybackInfo().getVideoReturn());
}

TEST_F(VideotapeTest, TheBackControlSetsTheReturnFlagBeforeLeaving) {
  ASSERT_TRUE(play({to(10086, 31001, start()), to(10086, 31011)}));
  bool flagAtExit = false;
  VideotapeManager::Links links = player().getLinks();
  // The flag is captured inside the exit call, because that call takes the replay down with it. A
  // flag set only afterwards would still look right at the end of the test but would be false
  // here.
  links.exitGame = [&] {
    flagAtExit = kPlaybackInfo().getVideoReturn();
    player().deactivate();  // the table goes, and the replay with it
  };
  player().setLinks(links);
  runFor(1);
  player().backToHall();
  EXPECT_TRUE(flagAtExit);
  EXPECT_FALSE(player().isPlayingVideo());
  runFor(20);
  EXPECT_EQ(m_sent.size(), 1u);
}

// A packet whose handling takes the player off the table stops a step there.
TEST_F(VideotapeTest, AStepStopsWhenAPacketEndsTheReplay) {
  ASSERT_TRUE(play({to(10086, 31001, start()), to(10086, 31011), to(10086, 31004), to(10086, 31003)}));
  VideotapeManager::Links links = player().getLinks();
  auto record = links.dispatch;
  // Wraps the fixture's own dispatch. `record` is captured as a copy, since `links.dispatch` is
  // being replaced by this very lambda. The command is read first because the queue is passed on
  // by reference and its front may be taken. Without the deactivation the step would run on
  // through 31004 to 31003.
  links.dispatch = [&, record](std::deque<NetPacket>& packets) {
    const int cmd = packets.front().subcode;
    record(packets);
    if (cmd == 31011) player().deactivate();
  };
  player().setLinks(links);
  runFor(1);
  player().pause();
  player().speed();
  EXPECT_EQ(sentCommands(), (std::vector<int>{31001, 31011}));
}

}  // namespace
}  // namespace app::test
