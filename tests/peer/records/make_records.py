#!/usr/bin/env python3
"""Writes the committed record files of this folder through the game server's recorder.

    python3 tests/peer/records/make_records.py [--out DIR]

Each set is one room played against game_server.py in its table mode with a fixed seed: a
small client signs in, opens a room that the scripted players fill, and plays its own seat
(it lets each drawn tile go, passes every claim offer, bets 1 in a pao stage, continues after
every hand's result) until the standings. The recorder writes every hand as a record file;
they are copied here under the set's names:

  plain.json             one hand without a pao stage (seed 11)
  xi.json                one hand with a pao stage, its start carrying `xi` (seed 12)
  room8_1.json .. _8     the eight hands of one room (seed 13); in the third the right-hand
                         player wins on its own third draw, the others end with the wall
  resume.json            one hand in which the player asks for the running hand again after
                         its third discard: the record holds the snapshot (31009) (seed 14)

The same seed always plays the same room, so running this again changes nothing unless the
server's play changed.
"""

import argparse
import json
import os
import shutil
import socket
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
PEER = os.path.dirname(HERE)
sys.path.insert(0, PEER)

from mjpeer import framing  # noqa: E402

ME = 10086
ROOM = [{"do": "join", "after": 0.01}, {"do": "join", "after": 0.01},
        {"do": "join", "after": 0.01}, {"do": "start", "after": 0.01}]

# A wall of 40 tiles after the deal keeps each hand to some 40 draws.
SETS = [
    ("plain", {"seed": 11, "hands": 1, "wall_size": 40}, "buxiazui"),
    ("xi", {"seed": 12, "hands": 1, "wall_size": 40, "pao": True}, "xiazui"),
    ("room8", {"seed": 13, "hands": 8, "wall_size": 40,
               "wins": [{"hand": 3, "seat": 2, "kind": "zimo", "after": 3}]}, "buxiazui"),
    ("resume", {"seed": 14, "hands": 1, "wall_size": 40}, "buxiazui"),
]
# The sets whose player asks for the running hand again (30005) after that many own discards,
# so that the hand's record holds the snapshot (31009) that rebuilds the table.
RESUME_AFTER = {"resume": 3}


class Client:
    def __init__(self, scenario):
        self.dir = tempfile.TemporaryDirectory()
        scenario = dict(scenario, record=os.path.join(self.dir.name, "stream.jsonl"))
        self.proc = subprocess.Popen(
            [sys.executable, os.path.join(PEER, "game_server.py"), "--scenario-json", json.dumps(scenario),
             "--max-seconds", "120"],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE)
        port = int(self.proc.stdout.readline())
        self.sock = socket.create_connection(("127.0.0.1", port), timeout=10)
        self.reader = framing.FrameReader()
        self.pending = []
        self.discards = 0
        self.resume_after = None

    def close(self):
        self.sock.close()
        self.proc.stdin.close()
        self.proc.wait(10)
        self.proc.stdout.close()

    def send(self, code, command, body):
        self.sock.sendall(framing.encode_frame(code, command, body))

    def next(self, deadline):
        while not self.pending:
            left = deadline - time.monotonic()
            if left <= 0:
                raise SystemExit("make_records: no frame in time")
            self.sock.settimeout(left)
            data = self.sock.recv(65536)
            if not data:
                raise SystemExit("make_records: the server closed")
            self.pending.extend(self.reader.feed(data))
        frame = self.pending.pop(0)
        body, _ = frame.decoded()
        return frame.command, body

    def until(self, command, deadline):
        while True:
            cmd, body = self.next(deadline)
            if cmd == command:
                return body

    def play_room(self, hands, rules, resume_after=None):
        deadline = time.monotonic() + 90
        self.resume_after = resume_after
        self.send(1, 10020, {"ac": "guest", "niN": "房主", "gaI": 10007})
        self.until(22013, deadline)
        self.send(2, 22004, {"roS": str(hands), "wa": rules, "gaI": 10007})
        room = self.until(22016, deadline)
        room_id = room.get("roI", 123456) if isinstance(room, dict) else 123456
        play_id = None
        hand = []
        banker = False
        bets = 0
        while True:
            cmd, body = self.next(deadline)
            if not isinstance(body, dict):
                continue
            if cmd == 31001:
                play_id = body["plID"]
                hand = list(body["clC"])
                banker = body.get("baUID") == ME
                bets = 0
                if body.get("xi"):
                    self.send(3, 31004, {"plID": play_id, "usID": ME, "acID": 29, "acR": 1, "acC0": 1})
                elif banker:
                    self.discard(play_id, hand, hand[-1])
            elif cmd == 31004 and body.get("acID") == 29:
                # Play starts after the fourth bet.
                bets += 1
                if bets == 4 and banker:
                    self.discard(play_id, hand, hand[-1])
            elif cmd == 31011 and body.get("usID") == ME:
                hand.append(body["ca"])
                self.discard(play_id, hand, body["ca"])
            elif cmd == 31003 and body.get("neP") == ME and not body.get("Do") and body.get("ac0"):
                self.send(3, 31004, {"plID": play_id, "usID": ME, "acID": body["ac0"][0], "acR": 0,
                                     "acC0": body["plC"]})
            elif cmd == 31006:
                self.send(2, 20011, {"gaI": 10007, "roI": room_id, "ty": 1})
            elif cmd == 22009:
                return

    def discard(self, play_id, hand, tile):
        hand.remove(tile)
        self.send(3, 31002, {"plID": play_id, "usID": ME, "ca": tile})
        self.discards += 1
        if self.discards == self.resume_after:
            self.send(3, 30005, {"plID": play_id})

    def records(self):
        """The hand files the recorder wrote, in play order."""
        names = [n for n in os.listdir(self.dir.name) if n.endswith(".json")]
        return [os.path.join(self.dir.name, n) for n in sorted(names, key=lambda n: int(n[:-5].rsplit("-", 1)[1]))]


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[1])
    parser.add_argument("--out", default=HERE)
    args = parser.parse_args()
    for name, keys, rules in SETS:
        # Record files carry the text play id whose middle field is the room.
        scenario = {"kind": "table", "room_script": ROOM, "bot_delay": 0.01, "deal_delay": 0, "notice": None,
                    "turn_timeout": 30, "claim_timeout": 30, "text_play_id": True}
        scenario.update(keys)
        client = Client(scenario)
        try:
            client.play_room(keys["hands"], rules, RESUME_AFTER.get(name))
            time.sleep(0.2)  # the last result's file is written as it goes out
            files = client.records()
        finally:
            client.close()
        if len(files) != keys["hands"]:
            raise SystemExit("make_records: %s gave %d hands, not %d" % (name, len(files), keys["hands"]))
        for n, path in enumerate(files, 1):
            target = "%s.json" % name if keys["hands"] == 1 else "%s_%d.json" % (name, n)
            shutil.copyfile(path, os.path.join(args.out, target))
            print(target)
        client.dir.cleanup()


if __name__ == "__main__":
    main()
