#!/usr/bin/env python3
"""Groups the headers of the header self-compile check by a Qt header each of them
includes first anyway, so that a group compiles that Qt header once (a precompiled
header) instead of once per header of ours.

Compiling "#include <QWidget>" and then "#include "H"" sees exactly what compiling
"#include "H"" alone sees, provided H reaches <QWidget> through its leading includes:
the #include lines at its top, before any other line, followed through the project's
own headers (which are checked on their own too). A header is only given a Qt header
it reaches that way, so the check stays as strict as compiling each header alone.

  header_check_groups.py <src-dir> <in> <out>
      <in>: one "<library> <header>" line per checked header (header relative to
      <src-dir>); writes one "<library> <anchor or -> <header>" line per header to <out>.
  header_check_groups.py --verify <src-dir> <in> <out>
      Fails when the headers now group otherwise than <out> says (an include was
      added or removed since the build was configured) and rewrites <out>, which makes
      the next build configure afresh.
"""
import os
import re
import sys

# Heaviest first: each is compiled once per library and group.
ANCHORS = ["QWidget", "QObject", "QString"]
# A precompiled header costs about as much as three of the compiles it spares.
MIN_GROUP = 4

INCLUDE = re.compile(r'#\s*include\s*([<"])([^>"]+)[>"]\s*(//.*)?$')


def leading_includes(path, cache):
    """The #include lines at the top of `path`, before any other line."""
    if path in cache:
        return cache[path]
    result = []
    try:
        with open(path, encoding="utf-8") as f:
            text = f.read()
    except OSError:
        text = ""
    in_comment = False
    for line in text.split("\n"):
        stripped = line.strip()
        if in_comment:
            if "*/" in stripped:
                in_comment = False
                if stripped.split("*/", 1)[1].strip():
                    break
            continue
        if not stripped or stripped.startswith("//") or stripped == "#pragma once":
            continue
        if stripped.startswith("/*"):
            if "*/" not in stripped:
                in_comment = True
                continue
            if stripped.split("*/", 1)[1].strip():
                break
            continue
        match = INCLUDE.match(stripped)
        if not match:
            break
        result.append((match.group(1), match.group(2)))
    cache[path] = result
    return result


def reached(path, src, cache, seen):
    """The <...> headers `path` reaches through its leading includes."""
    found = set()
    for kind, name in leading_includes(path, cache):
        if kind == "<":
            found.add(name)
            continue
        # A quoted include is looked up beside the including file first.
        target = os.path.join(os.path.dirname(path), name)
        if not os.path.isfile(target):
            target = os.path.join(src, name)
        if not os.path.isfile(target):
            continue
        target = os.path.normpath(target)
        if target in seen:
            continue
        seen.add(target)
        found |= reached(target, src, cache, seen)
    return found


def group(src, entries):
    cache = {}
    reach = {}
    for library, header in entries:
        path = os.path.normpath(os.path.join(src, header))
        reach[(library, header)] = reached(path, src, cache, {path})
    anchor_of = {}
    for anchor in ANCHORS:
        by_library = {}
        for entry in entries:
            if entry not in anchor_of and anchor in reach[entry]:
                by_library.setdefault(entry[0], []).append(entry)
        for members in by_library.values():
            if len(members) >= MIN_GROUP:
                for entry in members:
                    anchor_of[entry] = anchor
    return "".join(f"{library} {anchor_of.get((library, header), '-')} {header}\n"
                   for library, header in entries)


def main(argv):
    verify = argv[:1] == ["--verify"]
    if verify:
        argv = argv[1:]
    src, listing, out = argv
    with open(listing, encoding="utf-8") as f:
        entries = [tuple(line.split()) for line in f if line.strip()]
    text = group(src, entries)
    old = ""
    if os.path.exists(out):
        with open(out, encoding="utf-8") as f:
            old = f.read()
    if text != old:
        with open(out, "w", encoding="utf-8") as f:
            f.write(text)
        if verify:
            print("The headers' includes changed since the build was configured: "
                  "the header check must be configured afresh. Build again.", file=sys.stderr)
            return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
