#!/usr/bin/env python3
"""Prints the shapes of a shape library (.SHP, version 11) and the object
records of their packed data, one line each, as an outside check of what the
shape editor writes.

Layout read here: a 24-byte header (the tag "SHP" first), int32 shape count,
then per shape a name (uint16 length and its bytes), the bounding rectangle
(4 x int32), int32 data length and the packed data: int16 record count, then
per record int16 kind, uint16 attribute word, int32 length L and L bytes of
kind record. All little-endian.

Usage: decode_shape_file.py FILE [SHAPE]   (only that shape when named)
"""
import struct
import sys

KINDS = {-1: "LINE", -2: "RECTANGLE", -3: "ELLIPSE", -4: "ARC", -5: "BLOCK", -12: "DIAMOND", -13: "TEXT",
         -17: "POLY CLOSED", -19: "POLY OPEN", -22: "SEVEN SEGMENT", -23: "LED", -24: "SWITCH", -25: "CURRENT",
         1: "INCLUDED"}
RECTANGLE_KINDS = {-1, -2, -3, -12, -22, -23, -24, -25}


def ints(data, offset, count):
    return list(struct.unpack_from("<%di" % count, data, offset))


def describe(kind, record):
    if kind in RECTANGLE_KINDS:
        return ints(record, 0, 4)
    if kind == -4:
        return ints(record, 0, 8)
    if kind in (-17, -19):
        (n,) = struct.unpack_from("<h", record, 0)
        return [n] + ints(record, 4, 4) + ints(record, 20, 2 * n)
    if kind == -13:
        text = record[54:record.index(b"\0", 54)].decode("latin-1")
        return ints(record, 0, 4) + [text]
    if kind == -5:
        (n,) = struct.unpack_from("<h", record, 0)
        values = [n] + ints(record, 4, 4)
        for i in range(n):
            (style,) = struct.unpack_from("<h", record, 20 + 12 * i)
            values += [style] + ints(record, 24 + 12 * i, 2)
        return values
    if kind == 1:
        x, y, orientation = struct.unpack_from("<iih", record, 0)
        name = record[16:record.index(b"\0", 16)].decode("latin-1")
        return [x, y, orientation, name]
    return []


def main():
    data = open(sys.argv[1], "rb").read()
    wanted = sys.argv[2] if len(sys.argv) > 2 else None
    assert data[:3] == b"SHP", "not a shape library"
    offset = 24
    (count,) = struct.unpack_from("<i", data, offset)
    offset += 4
    for _ in range(count):
        (name_length,) = struct.unpack_from("<H", data, offset)
        name = data[offset + 2:offset + 2 + name_length].decode("latin-1")
        offset += 2 + name_length
        bounds = ints(data, offset, 4)
        (length,) = struct.unpack_from("<i", data, offset + 16)
        packed = data[offset + 20:offset + 20 + length]
        offset += 20 + length
        if wanted is not None and name != wanted:
            continue
        print("shape %s bounds %s length %d" % (name, " ".join(map(str, bounds)), length))
        if length == 0:
            continue
        (records,) = struct.unpack_from("<h", packed, 0)
        at = 2
        for _ in range(records):
            kind, attributes, size = struct.unpack_from("<hHi", packed, at)
            record = packed[at + 8:at + 8 + size]
            at += 8 + size
            values = " ".join(str(v) for v in describe(kind, record))
            print("%s %d %d %s" % (KINDS.get(kind, str(kind)), attributes, size, values))


if __name__ == "__main__":
    main()
