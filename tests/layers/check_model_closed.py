#!/usr/bin/env python3
"""Checks that the document's writers are closed to the program's upper layers.

One small translation unit reads each class of the model and must compile; another calls
one writer of each class, one a line, and every such line must fail to compile because
the writer is private or protected (not because the name is missing). The units are compiled the way the
given compile command of the build compiles a file of the tests, so they see the model
as every layer above it does.

Usage: check_model_closed.py BUILD_DIR REFERENCE_SOURCE
"""
import json
import os
import shlex
import subprocess
import sys
import tempfile

PRELUDE = """
#include "model/Tour.h"
#include "model/Slides.h"
#include "model/BkgdImages.h"
#include "model/CursorImages.h"
"""

# class, a read that must compile, a write that must be refused for its access
CASES = [
    ("Tour", "(void)t.myName(); (void)t.SizeX(); (void)t.options();",
     "t.setOptions(Tour::Options{});", "Tour& t"),
    ("Tour version", "(void)t.Major();", "t.setVersion(0, 3);", "Tour& t"),
    ("Tour saved state", "(void)t.dirty();", "t.markSaved(QString());", "Tour& t"),
    ("Slides", "(void)l.Count(); (void)l.find(QString());", "l.take(QString());", "Slides& l"),
    ("Slide", "(void)s.Masked(); (void)s.key();", "s.setMasked(true);", "Slide& s"),
    ("Slide extras", "(void)s.extras().click();", "s.setExtras(SlideExtras());", "Slide& s"),
    ("Slide records", "(void)s.myBalloon()->rtfText();", "s.balloonRecord();", "Slide& s"),
    ("Balloon", "(void)b.ArrowPos(); (void)b.x();", "b.setArrowPos(1);", "Balloon& b"),
    ("Balloon text", "(void)b.rtfText();", "b.setRtfText(QString());", "Balloon& b"),
    ("Note", "(void)n.noteWidth();", "n.setX(1);", "Note& n"),
    ("Cursor", "(void)c.x(); (void)c.cursorKey();", "c.setX(1);", "Cursor& c"),
    ("BkgdImages", "(void)i.Count(); (void)i.find(QString());", "i.release(QString());",
     "BkgdImages& i"),
    ("CursorImages", "(void)i.Item(QString());", "i.IncrRefCount(QString());",
     "CursorImages& i"),
    ("BkgdImage", "(void)i.refCount(); (void)i.key();", "i.setRefCount(2);", "BkgdImage& i"),
    ("cursorImage", "(void)i.refCount();", "i.setRefCount(2);", "cursorImage& i"),
]

ACCESS_WORDS = ("is private", "is protected")


def compile_command(build_dir, reference):
    with open(os.path.join(build_dir, "compile_commands.json")) as f:
        entries = json.load(f)
    reference = os.path.realpath(reference)
    for entry in entries:
        if os.path.realpath(os.path.join(entry["directory"], entry["file"])) == reference:
            args = entry.get("arguments") or shlex.split(entry["command"])
            return entry["directory"], args
    sys.exit(f"no compile command for {reference} in {build_dir}")


def syntax_only(directory, args, source):
    kept = []
    skip = False
    for arg in args:
        if skip:
            skip = False
            continue
        if arg in ("-o", "-c", "-MF", "-MT", "-MQ"):
            skip = True
            continue
        if arg in ("-MD", "-MMD") or arg.endswith(".cpp") or arg == "-Werror":
            continue
        kept.append(arg)
    # ccache or another launcher may lead the command; keep it, it compiles the same.
    result = subprocess.run(kept + ["-fsyntax-only", source], cwd=directory,
                            capture_output=True, text=True)
    return result.returncode, result.stderr


def main():
    build_dir, reference = sys.argv[1], sys.argv[2]
    directory, args = compile_command(build_dir, reference)
    failures = []
    with tempfile.TemporaryDirectory() as tmp:
        # Every read in one unit, which must compile.
        reads = os.path.join(tmp, "reads.cpp")
        with open(reads, "w") as f:
            f.write(PRELUDE)
            for i, (name, read, _, param) in enumerate(CASES):
                f.write(f"void read{i}({param}) {{ {read} }}\n")
        code, err = syntax_only(directory, args, reads)
        if code != 0:
            failures.append(f"reading does not compile:\n{err}")
        # Every write on a line of its own in one unit: each line must be refused for its
        # access, whatever the compiler says of the others.
        writes = os.path.join(tmp, "writes.cpp")
        first = PRELUDE.count("\n") + 1
        with open(writes, "w") as f:
            f.write(PRELUDE)
            for i, (_, _, write, param) in enumerate(CASES):
                f.write(f"void write{i}({param}) {{ {write} }}\n")
        code, err = syntax_only(directory, args, writes)
        if code == 0:
            failures.append("every write compiles outside the model")
        for i, (name, _, write, _) in enumerate(CASES):
            marker = f"writes.cpp:{first + i}:"
            lines = [l for l in err.splitlines() if marker in l]
            if not lines:
                failures.append(f"{name}: `{write}` compiles outside the model")
            elif not any(w in l for l in lines for w in ACCESS_WORDS):
                failures.append(f"{name}: `{write}` fails for another reason than access:\n"
                                + "\n".join(lines))
    for failure in failures:
        print(failure)
    print(f"{len(CASES)} classes checked, {len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
