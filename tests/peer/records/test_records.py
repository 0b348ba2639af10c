#!/usr/bin/env python3
"""Self-test of the record files: the recorder still writes every set, and each committed file
is a whole hand as the record server keeps it.

    python3 tests/peer/records/test_records.py [-v]
"""

import json
import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
ME = 10086
NAMES = ["plain.json", "xi.json", "resume.json"] + ["room8_%d.json" % n for n in range(1, 9)]


def read(path):
    with open(path, encoding="utf-8") as f:
        return json.load(f)


def messages(path):
    return [(e["code"], e["type"], json.loads(e["jsonContent"])) for e in read(path)["messages"]]


class RecordFilesTest(unittest.TestCase):
    def test_the_recorder_still_writes_every_set(self):
        # The server's play may change (the files are then written again); their shape may not.
        with tempfile.TemporaryDirectory() as out:
            subprocess.run([sys.executable, os.path.join(HERE, "make_records.py"), "--out", out], check=True,
                           stdout=subprocess.DEVNULL, timeout=120)
            self.assertEqual(sorted(n for n in os.listdir(out)), sorted(NAMES))
            self.check_files(out)

    def test_each_committed_file_is_one_whole_hand_to_all_four_players(self):
        self.check_files(HERE)

    def check_files(self, folder):
        for name in NAMES:
            with self.subTest(name):
                entries = messages(os.path.join(folder, name))
                self.assertEqual(entries[0][0], 31001, "a hand starts with its game start")
                self.assertEqual(entries[-1][0], 31006, "and ends with its result")
                starts = {b["recUserId"]: b for c, _, b in entries if c == 31001}
                self.assertEqual(len(starts), 4)
                play_ids = {b["plID"] for b in starts.values()}
                self.assertEqual(len(play_ids), 1)
                self.assertRegex(play_ids.pop(), r"^900001-\d{1,9}-\d+$")
                banker = starts[ME]["baUID"]
                for user, body in starts.items():
                    self.assertEqual(len(body["clC"]), 14 if user == banker else 13, "a seat's own hand")
                # Every server message goes to each player once; the client's requests are its own.
                sent = [(c, b) for c, _, b in entries if c != 31002]
                self.assertEqual(len(sent) % 4, 0)
                for i in range(0, len(sent), 4):
                    self.assertEqual(len({c for c, _ in sent[i:i + 4]}), 1)
                    self.assertEqual(len({b["recUserId"] for _, b in sent[i:i + 4]}), 4)
                requests = [b for c, _, b in entries if c == 31002]
                self.assertTrue(requests)
                self.assertTrue(all(b["recUserId"] == ME for b in requests))
                self.assertTrue(all(t == 3 for _, t, _ in entries))
                # Only the drawer sees its tile.
                for c, _, b in entries:
                    if c == 31011 and b["recUserId"] != b["usID"]:
                        self.assertEqual(b["ca"], 0)
        self.assertTrue(any(b.get("xi") for _, _, b in messages(os.path.join(folder, "xi.json"))))
        self.assertFalse(any(b.get("xi") for _, _, b in messages(os.path.join(folder, "plain.json"))))
        resumed = messages(os.path.join(folder, "resume.json"))
        self.assertEqual(sum(1 for c, _, b in resumed if c == 31009 and b["recUserId"] == ME), 1)


if __name__ == "__main__":
    unittest.main()
