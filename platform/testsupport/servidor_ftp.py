#!/usr/bin/python3
"""A real FTP server for the upload tests (Debian's python3-pyftpdlib).

Usage: servidor_ftp.py <home folder> <user> <password>
Listens on a free local port, prints "LISTO <port>" and serves until its
standard input closes. Every command received is appended to
<home>/../ordenes.txt, so a test can see what the client sent.
"""
import os
import sys
import threading

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer

home, user, password = sys.argv[1], sys.argv[2], sys.argv[3]
log = os.path.join(os.path.dirname(os.path.abspath(home)), "ordenes.txt")


class Handler(FTPHandler):
    def pre_process_command(self, line, cmd, arg):
        with open(log, "a", encoding="utf-8") as f:
            f.write(line.replace(password, "***") + "\n")
        return super().pre_process_command(line, cmd, arg)


authorizer = DummyAuthorizer()
authorizer.add_user(user, password, home, perm="elradfmw")
Handler.authorizer = authorizer
Handler.passive_ports = None
server = FTPServer(("127.0.0.1", 0), Handler)
print("LISTO %d" % server.socket.getsockname()[1], flush=True)


def esperar_fin():
    sys.stdin.read()
    server.close_all()
    os._exit(0)


threading.Thread(target=esperar_fin, daemon=True).start()
server.serve_forever()
