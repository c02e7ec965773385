#!/usr/bin/python3
"""Imports every memory of a CSV file into blank images of real radios with CHIRP's own import.

usage: chirp_import.py FILE

Loads FILE with CHIRP's generic CSV driver, then for each radio makes a blank image with CHIRP's
own driver class and puts every memory into it through chirp.import_logic.import_mem, as CHIRP's
"Import" does. Prints one JSON line per radio: {"radio": ..., "memories": n, "refused": [...]},
each refusal with the memory's number, frequency and CHIRP's reason.
"""
import json
import sys

import chirp_memories  # noqa: F401 (CHIRP's open() patched for Python 3.11)
from chirp import chirp_common, import_logic, memmap  # noqa: E402
from chirp.drivers import ft60, generic_csv, icf, ict70, uv5r  # noqa: E402,F401

RADIOS = [uv5r.BaofengUV5R, ft60.FT60Radio, ict70.ICT70Radio]


def blank_radio(cls):
    """A radio of the class on an image of erased memory, as a new radio reads before any write."""
    size = getattr(cls, "_memsize", None) or cls.get_memsize()
    radio = cls(memmap.MemoryMapBytes(b"\xff" * size))
    return radio


def import_all(source, radio):
    refused = []
    features = source.get_features()
    count = 0
    # Past 999 the driver's default range ends, but its list grows with the file.
    for memory in source.get_memories(0, len(source.memories)):
        if memory.empty:
            continue
        count += 1
        tx = memory.offset if memory.duplex == "split" else memory.freq + {
            "+": memory.offset, "-": -memory.offset}.get(memory.duplex, 0)
        where = {"number": memory.number, "freq": memory.freq, "tx": tx, "name": memory.name}
        try:
            imported = import_logic.import_mem(radio, features, memory, {"number": 1})
            problems = [str(m) for m in radio.validate_memory(imported)
                        if isinstance(m, chirp_common.ValidationError)]
            if not problems:
                radio.set_memory(imported)
        except Exception as error:  # CHIRP's refusals: DestNotCompatible, ValidationError, ...
            problems = ["%s: %s" % (type(error).__name__, error)]
        if problems:
            refused.append(dict(where, reasons=problems))
    return count, refused


def main():
    source = generic_csv.CSVRadio(sys.argv[1])
    if source.errors:
        print("\n".join(source.errors), file=sys.stderr)
        return 1
    for cls in RADIOS:
        radio = blank_radio(cls)
        count, refused = import_all(source, radio)
        print(json.dumps({"radio": "%s %s" % (cls.VENDOR, cls.MODEL), "memories": count,
                          "refused": refused}))
    return 0


if __name__ == "__main__":
    sys.exit(main())
