#!/usr/bin/env python3
"""Sanity check for vornalix-sampledata: runs it and verifies that what it writes is what the app expects.

usage: check_sample_data.py PATH/TO/vornalix-sampledata

Checks that every JSON file parses, that member names and row contents match the database, that
count.json agrees, that the --shuffle order is a permutation, and that two runs give identical bytes.
"""

import hashlib
import json
import pathlib
import sqlite3
import subprocess
import sys
import tempfile

TABLES = ["radioid", "hamvoip", "dapnet", "rptrs", "nxdn", "radioidmaps", "hackerspaces", "repeaterbookmaps"]
JSON_TABLES = TABLES[:-1]  # repeaterbookmaps ships only inside the database
COUNT_KEYS = {"radioid": "radioid", "hamvoip": "hamvoip", "dapnet": "dapnet", "rptrs": "repeaters",
              "nxdn": "nxdn", "radioidmaps": "radioidmaps", "hackerspaces": "hackerspaces",
              "repeaterbookmaps": "repeaterbookmaps"}
SPECIAL_CALLSIGNS = {"abc1", "abc2", "abc3", "PD9VNX", "PI4VNX", "DO7VNX"}
USERS = 5000


def fail(message):
    print(f"FAIL: {message}")
    sys.exit(1)


def generate(tool, directory, *extra):
    subprocess.run([tool, "--repo", str(directory), "--users", str(USERS), *extra], check=True)


def digests(directory):
    return {str(p.relative_to(directory)): hashlib.sha256(p.read_bytes()).hexdigest()
            for p in sorted(directory.rglob("*")) if p.is_file()}


def load_json(path):
    # Reject the NaN/Infinity extensions Python would otherwise accept.
    def no_constants(name):
        raise ValueError(f"{path}: non-standard constant {name}")
    return json.loads(path.read_text(encoding="utf-8"), parse_constant=no_constants)


def check_table(db, main, table, any_order):
    columns = [row[1] for row in db.execute(f"PRAGMA table_info({table})")]
    rows = [list(r) for r in db.execute(f"SELECT * FROM {table} ORDER BY rowid")]
    objects = load_json(main / f"{table}.json")
    if not isinstance(objects, list):
        fail(f"{table}.json is not an array")
    for index, obj in enumerate(objects):
        if list(obj.keys()) != columns:
            fail(f"{table}.json row {index}: members {list(obj.keys())} differ from columns {columns}")
    json_rows = [[obj[c] for c in columns] for obj in objects]
    if any_order:
        json_rows.sort(key=repr)
        rows.sort(key=repr)
    if json_rows != rows:
        fail(f"{table}.json rows differ from the database table")
    return len(rows)


def check_repository(root, shuffled=False):
    main = root / "main"
    db = sqlite3.connect(root / "radio_database.db")
    if db.execute("PRAGMA user_version").fetchone()[0] != 0:
        fail("user_version is not 0")
    names = [r[0] for r in db.execute("SELECT name FROM sqlite_master WHERE type='table' ORDER BY rowid")]
    if names != TABLES:
        fail(f"tables {names} are not {TABLES}")
    counts = load_json(main / "count.json")
    for table in JSON_TABLES:
        rows = check_table(db, main, table, shuffled and table == "radioid")
        if counts[COUNT_KEYS[table]] != rows:
            fail(f"count.json says {counts[COUNT_KEYS[table]]} for {table}, the table has {rows}")
    bookmaps = db.execute("SELECT count(*) FROM repeaterbookmaps").fetchone()[0]
    if counts["repeaterbookmaps"] != bookmaps:
        fail("count.json repeaterbookmaps disagrees with the database")
    if sorted(counts) != sorted(COUNT_KEYS.values()):
        fail(f"count.json members {sorted(counts)}")
    callsigns = {r[0] for r in db.execute("SELECT CALLSIGN FROM radioid")}
    if not SPECIAL_CALLSIGNS <= callsigns:
        fail("special callsigns missing from radioid")
    if (root / "radio_database.db").read_bytes() != (root / "refs/heads/main/radio_database.db").read_bytes() or (root / "radio_database.db").read_bytes() != (root / "raw/refs/heads/main/radio_database.db").read_bytes():
        fail("the two database copies differ")
    news = load_json(main / "news.json")
    if not 5 <= len(news) <= 7 or not any(item["shownews"] == "false" for item in news):
        fail("news.json needs 5-7 items, one hidden")
    if not any(item["shownews"] == "true" and item["urgent"] == "true" for item in news):
        fail("news.json needs an urgent item")
    for item in news:
        if sorted(item) != sorted(["header", "news", "order", "shownews", "urgent", "category", "date"]):
            fail(f"news item members {sorted(item)}")
        if not all(isinstance(v, str) for v in item.values()):
            fail("news items hold text only")
        if item["shownews"] == "true" and not item["order"].isdigit():
            fail("shown news items have an integer order in text")
    if not any("https://example.org/vornalix-news" in item["news"] for item in news):
        fail("news.json lacks the link item")
    commits = load_json(root / "api/repos/sample/vornalix-data/commits")
    if not commits or not commits[0]["commit"]["committer"]["date"].endswith("Z"):
        fail("the commit list needs a first commit with a UTC committer date")
    if 'itemprop="description"' not in (root / "store/details").read_text(encoding="utf-8"):
        fail("the store page lacks its description block")
    winners = load_json(root / "refs/heads/main/winners.json")
    if len(winners) != 3 or any(sorted(w) != ["callsign", "comment", "date"] for w in winners):
        fail("winners.json needs three callsign/comment/date objects")
    release = (root / "refs/heads/main/release_version").read_text()
    if not release.endswith("\n") or "(" not in release:
        fail(f"release_version looks wrong: {release!r}")


def check_shuffled(ascending, shuffled):
    ordered = load_json(ascending / "main/radioid.json")
    mixed = load_json(shuffled / "main/radioid.json")
    ids = [row["RADIO_ID"] for row in ordered]
    if ids != sorted(ids) or len(set(ids)) != len(ids):
        fail("radioid.json is not in ascending, unique id order")
    if [row["RADIO_ID"] for row in mixed] == ids:
        fail("--shuffle left radioid.json in ascending order")
    if sorted(mixed, key=lambda row: row["RADIO_ID"]) != ordered:
        fail("--shuffle changed the rows, not only their order")


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        sys.exit(2)
    tool = sys.argv[1]
    with tempfile.TemporaryDirectory() as scratch:
        first, second, shuffled = (pathlib.Path(scratch) / name for name in ("first", "second", "shuffled"))
        generate(tool, first)
        generate(tool, second)
        generate(tool, shuffled, "--shuffle")
        check_repository(first)
        check_repository(shuffled, shuffled=True)
        if digests(first) != digests(second):
            fail("two runs with the same options wrote different bytes")
        check_shuffled(first, shuffled)
    print("sample data OK")


if __name__ == "__main__":
    main()
