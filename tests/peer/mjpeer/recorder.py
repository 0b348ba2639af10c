"""The table mode's recorder: every frame the server sends, and every frame it receives,
one JSON line each, in the order they happen.

    {"t": seconds since the recorder opened, "dir": "sent" or "received",
     "code": code type, "command": command number, "body": the JSON body or null}

The table mode opens it from its scenario key `record` (a file path) and calls `sent`
after each frame is queued for the client, `received` for each frame that arrives, and
`hand` at each hand start (the players and the hand's play id), so a later reader can cut
the stream into hands.
"""

import json
import time


class Recorder:
    def __init__(self, path):
        self._start = time.monotonic()
        self._file = open(path, "a", encoding="utf-8") if path else None

    def _write(self, record):
        if self._file is None:
            return
        record = dict({"t": round(time.monotonic() - self._start, 4)}, **record)
        self._file.write(json.dumps(record, ensure_ascii=False) + "\n")
        self._file.flush()

    def sent(self, code, command, body):
        self._write({"dir": "sent", "code": code, "command": command, "body": body})

    def received(self, code, command, body):
        self._write({"dir": "received", "code": code, "command": command, "body": body})

    def hand(self, number, play_id, players):
        """A hand starts: its number from 1, its play id and [{"usI", "niN"}] in server order."""
        self._write({"dir": "hand", "hand": number, "plID": play_id, "players": players})

    def close(self):
        if self._file is not None:
            self._file.close()
            self._file = None
