#!/usr/bin/env python3
"""A local stand-in for every service the app reads from, serving a sample data repository.

usage: sample_server.py DIR PORT

Besides the repository's files (tables, counts, news, the whole database, the commit list and the
store page), it answers for the services that would otherwise be reached on the internet:
  /qrz/<CALL>              an operator's page with a photo link, as the photo lookup reads it
  /photos/<CALL>.png       that photo, drawn here
  /tiles/<z>/<x>/<y>.png   map tiles: a plain drawn grid with the tile's coordinates in its colours
  /service/news            the news feed of the maker's service (the repository's news)
  /service/winners         the Foxhunt winners list (the repository's list)
  /service/register/<id>   the Foxhunt registration, which accepts every entry (POST)
Only the standard library is used, so the script runs wherever Python 3 does.
"""

import functools
import hashlib
import html
import http.server
import os
import re
import struct
import sys
import urllib.parse
import zlib


def png(width, height, pixel):
    """A PNG of the given size, pixel(x, y) giving each (r, g, b)."""
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            rows.extend(pixel(x, y))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 6))
            + chunk(b"IEND", b""))


@functools.lru_cache(maxsize=512)
def tile(z, x, y):
    # Pale land with a grid every 32 pixels; the tile's place tints it, so panning is seen.
    tint = (x * 37 + y * 61 + z * 17) % 40
    land = (226 - tint // 2, 232, 214 + tint // 2)
    line = (190, 198, 186)

    def pixel(px, py):
        if px % 32 == 0 or py % 32 == 0:
            return line
        return land

    return png(256, 256, pixel)


@functools.lru_cache(maxsize=256)
def photo(callsign):
    # A head and shoulders on a background whose colour comes from the callsign.
    digest = hashlib.sha1(callsign.encode("utf-8")).digest()
    background = (80 + digest[0] % 120, 80 + digest[1] % 120, 80 + digest[2] % 120)
    figure = (245, 240, 232)
    size = 160

    def pixel(px, py):
        dx, dy = px - size / 2, py - size * 0.4
        if dx * dx + dy * dy < (size * 0.18) ** 2:
            return figure
        sx, sy = px - size / 2, py - size * 1.05
        if sx * sx / 1.6 + sy * sy < (size * 0.45) ** 2:
            return figure
        return background

    return png(size, size, pixel)


def operator_page(callsign):
    name = html.escape(callsign)
    return (f"<!DOCTYPE html><html><head><title>{name}</title></head><body>"
            f"<table><tr><td id=\"ppic\"><a href=\"/photos/{urllib.parse.quote(callsign)}.png\">"
            f"<img src=\"/photos/{urllib.parse.quote(callsign)}.png\" alt=\"{name}\"></a></td>"
            f"<td>{name}</td></tr></table></body></html>").encode("utf-8")


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".json": "application/json; charset=utf-8"}

    def guess_type(self, path):
        # The commit list and the store page have no file extension.
        if path.endswith("/commits"):
            return "application/json; charset=utf-8"
        if path.endswith("/store/details"):
            return "text/html; charset=utf-8"
        return super().guess_type(path)

    def answer(self, body, content_type, status=200):
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        if self.command != "HEAD":
            self.wfile.write(body)

    def repository_file(self, *parts):
        with open(os.path.join(self.directory, *parts), "rb") as file:
            return file.read()

    def do_GET(self):
        path = urllib.parse.unquote(urllib.parse.urlsplit(self.path).path)
        match = re.fullmatch(r"/tiles/(\d+)/(\d+)/(\d+)\.png", path)
        if match:
            z, x, y = (int(group) for group in match.groups())
            if z > 19 or x >= 1 << z or y >= 1 << z:
                return self.answer(b"no such tile\n", "text/plain", 404)
            return self.answer(tile(z, x, y), "image/png")
        match = re.fullmatch(r"/photos/([^/]+)\.png", path)
        if match:
            return self.answer(photo(match.group(1)), "image/png")
        match = re.fullmatch(r"/qrz/([^/]+)", path)
        if match:
            return self.answer(operator_page(match.group(1)), "text/html; charset=utf-8")
        if path == "/service/news":
            return self.answer(self.repository_file("main", "news.json"), "application/json; charset=utf-8")
        if path == "/service/winners":
            return self.answer(self.repository_file("refs", "heads", "main", "winners.json"),
                               "application/json; charset=utf-8")
        return super().do_GET()

    def do_POST(self):
        length = int(self.headers.get("Content-Length") or 0)
        self.rfile.read(min(length, 1 << 20))
        if re.fullmatch(r"/service/register/\d+", urllib.parse.urlsplit(self.path).path):
            return self.answer(b'{"status": "success"}', "application/json; charset=utf-8")
        return self.answer(b"not here\n", "text/plain", 404)


def main():
    directory, port = sys.argv[1], int(sys.argv[2])
    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), functools.partial(Handler, directory=directory))
    server.serve_forever()


if __name__ == "__main__":
    main()
