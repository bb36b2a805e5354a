#!/usr/bin/env python3
"""Prints a packaged text as the game reads it: an encoded level index or pack as plain JSON,
any other packaged file as it stands.

  tools/content/decode.py Travel/12          (path under assets/, with or without extension)
  tools/content/decode.py --pretty assets/Travel/index.txt
"""

import argparse
import json
import os
import sys

import content_common as cc


def resolve(path):
    for candidate in (path, path + cc.TEXT_EXT, os.path.join(cc.ASSETS_DIR, path),
                      os.path.join(cc.ASSETS_DIR, path + cc.TEXT_EXT)):
        if os.path.isfile(candidate):
            return candidate
    return None


def main():
    parser = argparse.ArgumentParser(description="Print a packaged file as plain JSON.")
    parser.add_argument("path")
    parser.add_argument("--pretty", action="store_true", help="indent the JSON")
    args = parser.parse_args()
    path = resolve(args.path)
    if path is None:
        cc.fail("no such packaged file: " + args.path)
    with open(path, encoding="utf-8") as f:
        text = f.read()
    stripped = text.strip()
    # Plain JSON starts with a bracket; the encoded form never does.
    decoded = stripped if stripped[:1] in ("[", "{") else cc.decode_recontent(text)
    if args.pretty:
        try:
            decoded = json.dumps(json.loads(decoded), indent=2)
        except ValueError as e:
            cc.fail("%s does not decode to JSON: %s" % (path, e))
    sys.stdout.write(decoded.rstrip() + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
