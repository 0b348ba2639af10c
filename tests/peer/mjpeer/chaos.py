"""The table mode's seeded fault schedule: scenario key "chaos".

    "chaos": {"seed": 1, "rate": 0.05, "kinds": [...], "silence": [11, 20], "delay": 2}

What a phone network and a busy server do to a game, at moments drawn from the seed's own
random stream (the wall's shuffle keeps its `seed`, so a chaos seed replays the same faults
on the same hands). Before each frame of the table's play, with probability `rate`, one fault
of the rate-driven kinds happens to it:

  drop      the server closes the connection after the frame (the client does not reconnect
            a close by the server; it leaves the table)
  silence   the connection writes nothing for `silence` seconds (11-20 by default): no
            frames, no heartbeat answers; what was held back then goes out, as over a stalled
            link (so a client that kept the connection misses nothing)
  resync    a 31009 of the true state, unasked, once the step that sent the frame is over
            (between hands what a resume gets then: the ended hand with its result again, or
            nothing once the next hand is starting)
  repeat    the frame is sent twice
  delay     the frame (and what follows it, the stream keeps its order) waits up to `delay`
            seconds (default 2)

and on their occasions, each with probability one half unless said otherwise:

  flight    right after an own flower (31004 action 23), a 31009 within the flower's
            flight (0-0.7 s later)
  flower    a bot's opening flower (laid out after the deal) goes as a live 31004 action 23
            instead of a 31008 (game 10008 sends them so anyway)
  late      after the answer to a leave (20014), the latest hand start (31001) once more
            (always)

`kinds` lists the kinds in use (default all). Every fault is a log record {"event":
"chaos", "do": kind, ...}. So a test can check the client against the server's truth, the
schedule also logs:

  {"do": "own", "hand": n, "melds": m}      the own seat's tiles in hand and melds, at each change
  {"do": "request", "command": 31002 or 31004, "verdict": v}
            every play request of the client: "ok" (taken), "late" (refused, but the server
            had just taken the decision away: a time-out, a lapsed offer, trusteeship, the
            hand over), "double" (refused: the client had already answered this turn or
            offer) or "out" (refused: nothing was open to the client)
"""

import random

RATE_KINDS = ("drop", "silence", "resync", "repeat", "delay")
OCCASION_KINDS = ("flight", "flower", "late")
KINDS = RATE_KINDS + OCCASION_KINDS
CODE_GAME = 3
FLIGHT_SECONDS = 0.7
# Frames a fault may hit: the table's play, not the room's replies.
PLAY_COMMANDS = (31003, 31004, 31008, 31011, 30006, 30008)
RESUME, START, RESULT = 31009, 31001, 31006


def stall(conn, seconds, log=None):
    """The connection writes nothing for `seconds`, heartbeat answers included; then what it
    held back goes out in order. Used by the chaos schedule for its silences; a scenario of
    its own may use it for a scheduled silence."""
    if log is not None:
        log.write("chaos", do="silence", conn=conn.id, seconds=round(seconds, 3))
    conn.queue(b"", gap=seconds)


class Chaos:
    def __init__(self, table, options):
        self.table = table
        self.log = table.server.log
        self.rng = random.Random(options.get("seed", 1))
        self.rate = float(options.get("rate", 0.05))
        self.kinds = set(options.get("kinds") or KINDS)
        low, high = (options.get("silence") or [11, 20])[:2]
        self.silence = (float(low), float(high))
        self.max_delay = float(options.get("delay", 2.0))
        self.own = None                 # the last logged (hand, melds) of the own seat
        self.last_start = None          # the latest hand start sent
        # What the client may answer now, and what became of it, by kind ("turn", "claim").
        self.open = set()               # an own turn or a claim offer waits for the client
        self.answered = False           # the client's answer to the latest one was taken
        self.withdrawn = set()          # the server decided these itself; an answer may be on its way

    @classmethod
    def of(cls, table):
        options = table.data.get("chaos")
        if not options:
            return None
        return cls(table, options if isinstance(options, dict) else {})

    def _note(self, kind, **fields):
        self.log.write("chaos", do=kind, **fields)

    # --- the table's frames ---

    def emit(self, conn, code, command, body):
        """Sends one frame of the table's play, with the fault the schedule draws for it."""
        fault = None
        if code == CODE_GAME and command in PLAY_COMMANDS and self.table.phase in ("play", "over"):
            usable = [k for k in RATE_KINDS if k in self.kinds]
            if usable and self.rng.random() < self.rate:
                fault = self.rng.choice(usable)
        if fault == "delay":
            seconds = self.rng.uniform(0.1, self.max_delay)
            self._note("delay", command=command, seconds=round(seconds, 3))
            conn.queue(b"", gap=seconds)
        elif fault == "silence":
            stall(conn, self.rng.uniform(*self.silence), self.log)
        if command == START:
            self.last_start = body
        self.table._send(conn, code, command, body)
        if fault == "repeat":
            self._note("repeat", command=command)
            self.table._send(conn, code, command, body)
        elif fault == "resync":
            # Once the step that sends this frame is over: a server takes its snapshot between
            # its steps, so none lands between a discard naming the next draw and that draw.
            self.table.server.loop.call_later(0, lambda: self._resync(conn, command))
        elif fault == "drop":
            self._note("drop", after=command)
            conn.close()
        self._own_state()
        if command == 31004 and isinstance(body, dict) and body.get("acID") == 23:
            self._after_own_flower(body)

    def _resync(self, conn, after):
        """What the server sends for a resume at this moment (`on_table_resume`): the running
        hand; after its result the ended hand with the result again; nothing once the next
        hand is starting (a bare snapshot of an ended hand is no state a server holds)."""
        table = self.table
        if conn.closed or conn is not table.conn or not table.seats:
            return
        if table.phase in ("pao", "deal", "play"):
            self._note("resync", after=after)
            table._send(conn, CODE_GAME, RESUME, table.snapshot())
        elif table.phase == "over" and table.last_result is not None:
            self._note("resync", after=after)
            table._send(conn, CODE_GAME, RESUME, table.snapshot())
            table._send(conn, CODE_GAME, RESULT, table.last_result)

    def _own_state(self):
        if not self.table.seats:
            return
        me = self.table.seats[self.table.me]
        state = (len(me.hand), len(me.melds))
        if state != self.own:
            self.own = state
            self._note("own", hand=state[0], melds=state[1], hand_no=self.table.hand_no)

    def _after_own_flower(self, body):
        table = self.table
        if "flight" not in self.kinds or body.get("usID") != table.seats[table.me].usI:
            return
        if self.rng.random() >= 0.5:
            return
        delay = self.rng.uniform(0.0, FLIGHT_SECONDS)
        self._note("flight", seconds=round(delay, 3), flower=body.get("acC0"))
        table._later(delay, lambda: table._emit(CODE_GAME, RESUME, table.snapshot()), hand=True)

    def opening_flower_as_action(self):
        """Whether a bot's opening flower goes as a live 31004 rather than a 31008."""
        if "flower" not in self.kinds or self.rng.random() >= 0.5:
            return False
        self._note("flower")
        return True

    def after_leave(self, conn):
        """One more hand start after the leave's answer, as a server that had it on its way."""
        table = self.table
        if "late" not in self.kinds or self.last_start is None:
            return
        self._note("late")
        table._send(conn, CODE_GAME, START, self.last_start)

    # --- the client's requests ---

    def opened(self, kind="turn"):
        """The server gives the client a turn or a claim offer to answer."""
        self.open = {kind}
        self.answered = False
        self.withdrawn.discard(kind)

    def claim_opened(self):
        self.opened("claim")

    def taken_away(self):
        """The server decides for the client (a time-out, a lapse, trusteeship, the hand's end)."""
        self.withdrawn |= self.open
        self.open = set()

    def request(self, command, taken):
        # A discard answers a turn; an action a claim offer or the offers of a turn.
        kinds = {"turn"} if command == 31002 else {"claim", "turn"}
        if taken:
            verdict = "ok"
            self.open, self.answered = set(), True
            self.withdrawn -= kinds
        elif self.withdrawn & kinds:
            verdict = "late"
            self.withdrawn.discard(sorted(self.withdrawn & kinds)[0])
        elif self.answered:
            verdict = "double"
        else:
            verdict = "out"
        self._note("request", command=command, verdict=verdict, hand_no=self.table.hand_no)
