#!/usr/bin/env python3
"""What keeping the client on screen costs: the window path against the headless one.

    bench/window_cost.py [--client build/mjclient] [--sit 10] [--runs 1]

For each mode (the window through SDL's offscreen video driver, then --headless) the script
starts the scripted game server of tests/peer in its table mode on 127.0.0.1, starts `mjclient`
against it under its test driver, and sits `--sit` seconds of real time (the driver's `wait`) at
the login window, in the main hall and at the table after the deal. For each sit it reads the
process's CPU time (user + system, /proc/PID/stat) and prints it as a share of one core; it also
times the way into the table (from the tap on the create window's confirm button to the dump that
shows the dealt hand) with the CPU that took, and at the end prints the peak resident size
(VmHWM of /proc/PID/status) and the threads by name (/proc/PID/task/*/comm).

The window's video driver is SDL_VIDEODRIVER=offscreen unless the environment names another;
the sound device is whatever SDL finds, as for a player. Nothing here is a test: it prints
figures, and exits non-zero only when the client or the server could not be driven.
"""
import argparse
import collections
import json
import os
import pathlib
import queue
import subprocess
import sys
import tempfile
import threading
import time

ROOT = pathlib.Path(__file__).resolve().parent.parent
CLOCK_TICKS = os.sysconf("SC_CLK_TCK")

# The table mode with a room that fills and starts at once, the player as its owner (as the
# end-to-end tests of the table set it up), dealt at once without the pao stage.
SCENARIO = {
    "kind": "table",
    "pao": False,
    "user": {"niN": "房主", "diamonds": 6},
    "room_script": [
        {"do": "join", "after": 0.1},
        {"do": "join", "after": 0.1},
        {"do": "join", "after": 0.1},
        {"do": "start", "after": 0.1},
    ],
}


class Failure(Exception):
    pass


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    # utime and stime are the 14th and 15th fields; the split drops the first two.
    return (int(fields[11]) + int(fields[12])) / CLOCK_TICKS


def status_of(pid):
    out = {}
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            key, _, value = line.partition(":")
            out[key] = value.strip()
    return out


def thread_names(pid):
    names = collections.Counter()
    for task in pathlib.Path(f"/proc/{pid}/task").iterdir():
        try:
            names[(task / "comm").read_text().strip()] += 1
        except OSError:
            pass
    return names


class Peer:
    def __init__(self, log):
        self.proc = subprocess.Popen(
            [sys.executable, "-u", str(ROOT / "tests/peer/game_server.py"), "--scenario-json",
             json.dumps(SCENARIO), "--max-seconds", "600", "--log", log],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        line = self.proc.stdout.readline().strip()
        if not line.isdigit():
            raise Failure("the game server did not start")
        self.port = int(line)

    def stop(self):
        self.proc.stdin.close()
        try:
            self.proc.wait(5)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait()


class Client:
    def __init__(self, program, args, env, stderr):
        self.proc = subprocess.Popen([program, *args, "--drive", "-"], stdin=subprocess.PIPE,
                                     stdout=subprocess.PIPE, stderr=stderr, env=env, text=True,
                                     bufsize=1)
        self.pid = self.proc.pid
        self.lines = queue.Queue()
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        for line in self.proc.stdout:
            self.lines.put(line.rstrip("\n"))
        self.lines.put(None)

    def command(self, line, timeout=30.0):
        self.proc.stdin.write(line + "\n")
        self.proc.stdin.flush()
        lines = []
        deadline = time.monotonic() + timeout
        while True:
            try:
                answer = self.lines.get(timeout=max(0.0, deadline - time.monotonic()))
            except queue.Empty:
                raise Failure(f"no answer to {line!r}") from None
            if answer is None:
                raise Failure(f"the client ended during {line!r}")
            if answer.startswith("ok"):
                return lines
            if answer.startswith("error: "):
                raise Failure(f"{line!r}: {answer}")
            lines.append(answer)

    def dump(self):
        return [json.loads(line) for line in self.command("dump")]

    def dump_until(self, wanted, what, tries=150):
        for _ in range(tries):
            nodes = self.dump()
            if wanted(nodes):
                return nodes
            self.command("wait 0.1")
        raise Failure(f"never saw {what}")

    def stop(self):
        try:
            self.command("quit", timeout=5)
        except Failure:
            pass
        try:
            self.proc.wait(5)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait()


def visible(nodes, name):
    return any(n.get("name") == name and n.get("visible") for n in nodes)


def dealt(nodes):
    tiles = [n for n in nodes if n.get("name", "").startswith("hand_") and n.get("visible")
             and "/player_my_ui/" in n.get("path", "")]
    return len(tiles) >= 13


def sit(client, seconds):
    """CPU share of one core over a driver `wait` of `seconds`, and the threads at its end."""
    cpu0, t0 = cpu_seconds(client.pid), time.monotonic()
    client.command(f"wait {seconds}", timeout=seconds + 30)
    cpu1, t1 = cpu_seconds(client.pid), time.monotonic()
    return {"cpu": (cpu1 - cpu0) / (t1 - t0), "threads": int(status_of(client.pid)["Threads"])}


def run_mode(program, headless, seconds, workdir):
    env = dict(os.environ)
    env.setdefault("SDL_VIDEODRIVER", "offscreen")
    name = "headless" if headless else "window"
    workdir.mkdir(parents=True, exist_ok=True)
    peer = Peer(str(workdir / f"{name}-peer.log"))
    writable = workdir / f"{name}-home"
    writable.mkdir()
    args = ["--server", f"127.0.0.1:{peer.port}", "--writable", str(writable)]
    if headless:
        args.insert(0, "--headless")
    with open(workdir / f"{name}-client.log", "w") as log:
        client = Client(program, args, env, log)
        try:
            out = {}
            client.dump_until(lambda n: visible(n, "btn_login"), "the login window")
            out["login"] = sit(client, seconds)

            client.command("tap btn_login")
            client.dump_until(lambda n: visible(n, "nickName"), "the main hall")
            client.command("wait 0.5")
            if visible(client.dump(), "txt_content"):
                client.command("tap btn_close")
                client.command("wait 0.5")
            out["hall"] = sit(client, seconds)

            client.command("tap btn_new")
            client.command("wait 0.5")
            cpu0, t0 = cpu_seconds(client.pid), time.monotonic()
            client.command("tap btn_sure")
            client.dump_until(dealt, "the dealt hand", tries=300)
            cpu1, t1 = cpu_seconds(client.pid), time.monotonic()
            out["enter"] = {"seconds": t1 - t0, "cpu": (cpu1 - cpu0) / (t1 - t0)}
            client.command("wait 2")  # the deal's last movements settle
            out["table"] = sit(client, seconds)

            status = status_of(client.pid)
            out["peak_rss_mb"] = int(status["VmHWM"].split()[0]) / 1024
            out["rss_mb"] = int(status["VmRSS"].split()[0]) / 1024
            out["thread_names"] = thread_names(client.pid)
        finally:
            client.stop()
            peer.stop()
    return out


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[1])
    parser.add_argument("--client", default=str(ROOT / "build/mjclient"))
    parser.add_argument("--sit", type=float, default=10.0, help="seconds at each screen")
    parser.add_argument("--runs", type=int, default=1)
    options = parser.parse_args()
    if not os.access(options.client, os.X_OK):
        print(f"window_cost: no client at {options.client} (make build)", file=sys.stderr)
        return 1
    print(f"client {options.client}, video driver {os.environ.get('SDL_VIDEODRIVER', 'offscreen')}, "
          f"{options.sit:g} s a screen")
    print(f"{'mode':<9} {'login':>7} {'hall':>7} {'table':>7} {'enter s':>8} {'enter':>7} "
          f"{'peak MB':>8} {'threads':>8}")
    with tempfile.TemporaryDirectory(prefix="window-cost-") as scratch:
        workdir = pathlib.Path(scratch)
        for run in range(options.runs):
            for headless in (False, True):
                name = "headless" if headless else "window"
                try:
                    r = run_mode(options.client, headless, options.sit, workdir / f"{run}")
                except Failure as failure:
                    print(f"window_cost: {name}: {failure}", file=sys.stderr)
                    log = workdir / f"{run}" / f"{name}-client.log"
                    if log.exists():
                        print("".join(log.read_text().splitlines(True)[-20:]), file=sys.stderr)
                    return 1
                print(f"{name:<9} {r['login']['cpu']:>6.1%} {r['hall']['cpu']:>6.1%} "
                      f"{r['table']['cpu']:>6.1%} {r['enter']['seconds']:>8.2f} "
                      f"{r['enter']['cpu']:>6.1%} {r['peak_rss_mb']:>8.1f} "
                      f"{r['table']['threads']:>8}")
                names = ", ".join(f"{k} ×{v}" if v > 1 else k
                                  for k, v in sorted(r["thread_names"].items()))
                print(f"{'':<9} threads: {names}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
