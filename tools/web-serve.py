#!/usr/bin/env python3
"""Serves the browser page's folder over HTTP until interrupted.

  tools/web-serve.py PAGE_DIR [--port N] [--host]

Prints one line on stdout, `serving http://127.0.0.1:PORT/`, once the server listens. Port 8000
unless told; when it is taken, any free one. --host listens on every interface, so a phone on the
same network can open the page (its address is told on stderr).
"""
import argparse
import functools
import http.server
import socket
import sys


class PageHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript", ".data": "application/octet-stream"}

    def end_headers(self):
        # A rebuilt page is what the next reload gets.
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, format, *args):
        pass  # quiet: the one line on stdout is the server's whole output


def lan_address():
    with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as s:
        try:
            s.connect(("192.0.2.1", 9))  # no packet is sent: this only picks the outgoing interface
            return s.getsockname()[0]
        except OSError:
            return None


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("page")
    parser.add_argument("--port", type=int, default=8000)
    parser.add_argument("--host", action="store_true")
    options = parser.parse_args()
    handler = functools.partial(PageHandler, directory=options.page)
    bind = "0.0.0.0" if options.host else "127.0.0.1"
    try:
        server = http.server.ThreadingHTTPServer((bind, options.port), handler)
    except OSError:
        server = http.server.ThreadingHTTPServer((bind, 0), handler)
    port = server.server_address[1]
    print(f"serving http://127.0.0.1:{port}/", flush=True)
    if options.host:
        address = lan_address()
        print(f"web-serve: on this network: http://{address or '<this machine>'}:{port}/", file=sys.stderr, flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()


if __name__ == "__main__":
    main()
