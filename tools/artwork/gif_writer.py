"""A small GIF89a writer for the app's drawn animations: one global palette of up to 256
colours, full frames of palette indices, and an endless loop. Used by the artwork scripts beside it.
"""
import struct


def lzw(pixels, code_size=8):
    """GIF's variable-width LZW, packed into sub-blocks."""
    clear, end = 1 << code_size, (1 << code_size) + 1
    out, bits, count = bytearray(), 0, 0
    width = code_size + 1

    def emit(code):
        nonlocal bits, count
        bits |= code << count
        count += width
        while count >= 8:
            out.append(bits & 0xFF)
            bits >>= 8
            count -= 8

    table = {bytes([value]): value for value in range(1 << code_size)}
    next_code = end + 1
    emit(clear)
    current = b""
    for value in pixels:
        extended = current + bytes([value])
        if extended in table:
            current = extended
            continue
        emit(table[current])
        if next_code < 4096:
            table[extended] = next_code
            next_code += 1
            if next_code > (1 << width) and width < 12:
                width += 1
        else:
            emit(clear)
            table = {bytes([v]): v for v in range(1 << code_size)}
            next_code = end + 1
            width = code_size + 1
        current = bytes([value])
    if current:
        emit(table[current])
    emit(end)
    if count:
        out.append(bits & 0xFF)
    blocks = bytearray([code_size])
    for start in range(0, len(out), 255):
        chunk = out[start:start + 255]
        blocks += bytes([len(chunk)]) + chunk
    return bytes(blocks + b"\x00")


def write_gif(path, width, height, palette, frames, delay_cs):
    """Writes the frames (bytearrays of width * height palette indices), each shown delay_cs
    hundredths of a second, looping for ever."""
    table = bytearray()
    for rgb in palette + [(0, 0, 0)] * (256 - len(palette)):
        table += bytes(rgb)
    data = bytearray(b"GIF89a" + struct.pack("<HHBBB", width, height, 0xF7, 0, 0) + table)
    data += b"\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00"  # loop for ever
    for pixels in frames:
        data += b"\x21\xF9\x04\x00" + struct.pack("<H", delay_cs) + b"\x00\x00"
        data += b"\x2C" + struct.pack("<HHHHB", 0, 0, width, height, 0)
        data += lzw(pixels)
    data += b"\x3B"
    with open(path, "wb") as out:
        out.write(data)
