#!/usr/bin/env python3
"""Every GoogleTest program (and each of its shards) that ctest runs whole in
the C locale runs again under the decimal-comma locale, and that rerun leaves
out only the tests that the program's draw-only list names (the ZX_DRAW_ONLY
property of the rerun, which zx_add_test_level sets from
ZX_LOCALE_DRAW_ONLY_<program>): a negative filter ("*-A*:B*"), never a list
of the suites to run, so that a new suite runs again unless it is named as
one that only draws. What the filter leaves out is read from the program
itself (--gtest_list_tests with and without it): a test that no pattern of
the list names must run again, and so must a test not yet written (a pattern
such as "*" that names any test leaves out every test, new ones too). A
program whose tests all only draw (the drawing kernels) runs again with none
of them, so that a new suite of it runs again.

Usage: check-locale-rerun.py CTestTestfile.cmake
"""
import os
import re
import shlex
import subprocess
import sys

ADD = re.compile(r'^add_test\(\[=\[(?P<name>[^\]]+)\]=\]\s+(?P<cmd>.*)\)\s*$')
PROPS = re.compile(r'^set_tests_properties\(\[=\[(?P<name>[^\]]+)\]=\]\s+PROPERTIES\s+(?P<props>.*)\)\s*$')
ENV = re.compile(r'\bENVIRONMENT\s+"(?P<env>[^"]*)"')
DRAW_ONLY = re.compile(r'\bZX_DRAW_ONLY\s+"(?P<list>[^"]*)"')
# Shown of a set of test names that should be empty.
SHOWN = 5
# The name of a test not yet written, which no pattern of a draw-only list
# may name.
PROBE = 'NewSuite.NewTest'


def read_tests(path):
    commands, envs, draw_only = {}, {}, {}
    with open(path, encoding='utf-8') as f:
        for line in f:
            line = line.strip()
            m = ADD.match(line)
            if m:
                commands[m['name']] = shlex.split(m['cmd'])
                continue
            m = PROPS.match(line)
            if m:
                e = ENV.search(m['props'])
                envs[m['name']] = [kv for kv in (e['env'].split(';') if e else []) if kv]
                d = DRAW_ONLY.search(m['props'])
                draw_only[m['name']] = [p for p in (d['list'].split(':') if d else []) if p]
    return commands, envs, draw_only


def gtest_match(pattern, name):
    """Whether a GoogleTest filter pattern ('*' and '?' wildcards) matches the
    whole of a test's full name."""
    regex = ''.join('.*' if c == '*' else '.' if c == '?' else re.escape(c) for c in pattern)
    return re.fullmatch(regex, name, re.DOTALL) is not None


def list_tests(program, env, extra):
    """The full names of the tests a GoogleTest program runs with the
    arguments `extra`, as the program itself lists them."""
    run_env = dict(os.environ)
    for kv in env:
        key, _, value = kv.partition('=')
        run_env[key] = value
    # The shards of one program list alike: the list is the whole program's.
    for key in ('GTEST_TOTAL_SHARDS', 'GTEST_SHARD_INDEX'):
        run_env.pop(key, None)
    out = subprocess.run([program, '--gtest_list_tests'] + extra, env=run_env, stdout=subprocess.PIPE,
                         stderr=subprocess.PIPE, text=True, check=True).stdout
    names, suite = set(), None
    for line in out.splitlines():
        if not line.strip():
            continue
        if not line.startswith(' '):
            suite = line.split('#', 1)[0].strip()
        elif suite is not None:
            names.add(suite + line.split('#', 1)[0].strip())
    return names


def left_out(program, env, again, again_env, draw_only, cache):
    """What the rerun leaves out, against the draw-only list of its program."""
    key = (program, tuple(again[1:]), tuple(draw_only))
    if key in cache:
        return cache[key]
    found = []
    try:
        every = list_tests(program, env, [])
        rerun = list_tests(program, again_env, again[1:])
    except (OSError, subprocess.CalledProcessError) as e:
        found.append(f'cannot list the tests of {program}: {e}')
        cache[key] = found
        return found
    # A pattern that names a test not yet written leaves out every new suite
    # too: the rerun would then check nothing that is written later.
    catch_all = [p for p in again[-1][len('--gtest_filter=*-'):].split(':') if gtest_match(p, PROBE)] \
        if len(again) > 1 else []
    if catch_all:
        found.append(f'leaves out every test, new ones too ({", ".join(catch_all)} names any test)')
    listed = {t for t in every if any(gtest_match(p, t) for p in draw_only)}
    unlisted = sorted((every - rerun) - listed)
    if unlisted:
        shown = ', '.join(unlisted[:SHOWN]) + (', ...' if len(unlisted) > SHOWN else '')
        found.append(f'leaves out {len(unlisted)} test(s) that its draw-only list does not name: {shown}')
    cache[key] = found
    return found


def problems(commands, envs, draw_only=None):
    draw_only = draw_only or {}
    found = []
    cache = {}
    for name, cmd in sorted(commands.items()):
        env = envs.get(name, [])
        # A whole program in the C locale: a GoogleTest binary run without
        # arguments and without a locale of its own.
        if len(cmd) != 1 or not cmd[0].endswith('_tests') or any(kv.startswith('LC_ALL=') for kv in env):
            continue
        rerun = name + '.de_DE'
        if rerun not in commands:
            found.append(f'{name}: no test {rerun} runs it again under the decimal-comma locale')
            continue
        again, again_env = commands[rerun], envs.get(rerun, [])
        if again[0] != cmd[0]:
            found.append(f'{rerun}: runs {again[0]}, not {cmd[0]}')
        if 'LC_ALL=de_DE.UTF-8' not in again_env:
            found.append(f'{rerun}: not run under LC_ALL=de_DE.UTF-8')
        shards = [kv for kv in env if kv.startswith('GTEST_')]
        if shards != [kv for kv in again_env if kv.startswith('GTEST_')]:
            found.append(f'{rerun}: not the same shard as {name}')
        shaped = True
        for arg in again[1:]:
            if not arg.startswith('--gtest_filter='):
                found.append(f'{rerun}: unexpected argument {arg}')
                shaped = False
            elif not arg.startswith('--gtest_filter=*-') or arg == '--gtest_filter=*-':
                found.append(f'{rerun}: {arg} names what runs; it may only name what is left out (*-A*:B*)')
                shaped = False
        if shaped and again[0] == cmd[0]:
            found.extend(f'{rerun}: {p}' for p in left_out(cmd[0], env, again, again_env,
                                                            draw_only.get(rerun, []), cache))
    return found


def main(argv):
    if len(argv) != 2:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    commands, envs, draw_only = read_tests(argv[1])
    if not commands:
        print(f'{argv[1]}: no tests', file=sys.stderr)
        return 1
    found = problems(commands, envs, draw_only)
    for p in found:
        print(p)
    return 1 if found else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
