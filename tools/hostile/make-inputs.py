#!/usr/bin/env python3
"""Writes the hostile inputs for tools/hostile/run.sh into a folder.

usage: make-inputs.py KIND OUT [ARG]
  table COLUMNS ROWS   custom text with a table of COLUMNS x ROWS cells, each "Z<n>Z"
  fonts N              custom text of N fonts, each used once
  longtext CHARS       custom text of CHARS characters in bold runs
  badpng-crc SRC       a PNG whose image data fails its checksum
  badpng-huge          a PNG header claiming 30000 x 30000 pixels with short data
  badjpeg-scan SRC     SRC (a JPEG) with its scan data overwritten, still ending in FF D9
  badjpeg-half SRC     the first half of SRC with FF D9 appended
  wmf                  a Windows metafile header
"""
import struct
import sys
import zlib


def rtf(body, fonts=b"{\\f0\\fswiss Arial;}"):
    return b"{\\rtf1\\ansi\\deff0{\\fonttbl" + fonts + b"}\\f0\\fs20 " + body + b"\\par}"


def table(columns, rows):
    out = [b"Z0Z vorher\\par "]
    n = 1
    for _ in range(rows):
        out.append(b"\\trowd")
        for c in range(1, columns + 1):
            out.append(b"\\cellx%d" % (c * 9000 // columns))
        out.append(b"\\pard\\intbl ")
        for _ in range(columns):
            out.append(b"Z%dZ\\cell " % n)
            n += 1
        out.append(b"\\row ")
    out.append(b"\\pard Z%dZ danach" % n)
    return rtf(b"".join(out))


def fonts(count):
    table = b"".join(b"{\\f%d Schrift %d;}" % (i, i) for i in range(count))
    body = b"".join(b"\\f%d Wort%d %s" % (i, i, b"\\par\n" if i % 40 == 39 else b"") for i in range(count))
    return rtf(body, table)


def longtext(chars):
    unit = b"{\\b fett} und mager, "
    return rtf(unit * (chars // 20 + 1))


def png_chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def png(width, height, pixels):
    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + png_chunk(b"IHDR", header) + png_chunk(b"IDAT", zlib.compress(pixels)) +
            png_chunk(b"IEND", b""))


def badpng_crc():
    data = bytearray(png(64, 64, b"".join(b"\x00" + b"\x80\x40\x20" * 64 for _ in range(64))))
    idat = data.index(b"IDAT")
    length = struct.unpack(">I", data[idat - 4:idat])[0]
    data[idat + 4 + length] ^= 0xFF  # the checksum after the data
    return bytes(data)


def badpng_huge():
    data = png(30000, 30000, b"\x00" * 1000)
    return data


def badjpeg_scan(src):
    data = bytearray(src)
    sos = data.index(b"\xff\xda")
    start = sos + 2 + struct.unpack(">H", data[sos + 2:sos + 4])[0]
    end = len(data) - 2
    for i in range(start + (end - start) // 3, start + 2 * (end - start) // 3):
        data[i] = 0xFF if i % 2 else 0xD0 + i % 7  # markers in the middle of the scan
    return bytes(data)


def badjpeg_half(src):
    return src[: len(src) // 2] + b"\xff\xd9"


def wmf():
    return struct.pack("<IHhhhhHIH", 0x9AC6CDD7, 0, 0, 0, 1000, 1000, 1440, 0, 0) + b"\x00" * 64


def main():
    kind, out = sys.argv[1], sys.argv[2]
    args = sys.argv[3:]
    makers = {
        "table": lambda: table(int(args[0]), int(args[1])),
        "fonts": lambda: fonts(int(args[0])),
        "longtext": lambda: longtext(int(args[0])),
        "badpng-crc": badpng_crc,
        "badpng-huge": badpng_huge,
        "badjpeg-scan": lambda: badjpeg_scan(open(args[0], "rb").read()),
        "badjpeg-half": lambda: badjpeg_half(open(args[0], "rb").read()),
        "wmf": wmf,
    }
    with open(out, "wb") as f:
        f.write(makers[kind]())


if __name__ == "__main__":
    main()
