"""A scripted game server for tests, on 127.0.0.1 only.

One thread runs everything: a selector over the listening socket, the connections and
standard input, and a queue of timers for delayed replies and pushes. A scenario decides
what the server answers; `Scenario` reads the plain data of a scenario file, and richer
modes subclass it and register handlers for more commands (see `Scenario.handlers` and
`SCENARIO_KINDS`).

Scenario (a JSON object, or a Python dict literal), every key optional:

  heartbeat            "echo" (default) sends the heartbeat frame back; "ignore" does not
  heartbeat_delay      seconds to wait before echoing the heartbeat (default 0)
  on_connect           actions run when a connection is accepted
  replies              {"<command>": action or [actions]}; "*" answers any other frame
  silent               true: answer nothing at all (frames are still read and logged)
  silent_after_frames  answer only the first N received frames, then nothing
  close_after_frames   close the connection after handling this many received frames
  refuse               "close": close each accepted connection at once; "reset": reset it
  no_read              true: never read from the connection (a server that takes no data:
                       the client's writes fill the socket's buffers, then its own queue)
  connections          [overrides, ...]: the i-th connection uses the scenario updated
                       with connections[i] (the last entry goes on for later ones)
  kind                 the scenario class from SCENARIO_KINDS (default "basic")

An action is an object; "do" names it (default "send"), "delay" (seconds) postpones it:

  send    code (default: the received frame's, else 0), command (default: the received
          frame's), body (JSON value; a string is sent as raw text, so it need not be JSON;
          null for no body), body_size (a JSON object of exactly that many bytes instead),
          echo (true: the received body), length (a header length that lies), count (send
          that many frames; with body_size each carries "seq"), split (cut the bytes into
          that many writes, also inside the header), split_gap (seconds between the
          pieces, default 0.01), close_after (close once written), silent_after (go silent)
  batch   frames: [send actions]: all of them in one write; split applies to the whole
  raw     hex: bytes to write as they are
  close   reset (true: abort with a reset instead of a clean close)
  flood   code, command (default 2, 29999), seconds (default 20): header-only frames as fast
          as the client takes them, for that long or until the connection closes; one "flood"
          record (conn, frames written, seconds) at its end instead of a "sent" per frame
  silence go silent; with seconds, a silence of the line for that long (see go_silent_for)
  speak   answer again

Standard input takes one command a line: "push <action JSON>" runs an action on every open
connection, "silent", "speak", "silence <seconds>" (a silence of the line on every open
connection, see Connection.go_silent_for), "close", "quit". End of input ends the server.

Log: one JSON object a line, flushed at once, each with "t" (seconds since start) and
"event": "listen", "connect", "frame" (conn, code, command, length, and body when it is
JSON, text when it is not, oversize when the length was over the limit, lost when it came during
a silence of the line and was not handled), "silence" and "silence_end" (conn, seconds), "sent" (conn, code,
command, length; logged once the bytes are handed to the socket, or queued behind earlier writes
or a gap, so a client that reads the record finds what could be written already there), "flood", "close" (conn, by "peer" or "server"), "command", "exit".
"""

import ast
import binascii
import collections
import errno
import hashlib
import heapq
import itertools
import json
import os
import selectors
import socket
import struct
import sys
import time

from . import framing

LOG_BODY_MAX = 64 * 1024
LOOPBACK_HOSTS = ("127.0.0.1", "localhost", "::1")


def load_scenario_text(text):
    text = text.strip()
    if not text:
        return {}
    try:
        value = json.loads(text)
    except ValueError:
        value = ast.literal_eval(text)
    if not isinstance(value, dict):
        raise ValueError("a scenario is an object")
    return value


def load_scenario_file(path):
    with open(path, "r", encoding="utf-8") as f:
        return load_scenario_text(f.read())


class Log:
    def __init__(self, path):
        self._start = time.monotonic()
        self._file = open(path, "a", encoding="utf-8") if path else None

    def now(self):
        return time.monotonic() - self._start

    def write(self, event, **fields):
        if not self._file:
            return
        record = {"t": round(self.now(), 4), "event": event}
        record.update(fields)
        self._file.write(json.dumps(record, ensure_ascii=False) + "\n")
        self._file.flush()

    def close(self):
        if self._file:
            self._file.close()
            self._file = None


class Loop:
    """Selector plus timers; single-threaded."""

    def __init__(self):
        self.selector = selectors.DefaultSelector()
        self._timers = []
        self._seq = itertools.count()
        self.stopped = False

    def call_later(self, delay, fn):
        heapq.heappush(self._timers, (time.monotonic() + max(0.0, delay), next(self._seq), fn))

    def run(self, deadline):
        while not self.stopped:
            now = time.monotonic()
            if now >= deadline:
                return "deadline"
            while self._timers and self._timers[0][0] <= now:
                _, _, fn = heapq.heappop(self._timers)
                fn()
                if self.stopped:
                    return "stopped"
            timeout = deadline - now
            if self._timers:
                timeout = min(timeout, max(0.0, self._timers[0][0] - time.monotonic()))
            for key, mask in self.selector.select(timeout):
                key.data(mask)
                if self.stopped:
                    return "stopped"
        return "stopped"


class Connection:
    def __init__(self, server, sock, conn_id, options):
        self.server = server
        self.sock = sock
        self.id = conn_id
        self.options = options
        self.reader = framing.FrameReader()
        self.out = bytearray()
        self.frames_received = 0
        self.silent = bool(options.get("silent"))
        self.deaf = False                   # frames received are dropped (a silence of the line)
        self._silences = 0
        self.closed = False
        self._closing = False
        # Writes in order: [seconds to wait before it, bytes, function run once written].
        self._queue = collections.deque()
        self._waiting = False
        self._reading = not options.get("no_read")
        # A running flood: the block of frames it writes, its end, frames written so far.
        self._flood = None
        self._mask = 0
        sock.setblocking(False)
        sock.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
        self._watch(self._read_mask())

    def _read_mask(self):
        # A connection that never reads is not watched for reading at all: the selector would
        # report its unread data forever. It hears nothing of its peer until it writes.
        return selectors.EVENT_READ if self._reading else 0

    def _watch(self, mask):
        selector = self.server.loop.selector
        if mask == self._mask:
            return
        if self._mask == 0:
            selector.register(self.sock, mask, self._on_ready)
        elif mask == 0:
            selector.unregister(self.sock)
        else:
            selector.modify(self.sock, mask, self._on_ready)
        self._mask = mask

    def go_silent_for(self, seconds):
        """A silence of the line, as a phone's connection that goes quiet: for `seconds`
        nothing is sent on this connection, heartbeats and replies included, and the frames
        it receives are logged (with "lost") but not handled, so the game goes on without
        them. It ends after `seconds` or with the connection; a new connection is not silent.
        A second silence while one lasts takes its place."""
        if self.closed:
            return
        self._silences += 1
        mark = self._silences
        self.silent = True
        self.deaf = True
        self.server.log.write("silence", conn=self.id, seconds=seconds)

        def end():
            if self.closed or mark != self._silences:
                return
            self.silent = False
            self.deaf = False
            self.server.log.write("silence_end", conn=self.id, seconds=seconds)

        self.server.loop.call_later(max(0.0, float(seconds)), end)

    # --- writing ---

    def write(self, data):
        if self.closed or not data:
            return
        self.out += data
        self._flush()

    def queue(self, data, gap=0.0, after=None):
        """Writes after everything queued before, `gap` seconds after the previous piece:
        the pieces of a split frame are never interleaved with a later reply."""
        self._queue.append([gap, data, after])
        self._pump()

    def _pump(self):
        while self._queue and not self.closed and not self._waiting:
            item = self._queue[0]
            if item[0] > 0:
                gap, item[0] = item[0], 0
                self._waiting = True
                self.server.loop.call_later(gap, self._resume)
                return
            self._queue.popleft()
            self.write(item[1])
            if item[2] is not None:
                item[2]()

    def _resume(self):
        self._waiting = False
        self._pump()

    def send_frame(self, code, command, body=None, length=None):
        """For handlers of richer scenarios: one frame, in order with everything else."""
        data = framing.encode_frame(code, command, body, length)
        self.queue(data)
        self.server.log.write("sent", conn=self.id, code=code, command=command,
                              length=len(data) - framing.HEAD_LEN if length is None else length)

    def flood(self, code, command, seconds):
        frame = framing.encode_frame(code, command, None)
        per_block = max(1, 65536 // len(frame))
        self._flood = {"block": frame * per_block, "per_block": per_block,
                       "until": time.monotonic() + seconds, "frames": 0,
                       "start": time.monotonic()}
        self._flush()

    def _flooding(self):
        if self._flood is None:
            return False
        if time.monotonic() < self._flood["until"] and not self.closed:
            return True
        self._end_flood()
        return False

    def _end_flood(self):
        if self._flood is None:
            return
        flood, self._flood = self._flood, None
        self.server.log.write("flood", conn=self.id, frames=flood["frames"],
                              seconds=round(time.monotonic() - flood["start"], 3))

    def _flush(self):
        while not self.closed:
            if not self.out and self._flooding():
                self.out += self._flood["block"]
                self._flood["frames"] += self._flood["per_block"]
            if not self.out:
                break
            try:
                n = self.sock.send(self.out)
            except BlockingIOError:
                break
            except OSError:
                self._drop("peer")
                return
            del self.out[:n]
        if self.closed:
            return
        writing = bool(self.out) or self._flood is not None
        self._watch(self._read_mask() | (selectors.EVENT_WRITE if writing else 0))
        if not self.out and self._closing:
            self._drop("server")

    def close(self, reset=False):
        """Closes once everything written so far has gone, or at once with a reset."""
        if self.closed:
            return
        if reset:
            self.sock.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
            self._drop("server")
            return
        # After the queued writes too, so a reply followed by a close still goes out.
        self.queue(b"", after=self._close_when_flushed)

    def _close_when_flushed(self):
        self._closing = True
        self._flush()

    def _drop(self, by):
        if self.closed:
            return
        self.closed = True
        self._end_flood()
        try:
            if self._mask:
                self.server.loop.selector.unregister(self.sock)
        except (KeyError, ValueError):
            pass
        self._mask = 0
        try:
            self.sock.close()
        except OSError:
            pass
        self.server.log.write("close", conn=self.id, by=by)
        self.server.connections.pop(self.id, None)

    # --- reading ---

    def _on_ready(self, mask):
        if mask & selectors.EVENT_WRITE:
            self._flush()
        if self.closed or not mask & selectors.EVENT_READ or not self._reading:
            return
        try:
            data = self.sock.recv(65536)
        except BlockingIOError:
            return
        except OSError:
            self._drop("peer")
            return
        if not data:
            self._drop("peer")
            return
        for frame in self.reader.feed(data):
            self.frames_received += 1
            self._log_frame(frame)
            if self.deaf:
                continue
            if not self.closed:
                self.server.scenario.on_frame(self, frame)
            limit = self.options.get("close_after_frames")
            if limit is not None and self.frames_received >= int(limit):
                self.close()
            if self.closed or self._closing:
                break

    def _log_frame(self, frame):
        fields = {"conn": self.id, "code": frame.code, "command": frame.command,
                  "length": frame.length}
        if self.deaf:
            fields["lost"] = True
        if frame.oversize:
            fields["oversize"] = True
        elif frame.body is not None:
            value, text = frame.decoded()
            if len(frame.body) > LOG_BODY_MAX:
                fields["body_sha256"] = hashlib.sha256(frame.body).hexdigest()
                if isinstance(value, dict) and "seq" in value:
                    fields["seq"] = value["seq"]
            elif text is None:
                fields["body"] = value
            else:
                fields["text"] = text
        self.server.log.write("frame", **fields)


class Scenario:
    """Answers frames by the plain data of a scenario. Subclasses add handlers for more
    commands: `self.handlers[command] = fn(conn, frame)` takes precedence over replies."""

    def __init__(self, data, server):
        self.data = data
        self.server = server
        self.handlers = {}

    # per-connection options: the scenario with its entry of "connections" applied
    def options_for(self, index):
        options = {k: v for k, v in self.data.items() if k != "connections"}
        overrides = self.data.get("connections") or []
        if overrides:
            options.update(overrides[min(index, len(overrides) - 1)])
        return options

    def on_connect(self, conn):
        refuse = conn.options.get("refuse")
        if refuse in ("close", "reset"):
            conn.close(reset=refuse == "reset")
            return
        for action in self._as_list(conn.options.get("on_connect")):
            self.run(conn, action, None)

    def on_frame(self, conn, frame):
        after = conn.options.get("silent_after_frames")
        if after is not None and conn.frames_received > int(after):
            conn.silent = True
        handler = self.handlers.get(frame.command)
        if handler is not None:
            handler(conn, frame)
            return
        if frame.is_heartbeat():
            self.on_heartbeat(conn, frame)
            return
        replies = conn.options.get("replies") or {}
        actions = replies.get(str(frame.command), replies.get("*"))
        for action in self._as_list(actions):
            self.run(conn, action, frame)

    def on_heartbeat(self, conn, frame):
        if conn.options.get("heartbeat", "echo") != "echo":
            return
        self.run(conn, {"code": framing.CODE_TYPE_SYS, "command": framing.CODE_HEARTBEAT,
                        "body": None, "delay": conn.options.get("heartbeat_delay", 0)}, frame)

    # --- actions ---

    @staticmethod
    def _as_list(actions):
        if actions is None:
            return []
        return actions if isinstance(actions, list) else [actions]

    def run(self, conn, action, frame):
        delay = float(action.get("delay", 0) or 0)
        if delay > 0:
            self.server.loop.call_later(delay, lambda: self._run_now(conn, action, frame))
        else:
            self._run_now(conn, action, frame)

    def _run_now(self, conn, action, frame):
        if conn.closed:
            return
        kind = action.get("do", "send")
        if kind == "close":
            conn.close(reset=bool(action.get("reset")))
        elif kind == "silence" and action.get("seconds") is not None:
            conn.go_silent_for(float(action["seconds"]))
        elif kind == "silence":
            conn.silent = True
        elif kind == "speak":
            conn.silent = False
        elif conn.silent:
            return
        elif kind == "send":
            self._write(conn, action, self._frames(action, frame))
        elif kind == "batch":
            frames = []
            for part in action.get("frames", []):
                frames.extend(self._frames(part, frame))
            self._write(conn, action, frames)
        elif kind == "flood":
            conn.flood(int(action.get("code", 2)), int(action.get("command", 29999)),
                       float(action.get("seconds", 20)))
        elif kind == "raw":
            self._write(conn, action, [(None, None, None, binascii.unhexlify(action["hex"]))])
        else:
            raise ValueError("unknown action %r" % kind)

    def _frames(self, action, frame):
        """[(code, command, length field, bytes)] of a send action."""
        code = action.get("code", frame.code if frame else 0)
        command = action.get("command", frame.command if frame else 0)
        count = int(action.get("count", 1))
        result = []
        for seq in range(count):
            if action.get("echo") and frame is not None:
                body = frame.body
            elif "body_size" in action:
                body = framing.padded_json_body(int(action["body_size"]), seq if count > 1 else None)
            else:
                body = action.get("body")
            data = framing.encode_frame(code, command, body, action.get("length"))
            result.append((code, command, len(data) - framing.HEAD_LEN
                           if action.get("length") is None else action["length"], data))
        return result

    def _write(self, conn, action, frames):
        data = b"".join(f[3] for f in frames)
        self._queue_pieces(conn, action, data)
        for code, command, length, _ in frames:
            if code is not None:
                self.server.log.write("sent", conn=conn.id, code=code, command=command,
                                      length=length)

    def _queue_pieces(self, conn, action, data):
        pieces = max(1, min(int(action.get("split", 1)), len(data)))
        gap = float(action.get("split_gap", 0.01))
        # Even cuts, so with 2 or more pieces of a short frame the header itself is cut.
        bounds = [len(data) * i // pieces for i in range(pieces + 1)]
        for i in range(pieces):
            last = i == pieces - 1
            conn.queue(data[bounds[i]:bounds[i + 1]], gap if i > 0 else 0.0,
                       (lambda: self._after_write(conn, action)) if last else None)

    @staticmethod
    def _after_write(conn, action):
        if action.get("silent_after"):
            conn.silent = True
        if action.get("close_after"):
            conn.close()


SCENARIO_KINDS = {"basic": Scenario}


class GameServer:
    def __init__(self, scenario_data, log_path=None, host="127.0.0.1", port=0, listen=True):
        if host not in LOOPBACK_HOSTS:
            raise ValueError("the test server binds loopback only, not %r" % host)
        self.loop = Loop()
        self.log = Log(log_path)
        self.connections = {}
        self._ids = itertools.count(1)
        kind = scenario_data.get("kind", "basic")
        self.scenario = SCENARIO_KINDS[kind](scenario_data, self)
        family = socket.AF_INET6 if host == "::1" else socket.AF_INET
        self.listener = socket.socket(family, socket.SOCK_STREAM)
        self.listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        self.listener.bind((host, port))
        self.port = self.listener.getsockname()[1]
        self.listening = listen and scenario_data.get("listen", True)
        if self.listening:
            # Without listen() the bound port refuses every connection, and stays ours.
            self.listener.listen(64)
            self.listener.setblocking(False)
            self.loop.selector.register(self.listener, selectors.EVENT_READ, self._on_accept)
        self.log.write("listen", port=self.port, listening=self.listening)

    def _on_accept(self, mask):
        while True:
            try:
                sock, _ = self.listener.accept()
            except (BlockingIOError, InterruptedError):
                return
            except OSError as e:
                if e.errno in (errno.EMFILE, errno.ENFILE):
                    return
                raise
            conn_id = next(self._ids)
            conn = Connection(self, sock, conn_id, self.scenario.options_for(conn_id - 1))
            self.connections[conn_id] = conn
            self.log.write("connect", conn=conn_id)
            self.scenario.on_connect(conn)

    # --- control from standard input ---

    def watch_stdin(self, fd=0):
        self._stdin_fd = fd
        self._stdin_buf = b""
        os.set_blocking(fd, False)
        self.loop.selector.register(fd, selectors.EVENT_READ, self._on_stdin)

    def _on_stdin(self, mask):
        try:
            data = os.read(self._stdin_fd, 65536)
        except BlockingIOError:
            return
        if not data:
            self.stop("stdin closed")
            return
        self._stdin_buf += data
        while b"\n" in self._stdin_buf:
            line, self._stdin_buf = self._stdin_buf.split(b"\n", 1)
            self.command(line.decode("utf-8").strip())
            if self.loop.stopped:
                return

    def command(self, line):
        if not line:
            return
        verb, _, rest = line.partition(" ")
        self.log.write("command", line=line)
        conns = list(self.connections.values())
        if verb == "silence":
            for conn in conns:
                conn.go_silent_for(float(rest))
        elif verb == "push":
            action = json.loads(rest)
            for conn in conns:
                self.scenario.run(conn, action, None)
        elif verb == "silent":
            for conn in conns:
                conn.silent = True
        elif verb == "speak":
            for conn in conns:
                conn.silent = False
        elif verb == "close":
            for conn in conns:
                conn.close()
        elif verb == "quit":
            self.stop("quit")
        else:
            sys.stderr.write("game_server: unknown command %r\n" % line)

    def stop(self, reason):
        self.loop.stopped = True
        self.log.write("exit", reason=reason)

    def run(self, max_seconds):
        why = self.loop.run(time.monotonic() + max_seconds)
        if why == "deadline":
            self.log.write("exit", reason="max seconds")
        for conn in list(self.connections.values()):
            conn._drop("server")
        self.listener.close()
        self.log.close()
