#!/usr/bin/env python3
"""Fails on a concern written in another form than its one form (docs/ARCHITECTURE.md,
"One form per concern").

Usage: tools/spelling_check.py ROOT ALLOW_LIST          exit 1 on a fault
       tools/spelling_check.py ROOT ALLOW_LIST --list   print today's offences as list lines

Each rule has a pattern for the other forms and the folders under src/ it holds in.
ALLOW_LIST names the files that still use another form, one "rule path" per line
(path from ROOT; "#" starts a comment). The check fails on an offence in a file the list
does not name for that rule, and on a listed file that no longer offends: the list only
shrinks, and stays true as it does.
"""
import pathlib
import re
import sys
from dataclasses import dataclass


@dataclass(frozen=True)
class Rule:
    name: str
    what: str  # the one form, said when a file uses another
    pattern: re.Pattern
    # Folders (paths from the root, ending in "/") the rule does not hold in.
    outside: tuple = ()
    # When set, the only folders the rule holds in.
    within: tuple = ("src/",)
    # When set, whether a match is the one form after all: (root, file's text, match).
    passes: object = None


RULES = (
    Rule("shown-text",
         "show text above the shell through localText (shell/LocaleService.h), "
         "not LocalStringHook::localString",
         re.compile(r"\bLocalStringHook::localString\b"),
         # The libraries below the shell cannot see it: the hook is theirs.
         outside=("src/platform/", "src/foundation/", "src/data/", "src/account/settings/")),
    Rule("log",
         "log through Log::info and Log::error (platform/Log.h), not a raw Qt message "
         "with a hand-typed level",
         re.compile(r"\bq(?:Info|Debug|Warning|Critical)\s*\([^;]*?\[(?:INFO|ERROR|WARNING|DEBUG)\]"),
         outside=("src/platform/",)),
    Rule("raw-answer",
         "read a service answer through the request layer: typed reads (a record's field "
         "table, ApiEnvelope) and its verdict (accepted() with an AnswerRule), not its "
         "responseObject, its untyped data or a 200..204 comparison of one's own",
         re.compile(r"\bresponseObject\b"
                    # The untyped "data" of a response or answer, read past the request layer.
                    r"|\b\w*(?:[rR]esponse|[aA]nswer)\w*(?:\(\))?(?:\.|->)data\b(?!\s*\()"
                    # A success range of one's own: a comparison with 200 or 204 (not a
                    # stream's << or a member's ->).
                    r"|(?<![<>-])[<>]=?\s*20[04]\b"),
         outside=("src/data/api/",)),
    Rule("registration",
         "install hooks, session-end handlers and cache cleaners in src/app/, or in a "
         "service's installer (a function named install...) that src/app/ calls",
         # A call sits in a function's body, indented; a definition starts its line.
         re.compile(r"^[ \t]+.*(?<![\w:])(?:ApiHooks::set\w+|AppService(?:Core)?::addCacheCleaner"
                    r"|AccountService::addSessionLossParticipant|AppServiceCore::setGuestLoginHandler"
                    r"|NovelService::setShelfNovels|ShelfMediaStore::install|ReaderShelf::install"
                    r"|LocalStringHook::install)\s*\(", re.MULTILINE),
         outside=("src/app/",),
         passes=lambda root, text, match: in_called_installer(root, text, match.start())),
    Rule("main-thread-guard",
         "guard a callback with a Lifetime's guard() (Dispatch::mainAsync(guard, fn)), "
         "not a shared_ptr<int> kept alive beside the receiver",
         re.compile(r"\bstd::(?:shared|weak)_ptr<int>|\bm_alive\b")),
    Rule("novel-reader",
         "open the reader for a novel through AppService::toReadNovel",
         re.compile(r"\btoReadBook\s*\(\s*std::make_shared<Book>\s*\(\s*Book::bookWithNovel\b")),
    Rule("novel-id",
         "have a novel's opener refuse an id through app::forNovel (src/app/NovelOpener.h), "
         "not a refusal of its own",
         re.compile(r"\breturn\s+novelId\s*>\s*0\s*\?|\bif\s*\(\s*novelId\s*<=\s*0\s*\)\s*return\s+nullptr\b"),
         within=("src/app/",)),
    Rule("text-box",
         "take several lines of text in a platform::TextView (platform/TextView.h), which "
         "scrolls under the thin indicator, not in a desktop text edit with its scroll bars",
         re.compile(r"\bnew\s+Q(?:Plain)?TextEdit\b|\bmake_unique<Q(?:Plain)?TextEdit>"),
         outside=("src/platform/",)),
)

SOURCE_SUFFIXES = {".cpp", ".h"}

# A function's definition starts its line: "void BookcaseService::installHooks()".
DEFINITION = re.compile(r"^(?:[A-Za-z_][^;{}()\n]*?[\s*&])?([A-Za-z_][\w:]*)\s*\([^;\n]*$", re.MULTILINE)
INSTALLER = re.compile(r"(?:^|::)install\w*$")


def composition_root_text(root):
    """Every source of src/app/ in one text, read once per tree."""
    if root not in _APP_TEXT:
        _APP_TEXT[root] = "\n".join(
            file.read_text(encoding="utf-8", errors="replace")
            for file in sorted((root / "src" / "app").rglob("*")) if file.suffix in SOURCE_SUFFIXES)
    return _APP_TEXT[root]


_APP_TEXT = {}


def in_called_installer(root, text, at):
    """Whether the offset `at` sits in the body of a function named install... (a
    service's installer, "Class::installHooks") that a source of src/app/ calls."""
    definitions = list(DEFINITION.finditer(text, 0, at))
    if not definitions:
        return False
    name = definitions[-1].group(1)
    if not INSTALLER.search(name):
        return False
    return re.search(r"(?<![\w:])" + re.escape(name) + r"\s*\(", composition_root_text(root)) is not None


def applies(rule, path):
    return path.startswith(rule.within) and not path.startswith(rule.outside)


def offences(root):
    """{(rule name, path)} of every file using another form, paths from root."""
    found = set()
    for file in sorted((root / "src").rglob("*")):
        if file.suffix not in SOURCE_SUFFIXES or not file.is_file():
            continue
        path = file.relative_to(root).as_posix()
        rules = [rule for rule in RULES if applies(rule, path)]
        if not rules:
            continue
        text = file.read_text(encoding="utf-8", errors="replace")
        for rule in rules:
            if any(not rule.passes or not rule.passes(root, text, match) for match in rule.pattern.finditer(text)):
                found.add((rule.name, path))
    return found


def read_allow_list(text):
    """(entries, faults) of an allow-list's text."""
    names = {rule.name for rule in RULES}
    entries, faults = set(), []
    for number, line in enumerate(text.splitlines(), 1):
        line = line.split("#", 1)[0].strip()
        if not line:
            continue
        parts = line.split()
        if len(parts) != 2 or parts[0] not in names:
            faults.append(f"allow-list line {number}: not \"rule path\" with a known rule: {line}")
            continue
        entries.add((parts[0], parts[1]))
    return entries, faults


def faults(root, allow_text):
    entries, found_faults = read_allow_list(allow_text)
    found = offences(root)
    what = {rule.name: rule.what for rule in RULES}
    for name, path in sorted(found - entries):
        found_faults.append(f"{path}: {name}: {what[name]}")
    for name, path in sorted(entries - found):
        found_faults.append(f"{path}: {name}: listed, but uses the one form now (or is gone): "
                            "take it off the allow-list")
    return found_faults


def main(argv):
    if len(argv) not in (3, 4) or argv[3:] not in ([], ["--list"]):
        print(__doc__, file=sys.stderr)
        return 2
    root, allow = pathlib.Path(argv[1]), pathlib.Path(argv[2])
    if argv[3:]:
        # Sorted by rule, then path: after files move, the list is this output again.
        for name, path in sorted(offences(root)):
            print(name, path)
        return 0
    found = faults(root, allow.read_text(encoding="utf-8"))
    for fault in found:
        print(fault)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
