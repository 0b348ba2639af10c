"""The friend-room mode of the scripted game server: kind "friend_room".

Everything of the hall mode (`hall.py`: the login and the pushes after it), plus a waiting
room that fills up by itself, so that the desktop client gets from the hall through the
waiting room to the start of a game:

  22004 create room  -> 22004 {re 1, roS, wa, ji, niN} (the request's choices), then 22006
                        with the player alone in seat 1 as owner; the room script starts
  22005 enter room   -> the created room's number: 22005 {re 1, ...} and 22006 again;
                        `join_room` (default 654321): a room owned by the first scripted
                        player, 22005 {re 1, niN the owner's}, then 22006 with the owner in
                        seat 1 and the player in seat 2; the room script starts;
                        a number of `full_rooms`: {re -1}; any other number: {re -2}
  22007 leave        -> 22007 {re 1, usI, niN} of the player; sent by the owner it dismisses
                        the room; either way the room and its script end
  23000 chat         -> relayed to the room as from the player's seat: {usI, niN, roI} of the
                        player, {ty, co} as sent
  22016 start        -> as in the hall mode (the hall's resume road)

The room script is a list of timed events, each run `after` seconds after the one before
it (the first after the room opened); they stop when the room ends. An event is an object:

  {"do": "join"}               the next scripted player not yet seated takes the lowest free
                               seat: 22017 {niN}, then 22006
  {"do": "say", "seat": n, "text": "..."}
                               the player in seat n says a line: 23000 {usI, niN, roI, ty 0, co}
  {"do": "away", "seat": n}    st 1 for that seat (the away mark), then 22006
  {"do": "back", "seat": n}    st 0 again, then 22006
  {"do": "leave", "seat": n}   a scripted player leaves: 22007 {re 1, usI, niN}, then 22006
  {"do": "dismiss"}            the scripted owner dismisses the room: 22007 with the owner's
                               usI; nothing when the player owns the room
  {"do": "close", "text": "..."}
                               22010 {ti}: the server closes the room
  {"do": "await_chat"}         the script holds here until the player sends a chat line (a
                               test's way to see the full room before the start comes)
  {"do": "start"}              22016 {re 1, plI, gaI, roI} when four are seated; otherwise
                               nothing (logged as a "room" event)

Scenario keys of this mode, besides those of the hall mode (all optional):

  players      the scripted players, [{"usI", "niN", "heI", "st"}], default three:
               20001 "东风", 20002 "南风", 20003 "西风" (heI "", so the default head)
  room_script  the events above; default: join after 1.5 s, join 1.5 s later, the second
               joiner says "大家好，等人齐了就开始", join 1.5 s later, start 2 s later
  join_room    the number of the scripted owner's room (default 654321)
  full_rooms   numbers answered with -1 (default none)
  game_id      the gaI of the start (default the login's gaI, else 10007)
  play_id      the plI of the start (default 900001)

Each event run is logged as {"event": "room", "do": ..., ...}, so a test can tell a start
that could not happen from one that did.
"""

from . import hall, server

DEFAULT_PLAYERS = [
    {"usI": 20001, "niN": "东风", "heI": "", "st": 0},
    {"usI": 20002, "niN": "南风", "heI": "", "st": 0},
    {"usI": 20003, "niN": "西风", "heI": "", "st": 0},
]

GREETING = "大家好，等人齐了就开始"

DEFAULT_SCRIPT = [
    {"do": "join", "after": 1.5},
    {"do": "join", "after": 1.5},
    {"do": "say", "seat": 3, "text": GREETING, "after": 0.5},
    {"do": "join", "after": 1.0},
    {"do": "start", "after": 2.0},
]

SEATS = 4


class FriendRoomScenario(hall.HallScenario):
    def __init__(self, data, srv):
        super().__init__(data, srv)
        self.handlers.update({
            22004: self.on_create_room,
            22005: self.on_enter_room,
            22007: self.on_leave_room,
            23000: self.on_room_chat,
        })
        players = data.get("players")
        self.players = [dict(p) for p in (players if isinstance(players, list) else DEFAULT_PLAYERS)
                        if isinstance(p, dict)]
        script = data.get("room_script")
        self.script = [e for e in (script if isinstance(script, list) else DEFAULT_SCRIPT)
                       if isinstance(e, dict)]
        self.join_room = int(data.get("join_room", 654321))
        self.full_rooms = {int(n) for n in data.get("full_rooms") or []}
        self.select = None      # the select info of the open room
        self.generation = 0     # bumped when a room opens or ends; stale script steps stop
        self.held = None        # (conn, generation, next index) of a script held by await_chat

    # --- the room ---

    def _seat(self, player, seat):
        return {"usI": player["usI"], "niN": player.get("niN", ""), "we": seat,
                "st": int(player.get("st", 0)), "heI": player.get("heI", ""), "ra": 0, "sc": 0}

    def _occupant(self, seat):
        if self.room is None:
            return None
        for p in self.room["pl"]:
            if p["we"] == seat:
                return p
        return None

    def _free_seat(self):
        for seat in range(1, SEATS + 1):
            if self._occupant(seat) is None:
                return seat
        return None

    def _open(self, conn, number, owner, select):
        """A room with the scripted owner (or the player, when owner is None) and the player."""
        self.generation += 1
        self.held = None
        if owner is None:
            self.room = {"pa": number, "roI": number, "owI": self.user["usI"], "noRS": 0,
                         "pl": [self._seat(self._me(), 1)]}
        else:
            self.room = {"pa": number, "roI": number, "owI": owner["usI"], "noRS": 0,
                         "pl": [self._seat(owner, 1), self._seat(self._me(), 2)]}
        self.select = select
        self._run_script(conn, self.generation, 0)

    def _end(self):
        self.generation += 1
        self.held = None
        self.room = None
        self.select = None

    def _me(self):
        return {"usI": self.user["usI"], "niN": self.nickname, "heI": self.user["imgId"], "st": 0}

    def _send_room(self, conn):
        if self.room is not None:
            self._send(conn, hall.CODE_ROOM, 22006, self.room)

    # --- client requests ---

    def on_create_room(self, conn, frame):
        body = self._body(frame)
        select = {"re": 1, "roS": str(body.get("roS", "8")), "wa": str(body.get("wa", "")),
                  "ji": str(body.get("ji", "")), "niN": self.nickname}
        self._send(conn, hall.CODE_ROOM, 22004, select)
        self._open(conn, self.room_number, None, select)
        self._send_room(conn)

    def on_enter_room(self, conn, frame):
        try:
            number = int(self._body(frame).get("pa"))
        except (TypeError, ValueError):
            number = None
        if number in self.full_rooms:
            self._send(conn, hall.CODE_ROOM, 22005, {"re": -1})
            return
        if self.room is not None and number == self.room["pa"]:
            self._send(conn, hall.CODE_ROOM, 22005, self.select or self._select_info(1))
            self._send_room(conn)
            return
        if number != self.join_room or not self.players:
            self._send(conn, hall.CODE_ROOM, 22005, {"re": -2})
            return
        owner = self.players[0]
        select = {"re": 1, "roS": "8", "wa": "xiazui", "ji": "", "niN": owner.get("niN", "")}
        self._send(conn, hall.CODE_ROOM, 22005, select)
        self._open(conn, number, owner, select)
        self._send_room(conn)

    def on_leave_room(self, conn, frame):
        self._send(conn, hall.CODE_ROOM, 22007,
                   {"re": 1, "usI": self.user["usI"], "niN": self.nickname})
        self._end()

    def on_room_chat(self, conn, frame):
        if self.room is None:
            return
        body = self._body(frame)
        self._send(conn, hall.CODE_ROOM, 23000,
                   {"usI": self.user["usI"], "niN": self.nickname, "roI": self.room["roI"],
                    "ty": body.get("ty", 0), "co": body.get("co", "")})
        if self.held is not None:
            held, self.held = self.held, None
            self._run_script(*held)

    # --- the script ---

    def _run_script(self, conn, generation, index):
        if index >= len(self.script):
            return
        event = self.script[index]
        delay = float(event.get("after", 0) or 0)

        def step():
            if generation != self.generation or conn.closed or self.room is None:
                return
            if event.get("do") == "await_chat":
                self._log(event, done=True)
                self.held = (conn, generation, index + 1)
                return
            self._event(conn, event)
            self._run_script(conn, generation, index + 1)

        self.server.loop.call_later(delay, step)

    def _log(self, event, **fields):
        self.server.log.write("room", do=event.get("do"), **fields)

    def _event(self, conn, event):
        kind = event.get("do")
        seat = event.get("seat")
        occupant = self._occupant(int(seat)) if isinstance(seat, int) else None
        if kind == "join":
            seated = {p["usI"] for p in self.room["pl"]}
            waiting = [p for p in self.players if p["usI"] not in seated]
            free = self._free_seat()
            if not waiting or free is None:
                self._log(event, done=False)
                return
            entry = self._seat(waiting[0], free)
            self.room["pl"].append(entry)
            self._log(event, done=True, seat=free, usI=entry["usI"])
            self._send(conn, hall.CODE_ROOM, 22017, {"niN": entry["niN"]})
            self._send_room(conn)
        elif kind == "say":
            if occupant is None:
                self._log(event, done=False)
                return
            self._log(event, done=True, seat=seat)
            self._send(conn, hall.CODE_ROOM, 23000,
                       {"usI": occupant["usI"], "niN": occupant["niN"], "roI": self.room["roI"],
                        "ty": 0, "co": str(event.get("text", ""))})
        elif kind in ("away", "back"):
            if occupant is None:
                self._log(event, done=False)
                return
            occupant["st"] = 1 if kind == "away" else 0
            self._log(event, done=True, seat=seat)
            self._send_room(conn)
        elif kind == "leave":
            if occupant is None or occupant["usI"] in (self.user["usI"], self.room["owI"]):
                self._log(event, done=False)
                return
            self.room["pl"].remove(occupant)
            self._log(event, done=True, seat=seat)
            self._send(conn, hall.CODE_ROOM, 22007,
                       {"re": 1, "usI": occupant["usI"], "niN": occupant["niN"]})
            self._send_room(conn)
        elif kind == "dismiss":
            owner = self.room["owI"]
            if owner == self.user["usI"]:
                self._log(event, done=False)
                return
            nickname = next((p["niN"] for p in self.room["pl"] if p["usI"] == owner), "")
            self._log(event, done=True)
            self._send(conn, hall.CODE_ROOM, 22007, {"re": 1, "usI": owner, "niN": nickname})
            self._end()
        elif kind == "close":
            self._log(event, done=True)
            self._send(conn, hall.CODE_ROOM, 22010, {"ti": str(event.get("text", "房间已关闭"))})
            self._end()
        elif kind == "start":
            if len(self.room["pl"]) < SEATS:
                self._log(event, done=False, seated=len(self.room["pl"]))
                return
            self._log(event, done=True)
            self._send(conn, hall.CODE_ROOM, 22016,
                       {"re": 1, "plI": int(self.data.get("play_id", 900001)),
                        "gaI": self.game_id(),
                        "roI": self.room["roI"]})
        else:
            self._log(event, done=False, error="unknown event")


server.SCENARIO_KINDS["friend_room"] = FriendRoomScenario
