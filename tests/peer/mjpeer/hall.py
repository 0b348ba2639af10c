"""The hall mode of the scripted game server: kind "hall".

It accepts any login and plays the server's side of the hall's main road well enough for
the desktop client and its end-to-end tests:

  10020 login        -> 10021 {su, usI, ac, pa, niN}, then the pushes after a login:
                        10005 server information, the user's sync records (insert 1001 and
                        1003, keyed by the user id as text), 22013 room configuration, 60011
                        notice; for a seated player also 22006 and 20018 (gaT 4 or 5);
                        the game id of the room configuration, 20018 and 22016 is the
                        scenario's `game_id`, else the login's `gaI`, else 10007
  22004 create room  -> 22004 {re 1, roS, wa, ji, niN}, then 22006 with the player alone
  22005 enter room   -> 22005 {re 1, ...} then 22006 for the room created on this server;
                        {re -2} for any other number
  22007 leave        -> 22007 {re 1, usI, niN}
  22016 start        -> 22016 {re 1, plI, gaI, roI}
  30005 resume       -> 30005 {re 1, plI}
  23000 chat         -> the same body back to the sender
  20018 room state   -> 20018 {gaT 0} unless the scenario seats the player
  50300 past rooms   -> 50301 {li: the scenario's "records"}
  50302 rounds       -> 50303 {li: the scenario's "rounds" of the room roI, [] for another}

Scenario keys of this mode (all optional):

  user          {"usI", "niN", "diamonds", "imgId", "sex"}; defaults: 10086, "", 8, "1", 1.
                Optional: "accountName" (default the nickname), "status", "phoneNum", "iDcard"
                (sent in the 1001 record when given), "beans" (takenCash of 1003, default 0).
                An empty "niN" takes the nickname of the login request.
  login         fields laid over the 10021 reply, e.g. {"su": 2, "de": "..."} to refuse,
                {"pa": null} to leave out the password
  server_info   fields laid over the 10005 body
  room_config   fields laid over the room configuration (sent as the text `coI`)
  notice        the 60011 notice text; null sends none
  broadcast     a 60009 body pushed after the notice, e.g. {"ti": 3, "co": "..."}
  seated        {"gaT": 4 or 5, "roomNumber": 123456, "plI": 900001}: the player sits in a
                room after the login (4 waiting, 5 in a running game)
  push_delay    seconds between the pushes after a login (default 0)
  room_number   the number given to a created room (default 123456)
  records       the rows of the list of past rooms: [{"ti", "da", "roID", "usL": [{"niN",
                "ca"}]}]; default none
  rounds        the rounds of each past room, by its room id as text: {"123456": [{"gaST",
                "gaSD", "usL", "plBF"}]}; plBF names a record file (served by http_server.py
                under /files/); default none
  record_rooms  an index of past rooms over record files (a path; a relative one is taken
                from the peer's folder, e.g. "records/rooms.json"): {"rooms": [{"roID", "ti",
                "da", "rounds": [{"file", "gaST"}]}]}; the rows of "records" and "rounds" are
                made from it, each round's players and scores read from its file (the names of
                its 31001, the toG of its 31006) and a room's scores summed over its rounds.
                "records" and "rounds" given beside it win

Account services (code type 5), before and after a login; see the section at the end:

  50034 SMS code     -> 50035 {re, exT}: re 1 and exT sms_valid_ms; re -2 (and no new code)
                        while the code sent to that number earlier is still valid
  50036 check code   -> 50036 {re 1 when auC is sms_code, else 0; id as received}
  50037 new password -> 50037 {re reset_result, loN account, neP as received}
  50038 appeal, 50008 feedback: logged only

  50003 win rate, 50005 grade, 50009 best hands -> 50004, 50006, 50010 {li: stats.win_rate,
                        stats.grade, stats.poker_type}
  50011 bean ranking {stI, le} -> 50012 {li}: page 0, 1, 2 for stI 0, 40, 80 (then again from 0),
                        fortune_pages[page] rows of which the last is the own row stats.self
  50201, 50203 bankruptcies {orT} -> 50202, 50204 {orT, li: stats.broke_other / broke_self
                        by the order type as text}
  50007 account change, 50206 built-in head: first a 1001 sync update (code type 21) of the own
                        record with what changed (nickName, sex, status, phoneNum, iDcard,
                        accountName, imgId), then the reply {ty, seRT 1, ca, seRAN, seRP, phN,
                        nePN} or {re 1}; with refuse {ty, seRT 0, seRI} or {re 0, reM} and no
                        sync. A phone binding (ty 7) or phone activation (ty 4) whose veC is
                        neither sms_code nor verify_placeholder is refused with seRI "验证码错误".

  stats         {"win_rate", "grade", "poker_type": lists; "self": the own ranking row
                        {ra, usN, ca}; "broke_other", "broke_self": {"1": list, "2": ..., "3": ...}}
  fortune_pages the rows of the three ranking pages, own row included (default [41, 41, 21])
  award         ca of a successful 50007 reply (default 0)
  refuse        a text: every 50007 and 50206 is refused with it
  unanswered    commands this server reads but never answers, e.g. [50206]
  verify_placeholder  the client's VERIFY_PLACEHOLDER setting, taken as an accepted veC
  system_config the 50208 list {ke, va} pushed after the login; none by default
  sms_code      the code every SMS "sends" (default "1234")
  sms_valid_ms  the validity of a code, in milliseconds (default 60000)
  reset_result  re of the 50037 reply (default 1)
  account       the account name the 50037 reply names (default "player001")

The room configuration (22013) is the build's own: `BUILD_ROOM_CONFIGS` lays the rule names
and base scores of the game id (10008 the changzhou rules, 10006 the hongzhong rules) over
`DEFAULT_ROOM_CONFIG`, whose options are the xuzhou build's (10007).

Every frame received is logged as usual, so a test reads the login request from the log.
"""

import json
import os

from . import server

CODE_HALL = 1
CODE_ROOM = 2
CODE_GAME = 3
CODE_BROCAST = 6
CODE_USER = 5
CODE_INSERT = 20
CODE_UPDATE = 21

GAME_ID = 10007

DEFAULT_ROOM_CONFIG = {
    "roundSum": "8|16",
    "RoomFeeSum": "1|2",
    "wanfa": "xiazui|buxiazui",
    "jiadi": "",
    "difen": 1,
    "reviewVersion": "1.0.0",
    "isNeedRoomFee": "Y",
    "gameId": GAME_ID,
    "shareTitle": "房间号d",
    "shareDesc": "d局,d",
    "shareLink": "http://127.0.0.1/share",
    "downloadLink": "http://127.0.0.1/download",
    "dwShareTitle": "麻将",
    "dwShareDesc": "一起来打麻将",
}

DEFAULT_SERVER_INFO = {
    "heIURL": "http://127.0.0.1/head/",
    "reT": "请联系客服购买钻石",
    "reURL": "http://127.0.0.1/record/",
}


# What each build's server offers at creation besides the common fields: its rule options
# (`wanfa`) and, for the changzhou rules, its base scores (`jiadi`).
BUILD_ROOM_CONFIGS = {
    10008: {"wanfa": "sanhuaqihu|yifanqihu|kechi", "jiadi": "1|2|5"},
    10006: {"wanfa": "zhuangjia2di|wuhongzhongjiayidi|qianggangbaosanjia"},
}

PEER_DIR = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def room_config_for(game_id):
    """The room configuration a server of that game sends before a scenario's own fields."""
    return dict(DEFAULT_ROOM_CONFIG, gameId=game_id, **BUILD_ROOM_CONFIGS.get(game_id, {}))


def records_from_index(path):
    """The past rooms and their rounds of a record index: ([50301 rows], {room id: [50303 rows]})."""
    if not os.path.isabs(path):
        path = os.path.join(PEER_DIR, path)
    with open(path, encoding="utf-8") as f:
        index = json.load(f)
    folder = os.path.dirname(path)
    rooms, rounds = [], {}
    for room in index.get("rooms", []):
        totals = {}  # name -> score, in seat order
        rows = []
        for item in room.get("rounds", []):
            names, scores = _round_people(os.path.join(folder, item["file"]))
            for name in names:
                totals[name] = totals.get(name, 0) + scores.get(name, 0)
            rows.append({"gaST": item.get("gaST", room.get("ti", "")), "gaSD": item.get("gaSD", room.get("da", "")),
                         "usL": [{"niN": n, "ca": scores.get(n, 0)} for n in names], "plBF": item["file"]})
        rooms.append({"ti": room.get("ti", ""), "da": room.get("da", ""), "roID": room["roID"],
                      "usL": [{"niN": n, "ca": c} for n, c in totals.items()]})
        rounds[str(room["roID"])] = rows
    return rooms, rounds


def _round_people(path):
    """The seats' names (from the hand's start) and each one's result (toG) of one record file."""
    with open(path, encoding="utf-8") as f:
        messages = json.load(f).get("messages", [])
    names, scores = [], {}
    for m in messages:
        body = json.loads(m.get("jsonContent") or "{}")
        if m.get("code") == 31001 and not names:
            names = [p.get("niN", "") for p in body.get("usII", [])]
        elif m.get("code") == 31006 and not scores:
            scores = {r.get("niN", ""): r.get("toG", 0) for r in body.get("scI", [])}
    return names, scores


def _merged(base, extra):
    result = dict(base)
    if isinstance(extra, dict):
        result.update(extra)
    return result


class HallScenario(server.Scenario):
    def __init__(self, data, srv):
        super().__init__(data, srv)
        self.handlers.update({
            10020: self.on_login,
            22004: self.on_create,
            22005: self.on_enter,
            22007: self.on_quit,
            22016: self.on_start,
            20018: self.on_room_state,
            30005: self.on_resume,
            23000: self.on_chat,
        })
        self.handlers.update(self._account_service_handlers())
        self._register_records()
        self.handlers.update(self._player_info_handlers())
        user = _merged({"usI": 10086, "niN": "", "diamonds": 8, "imgId": "1", "sex": 1},
                       data.get("user"))
        self.user = user
        self.nickname = user["niN"]
        self.room_number = int(data.get("room_number", 123456))
        self.room = None  # the room created on this server, once there is one
        self.login_game_id = None  # the gaI of the login request
        seated = data.get("seated")
        if isinstance(seated, dict):
            number = int(seated.get("roomNumber", self.room_number))
            self.room = self._new_room(number)

    # --- helpers ---

    def game_id(self):
        """The game the server plays: the scenario's `game_id`, else the login's `gaI`, else 10007."""
        if self.data.get("game_id") is not None:
            return int(self.data["game_id"])
        return self.login_game_id or GAME_ID

    def _body(self, frame):
        value, _ = frame.decoded()
        return value if isinstance(value, dict) else {}

    def _send(self, conn, code, command, body, delay=0.0):
        if delay > 0:
            self.server.loop.call_later(delay, lambda: self._send_now(conn, code, command, body))
        else:
            self._send_now(conn, code, command, body)

    @staticmethod
    def _send_now(conn, code, command, body):
        if not conn.closed and not conn.silent:
            conn.send_frame(code, command, body)

    def _player(self):
        return {"usI": self.user["usI"], "niN": self.nickname, "we": 1, "st": 0,
                "heI": self.user["imgId"], "ra": 0, "sc": 0}

    def _new_room(self, number):
        return {"pa": number, "roI": number, "owI": self.user["usI"], "noRS": 0,
                "pl": [self._player()]}

    def _select_info(self, result):
        return {"re": result, "roS": "8", "wa": "xiazui", "ji": "", "niN": self.nickname}

    # --- login and the pushes after it ---

    def on_login(self, conn, frame):
        body = self._body(frame)
        if isinstance(body.get("gaI"), int) and body["gaI"] > 0:
            self.login_game_id = body["gaI"]
        if not self.nickname:
            self.nickname = str(body.get("niN", ""))
        account = str(body.get("ac", ""))
        reply = {"su": 1, "usI": self.user["usI"], "ac": account, "pa": "pw-" + account,
                 "niN": self.nickname}
        reply.update(self.data.get("login") or {})
        reply = {k: v for k, v in reply.items() if v is not None}
        self._send(conn, CODE_HALL, 10021, reply)
        if reply.get("su") not in (1, 5):
            return
        self._push_after_login(conn)

    def _push_after_login(self, conn):
        uid = self.user["usI"]
        key = str(uid)
        pushes = [
            (CODE_HALL, 10005, _merged(DEFAULT_SERVER_INFO, self.data.get("server_info"))),
            (CODE_INSERT, 1001, [self._user_record(key)]),
            (CODE_INSERT, 1003, [{"keyID": key, "privateRoomDiamond": self.user["diamonds"],
                                  "takenCash": self.user.get("beans", 0), "cash": 0}]),
            (CODE_ROOM, 22013, {"coI": json.dumps(
                _merged(room_config_for(self.game_id()), self.data.get("room_config")),
                ensure_ascii=False)}),
        ]
        system_config = self.data.get("system_config")
        if isinstance(system_config, list):
            pushes.append((CODE_USER, 50208, {"li": system_config}))
        notice = self.data.get("notice", "欢迎来到麻将大厅，文明游戏，拒绝赌博。")
        if notice is not None:
            pushes.append((CODE_BROCAST, 60011, {"co": notice}))
        broadcast = self.data.get("broadcast")
        if isinstance(broadcast, dict):
            pushes.append((CODE_BROCAST, 60009, broadcast))
        seated = self.data.get("seated")
        if isinstance(seated, dict) and self.room is not None:
            state = int(seated.get("gaT", 4))
            if state == 4:
                pushes.append((CODE_ROOM, 22006, self.room))
            pushes.append((CODE_ROOM, 20018, {"gaT": state, "gaI": self.game_id(),
                                              "roI": self.room["roI"],
                                              "plI": int(seated.get("plI", 900001))}))
        gap = float(self.data.get("push_delay", 0) or 0)
        for i, (code, command, body) in enumerate(pushes):
            self._send(conn, code, command, body, gap * (i + 1))

    def _user_record(self, key):
        record = {"keyID": key, "nickName": self.nickname, "sex": self.user["sex"],
                  "imgId": self.user["imgId"], "city": 0,
                  "accountName": self.user.get("accountName", self.nickname)}
        for field in ("status", "phoneNum", "iDcard"):
            if field in self.user:
                record[field] = self.user[field]
        return record

    # --- friend rooms ---

    def on_create(self, conn, frame):
        self.room = self._new_room(self.room_number)
        self._send(conn, CODE_ROOM, 22004, self._select_info(1))
        self._send(conn, CODE_ROOM, 22006, self.room)

    def on_enter(self, conn, frame):
        number = self._body(frame).get("pa")
        try:
            number = int(number)
        except (TypeError, ValueError):
            number = None
        if self.room is None or number != self.room["pa"]:
            self._send(conn, CODE_ROOM, 22005, {"re": -2})
            return
        self._send(conn, CODE_ROOM, 22005, self._select_info(1))
        self._send(conn, CODE_ROOM, 22006, self.room)

    def on_quit(self, conn, frame):
        self._send(conn, CODE_ROOM, 22007, {"re": 1, "usI": self.user["usI"], "niN": self.nickname})
        self.room = None

    def on_start(self, conn, frame):
        seated = self.data.get("seated") or {}
        room = self.room or self._new_room(self.room_number)
        self._send(conn, CODE_ROOM, 22016, {"re": 1, "plI": int(seated.get("plI", 900001)),
                                            "gaI": self.game_id(), "roI": room["roI"]})

    def on_room_state(self, conn, frame):
        self._send(conn, CODE_ROOM, 20018, {"gaT": 0, "gaI": self.game_id()})

    def on_resume(self, conn, frame):
        body = self._body(frame)
        reply = {"re": 1, "plI": body.get("plI")}
        reply.update(self.data.get("resume") or {})
        self._send(conn, CODE_GAME, 30005, reply)

    def on_chat(self, conn, frame):
        body = self._body(frame)
        self._send(conn, CODE_ROOM, 23000, body)

    # --- past games ---

    def _register_records(self):
        self.handlers.update({
            50300: self.on_record_info,
            50302: self.on_match_record_info,
        })

    def _past_games(self, key):
        """The scenario's "records" or "rounds", else those made from its "record_rooms" index."""
        if key in self.data or not self.data.get("record_rooms"):
            return self.data.get(key)
        rooms, rounds = records_from_index(self.data["record_rooms"])
        return rooms if key == "records" else rounds

    def on_record_info(self, conn, frame):
        rooms = self._past_games("records")
        self._send(conn, CODE_USER, 50301, {"li": rooms if isinstance(rooms, list) else []})

    def on_match_record_info(self, conn, frame):
        room = self._body(frame).get("roI")
        by_room = self._past_games("rounds")
        rounds = by_room.get(str(room)) if isinstance(by_room, dict) and room is not None else None
        self._send(conn, CODE_USER, 50303, {"li": rounds if isinstance(rounds, list) else []})

    # --- account services: verification codes, password reset, appeal, feedback ---

    def _account_service_handlers(self):
        self.sms_sent = {}  # phone text -> monotonic time its code stops being valid
        return {
            50034: self.on_sms_code,
            50036: self.on_check_code,
            50037: self.on_reset_password,
            50038: self.on_logged_only,
            50008: self.on_logged_only,
        }

    def _sms_valid_seconds(self):
        return float(self.data.get("sms_valid_ms", 60000)) / 1000.0

    def on_sms_code(self, conn, frame):
        phone = str(self._body(frame).get("id", ""))
        now = self.server.log.now()
        if self.sms_sent.get(phone, -1.0) > now:
            self._send(conn, CODE_USER, 50035, {"re": -2})
            return
        self.sms_sent[phone] = now + self._sms_valid_seconds()
        self._send(conn, CODE_USER, 50035, {"re": 1, "exT": int(self.data.get("sms_valid_ms", 60000))})

    def on_check_code(self, conn, frame):
        body = self._body(frame)
        code = str(self.data.get("sms_code", "1234"))
        self._send(conn, CODE_USER, 50036, {"re": 1 if body.get("auC") == code else 0, "id": body.get("id")})

    def on_reset_password(self, conn, frame):
        body = self._body(frame)
        self._send(conn, CODE_USER, 50037, {"re": int(self.data.get("reset_result", 1)),
                                            "loN": str(self.data.get("account", "player001")),
                                            "neP": body.get("neP")})

    def on_logged_only(self, conn, frame):
        pass


    # --- the player-info centre: statistics, rankings, account changes ---

    def _player_info_handlers(self):
        self.fortune_requests = 0
        return {
            50003: lambda conn, frame: self._send_stats(conn, 50004, "win_rate"),
            50005: lambda conn, frame: self._send_stats(conn, 50006, "grade"),
            50009: lambda conn, frame: self._send_stats(conn, 50010, "poker_type"),
            50011: self.on_fortune_rank,
            50201: lambda conn, frame: self._send_broke(conn, frame, 50202, "broke_other"),
            50203: lambda conn, frame: self._send_broke(conn, frame, 50204, "broke_self"),
            50007: self.on_modify_user_info,
            50206: self.on_change_default_head,
        }

    def _stats(self):
        stats = self.data.get("stats")
        return stats if isinstance(stats, dict) else {}

    def _send_stats(self, conn, command, key):
        rows = self._stats().get(key)
        self._send(conn, CODE_USER, command, {"li": rows if isinstance(rows, list) else []})

    def _send_broke(self, conn, frame, command, key):
        order = self._body(frame).get("orT", 1)
        by_order = self._stats().get(key)
        rows = by_order.get(str(order)) if isinstance(by_order, dict) else None
        self._send(conn, CODE_USER, command, {"orT": order, "li": rows if isinstance(rows, list) else []})

    def on_fortune_rank(self, conn, frame):
        start = self._body(frame).get("stI", 0)
        page = {0: 0, 40: 1, 80: 2}.get(start, 0)
        sizes = self.data.get("fortune_pages", [41, 41, 21])
        size = int(sizes[page]) if isinstance(sizes, list) and page < len(sizes) else 0
        own = self._stats().get("self", {"ra": -1, "usN": self.nickname, "ca": 0})
        rows = [{"usN": "玩家%d" % (page * 40 + i + 1), "ca": 9000000 - (page * 40 + i) * 50000}
                for i in range(max(0, size - 1))]
        if size > 0:
            rows.append(own)
        self._send(conn, CODE_USER, 50012, {"li": rows})

    def _sync_user(self, conn, changed):
        """Applies the changed fields to the own record and pushes them as a 1001 update."""
        for field, value in changed.items():
            if field == "nickName":
                self.nickname = value
            elif field == "sex":
                self.user["sex"] = value
            elif field == "imgId":
                self.user["imgId"] = value
            else:
                self.user[field] = value
        record = dict(changed)
        record["keyID"] = str(self.user["usI"])
        self._send(conn, CODE_UPDATE, 1001, [record])

    def _code_accepted(self, body):
        accepted = {str(self.data.get("sms_code", "1234")), str(self.data.get("verify_placeholder", ""))}
        return str(body.get("veC", "")) in accepted - {""}

    def _unanswered(self, command):
        skipped = self.data.get("unanswered")
        return isinstance(skipped, list) and command in skipped

    def on_modify_user_info(self, conn, frame):
        if self._unanswered(50007):
            return
        body = self._body(frame)
        ty = body.get("ty")
        refuse = self.data.get("refuse")
        if isinstance(refuse, str):
            self._send(conn, CODE_USER, 50007, {"ty": ty, "seRT": 0, "seRI": refuse})
            return
        if ty in (4, 7) and not self._code_accepted(body):
            self._send(conn, CODE_USER, 50007, {"ty": ty, "seRT": 0, "seRI": "验证码错误"})
            return
        reply = {"ty": ty, "seRT": 1, "ca": int(self.data.get("award", 0))}
        changed = {}
        if ty == 1:
            changed = {"nickName": str(body.get("neN", ""))}
        elif ty == 2:
            changed = {"sex": body.get("ge", 0)}
        elif ty == 4:
            phone = str(body.get("phN", ""))
            changed = {"status": 2, "phoneNum": phone, "iDcard": str(body.get("idC", "")), "accountName": phone}
            reply.update({"seRAN": phone, "seRP": body.get("pa")})
        elif ty == 5:
            account = str(body.get("neA", ""))
            changed = {"status": 1, "iDcard": str(body.get("idC", "")), "accountName": account}
            reply.update({"seRAN": account, "seRP": body.get("pa")})
        elif ty == 6:
            reply["seRP"] = body.get("neP")
        elif ty == 7:
            phone = str(body.get("phN", ""))
            changed = {"status": 2, "phoneNum": phone}
            if body.get("idC"):
                changed["iDcard"] = str(body.get("idC"))
            reply["phN"] = phone
        elif ty == 8:
            reply["phN"] = body.get("phN")
            if body.get("nePN"):
                changed = {"phoneNum": str(body.get("nePN"))}
                reply["nePN"] = body.get("nePN")
        elif ty == 9:
            changed = {"iDcard": str(body.get("idC", ""))}
        if changed:
            self._sync_user(conn, changed)
        self._send(conn, CODE_USER, 50007, reply)

    def on_change_default_head(self, conn, frame):
        if self._unanswered(50206):
            return
        body = self._body(frame)
        refuse = self.data.get("refuse")
        if isinstance(refuse, str):
            self._send(conn, CODE_USER, 50206, {"re": 0, "reM": refuse})
            return
        self._sync_user(conn, {"imgId": str(body.get("heI", "1")), "sex": body.get("ge", 0)})
        self._send(conn, CODE_USER, 50206, {"re": 1})


server.SCENARIO_KINDS["hall"] = HallScenario
