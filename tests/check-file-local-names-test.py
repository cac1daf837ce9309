#!/usr/bin/env python3
"""The check of file-local names (check-file-local-names.py) on its fixture
(tests/data/file-local-names) and on pairs of small files: the names two
files define alike are found, each with both files, and what the language
allows in one unit (overloads, nested scopes, code left out by the
preprocessor, one alias twice) is no clash.

usage: check-file-local-names-test.py SOURCE_DIR
"""
import contextlib
import importlib.util
import io
import json
import os
import re
import sys
import tempfile
import unittest

ROOT = os.path.abspath(sys.argv.pop(1)) if len(sys.argv) > 1 else os.getcwd()
FIXTURE = os.path.join(ROOT, 'tests', 'data', 'file-local-names')
spec = importlib.util.spec_from_file_location('check', os.path.join(ROOT, 'tests', 'check-file-local-names.py'))
check = importlib.util.module_from_spec(spec)
spec.loader.exec_module(check)

CXX = os.environ.get('CXX', 'c++').split() + ['-std=c++20']


def fixture(*names):
    return [os.path.join(FIXTURE, n) for n in names]


def unit(files, target='fixture'):
    u = check.Unit(target, CXX, os.getcwd())
    u.files = list(files)
    return u


def errors_by_file(files):
    """{basename: [error or note lines]} of the check on files as one unit."""
    found = {}
    for line in check.compile_errors(unit(files)):
        m = re.match(r'(\S+?):\d+:\d+: (?:error|note): ', line)
        if m:
            found.setdefault(os.path.basename(m.group(1)), []).append(line)
    return found


class FileLocalNames(unittest.TestCase):
    def test_names_defined_in_two_files_are_found_with_both_files(self):
        found = errors_by_file(fixture('first.cpp', 'second.cpp'))
        second = ' '.join(found.get('second.cpp', []))
        first = ' '.join(found.get('first.cpp', []))
        # A type, a constant, an enumerator, a variable against a function.
        for name in ('Box', 'kMargin', 'kSharedMode', 'Counter'):
            self.assertRegex(second, rf'\b{name}\b')
            self.assertRegex(first, rf'\b{name}\b')
        # Helper(int) and Helper(double, int) are overloads; the other names
        # are in nested scopes or other namespaces.
        for allowed in ('Helper', 'Holder', 'Nested', 'Text', 'Shared', 'Hidden', 'Commented'):
            self.assertNotRegex(second, rf'\b{allowed}\b')

    def test_a_wrapper_is_read_with_the_file_it_compiles(self):
        found = errors_by_file(fixture('first.cpp', 'wrapper.cpp'))
        self.assertRegex(' '.join(found.get('third.cpp', [])), r'\bText\b')
        self.assertRegex(' '.join(found.get('first.cpp', [])), r'\bText\b')

    def test_pairs_of_files(self):
        # (first file, second file, the name of the clash; None: they compile as one unit)
        cases = [
            ('static int Count() { return 1; }', 'static int Count = 2;', 'Count'),
            ('typedef struct { int x; } Point;', 'typedef struct { double y; } Point;', 'Point'),
            ('inline int kLimit = 3;', 'inline int kLimit = 3;', 'kLimit'),
            ('inline int Twice(int v) { return 2 * v; }', 'inline int Twice(int v) { return 2 * v; }', 'Twice'),
            ('#define MAKE(n) static int n() { return 1; }\nMAKE(Made)',
             '#define MAKE2(n) static int n = 1;\nMAKE2(Made)', 'Made'),
            ('namespace { struct Row {}; }', 'namespace { struct Row { int y; }; }', 'Row'),
            # A file-scope using-directive reaches the files after it.
            ('namespace Codec { const int kMax = 1; }\nusing namespace Codec;',
             'namespace { const int kMax = 2; }\nint Use() { return kMax; }', 'kMax'),
            ('static int Scale(int v) { return v; }', 'static double Scale(double v) { return v; }', None),
            ('#if 0\nstatic int Hidden = 1;\n#endif', 'static int Hidden = 2;', None),
            ('namespace { using Text = const char*; }', 'namespace { using Text = const char*; }', None),
            ('struct A { int Member; };\nint F() { int kLocal = 1; return kLocal; }',
             'static int Member = 1;\nstatic int kLocal = 2;', None),
            ('namespace one { namespace { int Helper = 7; } }', 'namespace two { namespace { int Helper = 8; } }',
             None),
            ('const char* kText = "static int Quoted = 1;";\n// static int Quoted = 2;', 'static int Quoted = 3;',
             None),
        ]
        with tempfile.TemporaryDirectory() as folder:
            for first, second, clash in cases:
                with self.subTest(first=first, second=second):
                    files = []
                    for name, text in (('a.cpp', first), ('b.cpp', second)):
                        files.append(os.path.join(folder, name))
                        with open(files[-1], 'w', encoding='utf-8') as f:
                            f.write(text + '\n')
                    found = errors_by_file(files)
                    if clash is None:
                        self.assertEqual(found, {})
                    else:
                        self.assertRegex(' '.join(found.get('b.cpp', [])), rf'\b{clash}\b')
                        self.assertRegex(' '.join(found.get('a.cpp', [])), rf'\b{clash}\b')

    def test_units_follow_the_build(self):
        def entry(target, source, flags='-DX'):
            return {'directory': '/build', 'file': source,
                    'command': f'/usr/bin/c++ {flags} -MD -MT o -MF d -o CMakeFiles/{target}.dir/{source}.o -c {source}'}
        batches = [entry('a', f'/build/CMakeFiles/a.dir/Unity/unity_{i}_cxx.cxx') for i in (10, 2, 0, 1)]
        units = check.units_of(batches + [
            entry('a', '/build/a_autogen/mocs_compilation.cpp'),  # never batched
            entry('a', '/src/Kernel.cpp', '-DX -mavx2'),  # flags of its own
            entry('b', '/src/b1.cpp'), entry('b', '/src/b2.cpp'),  # a build file by file
            entry('c', '/src/alone.cpp'),  # one file: compiled alone already
        ])
        self.assertEqual([(u.target, u.command, [os.path.basename(f) for f in u.files]) for u in units], [
            ('a', ['/usr/bin/c++', '-DX'], ['unity_0_cxx.cxx', 'unity_1_cxx.cxx', 'unity_2_cxx.cxx',
                                            'unity_10_cxx.cxx']),
            ('b', ['/usr/bin/c++', '-DX'], ['b1.cpp', 'b2.cpp']),
        ])

    def test_a_build_of_one_batch_per_target_compiles_nothing_again(self):
        # /bin/false stands for the compiler: a unit compiled again fails.
        def entry(folder, target, batch):
            source = os.path.join(folder, f'CMakeFiles/{target}.dir/Unity/unity_{batch}_cxx.cxx')
            return {'directory': folder, 'file': source,
                    'command': f'/bin/false -DX -o CMakeFiles/{target}.dir/Unity/unity_{batch}_cxx.cxx.o -c {source}'}
        with tempfile.TemporaryDirectory() as folder:
            cases = [
                ([entry(folder, 'a', 0), entry(folder, 'b', 0)], 0),
                ([entry(folder, 'a', 0), entry(folder, 'a', 1), entry(folder, 'b', 0)], 1),
                ([], 1),
            ]
            for entries, expected in cases:
                with self.subTest(files=[e['file'] for e in entries]):
                    path = os.path.join(folder, 'compile_commands.json')
                    with open(path, 'w', encoding='utf-8') as f:
                        json.dump(entries, f)
                    out = io.StringIO()
                    with contextlib.redirect_stdout(out):
                        code = check.main(['check', path])
                    self.assertEqual(code, expected, out.getvalue())

    def test_the_command_names_both_files_and_fails(self):
        out = io.StringIO()
        with contextlib.redirect_stdout(out):
            code = check.main(['check', '--files'] + fixture('first.cpp', 'second.cpp'))
        self.assertEqual(code, 1)
        self.assertIn('first.cpp', out.getvalue())
        self.assertIn('second.cpp', out.getvalue())
        with tempfile.TemporaryDirectory() as folder:
            other = os.path.join(folder, 'other.cpp')
            with open(other, 'w', encoding='utf-8') as f:
                f.write('namespace { int Other = 1; }\n')
            out = io.StringIO()
            with contextlib.redirect_stdout(out):
                code = check.main(['check', '--files'] + fixture('first.cpp') + [other])
        self.assertEqual(code, 0, out.getvalue())


if __name__ == '__main__':
    unittest.main(verbosity=1)
