#!/usr/bin/python3
"""A local SMTP server for the mail tests (aiosmtpd).

servidor_smtp.py <folder> [<cert> <key> <user> <password>]: listens on a free
port of 127.0.0.1 (with a certificate: STARTTLS required, and a login with
that user and password required); each message
received is written to <folder> as <n>.json with its envelope, subject, text
body and attachments (name, size, sha256). Prints "LISTO <port>" once it listens and
runs until it is killed or its standard input closes.
"""
import email
import email.policy
import hashlib
import json
import os
import socket
import sys

import ssl

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult, LoginPassword


class Guardar:
    def __init__(self, carpeta):
        self.carpeta = carpeta
        self.n = 0

    async def handle_DATA(self, server, session, envelope):
        m = email.message_from_bytes(envelope.content, policy=email.policy.default)
        cuerpo = ""
        adjuntos = []
        for parte in m.walk():
            if parte.is_multipart():
                continue
            if parte.get_content_disposition() == "attachment":
                datos = parte.get_payload(decode=True)
                adjuntos.append({"nombre": parte.get_filename(), "tipo": parte.get_content_type(),
                                 "bytes": len(datos), "sha256": hashlib.sha256(datos).hexdigest()})
            elif parte.get_content_type() == "text/plain":
                cuerpo = parte.get_content()
        self.n += 1
        with open(os.path.join(self.carpeta, "%d.json" % self.n), "w", encoding="utf-8") as f:
            json.dump({"de": envelope.mail_from, "para": envelope.rcpt_tos, "asunto": m["subject"],
                       "cuerpo": cuerpo, "adjuntos": adjuntos}, f, ensure_ascii=False)
        return "250 OK"


def main():
    s = socket.socket()
    s.bind(("127.0.0.1", 0))
    puerto = s.getsockname()[1]
    s.close()
    extra = {}
    if len(sys.argv) == 6:
        contexto = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        contexto.load_cert_chain(sys.argv[2], sys.argv[3])
        usuario, clave = sys.argv[4].encode(), sys.argv[5].encode()

        def autenticar(server, session, envelope, mechanism, auth_data):
            ok = isinstance(auth_data, LoginPassword) and auth_data.login == usuario \
                and auth_data.password == clave
            return AuthResult(success=ok, handled=False)

        extra = dict(tls_context=contexto, require_starttls=True, auth_required=True,
                     auth_require_tls=True, authenticator=autenticar)
    c = Controller(Guardar(sys.argv[1]), hostname="127.0.0.1", port=puerto,
                   server_hostname="localhost", **extra)
    c.start()
    print("LISTO %d" % puerto, flush=True)
    try:
        sys.stdin.read()
    finally:
        c.stop()


if __name__ == "__main__":
    main()
