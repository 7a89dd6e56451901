"""A throw-away FTP server for the upload tests.

Serves one user ("ovix", password "titok") on the given home folder at
127.0.0.1 on a free port, which it prints as the first line of its output.
--drop-after N closes the connection once an upload has brought N bytes;
--full-after N refuses an upload of N bytes or more when it ends, as a full
  disk does;
--keep-existing refuses a rename onto an existing file, as some servers do.
"""
import argparse
import logging
import os

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import DTPHandler, FTPHandler
from pyftpdlib.servers import FTPServer

options = argparse.ArgumentParser()
options.add_argument("home")
options.add_argument("--drop-after", type=int, default=0)
options.add_argument("--full-after", type=int, default=0)
options.add_argument("--keep-existing", action="store_true")
args = options.parse_args()


class DroppingDTPHandler(DTPHandler):
    def handle_read(self):
        super().handle_read()
        if args.drop_after and self.tot_bytes_received >= args.drop_after:
            self.cmd_channel.close()

    handle_read_event = handle_read

    def handle_close(self):
        if args.full_after and self.receive and self.tot_bytes_received >= args.full_after:
            self._resp = ("552 Exceeded storage allocation.", logging.warning)
            self.close()
        else:
            super().handle_close()


class Handler(FTPHandler):
    dtp_handler = DroppingDTPHandler

    def ftp_RNTO(self, path):
        if args.keep_existing and os.path.exists(path):
            self._rnfr = None
            self.respond("550 Cannot create a file when that file already exists.")
            return None
        return super().ftp_RNTO(path)


logging.basicConfig(level=logging.WARNING)
authorizer = DummyAuthorizer()
authorizer.add_user("ovix", "titok", args.home, perm="elradfmwMT")
Handler.authorizer = authorizer
server = FTPServer(("127.0.0.1", 0), Handler)
print(server.address[1], flush=True)
server.serve_forever()
