#!/usr/bin/env python3
"""Holds the source to its levels: no file of src/ includes a header of a
higher level, nor one of another folder of its own level.

The levels are the rows of the layout table in README.md (the table whose
header starts "| level | folders |"), lowest first; each row names its
folders (or single files) in backquotes. A file belongs to the row whose
entry is the longest prefix of its path, and may include headers of its own
entry and of the rows above it. Every file of src/ must belong to a row.

usage: check-levels.py SOURCE_DIR
Prints each offending include as FILE:LINE and exits 1; exits 0 when every
include points down.
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*["<]([^">]+)[">]')
SOURCE_SUFFIXES = ('.h', '.hpp', '.cpp', '.cc', '.inc')


def read_levels(readme):
    """[(label, [entry, ...]), ...] in table order, lowest first."""
    rows = []
    in_table = False
    with open(readme, encoding='utf-8') as f:
        for line in f:
            cells = [c.strip() for c in line.strip().strip('|').split('|')]
            if not in_table:
                if line.startswith('|') and len(cells) >= 2 and cells[0] == 'level' and cells[1] == 'folders':
                    in_table = True
                continue
            if not line.startswith('|'):
                break
            if set(cells[0]) <= set('-: '):
                continue  # the line under the header
            entries = re.findall(r'`([^`]+)`', cells[1])
            if not entries:
                sys.exit(f'{readme}: level {cells[0]} names no folder in backquotes')
            rows.append((cells[0], entries))
    return rows


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__.strip())
    root = os.path.abspath(sys.argv[1])
    readme = os.path.join(root, 'README.md')
    rows = read_levels(readme)
    if len(rows) < 2:
        sys.exit(f'{readme}: no layout table of levels ("| level | folders | ... |") found')

    # entry -> (row index, level label)
    owner = {}
    for index, (label, entries) in enumerate(rows):
        for entry in entries:
            if entry in owner:
                sys.exit(f'{readme}: {entry} is listed twice')
            owner[entry] = (index, label)

    def entry_of(path):
        """The table entry a path of the source tree belongs to, or None."""
        best = None
        for entry in owner:
            folder = entry.endswith('/')
            if (folder and path.startswith(entry)) or (not folder and path == entry):
                if best is None or len(entry) > len(best):
                    best = entry
        return best

    src = os.path.join(root, 'src')
    problems = []
    files = 0
    includes = 0
    for folder, _, names in os.walk(src):
        for name in sorted(names):
            if not name.endswith(SOURCE_SUFFIXES):
                continue
            path = os.path.relpath(os.path.join(folder, name), root).replace(os.sep, '/')
            here = entry_of(path)
            if here is None:
                problems.append(f'{path}: in no level of the README\'s layout table')
                continue
            files += 1
            with open(os.path.join(root, path), encoding='utf-8', errors='replace') as f:
                for number, line in enumerate(f, 1):
                    m = INCLUDE.match(line)
                    if not m:
                        continue
                    target = 'src/' + m.group(1)
                    if not os.path.isfile(os.path.join(root, target)):
                        continue  # a system or generated header
                    includes += 1
                    there = entry_of(target)
                    if there is None:
                        problems.append(f'{path}:{number}: includes {m.group(1)}, in no level of the table')
                    elif there != here and owner[there][0] >= owner[here][0]:
                        problems.append(f'{path}:{number}: level {owner[here][1]} ({here}) includes '
                                        f'{m.group(1)} of level {owner[there][1]} ({there})')
    if files == 0 or includes == 0:
        problems.append(f'{src}: no source files or includes found')
    for p in problems:
        print(p)
    if problems:
        print(f'{len(problems)} problem(s) with the levels of README.md')
        return 1
    print(f'{files} files, {includes} includes of src/: every one points to its own folder or a lower level')
    return 0


if __name__ == '__main__':
    sys.exit(main())
