#!/usr/bin/env python3
"""The map's rule for "data": a library built under the widget-free check that links
anything with widgets is a fault, and only a library that sees no Qt Widgets header
is listed as data. The map's rows: libraries of one area next to each other in build
order share a row, each still with its own folder, kind and links above its level."""
import pathlib
import sys
import unittest

sys.dont_write_bytecode = True  # leaves no cache folder in the source tree
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "tools"))
import architecture_map  # noqa: E402  (found through the path above)


def library(name, includes, dependencies=()):
    return {"id": name, "name": name, "type": "STATIC_LIBRARY",
            "compileGroups": [{"includes": [{"path": path} for path in includes]}],
            "dependencies": [{"id": d} for d in dependencies]}


CHECK = "/b/layering/without_widgets"
WIDGETS = "/usr/include/qt6/QtWidgets"
CORE = "/usr/include/qt6/QtCore"


class WidgetFreeRule(unittest.TestCase):
    def faults(self, targets):
        original = architecture_map.code_model
        architecture_map.code_model = lambda build: targets
        try:
            return architecture_map.widget_free_faults(pathlib.Path("/b"))
        finally:
            architecture_map.code_model = original

    def test_cases(self):
        ui = library("ui", [WIDGETS, CORE])
        core = library("core", [CHECK, CORE])
        cases = [
            ("a data library over data libraries", [core, library("data", [CHECK, CORE], ["core"])], []),
            ("a screens library over a data library", [core, library("screens", [WIDGETS], ["core"])], []),
            ("a checked library linking a screens library", [ui, library("data", [CHECK, WIDGETS, CORE], ["ui"])],
             ["data is built without widgets but links ui"]),
            ("a checked library linking Qt Widgets itself", [library("data", [CHECK, WIDGETS])],
             ["data is built without widgets but links Qt Widgets"]),
        ]
        for what, targets, expected in cases:
            with self.subTest(what):
                self.assertEqual(self.faults(targets), expected)


class TableRows(unittest.TestCase):
    def test_cases(self):
        head = ["| area | folders and their libraries, lowest first |", "|---|---|"]
        cases = [
            ("two libraries of one folder",
             [("p", "a", "P", "screens", []), ("p", "b", "P", "data", [])],
             ["| P | `p/`: `a` (screens), `b` (data) |"]),
            ("two folders of one area, each library's links up kept apart",
             [("c", "c", "C", "screens", []), ("c/s", "s", "C", "screens", ["x", "y"]),
              ("c/t", "t", "C", "data, module loaded on first use", [])],
             ["| C | `c/`: `c` (screens); `c/s/`: `s` (screens; links up to `x`, `y`); "
              "`c/t/`: `t` (data, module loaded on first use) |"]),
            ("an area built in two stretches",
             [("c", "c", "C", "data", []), ("d", "d", "D", "data", ["s"]),
              ("c/s", "s", "C", "screens", [])],
             ["| C | `c/`: `c` (data) |", "| D | `d/`: `d` (data; links up to `s`) |",
              "| C | `c/s/`: `s` (screens) |"]),
        ]
        for what, listed, expected in cases:
            with self.subTest(what):
                self.assertEqual(architecture_map.rows(listed).splitlines(), head + expected)


if __name__ == "__main__":
    sys.exit(unittest.main())
