#!/usr/bin/env python3
"""Holds the source to one switch for the drawing kernels written for x86-64:
ZX_X86_KERNELS(), defined in src/platform/X86Kernels.h from the processor, the
compiler and the build's ZX_SIMD option. A file that tested a processor macro
itself, or used x86-64 intrinsics without testing the switch, would break the
build on other processors and in a build with -DZX_SIMD=OFF, which no build on
this machine would show.

usage: check-kernel-switch.py SOURCE_DIR
Prints each offence as FILE:LINE and exits 1; exits 0 when there is none.
"""
import os
import re
import sys

SWITCH_HEADER = os.path.join('src', 'platform', 'X86Kernels.h')
PROCESSOR_MACRO = re.compile(r'__(x86_64|amd64|i386|SSE\w*|AVX\w*|aarch64|arm\w*|riscv\w*)__')
X86_ONLY = re.compile(r'intrin\.h|__builtin_cpu_supports|target\("(avx|sse)|__m(128|256|512)|_mm(256|512)?_')


def offences(source_dir):
    src = os.path.join(source_dir, 'src')
    for folder, _, names in os.walk(src):
        for name in sorted(names):
            if not name.endswith(('.h', '.cpp')):
                continue
            path = os.path.join(folder, name)
            rel = os.path.relpath(path, source_dir)
            if rel == SWITCH_HEADER:
                continue
            with open(path, encoding='utf-8') as f:
                lines = f.read().split('\n')
            switched = any('ZX_X86_KERNELS()' in line for line in lines)
            for number, line in enumerate(lines, 1):
                if PROCESSOR_MACRO.search(line):
                    yield f'{rel}:{number}: tests the processor itself; test ZX_X86_KERNELS() instead'
                elif not switched and X86_ONLY.search(line):
                    yield f'{rel}:{number}: x86-64 only, in a file that does not test ZX_X86_KERNELS()'


def main():
    if len(sys.argv) != 2:
        print(__doc__.strip().split('\n\n')[-1].split('\n')[0], file=sys.stderr)
        return 2
    found = list(offences(sys.argv[1]))
    for line in found:
        print(line)
    return 1 if found else 0


if __name__ == '__main__':
    sys.exit(main())
