#!/usr/bin/env python3
"""Packs the built page into the folder that is published: index.html, the script, wasm and data under
names with their content's hash, the service worker, the manifest, the game's icon for the manifest
(icon.png, fetched only when the page is installed) and a 32 px favicon drawn down from it (what every
visit fetches), each with a brotli and a gzip copy beside it for the server to send. Files of older
builds are removed.

    package.py --built DIR/cityloom.html --web WEB_DIR --icon ICON.png --out PAGE_DIR
"""
import argparse
import gzip
import hashlib
import json
import os
import shutil
import subprocess
import struct
import sys
import zlib


def digest(path):
    h = hashlib.sha256()
    with open(path, 'rb') as f:
        for block in iter(lambda: f.read(1 << 20), b''):
            h.update(block)
    return h.hexdigest()[:16]


def compress(path, have_brotli):
    """Writes PATH.gz and PATH.br unless they are newer than PATH; a copy no smaller is dropped."""
    data = open(path, 'rb').read()
    for suffix in ('.gz', '.br'):
        out = path + suffix
        if os.path.exists(out) and os.path.getmtime(out) >= os.path.getmtime(path):
            continue
        if suffix == '.gz':
            packed = gzip.compress(data, 9, mtime=0)
        elif have_brotli:
            packed = subprocess.run(['brotli', '-c', '-q', '11', '-w', '24', path], check=True,
                                    stdout=subprocess.PIPE).stdout
        else:
            continue
        if len(packed) < len(data):
            with open(out, 'wb') as f:
                f.write(packed)


def read_rgba(data):
    """The pixels of an 8-bit RGBA PNG without interlace (the icon's form), as rows of bytes."""
    width, height, depth, kind, _, _, interlace = struct.unpack('>IIBBBBB', data[16:29])
    if data[:8] != b'\x89PNG\r\n\x1a\n' or depth != 8 or kind != 6 or interlace:
        sys.exit('package.py: the icon is not an 8-bit RGBA PNG')
    idat, i = b'', 8
    while i + 12 <= len(data):
        length, name = struct.unpack('>I4s', data[i:i + 8])
        if name == b'IDAT':
            idat += data[i + 8:i + 8 + length]
        i += 12 + length
    raw, stride, rows, prev = zlib.decompress(idat), width * 4, [], bytearray(width * 4)
    for y in range(height):
        line = raw[y * (stride + 1):(y + 1) * (stride + 1)]
        kind, cur = line[0], bytearray(line[1:])
        for x in range(stride):
            a = cur[x - 4] if x >= 4 else 0
            b = prev[x]
            c = prev[x - 4] if x >= 4 else 0
            if kind == 1:
                cur[x] = (cur[x] + a) & 255
            elif kind == 2:
                cur[x] = (cur[x] + b) & 255
            elif kind == 3:
                cur[x] = (cur[x] + (a + b) // 2) & 255
            elif kind == 4:
                pa, pb, pc = abs(b - c), abs(a - c), abs(a + b - 2 * c)
                cur[x] = (cur[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(cur)
        prev = cur
    return width, height, rows


def favicon(data, size=32):
    """The icon drawn down to SIZE px by averaging each square of pixels (weighted by their alpha)."""
    width, height, rows = read_rgba(data)
    step = width // size
    if step < 1 or width != height or width % size:
        return data
    out = bytearray()
    for y in range(size):
        out.append(0)
        for x in range(size):
            acc = [0, 0, 0, 0]
            for yy in range(y * step, (y + 1) * step):
                row = rows[yy]
                for xx in range(x * step, (x + 1) * step):
                    r, g, b, a = row[xx * 4:xx * 4 + 4]
                    acc[0] += r * a
                    acc[1] += g * a
                    acc[2] += b * a
                    acc[3] += a
            alpha = acc[3]
            out += bytes([(acc[k] + alpha // 2) // alpha if alpha else 0 for k in range(3)])
            out.append((alpha + step * step // 2) // (step * step))
    def chunk(name, body):
        return struct.pack('>I', len(body)) + name + body + struct.pack('>I', zlib.crc32(name + body) & 0xffffffff)
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', size, size, 8, 6, 0, 0, 0))
            + chunk(b'IDAT', zlib.compress(bytes(out), 9)) + chunk(b'IEND', b''))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('--built', required=True)
    ap.add_argument('--web', required=True)
    ap.add_argument('--icon', required=True)
    ap.add_argument('--out', required=True)
    a = ap.parse_args()
    built_dir = os.path.dirname(os.path.abspath(a.built))
    os.makedirs(a.out, exist_ok=True)
    have_brotli = shutil.which('brotli') is not None
    if not have_brotli:
        print('package.py: no brotli command; only gzip copies are made', file=sys.stderr)

    names, sizes, keep = {}, {}, set()
    for name in ('cityloom.js', 'cityloom.wasm', 'cityloom.data'):
        src = os.path.join(built_dir, name)
        stem, ext = os.path.splitext(name)
        published = '%s.%s%s' % (stem, digest(src), ext)
        dst = os.path.join(a.out, published)
        if not os.path.exists(dst):
            shutil.copyfile(src, dst)
        names[name] = published
        sizes[name] = os.path.getsize(src)
        keep.add(published)

    html = open(a.built, encoding='utf-8').read()
    marker = '/*CITYLOOM_FILES*/ { names: {}, sizes: {} }'
    if marker not in html:
        sys.exit('package.py: %s has no file table to fill' % a.built)
    html = html.replace(marker, json.dumps({'names': names, 'sizes': sizes}, sort_keys=True))
    sw = open(os.path.join(a.web, 'sw.js'), encoding='utf-8').read()
    files = sorted(names.values())
    sw = sw.replace("/*CITYLOOM_SW*/ { version: 'dev', files: [] }",
                    json.dumps({'version': hashlib.sha256(''.join(files).encode()).hexdigest()[:16],
                                'files': files}))
    small = {
        'index.html': html.encode('utf-8'),
        'sw.js': sw.encode('utf-8'),
        'manifest.webmanifest': open(os.path.join(a.web, 'manifest.webmanifest'), 'rb').read(),
        'icon.png': open(a.icon, 'rb').read(),
        'favicon.png': favicon(open(a.icon, 'rb').read()),
    }
    for name, data in small.items():
        dst = os.path.join(a.out, name)
        if not os.path.exists(dst) or open(dst, 'rb').read() != data:
            with open(dst, 'wb') as f:
                f.write(data)
        keep.add(name)

    for name in sorted(keep):
        if not name.endswith('.png'):
            compress(os.path.join(a.out, name), have_brotli)
    for name in os.listdir(a.out):
        base = name[:-3] if name.endswith(('.gz', '.br')) else name
        if base not in keep:
            os.remove(os.path.join(a.out, name))


if __name__ == '__main__':
    main()
