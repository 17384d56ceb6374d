#!/usr/bin/env python3
"""Writes the string literals of C++ test sources as fuzz seeds.

    fuzz_seeds.py CORPUS HEADER SOURCE...

Each literal (adjacent literals joined, as the compiler joins them) becomes one file in
CORPUS: HEADER zero bytes (the fuzz target's plain choices), then the literal's bytes.
"""
import hashlib
import os
import sys

SIMPLE_ESCAPES = {"n": 10, "r": 13, "t": 9, "v": 11, "f": 12, "a": 7, "b": 8, "0": 0,
                  "\\": 92, "'": 39, '"': 34, "?": 63, "e": 27}
HEX = "0123456789abcdefABCDEF"


def literal_body(text, i):
    """Parses the literal whose opening quote is at i; returns (bytes, index after it)."""
    out = bytearray()
    i += 1
    while i < len(text) and text[i] != '"':
        c = text[i]
        if c != "\\":
            out += c.encode("utf-8")
            i += 1
            continue
        e = text[i + 1]
        if e == "x":
            j = i + 2
            while j < len(text) and text[j] in HEX:
                j += 1
            out.append(int(text[i + 2:j], 16) & 0xFF)
            i = j
        elif e in "01234567":
            j = i + 1
            while j < len(text) and j < i + 4 and text[j] in "01234567":
                j += 1
            out.append(int(text[i + 1:j], 8) & 0xFF)
            i = j
        else:
            out.append(SIMPLE_ESCAPES.get(e, ord(e)))
            i += 2
    return bytes(out), i + 1


def literals(text):
    i, pending, joined = 0, None, False
    while i < len(text):
        if text.startswith("//", i) or text.startswith("#include", i):
            end = text.find("\n", i)
            i = len(text) if end < 0 else end
        elif text.startswith("/*", i):
            end = text.find("*/", i + 2)
            i = len(text) if end < 0 else end + 2
        elif text[i] == "'" and not (i > 0 and text[i - 1].isalnum()):
            i += 2 if text[i + 1] != "\\" else 3
            while i < len(text) and text[i] != "'":
                i += 1
            i += 1
        elif text[i] == '"':
            body, i = literal_body(text, i)
            while i < len(text) and (text[i].isalnum() or text[i] == "_"):
                i += 1  # a suffix such as s or sv
            pending = body if pending is None or not joined else pending + body
            joined = True
            continue
        elif text[i].isspace():
            i += 1
            continue
        else:
            i += 1
        if pending is not None:
            yield pending
            pending = None
        joined = False
    if pending is not None:
        yield pending


def main():
    corpus, header, sources = sys.argv[1], int(sys.argv[2]), sys.argv[3:]
    os.makedirs(corpus, exist_ok=True)
    for source in sources:
        with open(source, encoding="utf-8") as f:
            for seed in literals(f.read()):
                seed = bytes(header) + seed
                name = os.path.join(corpus, "seed-" + hashlib.sha1(seed).hexdigest()[:16])
                with open(name, "wb") as out:
                    out.write(seed)


main()
