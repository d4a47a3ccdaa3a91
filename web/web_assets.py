#!/usr/bin/env python3
"""The assets as the page ships them: a copy of the folder with every 16-bit mono WAV sound stored as
IMA ADPCM (4 bits a sample, which SDL reads as it reads plain WAV) at 22.05 kHz, the long music at 16 kHz,
and every PNG with its filtered rows kept as they are but stored uncompressed: the page's data goes out
brotli-compressed, and brotli packs the rows about 15% smaller than deflate did (the same pixels; the
data file is bigger in memory, about 10 MB of sprites instead of 1.5 MB). A first visit then stays
within its download budget.
The desktop keeps the plain files. Files already made and newer than their source and this script are
left alone.

    web_assets.py --from ASSETS --to OUT_DIR
"""
import argparse
import os
import shutil
import struct
import wave
import zlib

STEPS = [7, 8, 9, 10, 11, 12, 13, 14, 16, 17, 19, 21, 23, 25, 28, 31, 34, 37, 41, 45, 50, 55, 60, 66, 73, 80,
         88, 97, 107, 118, 130, 143, 157, 173, 190, 209, 230, 253, 279, 307, 337, 371, 408, 449, 494, 544,
         598, 658, 724, 796, 876, 963, 1060, 1166, 1282, 1411, 1552, 1707, 1878, 2066, 2272, 2499, 2749,
         3024, 3327, 3660, 4026, 4428, 4871, 5358, 5894, 6484, 7132, 7845, 8630, 9493, 10442, 11487, 12635,
         13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767]
INDEX = [-1, -1, -1, -1, 2, 4, 6, 8]
EFFECT_RATE = 22050
LONG_SECONDS = 3.0  # music this long or longer goes at MUSIC_RATE
MUSIC_RATE = 16000


def resample(samples, rate, to):
    """Linear interpolation, after a two-tap average that takes the edge off what the new rate cannot hold."""
    if to >= rate:
        return samples
    smooth = [(samples[k] + samples[min(k + 1, len(samples) - 1)]) // 2 for k in range(len(samples))]
    count = len(samples) * to // rate
    out = []
    for k in range(count):
        x = k * rate / to
        i = int(x)
        f = x - i
        b = smooth[min(i + 1, len(smooth) - 1)]
        out.append(int(round(smooth[i] * (1 - f) + b * f)))
    return out


def block_align_for(count):
    """A block size whose sample count leaves the least padding at the end (a loop stays seamless)."""
    best = None
    for align in range(256, 2049, 4):
        per = (align - 4) * 2 + 1
        pad = (-count) % per
        if best is None or pad < best[1]:
            best = (align, pad)
    return best[0]


def encode(samples, align):
    per = (align - 4) * 2 + 1
    out = bytearray()
    index = 0
    for start in range(0, len(samples), per):
        block = samples[start:start + per]
        pred = block[0]
        out += struct.pack('<hBB', pred, index, 0)
        nibbles = []
        for s in block[1:]:
            step = STEPS[index]
            diff = s - pred
            code = 0
            if diff < 0:
                code = 8
                diff = -diff
            delta = step >> 3
            if diff >= step:
                code |= 4
                diff -= step
                delta += step
            step >>= 1
            if diff >= step:
                code |= 2
                diff -= step
                delta += step
            step >>= 1
            if diff >= step:
                code |= 1
                delta += step
            pred = pred - delta if code & 8 else pred + delta
            pred = max(-32768, min(32767, pred))
            index = max(0, min(88, index + INDEX[code & 7]))
            nibbles.append(code)
        for k in range(0, len(nibbles), 2):
            out.append(nibbles[k] | (nibbles[k + 1] << 4))
    return bytes(out)


def convert(src, dst):
    with wave.open(src) as w:
        if w.getnchannels() != 1 or w.getsampwidth() != 2 or w.getcomptype() != 'NONE':
            return False
        rate = w.getframerate()
        frames = w.readframes(w.getnframes())
    samples = list(struct.unpack('<%dh' % (len(frames) // 2), frames))
    to = MUSIC_RATE if len(samples) >= LONG_SECONDS * rate else EFFECT_RATE
    samples = resample(samples, rate, to)
    rate = min(rate, to)
    align = block_align_for(len(samples))
    per = (align - 4) * 2 + 1
    # Padded to whole blocks with the sound's own start, so a loop goes on without a click.
    pad = (-len(samples)) % per
    samples += (samples * (pad // max(1, len(samples)) + 1))[:pad]
    data = encode(samples, align)
    fmt = struct.pack('<HHIIHHHH', 0x11, 1, rate, rate * align // per, align, 4, 2, per)
    fact = struct.pack('<I', len(samples))
    body = b'WAVE' + b'fmt ' + struct.pack('<I', len(fmt)) + fmt + b'fact' + struct.pack('<I', 4) + fact
    body += b'data' + struct.pack('<I', len(data)) + data
    with open(dst + '.part', 'wb') as f:
        f.write(b'RIFF' + struct.pack('<I', len(body)) + body)
    os.replace(dst + '.part', dst)
    return True


def png_chunks(data):
    if data[:8] != b'\x89PNG\r\n\x1a\n':
        return None
    chunks, i = [], 8
    while i + 12 <= len(data):
        length, kind = struct.unpack('>I4s', data[i:i + 8])
        chunks.append((kind, data[i + 8:i + 8 + length]))
        i += 12 + length
    return chunks


def chunk(kind, body):
    return struct.pack('>I', len(body)) + kind + body + struct.pack('>I', zlib.crc32(kind + body) & 0xffffffff)


def store_png(src, dst):
    """Writes the PNG with its image data in stored (level 0) deflate blocks, every other chunk kept."""
    chunks = png_chunks(open(src, 'rb').read())
    if not chunks or not any(kind == b'IDAT' for kind, _ in chunks):
        return False
    rows = zlib.decompress(b''.join(body for kind, body in chunks if kind == b'IDAT'))
    out = bytearray(b'\x89PNG\r\n\x1a\n')
    for kind, body in chunks:
        if kind == b'IDAT':
            if rows is not None:
                out += chunk(b'IDAT', zlib.compress(rows, 0))
                rows = None
        else:
            out += chunk(kind, body)
    with open(dst + '.part', 'wb') as f:
        f.write(out)
    os.replace(dst + '.part', dst)
    return True


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('--from', dest='src', required=True)
    ap.add_argument('--to', dest='dst', required=True)
    a = ap.parse_args()
    wanted = set()
    made_by = os.path.getmtime(__file__)
    for root, _, names in os.walk(a.src):
        rel = os.path.relpath(root, a.src)
        os.makedirs(os.path.join(a.dst, rel), exist_ok=True)
        for name in names:
            src = os.path.join(root, name)
            dst = os.path.normpath(os.path.join(a.dst, rel, name))
            wanted.add(dst)
            if os.path.exists(dst) and os.path.getmtime(dst) >= max(os.path.getmtime(src), made_by):
                continue
            if name.endswith('.wav') and convert(src, dst):
                continue
            if not (name.endswith('.png') and store_png(src, dst)):
                shutil.copy2(src, dst)
    for root, _, names in os.walk(a.dst):
        for name in names:
            if os.path.normpath(os.path.join(root, name)) not in wanted:
                os.remove(os.path.join(root, name))


if __name__ == '__main__':
    main()
