#!/usr/bin/env python3
"""A loopback HTTP(S) server for the client's download and WeChat sign-in tests.

    http_server.py [--root DIR] [--log FILE] [--port N] [--config FILE | --config-json TEXT]
                   [--tls-dir DIR] [--max-seconds S] [--ignore-stdin]

Prints the port as the first line of standard output, then serves on 127.0.0.1 only.
Ends by itself after --max-seconds (default 60) and when standard input closes (unless
--ignore-stdin). With --tls-dir it speaks HTTPS with a self-signed certificate for
127.0.0.1 and localhost, made with the openssl tool into DIR/cert.pem (the file a client
trusts) and DIR/key.pem unless they exist already.

Routes (GET):
  /files/NAME              the file NAME of --root (a plain name; no folders)
  /status/CODE[?body=T]    that status, with the body T (default "status CODE")
  /slow?seconds=S          waits S seconds before answering 200 "slow"
  /large?bytes=N[&nolength=1]
                           200 with N bytes of "x"; nolength sends no Content-Length
  /redirect?to=URL[&status=302]
                           a redirect to URL (any scheme: ftp://..., file:///...)
  /redirect-chain?n=K      K redirects in a row, then 200 "end of chain"
  /echo                    200 with a JSON object of the request: path, query, headers
  /sns/oauth2/access_token, /sns/oauth2/refresh_token, /sns/userinfo
                           WeChat's web sign-in, answered from the configuration

Configuration (a JSON object): for each of "access_token", "refresh_token", "userinfo",
an object with "default" (the reply) and "cases" ([{"match": {query key: value},
"reply": JSON, "status": 200}], tried first, in order). Built in: access_token with
code=invalid answers errcode 40029, refresh_token with refresh_token=expired answers
errcode 40030; the defaults answer a valid token or user. "{base}" in a string of a reply
becomes this server's own address (http://127.0.0.1:PORT).

Log: one JSON line per request: t, method, path, query (raw, in order), params
([[key, value], ...] in order), status.
"""

import argparse
import http.server
import json
import os
import select
import shutil
import ssl
import subprocess
import sys
import threading
import time
import urllib.parse

DEFAULT_TOKEN = {
    "access_token": "ACCESS_TOKEN",
    "expires_in": 7200,
    "refresh_token": "REFRESH_TOKEN",
    "openid": "OPENID",
    "scope": "snsapi_userinfo",
    "unionid": "UNIONID",
}

DEFAULT_CONFIG = {
    "access_token": {
        "default": DEFAULT_TOKEN,
        "cases": [{"match": {"code": "invalid"},
                   "reply": {"errcode": 40029, "errmsg": "invalid code"}}],
    },
    "refresh_token": {
        "default": DEFAULT_TOKEN,
        "cases": [{"match": {"refresh_token": "expired"},
                   "reply": {"errcode": 40030, "errmsg": "invalid refresh_token"}}],
    },
    "userinfo": {
        "default": {
            "openid": "OPENID",
            "nickname": "测试玩家",
            "sex": 1,
            "province": "广东",
            "city": "深圳",
            "country": "中国",
            "headimgurl": "{base}/files/head.jpg",
            "privilege": [],
            "unionid": "UNIONID",
        },
        "cases": [],
    },
}

OAUTH_ROUTES = {
    "/sns/oauth2/access_token": "access_token",
    "/sns/oauth2/refresh_token": "refresh_token",
    "/sns/userinfo": "userinfo",
}

CONTENT_TYPES = {".json": "application/json", ".jpg": "image/jpeg", ".jpeg": "image/jpeg",
                 ".png": "image/png", ".txt": "text/plain; charset=utf-8"}


def merged_config(user):
    config = json.loads(json.dumps(DEFAULT_CONFIG))
    for name, entry in (user or {}).items():
        target = config.setdefault(name, {"default": {}, "cases": []})
        if "default" in entry:
            target["default"] = entry["default"]
        target["cases"] = list(entry.get("cases", [])) + target["cases"]
    return config


def substitute(value, base):
    if isinstance(value, str):
        return value.replace("{base}", base)
    if isinstance(value, list):
        return [substitute(v, base) for v in value]
    if isinstance(value, dict):
        return {k: substitute(v, base) for k, v in value.items()}
    return value


def make_certificate(folder):
    cert = os.path.join(folder, "cert.pem")
    key = os.path.join(folder, "key.pem")
    if not (os.path.exists(cert) and os.path.exists(key)):
        os.makedirs(folder, exist_ok=True)
        subprocess.run(
            ["openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
             "-nodes", "-keyout", key, "-out", cert, "-days", "2", "-subj", "/CN=127.0.0.1",
             "-addext", "subjectAltName=IP:127.0.0.1,DNS:localhost"],
            check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return cert, key


class Handler(http.server.BaseHTTPRequestHandler):
    server_version = "mjpeer-http"

    def log_message(self, fmt, *args):  # quiet: the JSON log is the record
        pass

    def do_GET(self):
        url = urllib.parse.urlsplit(self.path)
        params = urllib.parse.parse_qsl(url.query, keep_blank_values=True)
        self._request = dict(method="GET", path=url.path, query=url.query,
                             params=[list(p) for p in params])
        self._logged = False
        status = 500
        try:
            status = self.route(url.path, dict(params))
        except (BrokenPipeError, ConnectionResetError):
            status = -1
        finally:
            self.log_request_once(status)

    def log_request_once(self, status):
        # Written before the body goes out, so a client that has its whole answer always finds
        # the request in the log.
        if not self._logged:
            self._logged = True
            self.server.log(status=status, **self._request)

    def reply(self, status, body, content_type="text/plain; charset=utf-8", headers=None,
              length=True):
        data = body if isinstance(body, bytes) else body.encode("utf-8")
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        if length:
            self.send_header("Content-Length", str(len(data)))
        for k, v in (headers or {}).items():
            self.send_header(k, v)
        self.end_headers()
        self.log_request_once(status)
        self.wfile.write(data)
        return status

    def route(self, path, query):
        if path.startswith("/files/"):
            name = urllib.parse.unquote(path[len("/files/"):])
            root = self.server.root
            if not root or not name or "/" in name or name in (".", ".."):
                return self.reply(404, "no such file")
            full = os.path.join(root, name)
            if not os.path.isfile(full):
                return self.reply(404, "no such file")
            with open(full, "rb") as f:
                data = f.read()
            ext = os.path.splitext(name)[1].lower()
            return self.reply(200, data, CONTENT_TYPES.get(ext, "application/octet-stream"))
        if path.startswith("/status/"):
            code = int(path[len("/status/"):])
            return self.reply(code, query.get("body", "status %d" % code))
        if path == "/slow":
            time.sleep(min(float(query.get("seconds", "1")), self.server.max_seconds))
            return self.reply(200, "slow")
        if path == "/large":
            size = int(query.get("bytes", "0"))
            nolength = query.get("nolength") == "1"
            self.send_response(200)
            self.send_header("Content-Type", "application/octet-stream")
            if not nolength:
                self.send_header("Content-Length", str(size))
            self.end_headers()
            self.log_request_once(200)
            chunk = b"x" * 65536
            left = size
            while left > 0:
                n = min(left, len(chunk))
                self.wfile.write(chunk[:n])
                left -= n
            return 200
        if path == "/redirect":
            status = int(query.get("status", "302"))
            return self.reply(status, "moved", headers={"Location": query.get("to", "/")})
        if path == "/redirect-chain":
            n = int(query.get("n", "0"))
            if n <= 0:
                return self.reply(200, "end of chain")
            return self.reply(302, "moved", headers={"Location": "/redirect-chain?n=%d" % (n - 1)})
        if path == "/echo":
            body = json.dumps({"path": path, "query": query, "headers": dict(self.headers)})
            return self.reply(200, body, "application/json")
        if path in OAUTH_ROUTES:
            entry = self.server.config[OAUTH_ROUTES[path]]
            status, body = 200, entry.get("default", {})
            for case in entry.get("cases", []):
                if all(query.get(k) == v for k, v in case.get("match", {}).items()):
                    status, body = int(case.get("status", 200)), case.get("reply", {})
                    break
            text = json.dumps(substitute(body, self.server.base), ensure_ascii=False)
            return self.reply(status, text, "application/json; charset=utf-8")
        return self.reply(404, "not found")


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True

    def __init__(self, port, root, log_path, config, max_seconds, tls):
        super().__init__(("127.0.0.1", port), Handler)
        self.root = root
        self.config = config
        self.max_seconds = max_seconds
        self.port = self.server_address[1]
        self.base = "%s://127.0.0.1:%d" % ("https" if tls else "http", self.port)
        self._log_file = open(log_path, "a", encoding="utf-8") if log_path else None
        self._log_lock = threading.Lock()
        self._start = time.monotonic()
        if tls:
            context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
            context.load_cert_chain(*tls)
            # The handshake runs on the request's own thread, so a client that never
            # completes one cannot hold up the others.
            self.socket = context.wrap_socket(self.socket, server_side=True,
                                              do_handshake_on_connect=False)

    def log(self, **fields):
        if not self._log_file:
            return
        record = {"t": round(time.monotonic() - self._start, 4)}
        record.update(fields)
        with self._log_lock:
            self._log_file.write(json.dumps(record, ensure_ascii=False) + "\n")
            self._log_file.flush()

    def handle_error(self, request, client_address):
        # Clients that hang up or refuse our certificate are part of the tests.
        pass


def wait_for_end(max_seconds, watch_stdin):
    deadline = time.monotonic() + max_seconds
    while True:
        left = deadline - time.monotonic()
        if left <= 0:
            return
        if not watch_stdin:
            time.sleep(min(left, 0.5))
            continue
        ready, _, _ = select.select([0], [], [], left)
        if ready:
            data = os.read(0, 4096)
            if not data or b"quit" in data:
                return


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[1])
    parser.add_argument("--root", help="folder served under /files/")
    parser.add_argument("--log", help="file to append one JSON line per request to")
    parser.add_argument("--port", type=int, default=0)
    parser.add_argument("--config", help="configuration file (JSON)")
    parser.add_argument("--config-json", help="configuration given inline")
    parser.add_argument("--tls-dir", help="speak HTTPS with a certificate kept in this folder")
    parser.add_argument("--max-seconds", type=float, default=60.0)
    parser.add_argument("--ignore-stdin", action="store_true")
    args = parser.parse_args()

    user = None
    if args.config:
        with open(args.config, "r", encoding="utf-8") as f:
            user = json.load(f)
    elif args.config_json:
        user = json.loads(args.config_json)
    tls = None
    if args.tls_dir:
        if not shutil.which("openssl"):
            sys.stderr.write("http_server: --tls-dir needs the openssl tool\n")
            sys.exit(2)
        tls = make_certificate(args.tls_dir)

    server = Server(args.port, args.root, args.log, merged_config(user), args.max_seconds, tls)
    thread = threading.Thread(target=server.serve_forever, daemon=True)
    thread.start()
    sys.stdout.write("%d\n" % server.port)
    sys.stdout.flush()
    wait_for_end(args.max_seconds, not args.ignore_stdin)
    # At once: every log line is already flushed, and request threads that still sleep
    # in a slow route must not keep us alive (shutdown() would also wait out its poll).
    os._exit(0)


if __name__ == "__main__":
    main()
