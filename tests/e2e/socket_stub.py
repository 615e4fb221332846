"""A socket where a display server should be, that accepts connections and never answers or closes them.

Usage: socket_stub.py mute READY ACCEPTED
       socket_stub.py closing READY ACCEPTED PATH
mute listens on a TCP port of 127.0.0.1 (an X display's port is 6000 plus its number) and keeps every
connection open without a word; closing listens on the Unix socket PATH and closes each connection at once.
Once it listens it writes its address (the port, or PATH) to READY; each connection it accepts creates
ACCEPTED. It runs until it is killed.
"""

import os
import socket
import sys

mode, ready, accepted = sys.argv[1:4]
if mode == "mute":
    server = socket.create_server(("127.0.0.1", 0))
    address = str(server.getsockname()[1])
else:
    address = sys.argv[4]
    server = socket.socket(socket.AF_UNIX)
    server.bind(address)
    server.listen()
# Written whole, then renamed: the test reads the address as soon as the file exists.
with open(ready + ".part", "w", encoding="ascii") as file:
    file.write(address)
os.rename(ready + ".part", ready)
held = []
while True:
    connection, _ = server.accept()
    open(accepted, "w", encoding="ascii").close()
    if mode == "mute":
        held.append(connection)
    else:
        connection.close()
