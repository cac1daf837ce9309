#!/usr/bin/env python3
"""Every GoogleTest program (and each of its shards) that ctest runs whole in
the C locale runs again under the decimal-comma locale, and that rerun leaves
out only what its filter lists: a negative filter ("*-A*:B*"), never a list of
the suites to run, so that a new suite runs again unless it is named as one
that only draws.

Usage: check-locale-rerun.py CTestTestfile.cmake
"""
import re
import shlex
import sys

ADD = re.compile(r'^add_test\(\[=\[(?P<name>[^\]]+)\]=\]\s+(?P<cmd>.*)\)\s*$')
PROPS = re.compile(r'^set_tests_properties\(\[=\[(?P<name>[^\]]+)\]=\]\s+PROPERTIES\s+(?P<props>.*)\)\s*$')
ENV = re.compile(r'\bENVIRONMENT\s+"(?P<env>[^"]*)"')


def read_tests(path):
    commands, envs = {}, {}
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
    return commands, envs


def problems(commands, envs):
    found = []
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
        for arg in again[1:]:
            if not arg.startswith('--gtest_filter='):
                found.append(f'{rerun}: unexpected argument {arg}')
            elif not arg.startswith('--gtest_filter=*-') or arg == '--gtest_filter=*-':
                found.append(f'{rerun}: {arg} names what runs; it may only name what is left out (*-A*:B*)')
    return found


def main(argv):
    if len(argv) != 2:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    commands, envs = read_tests(argv[1])
    if not commands:
        print(f'{argv[1]}: no tests', file=sys.stderr)
        return 1
    found = problems(commands, envs)
    for p in found:
        print(p)
    return 1 if found else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
