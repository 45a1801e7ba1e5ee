"""Handler for Debian's aiosmtpd in tests: keeps every received mail as files in a folder.

Run as: /usr/bin/python3 -m aiosmtpd -n -l 127.0.0.1:PORT -c smtp_sink.Sink FOLDER [OPTION...]
with this file's folder on PYTHONPATH. Options: refuse=ADDRESS (answer 550 to that recipient;
repeatable) and auth=USER:PASSWORD (require that log-on, which aiosmtpd takes only over TLS).
Each mail becomes N.eml (the raw data) and N.json (envelope, log-on, TLS, and the mail as
Python's own parser reads it), N counting from 1; N.json is written last, by rename.
"""

import email
import email.policy
import itertools
import json
import os
from functools import partial

import aiosmtpd.main
from aiosmtpd.smtp import SMTP, AuthResult


class Sink:
    def __init__(self, folder, refused, login):
        self.folder = folder
        self.refused = {a.lower() for a in refused}
        self.login = login
        self.counter = itertools.count(1)

    @classmethod
    def from_cli(cls, parser, *args):
        if not args:
            parser.error("smtp_sink.Sink needs a folder")
        refused, login = [], None
        for arg in args[1:]:
            key, _, value = arg.partition("=")
            if key == "refuse":
                refused.append(value)
            elif key == "auth":
                login = tuple(value.split(":", 1))
            else:
                parser.error(f"smtp_sink.Sink: unknown option {arg}")
        sink = cls(args[0], refused, login)
        if login:
            # aiosmtpd's command line has no log-on option; it builds its SMTP factory after
            # asking the handler, so a factory with an authenticator put in its place is used.
            aiosmtpd.main.SMTP = partial(SMTP, authenticator=sink.authenticate, auth_required=True)
        return sink

    def authenticate(self, server, session, envelope, mechanism, auth_data):
        login = (auth_data.login.decode(), auth_data.password.decode())
        if login != self.login:
            return AuthResult(success=False, handled=False)  # not handled: aiosmtpd answers 535
        return AuthResult(success=True, auth_data=login[0])

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if address.lower() in self.refused:
            return "550 5.1.1 <%s>: recipient refused" % address
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        n = next(self.counter)
        raw = envelope.original_content or envelope.content
        with open(os.path.join(self.folder, f"{n}.eml"), "wb") as f:
            f.write(raw)
        record = {
            "envelope_from": envelope.mail_from,
            "recipients": envelope.rcpt_tos,
            "login": session.auth_data if session.authenticated else "",
            "tls": server.transport.get_extra_info("ssl_object") is not None,
        }
        record.update(parsed(raw))
        tmp = os.path.join(self.folder, f"{n}.json.tmp")
        with open(tmp, "w", encoding="utf-8") as f:
            json.dump(record, f, ensure_ascii=False)
        os.rename(tmp, os.path.join(self.folder, f"{n}.json"))
        return "250 OK"


def parsed(raw):
    """The mail as a standard parser sees it, so tests check the text, not our encoder."""
    msg = email.message_from_bytes(raw, policy=email.policy.default)
    body = msg.get_body() or msg
    return {
        "headers": [[k, str(v)] for k, v in msg.items()],
        "subject": str(msg.get("Subject", "")),
        "from": str(msg.get("From", "")),
        "to": str(msg.get("To", "")),
        "cc": str(msg.get("Cc", "")),
        "content_type": body.get_content_type(),
        "charset": body.get_content_charset() or "",
        "transfer_encoding": str(body.get("Content-Transfer-Encoding", "")),
        "body": body.get_content() if body.get_content_maintype() == "text" else "",
        "defects": [type(d).__name__ for d in msg.defects],
    }
