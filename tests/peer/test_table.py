#!/usr/bin/env python3
"""Self-test of the game server's table mode: a small client over TCP on 127.0.0.1 signs in,
fills a friend room and plays hands to the standings against game_server.py, checking the
bodies' keys and the turn order. Also the hand rules of mjpeer/tiles.py.

    python3 tests/peer/test_table.py [-v]
"""

import json
import os
import socket
import subprocess
import sys
import tempfile
import time
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from mjpeer import framing, tiles  # noqa: E402

ME = 10086
BOTS = [20001, 20002, 20003]
QUICK_ROOM = [{"do": "join", "after": 0.01}, {"do": "join", "after": 0.01},
              {"do": "join", "after": 0.01}, {"do": "start", "after": 0.01}]

START_KEYS = {"plN", "usII", "flC", "ac", "adGC", "anGC", "flCM", "tiC", "xi", "baUID", "ba", "clC",
              "plID", "reC", "di", "la1"}
PLAYER_KEYS = {"usID", "niN", "mo", "icID", "doW", "se"}
DISCARD_KEYS = {"pl", "plC", "neP", "Do", "ac0", "reC", "re"}
ROW_KEYS = {"usID", "niN", "toG", "taC", "laC", "clC", "PoN", "PoS"}
RESUME_KEYS = {"plN", "usII", "ac", "adGC", "anGC", "baUID", "ba", "clC", "flCM", "neUID", "plID", "tiC",
               "reC", "acC", "DoC", "la", "xi", "di"}
RESUME_PLAYER_KEYS = PLAYER_KEYS | {"usS", "ti", "caN", "flC", "opC", "opCT", "opCUI", "opCAC", "diC0",
                                    "xiN"}


class Peer:
    """game_server.py with a scenario, and one client connection to it."""

    def __init__(self, scenario):
        self.dir = tempfile.TemporaryDirectory()
        self.log_path = os.path.join(self.dir.name, "peer.log")
        self.proc = subprocess.Popen(
            [sys.executable, os.path.join(HERE, "game_server.py"), "--scenario-json", json.dumps(scenario),
             "--log", self.log_path, "--max-seconds", "60"],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE)
        port = int(self.proc.stdout.readline())
        self.sock = socket.create_connection(("127.0.0.1", port), timeout=5)
        self.reader = framing.FrameReader()
        self.pending = []
        self.seen = []

    def close(self):
        errors = [r for r in self.log() if r["event"] == "error"]
        self.sock.close()
        self.proc.stdin.close()
        self.proc.wait(10)
        self.proc.stdout.close()
        self.dir.cleanup()
        if errors:
            raise AssertionError("the server failed: %s" % errors[0]["error"])

    def send(self, code, command, body):
        self.sock.sendall(framing.encode_frame(code, command, body))

    def next(self, deadline):
        while not self.pending:
            left = deadline - time.monotonic()
            if left <= 0:
                raise AssertionError("no frame in time; last: %s" % self.seen[-5:])
            self.sock.settimeout(left)
            try:
                data = self.sock.recv(65536)
            except socket.timeout:
                raise AssertionError("no frame in time; last: %s" % self.seen[-5:])
            if not data:
                raise AssertionError("the server closed; last: %s" % self.seen[-5:])
            self.pending.extend(self.reader.feed(data))
        frame = self.pending.pop(0)
        body, _ = frame.decoded()
        self.seen.append((frame.command, body))
        return frame.code, frame.command, body

    def until(self, command, seconds=10):
        """Frames up to and including the first of `command`."""
        deadline = time.monotonic() + seconds
        got = []
        while True:
            code, cmd, body = self.next(deadline)
            got.append((code, cmd, body))
            if cmd == command:
                return got

    def log(self):
        with open(self.log_path, encoding="utf-8") as f:
            return [json.loads(line) for line in f]

    def sign_in_and_open_room(self, hands=2):
        self.send(1, 10020, {"ac": "guest", "niN": "房主", "gaI": 10007})
        self.until(22013)
        self.send(2, 22004, {"roS": str(hands), "wa": "buxiazui", "gaI": 10007})
        self.until(22016)


def scenario(**keys):
    data = {"kind": "table", "room_script": QUICK_ROOM, "bot_delay": 0.01, "deal_delay": 0,
            "notice": None}
    data.update(keys)
    return data


class Table:
    """What the client knows of the table, checked as the frames come."""

    def __init__(self, test):
        self.test = test
        self.hand = []
        self.order = []
        self.turn = None        # who must discard now
        self.next = None        # who the last discard named
        self.play_id = None

    def seat_after(self, user):
        return self.order[(self.order.index(user) + 1) % 4]

    def on_start(self, body):
        t = self.test
        t.assertEqual(START_KEYS - set(body), set(), "31001 keys")
        t.assertEqual(body["plN"], 4)
        self.order = [p["usID"] for p in body["usII"]]
        t.assertEqual(sorted(self.order), sorted([ME] + BOTS))
        for p in body["usII"]:
            t.assertEqual(PLAYER_KEYS - set(p), set(), "player object keys")
        banker = body["baUID"]
        t.assertEqual([p["doW"] for p in body["usII"]][self.order.index(banker)], 1, "the banker sits east")
        self.hand = list(body["clC"])
        t.assertEqual(len(self.hand), 14 if banker == ME else 13)
        t.assertEqual(self.hand, sorted(self.hand), "a hand is dealt sorted")
        self.turn = banker
        self.next = None
        self.play_id = body["plID"]

    def on_draw(self, body):
        t = self.test
        t.assertEqual({"plID", "usID", "ca"} - set(body), set())
        t.assertEqual(body["plID"], self.play_id)
        t.assertEqual(body["usID"], self.next, "the draw is the named seat's")
        if body["usID"] == ME:
            t.assertTrue(tiles.is_suit(body["ca"]) or 41 <= body["ca"] <= 47)
            self.hand.append(body["ca"])
        else:
            t.assertEqual(body["ca"], 0, "others' draws are hidden")
        self.turn = body["usID"]

    def on_discard(self, body):
        t = self.test
        t.assertEqual(DISCARD_KEYS - set(body), set(), "31003 keys")
        t.assertEqual(body["pl"], self.turn, "the seat to move discarded")
        t.assertEqual(body["re"], 0)
        if body["pl"] == ME:
            self.hand.remove(body["plC"])
        if body["neP"] == ME and body["Do"]:
            t.assertEqual(body["neP"], self.seat_after(body["pl"]), "a draw goes to the next seat")
        self.next = body["neP"]
        self.turn = None

    def on_meld(self, body):
        if body.get("acID") in (1, 2, 3) and body.get("acR") == 1:
            self.turn = body["usID"]
            self.next = body["usID"]
            if body["usID"] == ME:
                taken = list(body["cbC"])
                taken.remove(body["acC0"])
                for x in taken:
                    self.hand.remove(x)


class TableModeTest(unittest.TestCase):
    def play(self, peer, answer=None, until=22009, seconds=20):
        """Plays to `until`, answering continues; `answer(table, command, body)` may act."""
        table = Table(self)
        deadline = time.monotonic() + seconds
        results = 0
        while True:
            code, command, body = peer.next(deadline)
            if command == 31001:
                table.on_start(body)
            elif command == 31011:
                table.on_draw(body)
            elif command == 31003:
                table.on_discard(body)
            elif command == 31004:
                table.on_meld(body)
            elif command == 31006:
                results += 1
                self.assertEqual(body["wi"], 3)
                self.assertEqual(sorted(r["usID"] for r in body["scI"]), sorted([ME] + BOTS))
                for row in body["scI"]:
                    self.assertEqual(ROW_KEYS - set(row), set(), "31006 row keys")
                    self.assertEqual(row["clC"], sorted(row["clC"]), "a hand is shown sorted")
                peer.send(2, 20011, {"gaI": 10007, "roI": 123456, "ty": 1})
            if answer is not None:
                answer(table, command, body)
            if command == until:
                return table, body, results

    def test_each_build_is_sent_its_own_room_configuration(self):
        # Rule names and base scores of the login's game; the fields all builds share stay.
        cases = [(10007, "xiazui|buxiazui", ""), (10008, "sanhuaqihu|yifanqihu|kechi", "1|2|5"),
                 (10006, "zhuangjia2di|wuhongzhongjiayidi|qianggangbaosanjia", "")]
        for game, wanfa, jiadi in cases:
            with self.subTest(game=game):
                peer = Peer(scenario())
                try:
                    peer.send(1, 10020, {"ac": "guest", "niN": "房主", "gaI": game})
                    config = json.loads(peer.until(22013)[-1][2]["coI"])
                    self.assertEqual((config["gameId"], config["wanfa"], config["jiadi"]), (game, wanfa, jiadi))
                    self.assertEqual(config["roundSum"], "8|16")
                finally:
                    peer.close()

    def test_trusteeship_plays_two_short_hands_to_the_standings(self):
        peer = Peer(scenario(trustee=True, wall_size=8, hands=2))
        try:
            peer.sign_in_and_open_room()
            start = time.monotonic()
            _, standings, results = self.play(peer)
            self.assertLess(time.monotonic() - start, 8)
            self.assertEqual(results, 2)
            self.assertTrue(all(b["reC"] == 8 for c, b in peer.seen if c == 31001))
            self.assertEqual(sorted(p["usI"] for p in standings["plL"]), sorted([ME] + BOTS))
            for p in standings["plL"]:
                self.assertEqual({"usI", "niN", "hu", "to", "isMaxCO"} - set(p), set())
                self.assertEqual(p["to"], 1000)
            self.assertEqual(peer.until(22010)[-1][2], {"ti": "房间已结束"})
            commands = [c for c, _ in peer.seen]
            self.assertIn(30008, commands, "the server took the seat")
            self.assertEqual(commands.count(31001), 2)
            # The bots continue before the next hand; the second hand's banker moved on.
            starts = [b for c, b in peer.seen if c == 31001]
            self.assertEqual(starts[0]["baUID"], ME)
            self.assertEqual(starts[1]["baUID"], starts[1]["usII"][1]["usID"])
            self.assertNotEqual(starts[0]["plID"], starts[1]["plID"])
            self.assertIn(30006, commands)
            # The room counts the hands played before the second deal, and only then.
            second = [i for i, (c, _) in enumerate(peer.seen) if c == 31001][1]
            rooms = [(i, b) for i, (c, b) in enumerate(peer.seen) if c == 22006]
            self.assertEqual([b["noRS"] for i, b in rooms if i > commands.index(31001)], [1])
            self.assertEqual(rooms[-1][0], second - 1)
        finally:
            peer.close()

    def test_own_discards_are_echoed_and_a_wrong_one_refused(self):
        peer = Peer(scenario(wall_size=12, hands=1, bots=[]))
        refused = []

        def answer(table, command, body):
            own_turn = (command == 31001 and body["baUID"] == ME) or (command == 31011 and body["usID"] == ME)
            if own_turn:
                if not refused:
                    peer.send(3, 31002, {"plID": table.play_id, "usID": ME, "ca": 99})
                    refused.append(peer.until(31002)[-1][2])
                tile = table.hand[-1]
                peer.send(3, 31002, {"plID": table.play_id, "usID": ME, "ca": tile})
                echo = peer.until(31003)[-1][2]
                table.on_discard(echo)
                self.assertEqual((echo["pl"], echo["plC"], echo["neP"], echo["re"]),
                                 (ME, tile, table.seat_after(ME), 0))
            if command == 31003 and body["neP"] == ME and not body["Do"] and body["ac0"]:
                peer.send(3, 31004, {"plID": table.play_id, "usID": ME, "acID": body["ac0"][0], "acR": 0,
                                     "acC0": body["plC"]})

        try:
            peer.sign_in_and_open_room(hands=1)
            table, _, results = self.play(peer, answer)
            self.assertEqual(refused, [{"opS": -1}])
            self.assertEqual(results, 1)
            received = [r["body"] for r in peer.log() if r["event"] == "frame" and r["command"] == 31002]
            self.assertTrue(all(set(b) == {"plID", "usID", "ca"} for b in received))
        finally:
            peer.close()

    def test_the_play_id_is_a_number_and_a_request_must_echo_its_type(self):
        for keys, expect in (({}, 900001001), ({"text_play_id": True}, "900001-123456-1")):
            with self.subTest(keys=keys):
                peer = Peer(scenario(hands=1, bots=[], turn_timeout=30, **keys))
                try:
                    peer.sign_in_and_open_room(hands=1)
                    start = peer.until(31001)[-1][2]
                    self.assertEqual(start["plID"], expect)
                    other = str(expect) if isinstance(expect, int) else 900001001
                    peer.send(3, 31002, {"plID": other, "usID": ME, "ca": start["clC"][0]})
                    self.assertEqual(peer.until(31002)[-1][2], {"opS": -1}, "the other type is refused")
                    peer.send(3, 31002, {"plID": start["plID"], "usID": ME, "ca": start["clC"][0]})
                    echo = peer.until(31003)[-1][2]
                    self.assertEqual((echo["pl"], echo["plC"]), (ME, start["clC"][0]))
                finally:
                    peer.close()

    def test_resume_rebuilds_the_running_hand(self):
        peer = Peer(scenario(bot_delay=0.2, hands=1))
        try:
            peer.sign_in_and_open_room(hands=1)
            start = peer.until(31001)[-1][2]
            peer.send(3, 30005, {"plID": start["plID"]})
            got = peer.until(31009)
            self.assertIn((3, 30005, {"re": 1}), got)
            snap = got[-1][2]
            self.assertEqual(RESUME_KEYS - set(snap), set(), "31009 keys")
            for p in snap["usII"]:
                self.assertEqual(RESUME_PLAYER_KEYS - set(p), set(), "31009 player keys")
            self.assertEqual(snap["plID"], start["plID"])
            self.assertEqual(sorted(snap["clC"]), sorted(start["clC"]))
            self.assertEqual(snap["neUID"], ME)
            self.assertEqual([p["caN"] for p in snap["usII"]], [14, 13, 13, 13])
        finally:
            peer.close()

    def test_a_claim_is_offered_and_a_peng_taken(self):
        # The first bot's one honour, a 47, is what it lets go first; the player holds two.
        wall = [47, 47, 11, 12, 13, 14, 15, 16, 21, 22, 23, 25, 26, 28,
                47, 11, 14, 17, 21, 24, 27, 31, 34, 37, 19, 29, 39]
        peer = Peer(scenario(wall=wall, hands=1, bots=[], turn_timeout=30))
        try:
            peer.sign_in_and_open_room(hands=1)
            start = peer.until(31001)[-1][2]
            peer.send(3, 31002, {"plID": start["plID"], "usID": ME, "ca": 28})
            peer.until(31003)
            offer = peer.until(31003)[-1][2]
            self.assertEqual((offer["pl"], offer["plC"], offer["neP"], offer["Do"]), (BOTS[0], 47, ME, 0))
            self.assertEqual(offer["ac0"], [2])
            peer.send(3, 31004, {"plID": start["plID"], "usID": ME, "acID": 2, "acR": 1, "acC0": 47})
            meld = peer.until(31004)[-1][2]
            self.assertEqual(meld, {"acID": 2, "acR": 1, "acC0": 47, "cbC": [47, 47, 47], "usID": ME,
                                    "laPUID": BOTS[0]})
            peer.send(3, 31002, {"plID": start["plID"], "usID": ME, "ca": 22})
            echo = peer.until(31003)[-1][2]
            self.assertEqual((echo["pl"], echo["plC"], echo["neP"]), (ME, 22, BOTS[0]))
            peer.send(3, 31004, {"plID": start["plID"], "usID": ME, "acID": 2, "acR": 1, "acC0": 47})
            self.assertEqual(peer.until(31004)[-1][2], {"opS": -1})
        finally:
            peer.close()


class TableEventsTest(unittest.TestCase):
    """The table's other roads, one scenario each."""

    def run_peer(self, hands=1, **keys):
        peer = Peer(scenario(hands=hands, **keys))
        self.addCleanup(peer.close)
        peer.sign_in_and_open_room(hands=hands)
        return peer

    @staticmethod
    def of(frames, command):
        return [b for _, c, b in frames if c == command]

    def test_a_resume_after_the_result_brings_the_ended_hand_and_its_result_again(self):
        # The result lost with a connection: the player would wait for it, the server for the
        # player's continue.
        peer = self.run_peer(hands=2, trustee=True, wall_size=8, bots=[], bot_delay=0.05)
        start = peer.until(31001)[-1][2]
        result = peer.until(31006)[-1][2]
        peer.send(3, 30005, {"plID": start["plID"]})
        got = peer.until(31006)
        self.assertIn((3, 30005, {"re": 1}), got)
        self.assertEqual([c for _, c, _ in got][-2:], [31009, 31006])
        self.assertEqual(got[-1][2], result)
        self.assertEqual(got[-2][2]["plID"], start["plID"])
        peer.send(2, 20011, {"gaI": 10007, "roI": 0, "ty": 1})
        self.assertNotEqual(peer.until(31001)[-1][2]["plID"], start["plID"], "the next hand")

    def test_a_hall_resume_whose_hand_ends_before_the_answer_gets_the_result_again(self):
        # The hall's road waits before it answers; the hand ends meanwhile: the answer is what
        # the server holds then, the ended hand and its result, not a bare snapshot of it.
        peer = self.run_peer(hands=2, trustee=True, wall_size=3, bots=[], bot_delay=0.06)
        peer.until(31001)
        peer.send(3, 30005, {"plI": 900001})
        first = peer.until(31006)
        self.assertNotIn(31009, [c for _, c, _ in first], "the hand ended before the answer was due")
        got = peer.until(31006, seconds=5)
        self.assertEqual([c for _, c, _ in got][-2:], [31009, 31006])

    def test_a_snapshot_shows_discards_ting_marks_away_seats_and_bets(self):
        peer = self.run_peer(pao=True, pao_bets={"2": 2, "3": 1, "4": 0}, ting=[2, 3], away=[3, 4], bots=[],
                             bot_delay=0.05, door_winds=[3, 4, 1, 2], dice=[5, 6])
        start = peer.until(31001)[-1][2]
        self.assertEqual([p["doW"] for p in start["usII"]], [3, 4, 1, 2])
        self.assertEqual(start["di"], [5, 6])
        peer.send(3, 31004, {"plID": start["plID"], "usID": ME, "acID": 29, "acR": 1, "acC0": 1})
        for _ in range(4):
            peer.until(31004)
        peer.send(3, 31002, {"plID": start["plID"], "usID": ME, "ca": start["clC"][0]})
        frames = peer.until(31003)
        while frames[-1][2]["pl"] != BOTS[1]:
            frames += peer.until(31003)
        tings = [b for b in self.of(frames, 31004) if b["acID"] == 6]
        self.assertEqual([(b["usID"], b["acR"]) for b in tings], [(BOTS[0], 1), (BOTS[1], 1)])
        peer.send(3, 30005, {"plID": start["plID"]})
        snap = peer.until(31009)[-1][2]
        by = {p["usID"]: p for p in snap["usII"]}
        self.assertEqual([by[u]["ti"] for u in [ME] + BOTS], [0, 1, 1, 0])
        self.assertEqual([by[u]["usS"] for u in [ME] + BOTS], [2, 2, 3, 3])
        self.assertEqual([by[u]["xiN"] for u in [ME] + BOTS], [1, 2, 1, 0])
        self.assertEqual(by[ME]["diC0"], [start["clC"][0]])
        self.assertEqual(len(by[BOTS[0]]["diC0"]), 1)

    def test_the_pao_stage_bets_and_echoes_before_the_first_discard(self):
        peer = self.run_peer(pao=True, banker=2, pao_bets={"2": 0, "3": 2, "4": 1}, bots=[], bot_delay=0.05)
        start = peer.until(31001)[-1][2]
        self.assertEqual(start["xi"], [0, 1, 2])
        peer.send(3, 30005, {"plID": start["plID"]})
        snap = peer.until(31009)[-1][2]
        self.assertEqual(snap["xi"], [0, 1, 2])
        self.assertTrue(all(p["xiN"] == -1 for p in snap["usII"]), "nobody has bet yet")
        peer.send(3, 31004, {"plID": start["plID"], "usID": ME, "acID": 29, "acR": 1, "acC0": 1})
        frames = peer.until(31003)
        bets = [b for b in self.of(frames, 31004)]
        self.assertEqual(sorted((b["usID"], b["acC0"]) for b in bets),
                         [(ME, 1), (BOTS[0], 0), (BOTS[1], 2), (BOTS[2], 1)])
        self.assertTrue(all(b["acID"] == 29 and b["acR"] == 1 for b in bets))
        self.assertEqual(self.of(frames, 31011), [], "the banker plays its fourteenth tile first")
        self.assertEqual(frames[-1][2]["pl"], BOTS[0])
        peer.send(3, 31004, {"plID": start["plID"], "usID": ME, "acID": 29, "acR": 1, "acC0": 2})
        self.assertEqual(peer.until(31004)[-1][2], {"opS": -1}, "one bet a hand")

    def test_scripted_wins_by_a_bot_on_its_draw_and_on_a_discard(self):
        wins = [{"hand": 1, "seat": 2, "kind": "zimo", "after": 2, "toG": [-4, 12, -4, -4],
                 "PoN": ["自摸", "清一色"], "PoS": [2, 4]},
                {"hand": 2, "seat": 4, "kind": "dianpao", "from": 3, "after": 1}]
        peer = self.run_peer(hands=2, wins=wins, trustee=True, bots=[], wall_size=40)
        frames = peer.until(31006)
        win = self.of(frames, 31004)[-1]
        self.assertEqual((win["acID"], win["acR"], win["usID"], win["laPUID"]), (8, 1, BOTS[0], 0))
        result = frames[-1][2]
        self.assertEqual((result["wi"], result["haHC"]), (1, 1))
        rows = {r["usID"]: r for r in result["scI"]}
        self.assertEqual([rows[u]["toG"] for u in [ME] + BOTS], [-4, 12, -4, -4])
        self.assertEqual(rows[BOTS[0]]["PoN"], ["自摸", "清一色"])
        self.assertEqual(rows[BOTS[0]]["laC"], win["acC0"])
        self.assertTrue(tiles.Rules().is_win(rows[BOTS[0]]["clC"]), "the winner shows a winning hand")
        self.assertEqual(rows[ME]["laC"], 0)
        draws = [b for b in self.of(frames, 31011) if b["usID"] == BOTS[0]]
        self.assertEqual(len(draws), 2, "the win came on the second draw")
        peer.send(2, 20011, {"gaI": 10007, "roI": 123456, "ty": 1})
        frames = peer.until(31006)
        win = self.of(frames, 31004)[-1]
        self.assertEqual((win["acID"], win["usID"], win["laPUID"]), (7, BOTS[2], BOTS[1]))
        discards = [b for b in self.of(frames, 31003) if b["pl"] == BOTS[1]]
        self.assertEqual(len(discards), 1)
        self.assertEqual((discards[0]["plC"], discards[0]["neP"]), (win["acC0"], BOTS[2]))
        result = frames[-1][2]
        self.assertEqual(result["wi"], 2)
        rows = {r["usID"]: r for r in result["scI"]}
        self.assertEqual((rows[BOTS[2]]["toG"], rows[BOTS[1]]["toG"]), (2, -2))
        standings = peer.until(22009)[-1][2]["plL"]
        totals = {p["usI"]: (p["to"], p["hu"], p["isMaxCO"]) for p in standings}
        self.assertEqual(totals[BOTS[0]], (1012, 1, 1))
        self.assertEqual(totals[BOTS[2]], (998, 1, 0))
        self.assertEqual(totals[ME], (996, 0, 0))

    def test_the_player_is_offered_its_own_win(self):
        wins = [{"seat": 1, "kind": "zimo", "after": 1, "PoN": ["跑配"], "PoS": [1]}]
        peer = self.run_peer(wins=wins, bots=[])
        start = peer.until(31001)[-1][2]
        self.assertEqual(start["baUID"], ME)
        hand = start["clC"]
        self.assertEqual(hand, sorted(hand), "a hand is sent sorted")

        def without(tile):
            rest = list(hand)
            rest.remove(tile)
            return rest
        # A ready hand is dealt: one of the fourteen tiles goes and the rest waits.
        extra = next((t for t in hand if tiles.Rules().waits(without(t))), None)
        self.assertIsNotNone(extra, "a ready hand is dealt")
        peer.send(3, 31002, {"plID": start["plID"], "usID": ME, "ca": extra})
        frames = peer.until(31011)
        while frames[-1][2]["usID"] != ME:
            frames = peer.until(31011)
        offer = [b for b in peer.seen if b[0] == 31003][-1][1]
        self.assertEqual((offer["neP"], offer["Do"]), (ME, frames[-1][2]["ca"]))
        self.assertIn(8, offer["ac0"])
        peer.send(3, 31004, {"plID": start["plID"], "usID": ME, "acID": 8, "acR": 1, "acC0": offer["Do"]})
        frames = peer.until(31006)
        self.assertEqual(self.of(frames, 31004)[0]["acID"], 8)
        rows = {r["usID"]: r for r in frames[-1][2]["scI"]}
        self.assertEqual((rows[ME]["PoN"], rows[ME]["toG"], rows[ME]["laC"]), (["跑配"], 6, offer["Do"]))

    def test_flowers_are_laid_out_and_replaced(self):
        peer = self.run_peer(flowers=True, trustee=True, bots=[], seed=3)
        frames = peer.until(31006, seconds=20)
        start = self.of(frames, 31001)[0]
        self.assertEqual(start["flCM"], [t for t in start["clC"] if tiles.is_flower(t)])
        own = [b for b in self.of(frames, 31004) if b["acID"] == 23]
        others = self.of(frames, 31008)
        self.assertGreater(len(own) + len(others), 0)
        for b in own:
            self.assertEqual(set(b) - {"ac1", "anGC", "adGC"}, {"usID", "acID", "acR", "acC0", "ca"})
            self.assertTrue(tiles.is_flower(b["acC0"]))
            self.assertEqual(b["usID"], ME)
        for b in others:
            self.assertEqual(set(b), {"usID", "flC", "ca"})
            self.assertEqual(b["ca"], 0)
        laid = [b["acC0"] for b in own] + [b["flC"] for b in others]
        self.assertEqual(len(laid), len(set(laid)), "each flower once")
        for row in frames[-1][2]["scI"]:
            self.assertFalse(any(tiles.is_flower(t) for t in row["clC"]))

    def test_a_dismiss_vote_and_the_table_script(self):
        script = [{"do": "say", "seat": 2, "text": "快点"}, {"do": "face", "seat": 3, "face": 5},
                  {"do": "phrase", "seat": 4, "index": 2}, {"do": "emoji", "seat": 2, "emoji": 3},
                  {"do": "away", "seat": 3}, {"do": "marquee", "text": "公告"},
                  {"do": "voice", "seat": 2, "url": "http://127.0.0.1/v.amr"},
                  {"do": "trustee", "seat": 4}, {"do": "money", "seat": 2, "amount": 5},
                  {"do": "vote", "seat": 2, "after": 0.2}]
        peer = self.run_peer(table_script=script, vote={"3": 1, "4": [2, 1]}, bot_delay=0.05, bots=[])
        frames = peer.until(22020)
        self.assertIn({"usI": BOTS[0], "co": "快点"}, self.of(frames, 30009))
        self.assertEqual(self.of(frames, 30010), [{"usI": BOTS[1], "ty": 1, "emI": 5},
                                                  {"usI": BOTS[2], "ty": 2, "emI": 2},
                                                  {"usI": BOTS[0], "ty": 3, "emI": 3, "reI": ME}])
        self.assertEqual(self.of(frames, 30017), [{"plI": BOTS[1], "leS": 1}])
        self.assertEqual(self.of(frames, 60012), [{"co": "公告"}])
        self.assertEqual(self.of(frames, 23000)[-1]["ty"], 1)
        self.assertEqual(self.of(frames, 30008), [{"maPI": BOTS[2], "isM": 1}])
        self.assertEqual(self.of(frames, 30002), [{"usI": BOTS[0], "ca": 5}])
        self.assertEqual(frames[-1][2], {"usI": BOTS[0], "niN": "东风", "re": 1, "CoD": 30})
        # The bots answer; the last one's refusal ends that vote.
        votes = [peer.until(22020)[-1][2] for _ in range(2)]
        self.assertEqual([(v["usI"], v["re"]) for v in votes], [(BOTS[1], 1), (BOTS[2], 2)])
        self.assertEqual({v["niN"] for v in votes}, {"东风"}, "every broadcast names the starter")
        peer.send(2, 22020, {"usI": ME, "re": 1, "niN": "房主", "isF": 1})
        # The player's own proposal, everyone agreeing: the room ends with the standings.
        peer.send(2, 22020, {"usI": ME, "re": 1, "niN": "房主", "isF": 0})
        frames = peer.until(22009)
        self.assertEqual([(v["usI"], v["re"], v["niN"]) for v in self.of(frames, 22020)],
                         [(ME, 1, "房主"), (BOTS[0], 1, "房主"), (BOTS[1], 1, "房主"), (BOTS[2], 1, "房主")])
        self.assertEqual(peer.until(22010)[-1][2], {"ti": "房间已结束"})
        peer.send(3, 30009, {"gaPI": 10007, "usI": ME, "co": "好"})
        peer.send(3, 30010, {"gaPI": 10007, "usI": ME, "ty": 3, "emI": 2, "reI": BOTS[1]})
        self.assertEqual(peer.until(30009)[-1][2], {"usI": ME, "co": "好"})
        self.assertEqual(peer.until(30010)[-1][2], {"usI": ME, "ty": 3, "emI": 2, "reI": BOTS[1]})

    def test_trusteeship_asked_and_left(self):
        peer = self.run_peer(bots=[], bot_delay=0.05)
        start = peer.until(31001)[-1][2]
        peer.send(3, 30008, {"maPI": ME, "isM": 1})
        self.assertEqual(peer.until(30008)[-1][2], {"maPI": ME, "isM": 1})
        echo = peer.until(31003)[-1][2]
        self.assertEqual(echo["pl"], ME, "the server discards for the player")
        peer.send(3, 30008, {"maPI": ME, "isM": 0})
        self.assertEqual(peer.until(30008)[-1][2], {"maPI": ME, "isM": 0})
        frames = peer.until(31011)
        while frames[-1][2]["usID"] != ME:
            frames = peer.until(31011)
        time.sleep(0.5)
        peer.send(3, 31002, {"plID": start["plID"], "usID": ME, "ca": frames[-1][2]["ca"]})
        self.assertEqual(peer.until(31003)[-1][2]["pl"], ME)
        self.assertNotIn(31002, [c for c, _ in peer.seen], "nothing refused")

    def test_a_chi_with_the_white_dragon_for_the_wild_tile(self):
        # Wild 15: the player holds 14 and 47 (standing for 15); the last bot lets a 16 go, the
        # others a 29 and a 24 that the player cannot take.
        wall = [14, 47, 11, 11, 11, 21, 22, 23, 31, 32, 33, 41, 42, 45,
                46, 46, 46, 43, 43, 43, 44, 44, 44, 19, 19, 19, 29,
                36, 36, 36, 37, 37, 37, 38, 38, 38, 28, 28, 28, 24,
                12, 12, 12, 34, 34, 34, 25, 25, 25, 35, 35, 35, 39,
                39, 26, 16]
        peer = self.run_peer(wall=wall, laizi=15, bots=[], bot_delay=0.05, turn_timeout=30)
        start = peer.until(31001)[-1][2]
        self.assertEqual(start["la1"], 15)
        peer.send(3, 31002, {"plID": start["plID"], "usID": ME, "ca": 45})
        frames = peer.until(31003)
        while not (frames[-1][2]["pl"] == BOTS[2]):
            frames = peer.until(31003)
        offer = frames[-1][2]
        self.assertEqual((offer["plC"], offer["neP"], offer["ac0"]), (16, ME, [1]))
        peer.send(3, 31004, {"plID": start["plID"], "usID": ME, "acID": 1, "acR": 1, "acC0": 16,
                             "cbC": [14, 47, 16]})
        self.assertEqual(peer.until(31004)[-1][2], {"acID": 1, "acR": 1, "acC0": 16, "cbC": [14, 47, 16],
                                                    "usID": ME, "laPUID": BOTS[2]})
        peer.send(3, 30005, {"plID": start["plID"]})
        me = peer.until(31009)[-1][2]["usII"][0]
        self.assertEqual((me["opC"], me["opCT"], me["opCUI"], me["opCAC"]), ([14], [1], [BOTS[2]], [16]))


class ScenarioFilesTest(unittest.TestCase):
    def test_bot_melds(self):
        with open(os.path.join(HERE, "scenarios", "bot_melds.json"), encoding="utf-8") as f:
            data = json.load(f)
        data.update({"room_script": QUICK_ROOM, "bot_delay": 0.02, "deal_delay": 0, "notice": None,
                     "hands": 1})
        peer = Peer(data)
        self.addCleanup(peer.close)
        peer.sign_in_and_open_room(hands=1)
        deadline = time.monotonic() + 10
        actions = []
        flowers = []
        while len(actions) < 6:
            _, command, body = peer.next(deadline)
            if command == 31004:
                actions.append((body["acID"], body["usID"], body["acC0"], body["cbC"], body["laPUID"]))
            elif command == 31008 and not actions:
                flowers.append((body["usID"], body["flC"]))
        self.assertEqual(flowers, [(BOTS[2], 51), (BOTS[2], 52)], "two flowers before the first draw")
        self.assertEqual(actions[:5], [
            (2, BOTS[0], 11, [11, 11, 11], ME),           # a bot pengs the player's discard
            (2, BOTS[1], 33, [33, 33, 33], BOTS[0]),      # another bot pengs a bot's
            (1, BOTS[2], 16, [14, 47, 16], BOTS[1]),      # a chi, the white dragon for the wild 15
            (5, BOTS[0], 41, [41, 41, 41, 41], 0),        # a concealed kong
            (4, BOTS[0], 11, [11, 11, 11, 11], 0),        # the peng grows into a kong
        ])


class RoadsTest(unittest.TestCase):
    def test_a_seated_player_finds_a_hand_four_discards_in(self):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        record = os.path.join(folder.name, "stream.jsonl")
        peer = Peer({"kind": "table", "seated": {"gaT": 5, "roomNumber": 123456, "plI": 900001},
                     "bot_delay": 0.05, "record": record})
        self.addCleanup(peer.close)
        peer.send(1, 10020, {"ac": "guest", "niN": "房主", "gaI": 10006})
        state = peer.until(20018)[-1][2]
        self.assertEqual((state["gaT"], state["gaI"]), (5, 10006))
        config = [b for c, b in peer.seen if c == 22013][0]
        self.assertEqual(json.loads(config["coI"])["gameId"], 10006)
        peer.send(2, 22016, {})
        start = peer.until(22016)[-1][2]
        self.assertEqual(start["gaI"], 10006)
        peer.send(3, 30005, {"plI": start["plI"]})
        frames = peer.until(31009)
        self.assertIn((3, 30005, {"re": 1, "plI": 900001}), frames)
        snap = frames[-1][2]
        self.assertEqual(sum(len(p["diC0"]) for p in snap["usII"]), 4)
        self.assertEqual(snap["neUID"], ME)
        self.assertEqual(len(snap["clC"]), 14)
        self.assertIn(snap["DoC"], snap["clC"])
        peer.send(3, 31002, {"plID": snap["plID"], "usID": ME, "ca": snap["DoC"]})
        self.assertEqual(peer.until(31003)[-1][2]["pl"], ME)
        with open(record, encoding="utf-8") as f:
            lines = [json.loads(line) for line in f]
        self.assertEqual({r["dir"] for r in lines}, {"sent", "received"})
        self.assertIn(31009, [r["command"] for r in lines if r["dir"] == "sent"])
        self.assertIn(31002, [r["command"] for r in lines if r["dir"] == "received"])

    def test_signed_in_again_the_player_finds_its_table(self):
        peer = Peer(scenario(hands=1, bots=[], bot_delay=0.05, turn_timeout=0.3))
        self.addCleanup(peer.close)
        peer.sign_in_and_open_room(hands=1)
        start = peer.until(31001)[-1][2]
        peer.sock.close()
        time.sleep(0.6)
        peer.sock = socket.create_connection(("127.0.0.1", int(peer.log()[0]["port"])), timeout=5)
        peer.reader = framing.FrameReader()
        peer.send(1, 10020, {"ac": "guest", "niN": "房主", "gaI": 10007})
        state = peer.until(20018)[-1][2]
        self.assertEqual((state["gaT"], state["roI"]), (5, 123456))
        peer.send(2, 22016, {})
        peer.send(3, 30005, {"plI": peer.until(22016)[-1][2]["plI"]})
        snap = peer.until(31009)[-1][2]
        self.assertEqual(snap["plID"], start["plID"])
        by = {p["usID"]: p for p in snap["usII"]}
        self.assertEqual(by[ME]["usS"], 1, "the server played the seat meanwhile")
        self.assertGreaterEqual(len(by[ME]["diC0"]), 1)
        self.assertGreater(sum(len(p["diC0"]) for p in snap["usII"]), 1, "the game went on")

    def test_a_played_hand_is_recorded_hand_by_hand(self):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        record = os.path.join(folder.name, "stream.jsonl")
        peer = Peer(scenario(trustee=True, wall_size=4, hands=1, record=record))
        self.addCleanup(peer.close)
        peer.sign_in_and_open_room(hands=1)
        peer.until(31006)
        with open(record, encoding="utf-8") as f:
            lines = [json.loads(line) for line in f]
        hands = [r for r in lines if r["dir"] == "hand"]
        self.assertEqual(len(hands), 1)
        self.assertEqual([p["usI"] for p in hands[0]["players"]], [ME] + BOTS)
        sent = [r["command"] for r in lines if r["dir"] == "sent"]
        self.assertLess(sent.index(31001), sent.index(31006))
        self.assertLess(lines.index(hands[0]), [i for i, r in enumerate(lines) if r.get("command") == 31001][0])


class ChaosTest(unittest.TestCase):
    """The seeded fault schedule (`chaos`): each fault as it reaches a client, and its log."""

    def run_peer(self, chaos, **keys):
        keys.setdefault("hands", 1)
        peer = Peer(scenario(chaos=chaos, **keys))
        self.addCleanup(peer.close)
        peer.sign_in_and_open_room(hands=keys["hands"])
        return peer

    @staticmethod
    def faults(peer, kind=None, at_least=0):
        """The schedule's records (of one kind); waits a moment for `at_least` of them, since
        a record may follow the frame it is about."""
        deadline = time.monotonic() + 2
        while True:
            found = [r for r in peer.log() if r["event"] == "chaos" and r["do"] != "own"
                     and (kind is None or r["do"] == kind)]
            if len(found) >= at_least or time.monotonic() > deadline:
                return found
            time.sleep(0.02)

    def frames_to_result(self, peer, seconds=20):
        """Every frame up to the hand's result, with the time it came."""
        deadline = time.monotonic() + seconds
        got = []
        while True:
            _, command, body = peer.next(deadline)
            got.append((time.monotonic(), command, body))
            if command == 31006:
                return got

    def test_a_seed_replays_its_faults_and_each_does_what_it_logs(self):
        chaos = {"seed": 11, "rate": 0.5, "kinds": ["repeat", "resync", "delay"], "delay": 0.3}
        runs = []
        for _ in range(2):
            peer = self.run_peer(chaos, trustee=True, wall_size=8, bots=[])
            got = self.frames_to_result(peer)
            faults = self.faults(peer)
            runs.append([(f["do"], f.get("command", f.get("after"))) for f in faults])
            stream = [(c, b) for _, c, b in got]
            kinds = {f["do"] for f in faults}
            self.assertEqual(kinds, {"repeat", "resync", "delay"}, faults)
            # A repeated frame comes twice in a row; the resyncs were never asked for.
            pairs = sum(1 for a, b in zip(stream, stream[1:]) if a == b)
            self.assertGreaterEqual(pairs, len(self.faults(peer, "repeat")))
            self.assertEqual(sum(1 for c, _ in stream if c == 31009), len(self.faults(peer, "resync")))
            snapshot = next(b for c, b in stream if c == 31009)
            self.assertEqual(RESUME_KEYS - set(snapshot), set(), "a true snapshot")
            # A snapshot comes between the server's steps: never between an own draw's
            # announcement (the discard's `Do`) and the draw itself, which it already holds.
            for (c0, b0), (c1, _) in zip(stream, stream[1:]):
                self.assertFalse(c0 == 31003 and b0.get("Do") and c1 == 31009, "a snapshot inside a step")
            # Delays hold the stream: the play takes at least their sum.
            first = next(t for t, c, _ in got if c == 31003)
            held = sum(f["seconds"] for f in self.faults(peer, "delay"))
            self.assertGreaterEqual(got[-1][0] - first, 0.8 * held - 0.3)
            self.assertEqual(self.faults(peer)[0]["do"], runs[-1][0][0])
        self.assertEqual(runs[0], runs[1], "the same seed, the same faults")

    def test_a_resync_between_hands_is_what_a_resume_gets_there(self):
        # After a hand's result the server has no running hand: a snapshot of the ended one
        # comes only with its result again, as the answer to a resume does, and none once the
        # next hand is starting (the client would keep the ended hand's table).
        peer = self.run_peer({"seed": 3, "rate": 1.0, "kinds": ["resync"]}, hands=2, trustee=True, wall_size=4,
                             bots=[])
        peer.until(31006, seconds=20)
        peer.send(2, 20011, {"gaI": 10007, "roI": 0, "ty": 1})
        between = peer.until(31001, seconds=20)
        stream = [c for _, c, _ in between]
        self.assertIn(30006, stream)
        for i, c in enumerate(stream):
            if c == 31009:
                self.assertEqual(stream[i + 1:i + 2], [31006], "a bare snapshot of the ended hand: %s" % stream)
        last_ready = max(i for i, c in enumerate(stream) if c == 30006)
        self.assertNotIn(31009, stream[last_ready:], "a snapshot while the next hand starts")

    def test_a_silence_holds_every_answer_then_lets_it_go(self):
        # The server takes the seat at the first turn: its 30008 is the first frame of the play,
        # and the silence begins before it; the next frame only comes seconds later.
        peer = self.run_peer({"seed": 2, "rate": 1.0, "kinds": ["silence"], "silence": [1.5, 1.5]},
                             trustee=True, bots=[], bot_delay=5)
        peer.until(31001)
        silence = self.faults(peer, "silence", at_least=1)
        self.assertEqual(len(silence), 1)
        self.assertEqual(silence[0]["seconds"], 1.5)
        sent = time.monotonic()
        peer.send(0, 255, None)
        got = peer.until(255)
        self.assertGreaterEqual(time.monotonic() - sent, 1.2, "the heartbeat's answer waits too")
        # What was held goes out in order, on the same connection: nothing is lost.
        self.assertEqual([c for _, c, _ in got], [30008, 255])
        self.assertEqual([r["conn"] for r in peer.log() if r["event"] == "connect"], [1])

    def test_a_drop_closes_after_the_frame(self):
        peer = self.run_peer({"seed": 1, "rate": 1.0, "kinds": ["drop"]}, trustee=True, bots=[])
        peer.until(31001)
        with self.assertRaisesRegex(AssertionError, "the server closed"):
            peer.until(99999)
        drops = self.faults(peer, "drop")
        self.assertEqual(len(drops), 1)
        self.assertEqual(peer.seen[-1][0], drops[0]["after"], "closed right after the frame")
        deadline = time.monotonic() + 2
        while not [r for r in peer.log() if r["event"] == "close"] and time.monotonic() < deadline:
            time.sleep(0.02)
        self.assertIn({"conn": 1, "by": "server"},
                      [{"conn": r["conn"], "by": r["by"]} for r in peer.log() if r["event"] == "close"])

    def test_flowers_in_flight_opening_flowers_as_actions_and_a_start_after_the_leave(self):
        peer = self.run_peer({"seed": 4, "kinds": ["flight", "flower", "late"]}, flowers=True, trustee=True,
                             bots=[], seed=2)
        got = self.frames_to_result(peer)
        flights = self.faults(peer, "flight")
        openings = self.faults(peer, "flower")
        self.assertTrue(flights and openings, self.faults(peer))
        own = [t for t, c, b in got if c == 31004 and b.get("acID") == 23 and b["usID"] == ME]
        resyncs = [t for t, c, _ in got if c == 31009]
        self.assertEqual(len(resyncs), len(flights))
        for t in resyncs:
            self.assertTrue(any(0 <= t - f <= 0.7 + 0.2 for f in own), "a resync inside an own flower's flight")
        first_draw = next(i for i, (_, c, _) in enumerate(got) if c in (31003, 31011))
        live = [b for _, c, b in got[:first_draw] if c == 31004 and b.get("acID") == 23 and b["usID"] != ME]
        self.assertEqual(len(live), len(openings), "each opening flower so chosen came as a live 31004")
        for b in live:
            self.assertEqual(b["ca"], 0, "a bot's replacement stays hidden")
        peer.send(2, 20014, {})
        after = peer.until(31001)
        self.assertEqual([c for _, c, _ in after][-2:], [20014, 31001])
        self.assertEqual(len(self.faults(peer, "late")), 1)

    def test_the_clients_requests_are_judged(self):
        peer = self.run_peer({"seed": 1, "rate": 0.0}, banker=2, bots=[], turn_timeout=0.5, wall=[])
        start = peer.until(31001)[-1][2]
        play = start["plID"]
        peer.send(3, 31002, {"plID": play, "usID": ME, "ca": start["clC"][0]})   # nothing open yet
        draw = peer.until(31011, seconds=20)
        while draw[-1][2]["usID"] != ME:
            draw = peer.until(31011, seconds=20)
        tile = draw[-1][2]["ca"]
        peer.send(3, 31002, {"plID": play, "usID": ME, "ca": tile})
        peer.send(3, 31002, {"plID": play, "usID": ME, "ca": tile})               # twice in one turn
        peer.until(31003)
        # The next own turn times out: the server plays the seat, and a discard after that is late.
        draw = peer.until(31011, seconds=20)
        while draw[-1][2]["usID"] != ME:
            draw = peer.until(31011, seconds=20)
        peer.until(30008)
        peer.until(31003)
        peer.send(3, 31002, {"plID": play, "usID": ME, "ca": draw[-1][2]["ca"]})
        peer.until(31002)
        verdicts = [(f["command"], f["verdict"]) for f in self.faults(peer, "request", at_least=4)]
        self.assertEqual(verdicts, [(31002, "out"), (31002, "ok"), (31002, "double"), (31002, "late")])
        own = [r for r in peer.log() if r["event"] == "chaos" and r["do"] == "own"]
        self.assertEqual((own[0]["hand"], own[0]["melds"]), (13, 0))
        self.assertIn(14, [r["hand"] for r in own])


class RulesTest(unittest.TestCase):
    def test_wins(self):
        cases = [
            (1, [11, 11, 11, 12, 13, 14, 22, 22, 22, 35, 36, 37, 45, 45], True),
            (1, [11, 12, 13, 14, 15, 16, 17, 18, 19, 21, 21, 21, 33, 34], False),
            (1, [11, 11, 12, 12, 13, 13, 25, 25, 33, 33, 41, 41, 46, 46], True),   # seven pairs
            (1, [41, 42, 43, 11, 11, 11, 12, 12, 12, 13, 13, 13, 14, 14], False),  # no honour runs
            (1, [18, 19, 11, 22, 22, 22, 31, 32, 33, 41, 41, 41, 44, 44], False),  # no wrap-around
            (15, [18, 19, 15, 22, 22, 22, 31, 32, 33, 41, 41, 41, 44, 44], True),  # the wild makes 17
            (15, [13, 14, 47, 22, 22, 22, 31, 32, 33, 41, 41, 41, 44, 44], True),  # 47 plays as 15
            (15, [15, 15, 15, 15, 11, 12, 13, 21, 22, 23, 31, 32, 33, 44], True),
            (1, [11, 11], True),
        ]
        for laizi, hand, wins in cases:
            self.assertEqual(tiles.Rules(laizi).is_win(hand), wins, (laizi, hand))

    def test_claims_and_waits(self):
        r = tiles.Rules(15)
        self.assertEqual(r.chi_runs([13, 47, 29], 14), [[13, 14, 15]])
        self.assertEqual(r.chi_runs([13, 16], 15), [], "a wild tile never chis")
        self.assertEqual(r.chi_runs([12, 13, 15], 14), [[12, 13, 14]], "the wild is not a 15 in a run")
        self.assertEqual(r.chi_runs([41, 42], 43), [])
        self.assertEqual(tiles.Rules().waits([11, 11, 11, 22, 23, 31, 32, 33, 41, 41, 41, 45, 45]), [21, 24])
        self.assertFalse(r.can_peng([15, 15], 15))
        self.assertEqual(tiles.Rules(15, white_stands=False).chi_runs([13, 47], 14), [])

    def test_the_bots_keep_a_ready_hand_and_never_let_a_wild_go(self):
        r = tiles.Rules()
        self.assertEqual(r.discard_choice([11, 11, 11, 22, 23, 31, 32, 33, 41, 41, 41, 45, 45, 46]), 46)
        self.assertEqual(tiles.Rules(46).discard_choice([11, 12, 13, 46, 21, 25, 29]), 29)


if __name__ == "__main__":
    unittest.main()
