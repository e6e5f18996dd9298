#!/usr/bin/env python3
"""The include-cycle check on small source trees: what it counts as a cycle, and how the
allow-list lets listed cycles pass but fails on new ones and on ones that are gone."""

import contextlib
import io
import os
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True  # leave no __pycache__ in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_include_cycles  # noqa: E402


def run_check(files, allowed):
    """Runs the check on a tree of {path: [included, ...]}; returns (exit code, output)."""
    with tempfile.TemporaryDirectory() as root:
        src = os.path.join(root, "src")
        for path, includes in files.items():
            os.makedirs(os.path.dirname(os.path.join(src, path)), exist_ok=True)
            with open(os.path.join(src, path), "w", encoding="utf-8") as out:
                out.write("#pragma once\n#include <QString>\n")
                out.writelines(f'#include "{name}"\n' for name in includes)
        allow_list = os.path.join(root, "known-cycles.txt")
        with open(allow_list, "w", encoding="utf-8") as out:
            out.write("# cycles still to break\n")
            out.writelines(line + "\n" for line in allowed)
        output = io.StringIO()
        with contextlib.redirect_stdout(output):
            code = check_include_cycles.main(["check", src, allow_list])
        return code, output.getvalue()


# A class's source including another's header counts as much as a header doing it.
HEADER_AND_SOURCE = {
    "editor/Viewer.h": [],
    "editor/Viewer.cpp": ["editor/Viewer.h", "editor/Menus.h"],
    "editor/Menus.h": [],
    "editor/Menus.cpp": ["editor/Menus.h", "editor/Viewer.h"],
}
# Three classes in a ring, one of the links written relative to the including file.
RING = {
    "model/A.h": ["model/B.h"],
    "model/B.h": ["C.h"],
    "model/C.h": ["model/A.h"],
    "model/D.h": ["model/A.h"],
}
# Every class includes only those below it, some through more than one path.
LAYERED = {
    "frame/Base.h": [],
    "model/Tour.h": ["frame/Base.h"],
    "model/Slide.h": ["frame/Base.h"],
    "model/Slide.cpp": ["model/Slide.h", "model/Tour.h"],
    "app/Main.cpp": ["model/Slide.h", "model/Tour.h", "frame/Base.h"],
}


class IncludeCyclesTest(unittest.TestCase):
    def test_outcomes(self):
        cases = [
            # tree, allow-list, exit code, lines expected in the output
            (LAYERED, [], 0, ["0 include cycles"]),
            (HEADER_AND_SOURCE, [], 1, ["error: include cycle: editor/Menus -> editor/Viewer -> editor/Menus"]),
            (RING, [], 1, ["error: include cycle: model/A -> model/B -> model/C -> model/A"]),
            (RING, ["model/A -> model/B -> model/C -> model/A"], 0,
             ["warning: known include cycle: model/A -> model/B -> model/C -> model/A"]),
            (LAYERED, ["model/Slide -> model/Tour -> model/Slide"], 1,
             ["error: no longer a cycle, remove it from"]),
        ]
        for files, allowed, code, expected in cases:
            with self.subTest(files=sorted(files), allowed=allowed):
                got_code, output = run_check(files, allowed)
                self.assertEqual(got_code, code, output)
                for line in expected:
                    self.assertIn(line, output)

    def test_every_cycle_of_a_tangle_is_listed_once(self):
        # Viewer includes both; each includes Viewer back: two cycles, not one or four.
        tangle = {
            "editor/Viewer.h": ["editor/Edits.h", "editor/Menus.h"],
            "editor/Edits.h": ["editor/Viewer.h"],
            "editor/Menus.h": ["editor/Viewer.h"],
        }
        code, output = run_check(tangle, [])
        self.assertEqual(code, 1)
        self.assertEqual(
            [line for line in output.splitlines() if line.startswith("error:")],
            ["error: include cycle: editor/Edits -> editor/Viewer -> editor/Edits",
             "error: include cycle: editor/Menus -> editor/Viewer -> editor/Menus"])


if __name__ == "__main__":
    unittest.main()
