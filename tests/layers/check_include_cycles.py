#!/usr/bin/env python3
"""Fails on an include cycle between the classes of src/ that known-cycles.txt does not list.

A class is its header and its source together (Foo.h and Foo.cpp): Foo.cpp including
Bar.h while Bar.cpp includes Foo.h ties the two classes together as surely as two headers
including each other, so neither can be built or tested without the other.

Each line of the allow-list is one cycle as this script prints it. A listed cycle is only
reported; a cycle not listed fails, and so does a listed one that no longer exists, so that
the list only shrinks. Delete a line to make that cycle fail again.

Usage: check_include_cycles.py SOURCE_DIR ALLOW_LIST
"""

import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
EXTENSIONS = (".h", ".cpp", ".c")
# Enough for any real tangle; more would mean the enumeration itself is the problem.
MAX_CYCLES = 10000


def unit_of(path, source_dir):
    """The class a file belongs to: its path under src/ without the extension."""
    return os.path.splitext(os.path.relpath(path, source_dir))[0].replace(os.sep, "/")


def resolve(included, including_file, source_dir):
    """The file of src/ an #include "..." names, as the compiler finds it, or None."""
    for base in (os.path.dirname(including_file), source_dir):
        candidate = os.path.normpath(os.path.join(base, included))
        if os.path.isfile(candidate) and candidate.startswith(source_dir + os.sep):
            return candidate
    return None


def include_graph(source_dir):
    graph = {}
    for root, _, files in os.walk(source_dir):
        for name in files:
            if not name.endswith(EXTENSIONS):
                continue
            path = os.path.join(root, name)
            unit = unit_of(path, source_dir)
            edges = graph.setdefault(unit, set())
            with open(path, encoding="utf-8", errors="replace") as text:
                for line in text:
                    match = INCLUDE.match(line)
                    if not match:
                        continue
                    target = resolve(match.group(1), path, source_dir)
                    if target is not None:
                        edges.add(unit_of(target, source_dir))
            edges.discard(unit)
    return graph


def strongly_connected(graph):
    """Tarjan's components, iteratively so that deep include chains cannot overflow."""
    index, low, on_stack, stack, components = {}, {}, set(), [], []
    counter = 0
    for start in sorted(graph):
        if start in index:
            continue
        work = [(start, iter(sorted(graph[start])))]
        index[start] = low[start] = counter
        counter += 1
        stack.append(start)
        on_stack.add(start)
        while work:
            node, children = work[-1]
            child = next(children, None)
            if child is not None:
                if child not in index:
                    index[child] = low[child] = counter
                    counter += 1
                    stack.append(child)
                    on_stack.add(child)
                    work.append((child, iter(sorted(graph.get(child, ())))))
                elif child in on_stack:
                    low[node] = min(low[node], index[child])
                continue
            work.pop()
            if work:
                parent = work[-1][0]
                low[parent] = min(low[parent], low[node])
            if low[node] == index[node]:
                component = []
                while True:
                    member = stack.pop()
                    on_stack.discard(member)
                    component.append(member)
                    if member == node:
                        break
                if len(component) > 1:
                    components.append(sorted(component))
    return components


def elementary_cycles(graph, component):
    """Every simple cycle of one component, each starting at its smallest class."""
    cycles = []
    members = set(component)
    for start in component:
        allowed = {m for m in members if m >= start}
        path = [start]
        on_path = {start}
        work = [iter(sorted(graph[start] & allowed))]
        while work:
            child = next(work[-1], None)
            if child is None:
                work.pop()
                on_path.discard(path.pop())
                continue
            if child == start:
                cycles.append(path + [start])
                if len(cycles) > MAX_CYCLES:
                    sys.exit(f"More than {MAX_CYCLES} include cycles among {', '.join(component)}")
            elif child not in on_path:
                path.append(child)
                on_path.add(child)
                work.append(iter(sorted(graph[child] & allowed)))
    return cycles


def read_allow_list(path):
    allowed = set()
    with open(path, encoding="utf-8") as text:
        for line in text:
            line = line.split("#", 1)[0].strip()
            if line:
                allowed.add(" -> ".join(part.strip() for part in line.split("->")))
    return allowed


def main(argv):
    if len(argv) != 3:
        sys.exit(__doc__)
    source_dir = os.path.abspath(argv[1])
    allow_list = argv[2]
    graph = include_graph(source_dir)
    found = set()
    for component in strongly_connected(graph):
        found.update(" -> ".join(cycle) for cycle in elementary_cycles(graph, component))
    allowed = read_allow_list(allow_list)

    for cycle in sorted(found & allowed):
        print(f"warning: known include cycle: {cycle}")
    new = sorted(found - allowed)
    gone = sorted(allowed - found)
    for cycle in new:
        print(f"error: include cycle: {cycle}")
    for cycle in gone:
        print(f"error: no longer a cycle, remove it from {allow_list}: {cycle}")
    if new or gone:
        return 1
    print(f"{len(found)} include cycles, all of them listed in {allow_list}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
