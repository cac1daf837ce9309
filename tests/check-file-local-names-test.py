#!/usr/bin/env python3
"""The check of file-local names (check-file-local-names.py) on its fixture
(tests/data/file-local-names): the names two files define alike are found,
each with both files, and no name of a nested scope is.

usage: check-file-local-names-test.py SOURCE_DIR
"""
import importlib.util
import os
import re
import sys
import unittest

ROOT = os.path.abspath(sys.argv.pop(1)) if len(sys.argv) > 1 else os.getcwd()
FIXTURE = os.path.join(ROOT, 'tests', 'data', 'file-local-names')
spec = importlib.util.spec_from_file_location('check', os.path.join(ROOT, 'tests', 'check-file-local-names.py'))
check = importlib.util.module_from_spec(spec)
spec.loader.exec_module(check)


def fixture(*names):
    return [os.path.join(FIXTURE, n) for n in names]


def clashing_names(messages):
    """{(name, first file, second file)} of the check's messages."""
    found = set()
    for m in messages:
        match = re.match(r'fixture: (\S+) is defined in (\S+):\d+ \(\w+\) and in (\S+):\d+', m)
        assert match, m
        found.add((match.group(1), os.path.basename(match.group(2)), os.path.basename(match.group(3))))
    return found


class FileLocalNames(unittest.TestCase):
    def test_names_defined_in_two_files_are_found_with_both_files(self):
        found = clashing_names(check.clashes({'fixture': fixture('first.cpp', 'second.cpp')}))
        self.assertEqual(found, {(name, 'first.cpp', 'second.cpp')
                                 for name in ('Box', 'kMargin', 'Helper', 'kSharedMode', 'Counter')})

    def test_nested_scopes_strings_and_comments_define_nothing(self):
        names = {d.name for d in check.definitions_of(fixture('first.cpp')[0])}
        for nested in ('Nested', 'Member', 'Local', 'kLocal', 'InLambda', 'Hidden', 'Commented', 'a'):
            self.assertNotIn(nested, names)
        for own in ('Box', 'kMargin', 'Helper', 'Mode', 'kFirstMode', 'kSharedMode', 'Holder', 'Outer', 'kLambda',
                    'kTable', 'kText', 'Text', 'Counter'):
            self.assertIn(own, names)
        second = {d.name for d in check.definitions_of(fixture('second.cpp')[0])}
        self.assertNotIn('RawHidden', second)
        self.assertNotIn('kFirstMode', second)  # an enumerator of a scoped enumeration

    def test_a_wrapper_is_read_with_the_file_it_compiles(self):
        found = clashing_names(check.clashes({'fixture': fixture('first.cpp', 'wrapper.cpp')}))
        self.assertEqual(found, {('Text', 'first.cpp', 'third.cpp')})

    def test_one_file_alone_or_files_of_two_targets_never_clash(self):
        self.assertEqual(check.clashes({'fixture': fixture('first.cpp')}), [])
        self.assertEqual(check.clashes({'a': fixture('first.cpp'), 'b': fixture('second.cpp')}), [])

    def test_the_command_names_both_files_and_fails(self):
        import io
        import contextlib
        out = io.StringIO()
        with contextlib.redirect_stdout(out):
            code = check.main(['check', '--files', 'fixture'] + fixture('first.cpp', 'second.cpp'))
        self.assertEqual(code, 1)
        self.assertIn('first.cpp', out.getvalue())
        self.assertIn('second.cpp', out.getvalue())


if __name__ == '__main__':
    unittest.main(verbosity=1)
