"""The table mode of the scripted game server: kind "table".

Everything of the friend-room mode (`friend_room.py`), and once the room starts (22016) the
server plays whole games at the table with the player and three scripted players ("bots"):
a real wall shuffled by `seed`, real dealing and drawing, bots that discard by a simple rule,
claims offered to the player, a win check (four sets and a pair, or seven pairs; the wild
tile stands for any tile), hand results and the final standings. The seat order is the room's
`we` 1-4 (the order of `usII`); the banker of the first hand is seat `banker`, then the banker
moves on by one seat a hand. Every step is logged like any sent frame; a step on a timer only
runs while the state it was meant for lasts.

A hand, as the client sees it (u: a user id; the player's own tiles are shown, others' are 0):

  31001 {plN 4, usII [{usID, niN, mo, icID, doW, se}], flC [[] x4], ac, adGC, anGC, flCM,
         tiC, xi, baUID, ba 1, clC, plID, reC, di, la1}   1 s after 22016 or the fourth continue
  pao stage (`xi` [0, 1, 2]): the bots bet `bot_delay` apart, each bet (and the player's 31004
         action 29) echoed as 31004 {usID, acID 29, acR 1, acC0 bet}; play starts after the fourth
  bot turn: 31011 {plID, usID, ca 0}, then 31003 {pl, plC, neP, Do, ac0, reC, re 0}
  own turn: the discard before it names the player next with `Do` its draw and `ac0` its
         offers (8 self-drawn hu, 5 concealed and 4 added kong with `anGC`/`adGC`, 6 ting with
         `tiC`), then 31011 {plID, usID, ca the tile}; the banker's first turn needs neither
  own 31002 {plID, usID, ca} on its turn with a held tile -> 31003 echo {pl the player, plC,
         neP the next seat, ..., re 0}; otherwise 31002 {opS -1}
  claims: a bot's discard the player may take names the player next with `Do` 0 and `ac0`
         (1 chi as the next seat, 2 peng, 3 kong, 7 hu); the answer 31004 {plID, usID, acID,
         acR, acC0[, cbC]}: taken -> 31004 {acID, acR 1, acC0, cbC, usID, laPUID} and the player
         discards (after a kong it draws first: 31011); a pass (the first id, acR 0) -> play goes
         on (31011 when the player is next); anything else -> 31004 {opS -1}. Offers lapse
         after `claim_timeout`; no discard in `turn_timeout` (or `trustee`) -> 30008 {maPI, isM 1}
         and the server plays the seat until the client's 30008 isM 0 (echoed)
  own 31004 on its turn: 8 hu, 5/4 kong (then a replacement 31011), 6 ting with the discarded
         tile (31004 {acID 6, ...} then the 31003 echo of that tile)
  the wall out: 31006 {wi 3, haHC 0, scI [{usID, niN, toG 0, taC, laC 0, clC, PoN [], PoS []}]};
         a win: 31004 {acID 7 or 8, acR 1, acC0, usID, laPUID} then 31006 {wi 2 or 1, haHC 1,
         rows with toG, PoN, PoS, the winner's laC}
  20011 -> 20011 {re 1}; 30006 {usI [the user ids ready]} as each player continues (bots
         `bot_delay` apart); once all four have, 22006 (the room, `noRS` the hands played)
         and the next 31001. After `hands` hands: 22009
         {plL [{usI, niN, hu, to, isMaxCO}]} (to = 1000 + the room's sum) and 22010
         {ti "房间已结束"}
  30005 (plI or plID) -> 30005 {re 1}, then 31009 (the running hand); after a hand's result
         until everyone is on, the ended hand's 31009 and its 31006 again; once all are on
         {re 1} alone (the next 31001 follows); before or after the game {re 0}
  30008 -> echoed; 30009 -> 30009 {usI, co} relayed; 30010 -> relayed; 20014 -> 20014 {}
  22020 (dismiss vote) -> broadcast back {usI, niN of the vote's starter, re, CoD}; the bots
         answer by `vote`
         `bot_delay` apart; four agreements bring 22009 and end the game

Scenario keys of this mode, besides those of the friend-room mode (all optional):

  seed          the shuffle's seed (default 7)
  wall          tiles dealt and drawn first, in order: the banker's 14, then 13 for each next
                seat in server order, then the draws; the rest of the set follows shuffled
  wall_size     tiles left in the wall after the deal (default all: 83, or 91 with flowers)
  hands         hands in the room (default the room's roS, else 8)
  laizi         the wild tile (default 1: none)
  dice          the two dice (default [3, 4])
  banker        the server seat (1-4) of the first hand's banker (default 1)
  pao           true: every hand opens with the pao stage; default: the room's rule names
                "xiazui"
  pao_bets      the bots' bets, by server seat as text: {"2": 1, ...} (default 0, 1, 2 by seat)
  flowers       true: the set has the eight flowers; they are laid out after the deal and on
                each draw (the player's as 31004 action 23 with `ca`, and on its turn `ac1`,
                `anGC`, `adGC` when the replacement opens actions; the bots' as 31008
                {usID, flC, ca 0}; with game id 10008 as 31004 action 23 for all)
  bots          what the bots claim and declare: any of "peng", "gang", "chi", "hu", "ting"
                (default ["peng", "gang"])
  wins          scripted wins: [{"hand": n, "seat": s, "kind": "zimo" or "dianpao", "from": s,
                "after": k, "toG": [by server seat], "PoN": [...], "PoS": [...]}]: seat s is dealt
                a ready hand and wins on its k-th draw (zimo; the player is offered hu) or on
                the k-th discard of seat "from" (dianpao)
  discards      the discards of the seats the server plays, by server seat as text: {"2": [33,
                16], ...}: a seat's n-th discard is the n-th tile when it holds it, else the rule's
  trustee       true: the server plays the player's seat from its first turn of each hand
  bot_delay     seconds between the bots' steps (default 1)
  deal_delay    seconds from the start of play to the first turn (default 5.5, the deal)
  turn_timeout  seconds the player has for a discard (default 15)
  claim_timeout seconds an offer to the player stands (default 10)
  record        a file the recorder (`recorder.py`) writes every frame to
  text_play_id  true: the play id `plID` is the text "<play_id>-<room>-<hand>" that record files
                carry; default the number play_id * 1000 + hand. A 31002 or 31004 whose `plID`
                differs from the hand's in value or type is refused (opS -1)
  vote          the bots' answers to a dismiss vote, by server seat as text: 1 agree, 2
                refuse, or a list, one answer per vote in turn (default agree)
  away          server seats shown away (usS 3) in a snapshot (default none)
  ting          server seats of bots that declare ting with their first discard (31004
                action 6 before its 31003) and then let each drawn tile go
  door_winds    the seat winds (doW) by server seat (default east for the banker, then on)
  table_script  timed events of the table, each run `after` seconds after the 31001 of hand
                `hand` (default 1), or after its result with "at": "result":
                  {"do": "say", "seat", "text"}       30009 {usI, co}
                  {"do": "face", "seat", "face"}      30010 {usI, ty 1, emI}
                  {"do": "phrase", "seat", "index"}   30010 {usI, ty 2, emI}
                  {"do": "emoji", "seat", "emoji", "target"}  30010 {usI, ty 3, emI, reI}
                  {"do": "trustee", "seat", "on"}     30008 {maPI, isM}
                  {"do": "away" or "back", "seat"}    30017 {plI, leS 1 or 0}
                  {"do": "voice", "seat", "url"}      23000 {usI, niN, roI, ty 1, co}
                  {"do": "marquee", "text"}           60012 {co}
                  {"do": "money", "seat", "amount"}   30002 {usI, ca}
                  {"do": "dismiss_desk"}              30012 {deI 1}
                  {"do": "vote", "seat"}              a bot starts a dismiss vote
                  {"do": "silence", "seconds"}        the player's connection goes silent for
                                                      that long, both ways (go_silent_for)
  players       as in the friend-room mode; a player may also carry "mo" and "icID"
  chaos         a seeded fault schedule (`chaos.py`): drops, silences, unasked resyncs (also
                inside an own flower's flight), repeated and delayed frames, opening flowers as
                live 31004, a hand start after the leave; each logged as a "chaos" record, with
                the own seat's tiles and the verdict on each of the client's play requests

A `seated` player with `gaT` 5 finds a hand four discards in: its 30005 is answered with the
snapshot, and play goes on from there. The game goes on while the client is away (the player's
turns in trusteeship once they time out); a login while it runs is told 20018 {gaT 5, gaI, roI,
plI}, the hall's road back to the table.
"""

import random
import sys
import traceback

from . import chaos, friend_room, hall, server, tiles
from .recorder import Recorder

CODE_ROOM = hall.CODE_ROOM
CODE_GAME = hall.CODE_GAME

A_CHI, A_PENG, A_MGANG, A_JGANG, A_AGANG, A_TING, A_DIANPAO, A_ZIMO = 1, 2, 3, 4, 5, 6, 7, 8
A_FLOWER, A_PAO = 23, 29
GANGS = (A_MGANG, A_JGANG, A_AGANG)

SEATS = 4
HAND = 13


def shown_hand(hand):
    """A hand as the server sends it (`clC`): kept sorted, as a server that keeps hands does,
    whatever order the tiles were dealt and drawn in."""
    return sorted(hand)
START_DELAY = 1.0
RESULT_DELAY = 0.5
ROOM_END_TEXT = "房间已结束"
BASE_TOTAL = 1000
VOTE_COUNTDOWN = 30
HALL_RESUME_DELAY = 0.5
GAME_ID_CHANGZHOU = 10008
GAME_ID_XUZHOU = 10007


class Seat:
    def __init__(self, info, index, bot):
        self.index = index                  # 0-3, server order
        self.usI = int(info["usI"])
        self.niN = str(info.get("niN", ""))
        self.mo = info.get("mo", 1000)
        self.icID = str(info.get("icID", info.get("heI", "1")) or "1")
        self.se = int(info.get("se", 1))
        self.bot = bot
        self.total = 0                      # sum of the room's results
        self.wins = 0
        self.trustee = False
        self.new_hand()

    def new_hand(self):
        self.hand = []
        self.melds = []                     # {"type", "tile", "cards", "from", "taken"}
        self.discards = []
        self.flowers = []
        self.ting = False
        self.bet = -1
        self.draws = 0
        self.discarded = 0


class TableScenario(friend_room.FriendRoomScenario):
    def __init__(self, data, srv):
        super().__init__(data, srv)
        self.handlers.update({
            31002: self.on_turn_out,
            31004: self.on_action,
            30005: self.on_table_resume,
            30008: self.on_substitute,
            30009: self.on_table_chat,
            30010: self.on_default_char,
            20011: self.on_continue,
            20014: self.on_exit_room,
            22020: self.on_vote,
        })
        self.rng = random.Random(data.get("seed", 7))
        self.recorder = Recorder(data.get("record"), self) if data.get("record") else None
        self.bot_delay = float(data.get("bot_delay", 1.0))
        self.deal_delay = float(data.get("deal_delay", 5.5))
        self.turn_timeout = float(data.get("turn_timeout", 15.0))
        self.claim_timeout = float(data.get("claim_timeout", 10.0))
        self.bots_do = set(data.get("bots", ["peng", "gang"]) or [])
        self.conn = None
        self.seats = []
        self.me = 0
        self.phase = "idle"       # idle, pao, deal, play, over, ended
        self.token = 0            # bumped at every step: older timers stop
        self.epoch = 0            # bumped at every hand: older hand timers stop
        self.hand_no = 0
        self.quiet = False        # a hand played without the client (the seated road)
        self.parked = []          # the timers of a quiet hand
        self.offer = None         # what the player may answer now
        self.vote = None          # {usI: re} of a running dismiss vote
        self.vote_by = ""         # the nickname of the player who started it
        self.votes = 0            # dismiss votes started so far
        self.trustee_hand = 0     # the hand whose 30008 told the client of the trusteeship
        self.forced = None
        self.last_result = None   # the 31006 of the hand that ended last
        self.continued = []       # the user ids ready for the next hand
        self.chaos = chaos.Chaos.of(self)   # the seeded fault schedule, when asked for
        self._refused = False     # the request being handled was refused
        if isinstance(self.data.get("seated"), dict) and int(self.data["seated"].get("gaT", 4)) == 5:
            self._seat_all()

    # --- sending and timers ---

    def _send_now(self, conn, code, command, body):
        if not conn.closed and not conn.silent:
            # Recorded first, so a client that has the frame finds it in the record.
            if self.recorder is not None:
                self.recorder.sent(code, command, body)
            conn.send_frame(code, command, body)

    def on_frame(self, conn, frame):
        if self.recorder is not None:
            value, text = frame.decoded()
            self.recorder.received(frame.code, frame.command, value if text is None else text)
        self._guarded("frame %d" % frame.command, lambda: self._judged(conn, frame))

    def _judged(self, conn, frame):
        """Handles a frame; under the fault schedule a play request's verdict is logged."""
        judged = self.chaos is not None and frame.command in (31002, 31004) and \
            self._body(frame).get("acID") != A_PAO
        self._refused = False
        super(TableScenario, self).on_frame(conn, frame)
        if judged:
            self.chaos.request(frame.command, not self._refused)

    def _guarded(self, where, fn):
        """A fault of the table's play is logged (and printed), and the server goes on: a
        long `make run` keeps its connection."""
        try:
            fn()
        except Exception:  # noqa: BLE001 -- logged and shown, never swallowed silently
            text = traceback.format_exc()
            self.server.log.write("error", where=where, error=text)
            sys.stderr.write("game_server: %s: %s\n" % (where, text))

    def _emit(self, code, command, body):
        if self.quiet or self.conn is None or self.conn.closed:
            return
        if self.chaos is not None:
            self.chaos.emit(self.conn, code, command, body)
        else:
            self._send(self.conn, code, command, body)

    def _chaos(self, event):
        """Tells the fault schedule, when there is one, of a change of what the client may answer."""
        if self.chaos is not None:
            getattr(self.chaos, event)()

    def _game(self, command, body):
        self._emit(CODE_GAME, command, body)

    def _later(self, delay, fn, hand=False):
        """fn after delay seconds, unless a later step (or, with hand, a later hand) came."""
        token, epoch = self.token, self.epoch

        def run():
            # The game goes on while the client is away; what it misses it asks for again
            # (30005) when it is back.
            if epoch != self.epoch or (not hand and token != self.token):
                return
            self._guarded(getattr(fn, "__name__", "timer"), fn)

        if self.quiet:
            self.parked.append(run)
        else:
            self.server.loop.call_later(max(0.0, delay), run)

    def _step(self):
        self.token += 1

    # --- the room becomes a table ---

    def _seat_all(self):
        """The seated road: the player and the scripted players in seats 1-4."""
        taken = {p["usI"] for p in self.room["pl"]}
        for p in self.players:
            seat = self._free_seat()
            if seat is None:
                break
            if p["usI"] not in taken:
                self.room["pl"].append(self._seat(p, seat))

    def _event(self, conn, event):
        starts = (event.get("do") == "start" and self.room is not None
                  and len(self.room["pl"]) >= SEATS and self.phase == "idle")
        super()._event(conn, event)
        if starts:
            self._begin_game(conn)

    def _open(self, conn, number, owner, select):
        if self.phase != "idle":
            self._stop_game()
        super()._open(conn, number, owner, select)

    def _stop_game(self):
        """The game is over for good (standings sent, or the player left): a new room starts
        a new one."""
        self.phase = "idle"
        self.epoch += 1
        self._step()
        self.seats = []
        self.hand_no = 0
        self.offer = None
        self.vote = None
        self.parked = []

    def on_login(self, conn, frame):
        super().on_login(conn, frame)
        if self.room is not None and len(self.room["pl"]) >= SEATS and self.phase == "idle":
            self._quiet_hand(conn)
        elif self.seats and self.phase not in ("idle", "ended") and not isinstance(self.data.get("seated"), dict):
            # Signed in again while the game runs: the hall's road back to the table.
            self.conn = conn
            self._send(conn, CODE_ROOM, 20018, {"gaT": 5, "gaI": self.game_id(), "roI": self.room["roI"],
                                                "plI": int(self.data.get("play_id", 900001))})

    def _begin_game(self, conn):
        self.conn = conn
        self._make_seats()
        self.phase = "starting"
        self._later(START_DELAY, self._start_hand, hand=True)

    def _make_seats(self):
        infos = {}
        for p in self.players:
            infos[p["usI"]] = p
        me = self.user["usI"]
        infos[me] = {"usI": me, "niN": self.nickname, "mo": self.user.get("mo", 1000),
                     "icID": self.user.get("imgId", "1"), "se": self.user.get("sex", 1)}
        ordered = sorted(self.room["pl"], key=lambda p: p["we"])
        self.seats = [Seat(infos.get(p["usI"], p), i, p["usI"] != me) for i, p in enumerate(ordered)]
        self.me = next(i for i, s in enumerate(self.seats) if not s.bot)
        self.hands_total = int(self.data.get("hands") or self._room_hands())
        self.first_banker = (int(self.data.get("banker", 1)) - 1) % SEATS

    def _room_hands(self):
        try:
            return int((self.select or {}).get("roS", 8))
        except (TypeError, ValueError):
            return 8

    def _pao(self):
        if "pao" in self.data:
            return bool(self.data["pao"])
        rules = str((self.select or {}).get("wa", ""))
        return "xiazui" in rules.replace(",", "|").replace(" ", "|").split("|")

    def _quiet_hand(self, conn):
        """The seated road: a hand four discards in, played before the client comes."""
        self.conn = conn
        self._make_seats()
        self.quiet = True
        self._start_hand()
        while self.parked and sum(s.discarded for s in self.seats) < 4:
            self.parked.pop(0)()
        self.quiet = False

    # --- a hand ---

    def play_id(self):
        """A number, as the protocol types it (900001001 for hand 1); with `text_play_id` the
        text "900001-<room>-<hand>" that record files carry."""
        base = int(self.data.get("play_id", 900001))
        if self.data.get("text_play_id"):
            room = self.room["roI"] if self.room else 0
            return "%d-%s-%d" % (base, room, self.hand_no)
        return base * 1000 + self.hand_no

    def _foreign_play_id(self, body):
        """A request naming a play id that is not this hand's, in value or in type (7001 is not
        "7001"), as a strict server sees it."""
        if "plID" not in body:
            return False
        sent, own = body["plID"], self.play_id()
        return type(sent) is not type(own) or sent != own

    def _start_hand(self):
        self.hand_no += 1
        self.epoch += 1
        self._step()
        self.offer = None
        self.banker = (self.first_banker + self.hand_no - 1) % SEATS
        laizi = int(self.data.get("laizi", tiles.NO_LAIZI))
        self.rules = tiles.Rules(laizi, white_stands=self.game_id() != GAME_ID_CHANGZHOU)
        for s in self.seats:
            s.new_hand()
        if self.data.get("trustee"):
            self.seats[self.me].trustee = True
        self.script_wins = [w for w in self.data.get("wins") or []
                            if isinstance(w, dict) and int(w.get("hand", 1)) == self.hand_no]
        self._deal()
        self.pao = self._pao()
        self.phase = "pao" if self.pao else "deal"
        self.turn = self.banker
        self.drawn = self.seats[self.banker].hand[-1]
        self.last = None
        me = self.seats[self.me]
        offers = self._turn_offers(self.me) if self.banker == self.me else {"ac": []}
        body = {
            "plN": SEATS,
            "usII": [self._player_object(s) for s in self.seats],
            "flC": [[] for _ in self.seats],
            "ac": offers["ac"],
            "adGC": offers.get("adGC", []),
            "anGC": offers.get("anGC", []),
            "flCM": [t for t in me.hand if tiles.is_flower(t)],
            "tiC": offers.get("tiC", []),
            "xi": [0, 1, 2] if self.pao else [],
            "baUID": self.seats[self.banker].usI,
            "ba": 1,
            "clC": shown_hand(me.hand),
            "plID": self.play_id(),
            "reC": len(self.wall),
            "di": list(self.data.get("dice", [3, 4])),
            "la1": self.rules.laizi,
        }
        if self.hand_no > 1 and self.room is not None:
            # The room counts the hands played; the table numbers the new hand from it.
            self.room["noRS"] = self.hand_no - 1
            self._emit(CODE_ROOM, 22006, self.room)
        if self.recorder is not None and not self.quiet:
            self.recorder.hand(self.hand_no, body["plID"], [{"usI": s.usI, "niN": s.niN} for s in self.seats])
        self._game(31001, body)
        self._run_table_script("start")
        if self.pao:
            bets = self.data.get("pao_bets") or {}
            order = [s for s in self._from(self.banker) if s.bot or s.trustee or self.quiet
                     or self.data.get("trustee")]
            for n, s in enumerate(order):
                bet = int(bets.get(str(s.index + 1), s.index % 3))
                self._later(self.bot_delay * (n + 1), lambda s=s, bet=bet: self._bet(s, bet), hand=True)
        else:
            self._later(self.deal_delay, self._first_turn)

    def _from(self, index):
        return [self.seats[(index + i) % SEATS] for i in range(SEATS)]

    def _player_object(self, s):
        winds = self.data.get("door_winds")
        wind = winds[s.index] if isinstance(winds, list) and len(winds) == SEATS else \
            (s.index - self.banker) % SEATS + 1
        return {"usID": s.usI, "niN": s.niN, "mo": s.mo, "icID": s.icID, "doW": wind, "se": s.se}

    def _deal(self):
        pool = tiles.full_set(bool(self.data.get("flowers")))
        first = []
        for t in self.data.get("wall") or []:
            if t in pool:
                pool.remove(t)
                first.append(t)
        self.rng.shuffle(pool)
        order = self._from(self.banker)
        self.reserved = {}
        self.forced = None
        rigged = {}
        for w in self.script_wins:
            seat = (int(w.get("seat", 2)) - 1) % SEATS
            if seat in rigged:
                continue
            ready, win_tile = self._ready_hand(pool)
            if ready is None:
                continue
            rigged[seat] = ready
            self.reserved[seat] = (win_tile, w)
        wall = first + pool
        for n, s in enumerate(order):
            count = HAND + (1 if n == 0 else 0)
            if s.index in rigged:
                s.hand = rigged[s.index] + ([wall.pop(0)] if n == 0 else [])
            else:
                s.hand = [wall.pop(0) for _ in range(count)]
        size = self.data.get("wall_size")
        if size is not None:
            wall = wall[:max(0, int(size))]
        self.wall = wall

    def _ready_hand(self, pool):
        """Thirteen tiles of the pool waiting on one tile (a pair's second), and that tile,
        both taken out of the pool."""
        counts = {}
        for t in pool:
            counts[t] = counts.get(t, 0) + 1
        kinds = [k for k in tiles.KINDS if not self.rules.is_wild(k) and not (
            self.rules.white_stands and k == tiles.WHITE)]
        hand = []
        used = {}

        def free(k, n=1):
            return counts.get(k, 0) - used.get(k, 0) >= n

        def take(group):
            for k in group:
                used[k] = used.get(k, 0) + 1
            hand.extend(group)

        for k in kinds:
            if len(hand) >= 12:
                break
            run = [k, k + 1, k + 2]
            if tiles.is_suit(k) and k % 10 <= 7 and all(r in kinds and free(r) for r in run):
                if all(not self.rules.is_wild(r) for r in run):
                    take(run)
        waiting = next((k for k in reversed(kinds) if free(k, 2) and k not in hand), None)
        if len(hand) < 12 or waiting is None:
            return None, None
        hand = hand[:12]
        used = {}
        for t in hand:
            used[t] = used.get(t, 0) + 1
        if not free(waiting, 2):
            return None, None
        hand.append(waiting)
        for t in hand:
            pool.remove(t)
        pool.remove(waiting)
        return hand, waiting

    def _bet(self, s, bet):
        if self.phase != "pao" or s.bet >= 0:
            return
        s.bet = max(0, min(2, int(bet)))
        self._game(31004, {"usID": s.usI, "acID": A_PAO, "acR": 1, "acC0": s.bet})
        if all(x.bet >= 0 for x in self.seats):
            self.phase = "deal"
            self._step()
            self._later(self.deal_delay, self._first_turn)

    def _first_turn(self):
        self.phase = "play"
        self._step()
        flowers = [s for s in self._from(self.banker) if any(tiles.is_flower(t) for t in s.hand)]
        if flowers:
            self._lay_out_dealt_flowers(flowers)
            return
        self._turn_start(self.banker)

    def _lay_out_dealt_flowers(self, seats):
        for s in seats:
            for f in [t for t in s.hand if tiles.is_flower(t)]:
                s.hand.remove(f)
                new = self._lay_out_flower(s, f, s.index == self.banker, opening=True)
                while tiles.is_flower(new):
                    s.hand.remove(new)
                    new = self._lay_out_flower(s, new, s.index == self.banker, opening=True)
        self.drawn = self.seats[self.banker].hand[-1] if self.seats[self.banker].hand else 0
        self._later(self.bot_delay, lambda: self._turn_start(self.banker))

    def _turn_start(self, index):
        """The seat to move holds its fourteenth tile."""
        self.turn = index
        s = self.seats[index]
        if s.bot:
            self._later(self.bot_delay, lambda: self._bot_act(s))
        else:
            self._own_turn()

    # --- drawing ---

    def _draw(self, s):
        """The seat takes the wall's next tile (a flower too); None when the wall is out."""
        if not self.wall:
            return None
        self._rig_draw(s)
        t = self.wall.pop(0)
        s.draws += 1
        s.hand.append(t)
        self.drawn = t
        return t

    def _deliver_draw(self, s, t):
        """The draw's message, then each flower laid out and replaced; False when the wall
        ran out on a replacement."""
        self._draw_message(s, t)
        while tiles.is_flower(t):
            s.hand.remove(t)
            t = self._lay_out_flower(s, t)
            if not t:
                self._later(self.bot_delay, self._wall_out)
                return False
        self.drawn = t
        return True

    def _lay_out_flower(self, s, flower, turn=True, opening=False):
        """One flower goes out; its replacement (maybe a flower again) comes from the wall's
        end into the hand. 0 when the wall is out. On the player's own turn the message also
        names what the replacement opens to it (`ac1`, with the kong candidates)."""
        s.flowers.append(flower)
        new = self.wall.pop() if self.wall else 0
        if new:
            s.hand.append(new)
        if s.bot and self.game_id() != GAME_ID_CHANGZHOU and not (
                opening and self.chaos is not None and self.chaos.opening_flower_as_action()):
            self._game(31008, {"usID": s.usI, "flC": flower, "ca": 0})
            return new
        body = {"usID": s.usI, "acID": A_FLOWER, "acR": 1, "acC0": flower, "ca": 0 if s.bot else new}
        if not s.bot and turn and new and not tiles.is_flower(new):
            offers = self._turn_offers(s.index)
            if offers["ac"]:
                body.update({"ac1": offers["ac"], "anGC": offers.get("anGC", []),
                             "adGC": offers.get("adGC", [])})
        self._game(31004, body)
        return new

    def _rig_draw(self, s):
        """A scripted win puts its tile in front of the wall: for a self-drawn win at the
        winner's draw, for a win on a discard at the discarder's, who then lets it go."""
        for seat, (tile, script) in list(self.reserved.items()):
            kind = script.get("kind", "zimo")
            after = int(script.get("after", 2))
            if kind == "zimo" and seat == s.index and s.draws + 1 >= after:
                self.wall.insert(0, tile)
                del self.reserved[seat]
                return
            if (kind == "dianpao" and s.bot and seat != s.index
                    and (int(script.get("from", 1)) - 1) % SEATS == s.index and s.discarded + 1 >= after):
                self.wall.insert(0, tile)
                del self.reserved[seat]
                self.forced = (s.index, tile, seat)
                return

    def _draw_message(self, s, t):
        self._game(31011, {"plID": self.play_id(), "usID": s.usI, "ca": 0 if s.bot else t})

    # --- the bots ---

    def _bot_act(self, s):
        if self.phase != "play" or self.turn != s.index:
            return
        if self._wins_now(s, self.drawn) and (self._scripted(s) or "hu" in self.bots_do):
            self._win(s, self.drawn, None)
            return
        if "gang" in self.bots_do and self.wall and not self._scripted(s):
            for t in sorted(set(s.hand)):
                if s.hand.count(t) == 4 and not self.rules.is_wild(t):
                    self._gang(s, A_AGANG, t, None)
                    return
            for m in s.melds:
                if m["type"] == A_PENG and m["tile"] in s.hand:
                    self._gang(s, A_JGANG, m["tile"], None)
                    return
        forced = self.forced
        if forced is not None and forced[0] == s.index and forced[1] in s.hand:
            tile = forced[1]
        else:
            tile = self._choice(s)
        ting = False
        if not s.ting and str(s.index + 1) in {str(n) for n in self.data.get("ting") or []}:
            ting = True
        elif "ting" in self.bots_do and not s.ting:
            rest = list(s.hand)
            rest.remove(tile)
            ting = bool(self.rules.waits(rest))
        self._discard(s, tile, ting)

    def _choice(self, s):
        """The tile the server lets go for a seat it plays: the scenario's next listed discard
        when the seat holds it, else the drawn tile after ting, else the rule's."""
        listed = (self.data.get("discards") or {}).get(str(s.index + 1))
        if isinstance(listed, list) and s.discarded < len(listed) and listed[s.discarded] in s.hand:
            return listed[s.discarded]
        if s.ting and self.drawn in s.hand:
            return self.drawn
        return self.rules.discard_choice(s.hand)

    def _scripted(self, s):
        return any((int(w.get("seat", 2)) - 1) % SEATS == s.index for w in self.script_wins)

    def _wins_now(self, s, tile):
        return bool(tile) and self.rules.is_win(s.hand)

    # --- discards and claims ---

    def _discard(self, s, tile, ting=False):
        s.hand.remove(tile)
        s.discards.append(tile)
        s.discarded += 1
        self.last = (s.index, tile)
        self._step()
        self.offer = None
        self.drawn = 0
        if ting:
            s.ting = True
            self._game(31004, {"acID": A_TING, "acR": 1, "acC0": tile, "cbC": [tile], "usID": s.usI,
                               "laPUID": 0})
        forced, self.forced = self.forced, None
        nxt = self.seats[(s.index + 1) % SEATS]
        body = {"pl": s.usI, "plC": tile, "neP": nxt.usI, "Do": 0, "ac0": [], "reC": len(self.wall),
                "re": 0}
        # A win on this discard by a scripted or hu-claiming bot comes first.
        for o in self._from(s.index)[1:]:
            if not o.bot:
                continue
            o.hand.append(tile)
            wins = self.rules.is_win(o.hand)
            o.hand.remove(tile)
            scripted = forced is not None and forced[2] == o.index
            if wins and (scripted or ("hu" in self.bots_do and not self._scripted(o))):
                body["neP"] = o.usI
                self._game(31003, body)
                self._later(self.bot_delay, lambda o=o: self._bot_claim_hu(o, s, tile))
                return
        me = self.seats[self.me]
        if s.index != self.me and not me.trustee and not self.quiet:
            acts = self._claim_offers(me, tile, s)
            if acts:
                body.update({"neP": me.usI, "ac0": acts})
                self.offer = {"kind": "claim", "actions": acts, "tile": tile, "from": s.index}
                self._chaos("claim_opened")
                self._game(31003, body)
                self._later(self.claim_timeout, self._claim_lapsed)
                return
        if self._bot_claims(s, tile, body):
            return
        self._go_on(s, body)

    def _claim_offers(self, me, tile, s):
        acts = []
        if me.ting:
            me.hand.append(tile)
            wins = self.rules.is_win(me.hand)
            me.hand.remove(tile)
            return [A_DIANPAO] if wins else []
        if (s.index + 1) % SEATS == self.me and self.rules.chi_runs(me.hand, tile):
            acts.append(A_CHI)
        if self.rules.can_peng(me.hand, tile):
            acts.append(A_PENG)
        if self.rules.can_gang(me.hand, tile) and self.wall:
            acts.append(A_MGANG)
        me.hand.append(tile)
        if self.rules.is_win(me.hand):
            acts.append(A_DIANPAO)
        me.hand.remove(tile)
        return acts

    def _bot_claims(self, s, tile, body):
        """A bot's kong, peng or chi on the discard; True when one takes it."""
        if not self.wall:
            return False
        for o in self._from(s.index)[1:]:
            if not o.bot or o.ting or self._scripted(o):
                continue
            kind = None
            if "gang" in self.bots_do and self.rules.can_gang(o.hand, tile):
                kind = A_MGANG
            elif "peng" in self.bots_do and self.rules.can_peng(o.hand, tile):
                kind = A_PENG
            if kind is not None:
                break
        else:
            o = self.seats[(s.index + 1) % SEATS]
            kind = A_CHI if (o.bot and "chi" in self.bots_do and not o.ting and not self._scripted(o)
                             and self.rules.chi_runs(o.hand, tile)) else None
        if kind is None:
            return False
        body["neP"] = o.usI
        self._game(31003, body)
        self._later(self.bot_delay, lambda: self._bot_meld(o, kind, s, tile))
        return True

    def _bot_meld(self, o, kind, s, tile):
        if kind == A_CHI:
            run = self.rules.chi_runs(o.hand, tile)[0]
            self._meld(o, A_CHI, tile, s, run)
        elif kind == A_PENG:
            self._meld(o, A_PENG, tile, s)
        else:
            self._gang(o, A_MGANG, tile, s)

    def _bot_claim_hu(self, o, s, tile):
        o.hand.append(tile)
        self._take_discard(s, tile)
        self._win(o, tile, s)

    def _take_discard(self, s, tile):
        if s.discards and s.discards[-1] == tile:
            s.discards.pop()

    def _meld(self, o, kind, tile, s, run=None):
        """A chi or peng of s's discard by o: the 31004, then o discards."""
        self._step()
        self.offer = None
        self._take_discard(s, tile)
        if kind == A_CHI:
            d = self.rules.natural(tile)
            others = list(run)
            others.remove(d)
            for t in self.rules.hand_tiles_for(o.hand, others):
                o.hand.remove(t)
            cards = [self.rules.written(v) for v in run] if self.game_id() != GAME_ID_CHANGZHOU else \
                [self.rules.written(v) if v != d else tile for v in run]
            key = cards[0]
        else:
            o.hand.remove(tile)
            o.hand.remove(tile)
            cards = [tile] * 3
            key = tile
        o.melds.append({"type": kind, "tile": key, "cards": cards, "from": s.usI, "taken": tile})
        self._game(31004, {"acID": kind, "acR": 1, "acC0": tile, "cbC": cards, "usID": o.usI,
                           "laPUID": s.usI})
        self.turn = o.index
        self.drawn = 0
        if o.bot:
            self._later(self.bot_delay, lambda: self._bot_discard_after_meld(o))
        else:
            self._own_turn()

    def _bot_discard_after_meld(self, o):
        if self.phase != "play" or self.turn != o.index:
            return
        self._discard(o, self._choice(o))

    def _gang(self, o, kind, tile, s):
        """A kong: exposed (of s's discard), concealed or added; then a replacement draw."""
        self._step()
        self.offer = None
        if kind == A_MGANG:
            self._take_discard(s, tile)
            for _ in range(3):
                o.hand.remove(tile)
            o.melds.append({"type": kind, "tile": tile, "cards": [tile] * 4, "from": s.usI, "taken": tile})
        elif kind == A_AGANG:
            for _ in range(4):
                o.hand.remove(tile)
            o.melds.append({"type": kind, "tile": tile, "cards": [tile] * 4, "from": o.usI, "taken": tile})
        else:
            o.hand.remove(tile)
            for m in o.melds:
                if m["type"] == A_PENG and m["tile"] == tile:
                    m["type"] = A_JGANG
                    m["cards"] = [tile] * 4
        self._game(31004, {"acID": kind, "acR": 1, "acC0": tile, "cbC": [tile] * 4, "usID": o.usI,
                           "laPUID": s.usI if s is not None else 0})
        self.turn = o.index
        t = self._draw(o)
        if t is None:
            self._later(self.bot_delay, self._wall_out)
            return
        if not self._deliver_draw(o, t):
            return
        if o.bot:
            self._later(self.bot_delay, lambda: self._bot_act(o))
        else:
            self._own_turn()

    def _go_on(self, s, body, sent=False):
        """Nobody takes s's discard: the next seat draws (the discard's 31003 goes first
        unless it went already)."""
        nxt = self.seats[(s.index + 1) % SEATS]
        t = self._draw(nxt)
        if t is None:
            if not sent:
                self._game(31003, body)
            self._later(self.bot_delay, self._wall_out)
            return
        self.turn = nxt.index
        if nxt.bot:
            if not sent:
                self._game(31003, body)
            self._later(self.bot_delay * 0.3, lambda: self._bot_draws(nxt, t))
            return
        if not sent:
            if tiles.is_flower(t):
                body.update({"Do": t, "ac0": [A_FLOWER]})
            else:
                offers = self._turn_offers(self.me)
                body.update({"Do": t, "ac0": offers["ac"]})
                for key in ("adGC", "anGC", "tiC"):
                    if offers.get(key):
                        body[key] = offers[key]
            self._game(31003, body)
        if self._deliver_draw(nxt, t):
            self._own_turn()

    def _bot_draws(self, s, t):
        if self._deliver_draw(s, t):
            self._later(self.bot_delay, lambda: self._bot_act(s))

    def _claim_lapsed(self):
        if self.offer and self.offer["kind"] == "claim":
            self._chaos("taken_away")
            self._pass_claim()

    def _pass_claim(self):
        offer, self.offer = self.offer, None
        self._step()
        s = self.seats[offer["from"]]
        tile = offer["tile"]
        body = {"pl": s.usI, "plC": tile, "neP": self.seats[(s.index + 1) % SEATS].usI, "Do": 0,
                "ac0": [], "reC": len(self.wall), "re": 0}
        for o in self._from(s.index)[1:]:
            if not o.bot or o.ting or self._scripted(o) or not self.wall:
                continue
            if ("gang" in self.bots_do and self.rules.can_gang(o.hand, tile)) or \
                    ("peng" in self.bots_do and self.rules.can_peng(o.hand, tile)):
                kind = A_MGANG if "gang" in self.bots_do and self.rules.can_gang(o.hand, tile) else A_PENG
                self._later(self.bot_delay, lambda o=o, kind=kind: self._bot_meld(o, kind, s, tile))
                return
        self._go_on(s, body, sent=True)

    # --- the player's turn ---

    def _turn_offers(self, index):
        s = self.seats[index]
        if s.ting:
            return {"ac": [A_ZIMO] if self.rules.is_win(s.hand) else []}
        ac = []
        result = {}
        adds = sorted({m["tile"] for m in s.melds if m["type"] == A_PENG and m["tile"] in s.hand})
        concealed = sorted({t for t in s.hand if s.hand.count(t) == 4 and not self.rules.is_wild(t)})
        if self.wall and adds:
            ac.append(A_JGANG)
            result["adGC"] = adds
        if self.wall and concealed:
            ac.append(A_AGANG)
            result["anGC"] = concealed
        ting = self.rules.ting_discards(s.hand)
        if ting:
            ac.append(A_TING)
            result["tiC"] = ting
        if self.rules.is_win(s.hand):
            ac.append(A_ZIMO)
        result["ac"] = ac
        return result

    def _own_turn(self):
        self.turn = self.me
        me = self.seats[self.me]
        self.offer = {"kind": "turn", "actions": self._turn_offers(self.me)["ac"]}
        self._chaos("opened")
        if self.quiet:
            self._later(0, self._auto_play)
            return
        if me.trustee and self.trustee_hand != self.hand_no:
            self._set_trustee(True)
        if me.trustee:
            self._later(self.bot_delay, self._auto_play)
        else:
            self._later(self.turn_timeout, self._turn_timed_out)

    def _turn_timed_out(self):
        if self.phase == "play" and self.turn == self.me and not self.seats[self.me].trustee:
            self._set_trustee(True)
            self._later(self.bot_delay, self._auto_play)

    def _set_trustee(self, on):
        me = self.seats[self.me]
        if on:
            self._chaos("taken_away")
        me.trustee = on
        self.trustee_hand = self.hand_no
        self._game(30008, {"maPI": me.usI, "isM": 1 if on else 0})

    def _auto_play(self):
        me = self.seats[self.me]
        if self.phase != "play" or self.turn != self.me or not (me.trustee or self.quiet):
            return
        self._chaos("taken_away")
        self._discard(me, self._choice(me))

    # --- the player's requests ---

    def _refuse(self, command):
        self._refused = True
        self._game(command, {"opS": -1})

    def _live(self):
        return self.phase == "play" and self.seats

    def on_turn_out(self, conn, frame):
        body = self._body(frame)
        tile = body.get("ca")
        me = self.seats[self.me] if self.seats else None
        if self.seats and self._foreign_play_id(body):
            self._refuse(31002)
            return
        if self.phase == "deal" and self.turn == self.me:
            # The banker's hand was dealt before the server's own pause ran out.
            self._first_turn()
        if (not self._live() or self.turn != self.me or (self.offer and self.offer["kind"] == "claim")
                or not isinstance(tile, int) or tile not in me.hand):
            self._refuse(31002)
            return
        self._discard(me, tile)

    def on_action(self, conn, frame):
        body = self._body(frame)
        act, result, tile = body.get("acID"), body.get("acR"), body.get("acC0")
        if not self.seats or self._foreign_play_id(body):
            self._refuse(31004)
            return
        me = self.seats[self.me]
        if act == A_PAO:
            if self.phase != "pao" or me.bet >= 0 or tile not in (0, 1, 2):
                self._refuse(31004)
                return
            self._bet(me, tile)
            return
        if self.phase == "deal" and self.turn == self.me:
            self._first_turn()
        offer = self.offer
        if not self._live() or offer is None or act not in offer["actions"]:
            self._refuse(31004)
            return
        if offer["kind"] == "claim":
            self._claim_answer(me, offer, act, result, tile, body.get("cbC"))
        else:
            self._turn_answer(me, act, result, tile)

    def _claim_answer(self, me, offer, act, result, tile, cards):
        s = self.seats[offer["from"]]
        if result != 1:
            if act != offer["actions"][0]:
                self._refuse(31004)
                return
            self._pass_claim()
            return
        if tile != offer["tile"]:
            self._refuse(31004)
            return
        if act == A_CHI:
            run = self._chosen_run(me, tile, cards)
            if run is None:
                self._refuse(31004)
                return
            self._meld(me, A_CHI, tile, s, run)
        elif act == A_PENG:
            self._meld(me, A_PENG, tile, s)
        elif act == A_MGANG:
            self._gang(me, A_MGANG, tile, s)
        elif act == A_DIANPAO:
            me.hand.append(tile)
            self._take_discard(s, tile)
            self._win(me, tile, s)

    def _chosen_run(self, me, tile, cards):
        runs = self.rules.chi_runs(me.hand, tile)
        if not isinstance(cards, list) or len(cards) != 3:
            return runs[0] if len(runs) == 1 and cards is None else None
        wanted = sorted(self.rules.natural(t) if isinstance(t, int) else 0 for t in cards)
        return wanted if wanted in runs else None

    def _turn_answer(self, me, act, result, tile):
        if result != 1:
            # A pass on the own turn: the player discards as usual.
            self.offer = {"kind": "turn", "actions": []}
            return
        if act == A_ZIMO:
            if not self.rules.is_win(me.hand):
                self._refuse(31004)
                return
            self._win(me, self.drawn or tile, None)
        elif act == A_AGANG:
            if not isinstance(tile, int) or me.hand.count(tile) != 4 or self.rules.is_wild(tile):
                self._refuse(31004)
                return
            self._gang(me, A_AGANG, tile, None)
        elif act == A_JGANG:
            if tile not in me.hand or not any(m["type"] == A_PENG and m["tile"] == tile for m in me.melds):
                self._refuse(31004)
                return
            self._gang(me, A_JGANG, tile, None)
        elif act == A_TING:
            if tile not in self.rules.ting_discards(me.hand):
                self._refuse(31004)
                return
            self._discard(me, tile, ting=True)

    # --- the end of a hand ---

    def _row(self, s, gold=0, names=(), scores=(), last=0, winning=None):
        close = list(s.hand)
        if winning is not None and winning in close:
            close.remove(winning)
        s.total += gold
        if isinstance(s.mo, (int, float)):
            s.mo += gold
        return {"usID": s.usI, "niN": s.niN, "toG": gold, "taC": s.mo, "laC": last,
                "clC": shown_hand(close), "PoN": list(names), "PoS": list(scores)}

    def _wall_out(self):
        if self.phase != "play":
            return
        self.phase = "over"
        self._step()
        self._chaos("taken_away")
        self._result({"wi": 3, "haHC": 0, "scI": [self._row(s) for s in self.seats]})
        self._hand_over()

    def _win(self, w, tile, s):
        """w wins with tile: self-drawn when s is None, else on s's discard."""
        self.phase = "over"
        self._step()
        self.offer = None
        if w.bot:
            self._chaos("taken_away")
        zimo = s is None
        script = next((x for x in self.script_wins if (int(x.get("seat", 2)) - 1) % SEATS == w.index), {})
        self._game(31004, {"acID": A_ZIMO if zimo else A_DIANPAO, "acR": 1, "acC0": tile, "cbC": [],
                           "usID": w.usI, "laPUID": 0 if zimo else s.usI})
        gold = [0] * SEATS
        if zimo:
            for o in self.seats:
                gold[o.index] = 6 if o is w else -2
        else:
            gold[w.index], gold[s.index] = 2, -2
        given = script.get("toG")
        if isinstance(given, list) and len(given) == SEATS:
            gold = [int(g) for g in given]
        names = script.get("PoN", ["自摸"] if zimo else ["点炮胡"])
        scores = script.get("PoS", [2])
        rows = []
        for o in self.seats:
            if o is w:
                rows.append(self._row(o, gold[o.index], names, scores, tile, None if zimo else tile))
            else:
                rows.append(self._row(o, gold[o.index]))
        w.wins += 1
        self._result({"wi": 1 if zimo else 2, "haHC": 1, "scI": rows})
        self._hand_over()

    def _result(self, body):
        self.last_result = body
        self._game(31006, body)

    def _hand_over(self):
        self._run_table_script("result")
        self.continued = []
        if self.hand_no >= self.hands_total:
            self._later(RESULT_DELAY, self._room_over, hand=True)
            return
        for n, s in enumerate([s for s in self.seats if s.bot]):
            self._later(self.bot_delay * (n + 1), lambda s=s: self._continue(s), hand=True)

    def _continue(self, s):
        if self.phase != "over" or s.usI in self.continued or self.hand_no >= self.hands_total:
            return
        self.continued.append(s.usI)
        self._game(30006, {"usI": list(self.continued)})
        if len(self.continued) == SEATS:
            self.phase = "starting"
            self._later(START_DELAY, self._start_hand, hand=True)

    def _room_over(self):
        self.phase = "ended"
        self._step()
        top = max(s.total for s in self.seats)
        self._emit(CODE_ROOM, 22009, {"plL": [
            {"usI": s.usI, "niN": s.niN, "hu": s.wins, "to": BASE_TOTAL + s.total,
             "isMaxCO": 1 if s.total == top else 0} for s in self.seats]})
        self._emit(CODE_ROOM, 22010, {"ti": ROOM_END_TEXT})

    # --- requests between and around hands ---

    def on_continue(self, conn, frame):
        self._send(conn, CODE_ROOM, 20011, {"re": 1})
        if self.phase == "over" and self.seats:
            self._continue(self.seats[self.me])

    def on_exit_room(self, conn, frame):
        self._send(conn, CODE_ROOM, 20014, {})
        if self.phase != "idle":
            self.phase = "ended"
            self.epoch += 1
            self._step()
            if self.chaos is not None:
                self.chaos.after_leave(conn)

    def on_table_resume(self, conn, frame):
        body = self._body(frame)
        if not self.seats or self.phase in ("idle", "ended"):
            self._send(conn, CODE_GAME, 30005, {"re": 0})
            return
        if self.conn is None or self.conn.closed:
            self.conn = conn
        reply = {"re": 1}
        if "plI" in body:
            reply["plI"] = body["plI"]
        self._send(conn, CODE_GAME, 30005, reply)
        if self.phase in ("pao", "deal", "play") or (self.phase == "over" and self.last_result is not None):
            # The hall's request (plI) enters the game first; the table's (plID) is at it. The
            # answer is the state when it goes: a hand that ended meanwhile (while the client was
            # away its result was lost with the connection) is its final state, then the result
            # again, whose continue the server waits for; never a bare snapshot of it.
            delay = HALL_RESUME_DELAY if "plI" in body and "plID" not in body else 0

            def answer():
                if self.phase in ("pao", "deal", "play"):
                    self._send(conn, CODE_GAME, 31009, self.snapshot())
                elif self.phase == "over" and self.last_result is not None:
                    self._send(conn, CODE_GAME, 31009, self.snapshot())
                    self._send(conn, CODE_GAME, 31006, self.last_result)
            self._later(delay, answer, hand=True)
        parked, self.parked = self.parked, []
        for run in parked:
            self.server.loop.call_later(self.bot_delay, run)
        if parked and self.phase == "play" and self.turn == self.me and not self.seats[self.me].trustee:
            self._later(self.turn_timeout, self._turn_timed_out)

    def snapshot(self):
        me = self.seats[self.me]
        away = {int(n) - 1 for n in self.data.get("away") or []}
        objects = []
        for s in self.seats:
            o = self._player_object(s)
            o.update({
                "usS": 1 if s.trustee else (3 if s.index in away else 2),
                "ti": 1 if s.ting else 0,
                "caN": len(s.hand),
                "xiN": s.bet,
                "flC": list(s.flowers),
                "opC": [m["tile"] for m in s.melds],
                "opCT": [m["type"] for m in s.melds],
                "opCUI": [m["from"] for m in s.melds],
                "opCAC": [m["taken"] for m in s.melds],
                "diC0": list(s.discards),
            })
            objects.append(o)
        offer = self.offer or {}
        ac = list(offer.get("actions", []))
        claim = offer.get("kind") == "claim"
        turn = self.turn if not claim else self.me
        own_turn = self.phase == "play" and turn == self.me and not claim
        offers = self._turn_offers(self.me) if own_turn and ac else {}
        body = {
            "plN": SEATS,
            "usII": objects,
            "ac": ac,
            "adGC": offers.get("adGC", []),
            "anGC": offers.get("anGC", []),
            "baUID": self.seats[self.banker].usI,
            "ba": 1,
            "clC": shown_hand(me.hand),
            "flCM": [],
            "neUID": self.seats[turn].usI,
            "plID": self.play_id(),
            "tiC": offers.get("tiC", []),
            "reC": len(self.wall),
            "acC": offer.get("tile", self.last[1] if self.last else 0),
            "DoC": self.drawn if own_turn else 0,
            "la": self.rules.laizi,
            "xi": [0, 1, 2] if self.pao else [],
            "di": list(self.data.get("dice", [3, 4])),
        }
        return body

    def on_substitute(self, conn, frame):
        body = self._body(frame)
        if not self.seats:
            return
        on = body.get("isM") == 1
        self._set_trustee(on)
        if on and self.phase == "play" and self.turn == self.me and not (self.offer and self.offer["kind"] == "claim"):
            self._later(self.bot_delay, self._auto_play)
        elif on and self.offer and self.offer["kind"] == "claim":
            self._pass_claim()
        elif not on and self.phase == "play" and self.turn == self.me:
            self._later(self.turn_timeout, self._turn_timed_out)

    def on_table_chat(self, conn, frame):
        body = self._body(frame)
        self._send(conn, CODE_GAME, 30009, {"usI": self.user["usI"], "co": body.get("co", "")})

    def on_default_char(self, conn, frame):
        body = self._body(frame)
        reply = {"usI": self.user["usI"], "ty": body.get("ty"), "emI": body.get("emI")}
        if body.get("ty") == 3:
            reply["reI"] = body.get("reI")
        self._send(conn, CODE_GAME, 30010, reply)

    # --- the dismiss vote ---

    def on_vote(self, conn, frame):
        body = self._body(frame)
        if not self.seats or self.phase in ("idle", "ended"):
            return
        me = self.seats[self.me]
        answer = 1 if body.get("re") == 1 else 2
        self._vote(me, answer)

    def _vote(self, s, answer):
        if self.phase in ("idle", "ended"):
            return
        starting = self.vote is None
        if starting:
            if answer != 1:
                return
            self.vote = {}
            self.vote_by = s.niN
        if s.usI in self.vote:
            return
        self.vote[s.usI] = answer
        # Every broadcast of a vote names the player who started it, whoever's vote it reports.
        self._emit(CODE_ROOM, 22020, {"usI": s.usI, "niN": self.vote_by, "re": answer, "CoD": VOTE_COUNTDOWN})
        if answer != 1:
            self.vote = None
            return
        if len(self.vote) == SEATS:
            self.vote = None
            self._later(RESULT_DELAY, self._room_over, hand=True)
            return
        if starting:
            self.votes += 1
            answers = self.data.get("vote") or {}
            bots = [o for o in self.seats if o.bot and o is not s]
            for n, o in enumerate(bots):
                a = answers.get(str(o.index + 1), 1)
                if isinstance(a, list):
                    a = a[min(self.votes, len(a)) - 1] if a else 1
                a = int(a)
                self._later(self.bot_delay * (n + 1), lambda o=o, a=a: self._vote(o, a), hand=True)

    # --- the table's script ---

    def _run_table_script(self, at):
        for event in self.data.get("table_script") or []:
            if not isinstance(event, dict) or int(event.get("hand", 1)) != self.hand_no:
                continue
            if event.get("at", "start") != at:
                continue
            self._later(float(event.get("after", 0) or 0), lambda e=event: self._table_event(e), hand=True)

    def silence_player(self, seconds):
        """The player's connection goes quiet for `seconds` (Connection.go_silent_for): the
        game goes on, what the client misses it asks for again once it has reconnected."""
        if self.conn is not None and not self.conn.closed:
            self.conn.go_silent_for(seconds)

    def _seat_of(self, event, default=2):
        n = event.get("seat", default)
        return self.seats[(int(n) - 1) % SEATS]

    def _table_event(self, event):
        kind = event.get("do")
        s = self._seat_of(event)
        self.server.log.write("table", do=kind, seat=s.index + 1)
        if kind == "say":
            self._game(30009, {"usI": s.usI, "co": str(event.get("text", ""))})
        elif kind == "face":
            self._game(30010, {"usI": s.usI, "ty": 1, "emI": int(event.get("face", 1))})
        elif kind == "phrase":
            self._game(30010, {"usI": s.usI, "ty": 2, "emI": int(event.get("index", 1))})
        elif kind == "emoji":
            target = self._seat_of({"seat": event.get("target", self.me + 1)})
            self._game(30010, {"usI": s.usI, "ty": 3, "emI": int(event.get("emoji", 1)), "reI": target.usI})
        elif kind == "trustee":
            on = bool(event.get("on", True))
            if s.bot:
                s.trustee = on
                self._game(30008, {"maPI": s.usI, "isM": 1 if on else 0})
            else:
                self._set_trustee(on)
                if on and self.phase == "play" and self.turn == self.me:
                    self._later(self.bot_delay, self._auto_play)
        elif kind in ("away", "back"):
            self._game(30017, {"plI": s.usI, "leS": 1 if kind == "away" else 0})
        elif kind == "voice":
            self._emit(CODE_ROOM, 23000, {"usI": s.usI, "niN": s.niN, "roI": self.room["roI"] if self.room else 0,
                                          "ty": 1, "co": str(event.get("url", ""))})
        elif kind == "marquee":
            self._game(60012, {"co": str(event.get("text", ""))})
        elif kind == "money":
            self._game(30002, {"usI": s.usI, "ca": event.get("amount", 0)})
        elif kind == "dismiss_desk":
            self._game(30012, {"deI": 1})
        elif kind == "vote":
            if s.bot:
                self._vote(s, 1)
        elif kind == "silence":
            self.silence_player(float(event.get("seconds", 12)))


server.SCENARIO_KINDS["table"] = TableScenario
