"""The table mode's recorder: every frame the server sends, and every frame it receives,
one JSON line each, in the order they happen.

    {"t": seconds since the recorder opened, "dir": "sent" or "received",
     "code": code type, "command": command number, "body": the JSON body or null}

The table mode opens it from its scenario key `record` (a file path) and calls `sent`
after each frame is queued for the client, `received` for each frame that arrives, and
`hand` at each hand start (the players and the hand's play id), so a later reader can cut
the stream into hands.

Given the table (the table mode passes itself), it also writes each hand as a record file,
as the record server keeps them, beside the stream: "<plID>.json" in the stream's folder,
written when the hand's result (31006) goes out, and at close for a hand cut short:

    {"messages": [{"code": command, "type": code type, "jsonContent": "<the body's text>"}]}

The messages run from the hand's start (31001) to its result, each once for every one of
the four players, in server seat order, with `recUserId` the recipient's user id in the
body, and the client's own discard requests (31002) as the client sent them. The server
speaks to the one client only, so the bots' copies are what the same message would have
told them: the start with their own dealt hand (`clC`) and no offers, their own draws'
tiles, no offers in a discard; everything else as sent.
"""

import json
import os
import time

CODE_GAME = 3
GAME_START, DISCARD_REQUEST, DISCARD, ACTION, RESULT, DRAW = 31001, 31002, 31003, 31004, 31006, 31011
FLOWER = 23
OFFER_KEYS = ("ac", "adGC", "anGC", "tiC")


class Recorder:
    def __init__(self, path, table=None):
        self._start = time.monotonic()
        self._file = open(path, "a", encoding="utf-8") if path else None
        self._folder = os.path.dirname(os.path.abspath(path)) if path else None
        self._table = table
        self._hand = None         # the messages of the running hand
        self._play_id = None

    def _write(self, record):
        if self._file is None:
            return
        record = dict({"t": round(time.monotonic() - self._start, 4)}, **record)
        self._file.write(json.dumps(record, ensure_ascii=False) + "\n")
        self._file.flush()

    def sent(self, code, command, body):
        self._write({"dir": "sent", "code": code, "command": command, "body": body})
        if self._hand is None or not isinstance(body, dict):
            return
        for seat in self._seats():
            self._add(code, command, self._view(command, body, seat), seat.usI)
        if code == CODE_GAME and command == RESULT:
            self._finish_hand()

    def received(self, code, command, body):
        self._write({"dir": "received", "code": code, "command": command, "body": body})
        if self._hand is not None and command == DISCARD_REQUEST and isinstance(body, dict):
            me = self._own()
            if me is not None:
                self._add(code, command, dict(body), me.usI)

    def hand(self, number, play_id, players):
        """A hand starts: its number from 1, its play id and [{"usI", "niN"}] in server order."""
        self._write({"dir": "hand", "hand": number, "plID": play_id, "players": players})
        self._finish_hand()
        if self._table is not None and self._folder is not None:
            self._hand = []
            self._play_id = str(play_id)

    def close(self):
        self._finish_hand()
        if self._file is not None:
            self._file.close()
            self._file = None

    # --- the record files ---

    def _seats(self):
        return list(getattr(self._table, "seats", []) or [])

    def _own(self):
        seats = self._seats()
        me = getattr(self._table, "me", None)
        return seats[me] if isinstance(me, int) and 0 <= me < len(seats) else None

    def _view(self, command, body, seat):
        """The message as `seat` would have had it."""
        view = dict(body)
        if not seat.bot:
            return view
        if command == GAME_START:
            view["clC"] = list(seat.hand)
            for key in OFFER_KEYS:
                if key in view:
                    view[key] = []
            view["flCM"] = [t for t in seat.hand if 51 <= t <= 58]
        elif command == DRAW:
            own_draw = view.get("usID") == seat.usI
            view["ca"] = getattr(self._table, "drawn", 0) if own_draw else 0
        elif command == DISCARD:
            view["Do"] = 0
            view["ac0"] = []
        elif command == ACTION and view.get("acID") == FLOWER and "ca" in view:
            view["ca"] = 0
        return view

    def _add(self, code, command, body, user_id):
        body["recUserId"] = user_id
        self._hand.append({"code": command, "type": code,
                           "jsonContent": json.dumps(body, ensure_ascii=False)})

    def _finish_hand(self):
        if not self._hand:
            self._hand = None
            return
        path = os.path.join(self._folder, "%s.json" % self._play_id)
        with open(path, "w", encoding="utf-8") as f:
            json.dump({"messages": self._hand}, f, ensure_ascii=False)
        self._hand = None
