"""Xvfb's frame buffer (`Xvfb -fbdir`, an XWD file of 32 bits per pixel) and PNG output, for the
scripts that watch the real display under Xvfb."""
import struct
import zlib


def read_xwd(path):
    """(width, height, bytes per line, pixel data: blue, green, red, pad per pixel)."""
    with open(path, "rb") as screen:
        fields = struct.unpack(">25I", screen.read(100))
        header, width, height, bytes_per_line, colours = fields[0], fields[4], fields[5], fields[12], fields[19]
        screen.seek(header + 12 * colours)
        return width, height, bytes_per_line, screen.read(height * bytes_per_line)


def write_png(path, rows, width, colour=False):
    """Rows of bytes: one grey level per pixel, or red, green and blue with `colour`."""
    raw = b"".join(b"\x00" + bytes(row) for row in rows)
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n"
                  + chunk(b"IHDR", struct.pack(">IIBBBBB", width, len(rows), 8, 2 if colour else 0, 0, 0, 0))
                  + chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b""))
