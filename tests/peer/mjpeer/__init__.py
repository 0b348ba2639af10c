"""Test peers of the client: a scripted game server and the pieces it is built from.

framing  -- the wire format of the game server: encoding and stream reassembly.
server   -- a single-threaded scripted server on 127.0.0.1 driven by a scenario.
"""
