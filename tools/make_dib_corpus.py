#!/usr/bin/env python3
"""Writes the seed corpora of the packed-DIB and BMP file fuzz targets.

Every seed is built here field by field: small pictures of each bit depth with
info and core headers, with and without bit-field masks, bottom-up and
top-down, and BMP files around them (one with a gap before the rows).
Run from the repository root: tools/make_dib_corpus.py
"""
import os
import struct

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'fuzz', 'corpus')


def info(width, height, bits, compression=0, clr_used=0, size=40):
    h = struct.pack('<IiiHHIIiiII', size, width, height, 1, bits, compression, 0, 2835, 2835, clr_used, 0)
    return h


def rows(width, height, bits, fill):
    stride = (width * bits + 31) // 32 * 4
    out = bytearray()
    for y in range(height):
        row = bytearray((fill * (y + 1) + x * 37) & 0xFF for x in range(stride))
        out += row
    return bytes(out)


def quads(n):
    return b''.join(struct.pack('<BBBB', (i * 47) & 0xFF, (i * 91) & 0xFF, (i * 13) & 0xFF, 0) for i in range(n))


def triples(n):
    return b''.join(struct.pack('<BBB', (i * 47) & 0xFF, (i * 91) & 0xFF, (i * 13) & 0xFF) for i in range(n))


def dibs():
    d = {}
    for bits in (1, 4, 8):
        d['info%d' % bits] = info(5, 3, bits) + quads(1 << bits) + rows(5, 3, bits, 17)
    d['info8_used3'] = info(4, 2, 8, 0, 3) + quads(3) + rows(4, 2, 8, 1)
    d['info16'] = info(3, 2, 16) + rows(3, 2, 16, 29)
    d['info16_565'] = info(3, 2, 16, 3) + struct.pack('<III', 0xF800, 0x07E0, 0x1F) + rows(3, 2, 16, 5)
    d['info24'] = info(3, 3, 24) + rows(3, 3, 24, 11)
    d['info24_topdown'] = info(2, -2, 24) + rows(2, 2, 24, 3)
    d['info32'] = info(2, 2, 32) + rows(2, 2, 32, 7)
    v5 = info(2, 1, 32, 3, 0, 124) + struct.pack('<IIII', 0xFF, 0xFF00, 0xFF0000, 0xFF000000)
    v5 += bytes(124 - len(v5))
    d['v5_32_masks'] = v5 + rows(2, 1, 32, 9)
    for bits in (1, 4, 8):
        d['core%d' % bits] = struct.pack('<IHHHH', 12, 4, 2, 1, bits) + triples(1 << bits) + rows(4, 2, bits, 23)
    d['core24'] = struct.pack('<IHHHH', 12, 3, 2, 1, 24) + rows(3, 2, 24, 31)
    return d


def bmp(dib, rows_at, gap=0):
    body = dib[:rows_at] + bytes(gap) + dib[rows_at:]
    return struct.pack('<HIHHI', 0x4D42, 14 + len(body), 0, 0, 14 + rows_at + gap) + body


def rows_offset(dib):
    size = struct.unpack_from('<I', dib)[0]
    if size == 12:
        bits = struct.unpack_from('<H', dib, 10)[0]
        return 12 + (3 << bits if bits <= 8 else 0)
    bits, comp, used = struct.unpack_from('<H', dib, 14)[0], struct.unpack_from('<I', dib, 16)[0], struct.unpack_from('<I', dib, 32)[0]
    off = size + (12 if comp == 3 and size == 40 else 0)
    count = used if used else (1 << bits if bits <= 8 else 0)
    return off + 4 * count


def main():
    for name in ('packed_dib_fuzz', 'bmp_file_fuzz'):
        os.makedirs(os.path.join(ROOT, name), exist_ok=True)
    for key, dib in sorted(dibs().items()):
        with open(os.path.join(ROOT, 'packed_dib_fuzz', key + '.dib'), 'wb') as f:
            f.write(dib)
        with open(os.path.join(ROOT, 'bmp_file_fuzz', key + '.bmp'), 'wb') as f:
            f.write(bmp(dib, rows_offset(dib)))
    d = dibs()['info8_used3']
    with open(os.path.join(ROOT, 'bmp_file_fuzz', 'gap_before_rows.bmp'), 'wb') as f:
        f.write(bmp(d, rows_offset(d), gap=6))


if __name__ == '__main__':
    main()
