"""The game server's frame format, as both directions use it.

A frame is a 12-byte header of three signed 32-bit big-endian integers -- code type,
command number, body length -- followed by that many body bytes: UTF-8 JSON text, with
no terminator. A length of 0 or below means no body. Bodies longer than PACKET_MAX_LEN
are consumed and dropped by the client; the peer reports them with `oversize` set.
"""

import json
import struct

HEAD_LEN = 12
PACKET_MAX_LEN = 640 * 1024

CODE_TYPE_SYS = 0
CODE_HEARTBEAT = 255

_HEADER = struct.Struct(">iii")


def body_bytes(body):
    """Body bytes of a frame: None gives none, bytes go as they are, str as UTF-8 text
    (which need not be JSON), anything else as its JSON text."""
    if body is None:
        return b""
    if isinstance(body, (bytes, bytearray)):
        return bytes(body)
    if isinstance(body, str):
        return body.encode("utf-8")
    return json.dumps(body, ensure_ascii=False, separators=(",", ":")).encode("utf-8")


def encode_frame(code, command, body=None, length=None):
    """One frame. `length` overrides the header's length field (to lie about it) while
    the body bytes are still sent as given."""
    data = body_bytes(body)
    return _HEADER.pack(code, command, len(data) if length is None else length) + data


def padded_json_body(size, seq=None):
    """A JSON object body of exactly `size` bytes (at least 16), for size limits and bulk
    transfers. It carries `seq` when given, so that order can be checked."""
    head = {"seq": seq} if seq is not None else {}
    base = len(body_bytes(dict(head, pad="")))
    if size < base:
        raise ValueError("body size %d below the minimum %d" % (size, base))
    return body_bytes(dict(head, pad="x" * (size - base)))


class Frame:
    __slots__ = ("code", "command", "length", "body", "oversize")

    def __init__(self, code, command, length, body, oversize=False):
        self.code = code
        self.command = command
        self.length = length
        self.body = body  # bytes, or None when the frame had no body or was oversize
        self.oversize = oversize

    def decoded(self):
        """(JSON value, None) when the body is JSON, else (None, raw text or None)."""
        if self.body is None:
            return None, None
        text = self.body.decode("utf-8", errors="replace")
        try:
            return json.loads(text), None
        except ValueError:
            return None, text

    def is_heartbeat(self):
        return self.code == CODE_TYPE_SYS and self.command == CODE_HEARTBEAT


class FrameReader:
    """Reassembles frames from a byte stream fed in arbitrary pieces."""

    def __init__(self):
        self._buf = bytearray()
        self._skip = 0  # bytes of an oversize body still to be dropped

    def feed(self, data):
        self._buf += data
        frames = []
        while True:
            if self._skip:
                n = min(self._skip, len(self._buf))
                del self._buf[:n]
                self._skip -= n
                if self._skip:
                    break
            if len(self._buf) < HEAD_LEN:
                break
            code, command, length = _HEADER.unpack_from(self._buf)
            if length > PACKET_MAX_LEN:
                del self._buf[:HEAD_LEN]
                self._skip = length
                frames.append(Frame(code, command, length, None, oversize=True))
                continue
            size = max(length, 0)
            if len(self._buf) < HEAD_LEN + size:
                break
            body = bytes(self._buf[HEAD_LEN:HEAD_LEN + size]) if size > 0 else None
            del self._buf[:HEAD_LEN + size]
            frames.append(Frame(code, command, length, body))
        return frames

    def pending(self):
        return len(self._buf)
