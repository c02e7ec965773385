#!/usr/bin/python3
"""Loads a CSV file with CHIRP's own generic CSV driver and prints each memory as a JSON line.

usage: chirp_memories.py FILE

Exits with 1 and the driver's complaints on stderr when it reports any.
"""
import builtins
import json
import sys

_builtin_open = builtins.open


def _open(file, mode="r", *args, **kwargs):
    # Debian's CHIRP opens its files with "rU", a mode Python 3.11 no longer accepts; "r" reads
    # every line ending the same way. The files are UTF-8 whatever the test's locale.
    mode = mode.replace("U", "")
    if "b" not in mode:
        kwargs.setdefault("encoding", "utf-8")
    return _builtin_open(file, mode, *args, **kwargs)


builtins.open = _open

from chirp.drivers import generic_csv  # noqa: E402 (after the patch above)


def main():
    radio = generic_csv.CSVRadio(sys.argv[1])
    if radio.errors:
        print("\n".join(radio.errors), file=sys.stderr)
        return 1
    for memory in radio.get_memories():
        if memory.empty:
            continue
        print(json.dumps({
            "number": memory.number,
            "name": memory.name,
            "freq": memory.freq,
            "duplex": memory.duplex,
            "offset": memory.offset,
            "tmode": memory.tmode,
            "rtone": memory.rtone,
            "ctone": memory.ctone,
            "dtcs": memory.dtcs,
            "dtcs_polarity": memory.dtcs_polarity,
            "mode": memory.mode,
            "tuning_step": memory.tuning_step,
            "comment": memory.comment,
        }, ensure_ascii=False))
    return 0


if __name__ == "__main__":
    sys.exit(main())
