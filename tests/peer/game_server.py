#!/usr/bin/env python3
"""A scripted game server on 127.0.0.1 for the client's tests.

    game_server.py [--scenario FILE | --scenario-json TEXT] [--log FILE] [--port N]
                   [--no-listen] [--max-seconds S] [--ignore-stdin]

Prints the port it listens on as the first line of standard output. Ends by itself after
--max-seconds (default 60) and when standard input closes (unless --ignore-stdin, for
running it by hand), so a test can never leave it behind. The scenario format, the stdin
commands and the log format are described in mjpeer/server.py.
"""

import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from mjpeer import server  # noqa: E402
from mjpeer import hall  # noqa: E402,F401  (registers the "hall" kind)
from mjpeer import friend_room  # noqa: E402,F401  (registers the "friend_room" kind)
from mjpeer import table  # noqa: E402,F401  (registers the "table" kind)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[1])
    parser.add_argument("--scenario", help="scenario file (JSON or a Python dict literal)")
    parser.add_argument("--scenario-json", help="scenario given inline")
    parser.add_argument("--log", help="file to append one JSON line per event to")
    parser.add_argument("--port", type=int, default=0, help="port (default: a free one)")
    parser.add_argument("--no-listen", action="store_true",
                        help="bind the port but never listen, so connections are refused")
    parser.add_argument("--max-seconds", type=float, default=60.0)
    parser.add_argument("--ignore-stdin", action="store_true")
    args = parser.parse_args()

    data = {}
    if args.scenario:
        data = server.load_scenario_file(args.scenario)
    elif args.scenario_json:
        data = server.load_scenario_text(args.scenario_json)

    srv = server.GameServer(data, log_path=args.log, port=args.port, listen=not args.no_listen)
    if not args.ignore_stdin:
        srv.watch_stdin()
    sys.stdout.write("%d\n" % srv.port)
    sys.stdout.flush()
    srv.run(args.max_seconds)


if __name__ == "__main__":
    main()
