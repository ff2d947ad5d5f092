#!/usr/bin/env python3
"""The header check's grouping over a tiny tree: a header gets a precompiled Qt header
only when the includes at its top reach it (through our own headers too), a group too
small gets none, and a grouping made before an include changed fails the check."""
import pathlib
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True  # leaves no cache folder in the source tree
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "cmake"))
import header_check_groups  # noqa: E402  (found through the path above)

VIEW = "#pragma once\n// a view\n#include <QColor>\n#include <QWidget>\n\nclass View : public QWidget {};\n"
MODEL = "#pragma once\n#include <QObject>\n#include <functional>\nclass Model : public QObject {};\n"
USES_VIEW = '#pragma once\n/* a cell\n   of a list */\n#include "kit/View.h"\nclass Cell : public View {};\n'
TEXT = "#pragma once\n#include <QString>\nQString text();\n"


def tree(root, files):
    for path, text in files.items():
        file = pathlib.Path(root, path)
        file.parent.mkdir(parents=True, exist_ok=True)
        file.write_text(text, encoding="utf-8")


def anchors(files, entries):
    with tempfile.TemporaryDirectory() as root:
        tree(root, files)
        text = header_check_groups.group(root, entries)
    return {line.split()[2]: line.split()[1] for line in text.splitlines()}


class Grouping(unittest.TestCase):
    def test_cases(self):
        four = [f"ui/Cell{i}.h" for i in range(4)]
        cases = [
            ("reached through our own header",
             {"kit/View.h": VIEW, **{h: USES_VIEW for h in four}},
             four, {h: "QWidget" for h in four}),
            ("the heaviest Qt header reached",
             {"kit/View.h": VIEW, **{h: USES_VIEW.replace("#pragma once\n", "#pragma once\n#include <QString>\n")
                                     for h in four}},
             four, {h: "QWidget" for h in four}),
            ("an include after a declaration is not at the top",
             {"kit/View.h": VIEW, **{h: "#pragma once\nclass X;\n#include \"kit/View.h\"\n" for h in four}},
             four, {h: "-" for h in four}),
            ("an include under a condition is not at the top",
             {**{h: "#pragma once\n#ifdef X\n#include <QWidget>\n#endif\n" for h in four}},
             four, {h: "-" for h in four}),
            ("a group of three is too small",
             {"kit/View.h": VIEW, **{h: USES_VIEW for h in four[:3]}},
             four[:3], {h: "-" for h in four[:3]}),
            ("each its own",
             {**{f"m/M{i}.h": MODEL for i in range(4)}, **{f"t/T{i}.h": TEXT for i in range(4)}},
             [f"m/M{i}.h" for i in range(4)] + [f"t/T{i}.h" for i in range(4)],
             {**{f"m/M{i}.h": "QObject" for i in range(4)}, **{f"t/T{i}.h": "QString" for i in range(4)}}),
        ]
        for name, files, headers, expected in cases:
            with self.subTest(name):
                self.assertEqual(anchors(files, [("lib", h) for h in headers]), expected)

    def test_groups_are_per_library(self):
        files = {f"a/T{i}.h": TEXT for i in range(4)}
        entries = [("one", "a/T0.h"), ("one", "a/T1.h"), ("two", "a/T2.h"), ("two", "a/T3.h")]
        self.assertEqual(set(anchors(files, entries).values()), {"-"})

    def test_a_changed_include_fails_the_check_once(self):
        headers = [f"t/T{i}.h" for i in range(4)]
        with tempfile.TemporaryDirectory() as root:
            tree(root, {h: TEXT for h in headers})
            listing = pathlib.Path(root, "headers.txt")
            listing.write_text("".join(f"lib {h}\n" for h in headers), encoding="utf-8")
            groups = str(pathlib.Path(root, "groups.txt"))
            args = [root, str(listing), groups]
            self.assertEqual(header_check_groups.main(args), 0)
            self.assertEqual(header_check_groups.main(["--verify"] + args), 0)
            tree(root, {"t/T0.h": "#pragma once\nQString text();\n"})
            self.assertEqual(header_check_groups.main(["--verify"] + args), 1)
            self.assertIn("lib - t/T0.h", pathlib.Path(groups).read_text(encoding="utf-8"))
            self.assertEqual(header_check_groups.main(["--verify"] + args), 0)


if __name__ == "__main__":
    unittest.main()
