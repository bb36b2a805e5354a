#!/usr/bin/env python3
"""Packs the word definitions of the "dicts" asset bundle into the form the game reads in place.

The text form (assets/AssetBundles/dicts/dicts.txt, a JSON object from lower-case word to its
definition, written by gen_definitions.py) stays the source; this writes dicts.bin beside it, a
table the game opens without parsing anything (engine/data/packed_table.h):

    "QVTABLE1"                      8 bytes
    count, 0                        u32 each, little-endian
    count x (key offset, key size, value offset, value size)   u32 each, offsets into the pool
    pool                            the UTF-8 bytes of every key and value

Keys are sorted by their bytes, so a lookup is a binary search. Run it after every change to the
definitions (gen_definitions.py or generate_all.sh), then commit both files:

    python3 tools/content/pack_dictionary.py

A test fails while dicts.bin does not hold exactly what dicts.txt holds.
"""
import argparse
import json
import os
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import content_common as cc  # noqa: E402

MAGIC = b"QVTABLE1"


def pack(entries):
    """entries: {str: str}. Returns the packed table's bytes."""
    items = sorted(((k.encode("utf-8"), v.encode("utf-8")) for k, v in entries.items()),
                   key=lambda kv: kv[0])
    index = bytearray()
    pool = bytearray()
    for key, value in items:
        key_off = len(pool)
        pool += key
        value_off = len(pool)
        pool += value
        index += struct.pack("<IIII", key_off, len(key), value_off, len(value))
    if len(pool) >= 1 << 32:
        raise SystemExit("pack_dictionary: the definitions do not fit a 4 GB table")
    return MAGIC + struct.pack("<II", len(items), 0) + bytes(index) + bytes(pool)


def main():
    bundle = os.path.join(cc.ASSETS_DIR, "AssetBundles", "dicts")
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--source", default=os.path.join(bundle, "dicts.txt"))
    parser.add_argument("--out", default=os.path.join(bundle, "dicts.bin"))
    args = parser.parse_args()
    with open(args.source, encoding="utf-8-sig") as f:
        defs = json.load(f)
    if not isinstance(defs, dict):
        raise SystemExit(f"pack_dictionary: {args.source} is not a JSON object")
    # Only texts are definitions; the game ignores anything else the text form might hold.
    entries = {k: v for k, v in defs.items() if isinstance(v, str)}
    data = pack(entries)
    tmp = args.out + ".tmp"
    with open(tmp, "wb") as f:
        f.write(data)
    os.replace(tmp, args.out)
    print(f"pack_dictionary: {len(entries)} definitions, {len(data)} bytes -> {args.out}")


if __name__ == "__main__":
    main()
