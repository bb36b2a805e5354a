#!/usr/bin/env python3
"""Checks the packaged-text encoding round trip before any content is written."""

import random
import sys

import content_common as cc


def main():
    rng = random.Random(5)
    samples = ["[]", "{}", "[1]", '{"1":{"letters":"ABC"}}', "[[1,2],[3,4]]"]
    alphabet = '{}[]:," 0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz_.-'
    for _ in range(2000):
        body = "".join(rng.choice(alphabet) for _ in range(rng.randint(0, 40)))
        samples.append("[" + body + "]")
    for s in samples:
        enc = cc.encode_recontent(s)
        dec = cc.decode_recontent(enc)
        if dec.rstrip(" ") != s or len(dec) - len(s) > 1:
            cc.fail("round trip failed for %r -> %r" % (s, dec))
        if any(0xD800 <= ord(c) <= 0xDFFF for c in enc):
            cc.fail("surrogate in encoded text of %r" % s)
        # Surrounding white space (as an editor may add) is trimmed away by the reader.
        if cc.decode_recontent("\n" + enc + "\n").rstrip(" ") != s:
            cc.fail("trim changed the encoded text of %r" % s)
    print("selftest: %d encodings round-trip" % len(samples))
    return 0


if __name__ == "__main__":
    sys.exit(main())
