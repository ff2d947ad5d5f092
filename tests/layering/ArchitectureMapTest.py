#!/usr/bin/env python3
"""The map's rule for "data": a library built under the widget-free check that links
anything with widgets is a fault, and only a library that sees no Qt Widgets header
is listed as data. The rules for links: a library declares links only to libraries
added before it, and only to those whose headers its own files include; its files include
headers only of libraries it links, itself or through what it links. The map's rows:
libraries of one area next to each other in build order share a row, each still with
its own folder, kind and links above its level."""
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


def placed(name, folder, files, dependencies):
    return {"id": name, "name": name, "type": "STATIC_LIBRARY", "paths": {"source": "src/" + folder},
            "sources": [{"path": "src/" + f} for f in files]
            + [{"path": "build/src/%s/mocs_compilation.cpp" % folder, "isGenerated": True}],
            "dependencies": [{"id": d} for d in dependencies]}


class LinkRules(unittest.TestCase):
    """Three libraries in build order: base/, mid/, top/. Each case names what each
    declares and what each of its files includes; as in CMake's code model, a library
    depends on everything it links, itself or through what it links."""

    DIRS = ["base", "mid", "top"]
    FILES = {"base": ["base/Base.h", "base/Base.cpp"], "mid": ["mid/Mid.h", "mid/Mid.cpp"], "top": ["top/Top.h", "top/Top.cpp"]}

    def faults(self, declared, includes):
        def closure(name, seen):
            for link in declared.get(name, []):
                if link in self.FILES and link not in seen:
                    seen.add(link)
                    closure(link, seen)
            return seen
        targets = [placed(name, name, files, sorted(closure(name, set()) - {name}))
                   for name, files in self.FILES.items()]
        return architecture_map.link_faults(targets, declared, self.DIRS,
                                            lambda path: includes.get(path, []))

    def test_cases(self):
        up = ("base links mid, itself or through what it links, and src/CMakeLists.txt adds mid after it: "
              "a library links only libraries below it")
        unused = "%s links %s, but none of its files includes a header of %s: remove the link"
        cases = [
            ("links down, each used by an include of a header or a source",
             {"mid": ["base", "Qt6::Core"], "top": ["mid", "base"]},
             {"src/mid/Mid.h": ["base/Base.h"], "src/top/Top.cpp": ["mid/Mid.h", "base/Base.h", "top/Top.h"]},
             []),
            ("a link up, used", {"base": ["mid"]}, {"src/base/Base.cpp": ["mid/Mid.h"]}, [up]),
            ("a link up through a link down",
             {"mid": ["base"], "base": ["top"]},
             {"src/mid/Mid.cpp": ["base/Base.h"], "src/base/Base.h": ["top/Top.h"], "src/top/Top.cpp": []},
             ["base links top, itself or through what it links, and src/CMakeLists.txt adds top after it: "
              "a library links only libraries below it",
              "mid links top, itself or through what it links, and src/CMakeLists.txt adds top after it: "
              "a library links only libraries below it"]),
            ("a link used only through the linked library's own header",
             {"mid": ["base"], "top": ["mid", "base"]},
             {"src/mid/Mid.h": ["base/Base.h"], "src/top/Top.cpp": ["mid/Mid.h"]},
             [unused % ("top", "base", "base")]),
            ("an include of a header of a library outside what it links, itself or through its links",
             {"mid": ["base"], "top": ["base"]},
             {"src/mid/Mid.cpp": ["base/Base.h"], "src/top/Top.cpp": ["base/Base.h", "mid/Mid.h"]},
             ["src/top/Top.cpp: includes mid/Mid.h of mid, which top does not link, itself or through "
              "what it links: link it or include no header of it"]),
            ("an include reached through what a library links",
             {"mid": ["base"], "top": ["mid"]},
             {"src/mid/Mid.h": ["base/Base.h"], "src/top/Top.cpp": ["mid/Mid.h", "base/Base.h"]},
             []),
            ("an include of a same-named file outside the library's folder does not count",
             {"top": ["base"]}, {"src/top/Top.cpp": ["Base.h", "other/base/Base.h"]},
             [unused % ("top", "base", "base")]),
        ]
        for what, declared, includes, expected in cases:
            with self.subTest(what):
                self.assertEqual(self.faults(declared, includes), expected)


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
