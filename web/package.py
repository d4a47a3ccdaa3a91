#!/usr/bin/env python3
"""Packs the built page into the folder that is published: index.html, the script, wasm and data under
names with their content's hash, the service worker, the manifest and the icon, each with a brotli and
a gzip copy beside it for the server to send. Files of older builds are removed.

    package.py --built DIR/cityloom.html --web WEB_DIR --icon ICON.png --out PAGE_DIR
"""
import argparse
import gzip
import hashlib
import json
import os
import shutil
import subprocess
import sys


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
        'favicon.png': open(a.icon, 'rb').read(),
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
