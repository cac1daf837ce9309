#!/usr/bin/env python3
"""The check of the decimal-comma reruns (check-locale-rerun.py) on test
files of its own, with a stand-in GoogleTest program that lists its tests as
GoogleTest does: a rerun passes when it leaves out what its draw-only list
names, and fails when it leaves out every test, new ones too, or one the
list does not name.

usage: check-locale-rerun-test.py SOURCE_DIR
"""
import importlib.util
import os
import stat
import sys
import tempfile
import textwrap
import unittest

ROOT = os.path.abspath(sys.argv.pop(1)) if len(sys.argv) > 1 else os.getcwd()
spec = importlib.util.spec_from_file_location('check', os.path.join(ROOT, 'tests', 'check-locale-rerun.py'))
check = importlib.util.module_from_spec(spec)
spec.loader.exec_module(check)

# Lists its tests as a GoogleTest program does, with GoogleTest's filter.
PROGRAM = textwrap.dedent('''\
    #!{python}
    import re, sys
    TESTS = {{'Draw': ['Lines', 'Dots'], 'Text': ['Reads', 'Writes'], 'DrawText/Param': ['Reads/0']}}
    def match(pattern, name):
        regex = ''.join('.*' if c == '*' else '.' if c == '?' else re.escape(c) for c in pattern)
        return re.fullmatch(regex, name) is not None
    assert '--gtest_list_tests' in sys.argv
    flt = next((a[len('--gtest_filter='):] for a in sys.argv if a.startswith('--gtest_filter=')), '*')
    positive, _, negative = flt.partition('-')
    for suite, tests in TESTS.items():
        chosen = [t for t in tests
                  if any(match(p, suite + '.' + t) for p in positive.split(':'))
                  and not any(match(p, suite + '.' + t) for p in negative.split(':') if p)]
        if chosen:
            print(suite + '.  # TypeParam = int' if '/' in suite else suite + '.')
            for t in chosen:
                print('  ' + t + ('  # GetParam() = 1' if '/' in t else ''))
    ''')


def testfile(program, rerun_args, draw_only):
    """A CTestTestfile.cmake with the program and its rerun."""
    args = ' '.join(f'"{a}"' for a in rerun_args)
    return textwrap.dedent(f'''\
        add_test([=[x_tests]=] "{program}")
        set_tests_properties([=[x_tests]=] PROPERTIES  ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT "1800")
        add_test([=[x_tests.de_DE]=] "{program}" {args})
        set_tests_properties([=[x_tests.de_DE]=] PROPERTIES  ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=de_DE.UTF-8" TIMEOUT "1800" ZX_DRAW_ONLY "{draw_only}")
        ''')


class LocaleRerun(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.dir = tempfile.TemporaryDirectory()
        cls.program = os.path.join(cls.dir.name, 'x_tests')
        with open(cls.program, 'w', encoding='utf-8') as f:
            f.write(PROGRAM.format(python=sys.executable))
        os.chmod(cls.program, stat.S_IRWXU)

    @classmethod
    def tearDownClass(cls):
        cls.dir.cleanup()

    def problems(self, rerun_args, draw_only):
        path = os.path.join(self.dir.name, 'CTestTestfile.cmake')
        with open(path, 'w', encoding='utf-8') as f:
            f.write(testfile(self.program, rerun_args, draw_only))
        return check.problems(*check.read_tests(path))

    def test_what_the_rerun_leaves_out(self):
        cases = [
            # (rerun's arguments, draw-only list, a text each problem has; none: passes)
            ([], '', []),
            (['--gtest_filter=*-Draw.*'], 'Draw.*', []),
            (['--gtest_filter=*-Draw*'], 'Draw*', []),  # a parameterised suite too
            (['--gtest_filter=*-*'], '*', ['leaves out every test']),
            # Every test only draws: none reruns, but a new suite would.
            (['--gtest_filter=*-Draw*:*Text*'], 'Draw*:*Text*', []),
            (['--gtest_filter=*-Draw*:*.*'], 'Draw*:*.*', ['leaves out every test, new ones too (*.* names']),
            (['--gtest_filter=*-Draw.*:Text.Writes'], 'Draw.*',
             ['leaves out 1 test(s) that its draw-only list does not name: Text.Writes']),
            (['--gtest_filter=*-Draw.*'], '', ['does not name: Draw.Dots, Draw.Lines']),
            (['--gtest_filter=*-*'], '',
             ['leaves out every test', 'leaves out 5 test(s) that its draw-only list does not name']),
            (['--gtest_filter=Text.*'], 'Draw*', ['names what runs']),
            (['--gtest_filter=*-'], '', ['names what runs']),
            (['--gtest_repeat=2'], '', ['unexpected argument']),
        ]
        for args, draw_only, expected in cases:
            with self.subTest(args=args, draw_only=draw_only):
                found = self.problems(args, draw_only)
                self.assertEqual(len(found), len(expected), found)
                for problem, text in zip(found, expected):
                    self.assertIn(text, problem)
                    self.assertTrue(problem.startswith('x_tests.de_DE: '), problem)

    def test_a_program_without_its_rerun_fails(self):
        path = os.path.join(self.dir.name, 'CTestTestfile.cmake')
        with open(path, 'w', encoding='utf-8') as f:
            f.write(testfile(self.program, [], '').split('add_test([=[x_tests.de_DE]=]')[0])
        found = check.problems(*check.read_tests(path))
        self.assertEqual(found, ['x_tests: no test x_tests.de_DE runs it again under the decimal-comma locale'])


if __name__ == '__main__':
    unittest.main(verbosity=1)
