#!/usr/bin/env python3
"""Holds each target's file-local names apart, by compiling each target's
files as one unit.

The ci preset compiles the files of a target in batches (CMAKE_UNITY_BUILD):
one compiler run reads several .cpp files one after the other, so a name that
two files of one target each define for themselves (in an unnamed namespace,
static, a const variable, a type, an inline variable or function, a
GoogleTest test, whether written out or made by a macro) is defined twice in
the batch that holds both. Whether that happens depends on where the batch
boundaries fall, which move whenever a file is added or removed. This check
compiles, syntax only, all the files of each target that the build would
batch together as one unit, in the build's order: a batch holds some of them
in that same order, so a unit that compiles means no batch clashes, wherever
its boundaries fall. The compiler is the judge: overloads and code under
#if 0 are no clash, a name made by a macro is one.

The files and their flags come from the build's compile_commands.json. A
target's files with the same flags are one unit: in a unity build its
batches (each batch file read in turn), in a build file by file its .cpp
files (files that CMake never batches, generated ones, are left out). A file
compiled with flags of its own (a kernel for other instructions) is never
batched and is left alone. A target the build compiles as one batch (the
ci preset batches each target whole) needs no unit here: the build itself
compiled all its files as one unit, so a build in which every target is one
batch passes at once.

usage: check-file-local-names.py [--jobs N] COMPILE_COMMANDS
       check-file-local-names.py --files FILE...
--files compiles the files given as one unit with "${CXX:-c++} -std=c++20".
Prints each unit that does not compile, with the compiler's errors (which name
both files of a clash), and exits 1; exits 0 when every unit compiles.
"""
import json
import os
import re
import shlex
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

UNITY = re.compile(r'/Unity/unity_(\d+)_cxx\.cxx$')
SOURCE_SUFFIXES = ('.cpp', '.cc', '.cxx')
# Flags of one file's compile that do not say how it compiles.
DROP_WITH_VALUE = {'-o', '-MT', '-MF', '-MQ'}
DROP = {'-c', '-MD', '-MMD'}
SHOWN_ERRORS = 12


class Unit:
    """Files of one target compiled as one unit with one compiler command."""

    def __init__(self, target, command, directory):
        self.target = target
        self.command = command
        self.directory = directory
        self.files = []

    def text(self):
        return ''.join(f'#include "{f}"\n' for f in self.files)


def target_of(args):
    """The target of a compile: the CMakeFiles/<target>.dir of its object."""
    if '-o' in args:
        out = args[args.index('-o') + 1]
        m = re.search(r'(?:^|/)CMakeFiles/([^/]+)\.dir/', out)
        if m:
            return m.group(1)
    return None


def units_of(entries):
    """The units of a build's compile commands, in the build's order."""
    return [unit for unit in all_units_of(entries) if len(unit.files) > 1]


def all_units_of(entries):
    """units_of with the units of one file too: a target whose files are
    one batch (or one file) has a unit of its own here."""
    units = {}
    for entry in entries:
        args = entry['arguments'] if 'arguments' in entry else shlex.split(entry['command'])
        path = entry['file']
        if not os.path.isabs(path):
            path = os.path.normpath(os.path.join(entry['directory'], path))
        if not path.endswith(SOURCE_SUFFIXES) or '_autogen/' in path:
            continue
        target = target_of(args)
        if target is None:
            continue
        command, skip = [], False
        for a in args:
            if skip:
                skip = False
            elif a in DROP_WITH_VALUE:
                skip = True
            elif a in DROP or a == entry['file'] or a == path:
                pass
            else:
                command.append(a)
        unity = UNITY.search(path) is not None
        key = (target, unity, tuple(command), entry['directory'])
        if key not in units:
            units[key] = Unit(target, command, entry['directory'])
        units[key].files.append(path)
    for (_, unity, _, _), unit in units.items():
        if unity:
            unit.files.sort(key=lambda f: int(UNITY.search(f).group(1)))
    # A unit of one file (one batch holding all of a target's files, in the
    # ci preset every target's) compiles by itself in the build already.
    return list(units.values())


def compile_errors(unit):
    """The compiler's errors on the unit (none when it compiles)."""
    args = unit.command + ['-fsyntax-only', '-w', '-fdiagnostics-color=never',
                           '-x', 'c++', '-']
    run = subprocess.run(args, input=unit.text(), cwd=unit.directory, stdout=subprocess.PIPE,
                         stderr=subprocess.STDOUT, text=True)
    if run.returncode == 0:
        return []
    lines = [line for line in run.stdout.splitlines() if ': error: ' in line or ': note: ' in line]
    return lines or run.stdout.splitlines() or [f'{args[0]} exited with {run.returncode}']


def problems(units, jobs=1):
    messages = []
    with ThreadPoolExecutor(max_workers=max(1, jobs)) as pool:
        for unit, errors in zip(units, pool.map(compile_errors, units)):
            if not errors:
                continue
            messages.append(f'{unit.target}: its {len(unit.files)} batches or files do not compile as one unit, '
                            f'so some batch of them may not:')
            shown = 0
            for e in errors:
                if ': error: ' in e:
                    shown += 1
                if shown <= SHOWN_ERRORS:
                    messages.append('  ' + e)
    return messages


def main(argv):
    args = argv[1:]
    jobs = 1
    if len(args) >= 2 and args[0] == '--jobs':
        jobs = int(args[1])
        args = args[2:]
    if len(args) >= 2 and args[0] == '--files':
        unit = Unit('files', shlex.split(os.environ.get('CXX', 'c++')) + ['-std=c++20'], os.getcwd())
        unit.files = [os.path.abspath(f) for f in args[1:]]
        units = [unit]
    elif len(args) == 1 and not args[0].startswith('-'):
        with open(args[0], encoding='utf-8') as f:
            every = all_units_of(json.load(f))
        units = [u for u in every if len(u.files) > 1]
        if not units and any(UNITY.search(u.files[0]) for u in every):
            print(f'the build compiles the files of each target as one batch ({len(every)} units): '
                  f'it holds their file-local names apart itself')
            return 0
    else:
        sys.exit(__doc__.strip())
    if not units:
        print('no target has two files to compile as one unit')
        return 1
    messages = problems(units, jobs)
    for m in messages:
        print(m)
    if messages:
        return 1
    files = sum(len(u.files) for u in units)
    print(f'{len(units)} units of {len({u.target for u in units})} targets ({files} batches or files) '
          f'compile as one unit each')
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
