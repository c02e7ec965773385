"""A small baseline JPEG writer (YCbCr, no chroma subsampling, Huffman tables fitted to each
picture) for the app's drawn pictures, so that remaking them needs nothing beyond Python.
"""
import heapq
import math
import struct

LUMINANCE_QUANT = [
    16, 11, 10, 16, 24, 40, 51, 61,
    12, 12, 14, 19, 26, 58, 60, 55,
    14, 13, 16, 24, 40, 57, 69, 56,
    14, 17, 22, 29, 51, 87, 80, 62,
    18, 22, 37, 56, 68, 109, 103, 77,
    24, 35, 55, 64, 81, 104, 113, 92,
    49, 64, 78, 87, 103, 121, 120, 101,
    72, 92, 95, 98, 112, 100, 103, 99,
]
CHROMINANCE_QUANT = [
    17, 18, 24, 47, 99, 99, 99, 99,
    18, 21, 26, 66, 99, 99, 99, 99,
    24, 26, 56, 99, 99, 99, 99, 99,
    47, 66, 99, 99, 99, 99, 99, 99,
] + [99] * 32


def zigzag_order():
    """Block positions (row * 8 + column) in the order JPEG stores coefficients."""
    order = []
    for diagonal in range(15):
        cells = [(row, diagonal - row) for row in range(8) if 0 <= diagonal - row < 8]
        if diagonal % 2 == 0:
            cells.reverse()
        order.extend(row * 8 + column for row, column in cells)
    return order


ZIGZAG = zigzag_order()
COSINES = [[(math.sqrt(0.125) if u == 0 else 0.5) * math.cos((2 * x + 1) * u * math.pi / 16) for x in range(8)]
           for u in range(8)]


def scaled_table(table, quality):
    scale = 5000 / quality if quality < 50 else 200 - 2 * quality
    return [min(255, max(1, int((value * scale + 50) // 100))) for value in table]


def dct(block):
    """The 8x8 forward DCT of a block of level-shifted samples, row by row then column by column."""
    rows = [[sum(c * v for c, v in zip(COSINES[u], block[y * 8:y * 8 + 8])) for u in range(8)] for y in range(8)]
    out = [0.0] * 64
    for u in range(8):
        column = [rows[y][u] for y in range(8)]
        for v in range(8):
            out[v * 8 + u] = sum(c * s for c, s in zip(COSINES[v], column))
    return out


def magnitude(value):
    """The size category of a coefficient and its extra bits as JPEG codes them."""
    size = abs(value).bit_length()
    bits = value if value >= 0 else value + (1 << size) - 1
    return size, bits


def huffman_table(counts):
    """Code lengths (at most 16) fitted to the symbol counts: returns (bits, values, codes)."""
    # A stand-in symbol rarer than every real one takes the all-ones code, which JPEG forbids.
    reserved = 256
    heap = [(count, symbol, [symbol]) for symbol, count in counts.items()] + [(0.5, reserved, [reserved])]
    heapq.heapify(heap)
    depth = {symbol: 0 for _, symbol, _ in heap}
    while len(heap) > 1:
        first, second = heapq.heappop(heap), heapq.heappop(heap)
        for symbol in first[2] + second[2]:
            depth[symbol] += 1
        heapq.heappush(heap, (first[0] + second[0], min(first[1], second[1]), first[2] + second[2]))
    lengths = [0] * 64
    for symbol, length in depth.items():
        lengths[max(length, 1)] += 1
    # Codes longer than 16 bits are folded back as in the standard's annex.
    for length in range(63, 16, -1):
        while lengths[length] > 0:
            shorter = length - 2
            while lengths[shorter] == 0:
                shorter -= 1
            lengths[length] -= 2
            lengths[length - 1] += 1
            lengths[shorter + 1] += 2
            lengths[shorter] -= 1
    longest = max(i for i in range(17) if lengths[i])
    lengths[longest] -= 1
    ordered = sorted(counts, key=lambda symbol: (-counts[symbol], symbol))
    codes, code, index = {}, 0, 0
    for length in range(1, 17):
        for _ in range(lengths[length]):
            codes[ordered[index]] = (code, length)
            code += 1
            index += 1
        code <<= 1
    return lengths[1:17], ordered, codes


class BitWriter:
    def __init__(self):
        self.out = bytearray()
        self.bits = 0
        self.count = 0

    def write(self, value, length):
        self.bits = (self.bits << length) | (value & ((1 << length) - 1))
        self.count += length
        while self.count >= 8:
            self.count -= 8
            byte = (self.bits >> self.count) & 0xFF
            self.out.append(byte)
            if byte == 0xFF:
                self.out.append(0)
        self.bits &= (1 << self.count) - 1

    def finish(self):
        if self.count:
            self.write((1 << (8 - self.count)) - 1, 8 - self.count)
        return bytes(self.out)


def to_blocks(width, height, pixels, quality):
    """Quantised coefficient blocks per component, in scan order; pixels is rows of (r, g, b)."""
    tables = [scaled_table(LUMINANCE_QUANT, quality)] + [scaled_table(CHROMINANCE_QUANT, quality)] * 2
    planes = [[], [], []]
    for row in pixels:
        for r, g, b in row:
            planes[0].append(0.299 * r + 0.587 * g + 0.114 * b - 128)
            planes[1].append(-0.168736 * r - 0.331264 * g + 0.5 * b)
            planes[2].append(0.5 * r - 0.418688 * g - 0.081312 * b)
    blocks = []
    for top in range(0, height, 8):
        for left in range(0, width, 8):
            unit = []
            for component in range(3):
                plane = planes[component]
                # Edges repeat the last row and column where the picture is not a multiple of 8.
                samples = [plane[min(top + y, height - 1) * width + min(left + x, width - 1)]
                           for y in range(8) for x in range(8)]
                coefficients = dct(samples)
                table = tables[component]
                unit.append([int(round(coefficients[position] / table[position])) for position in ZIGZAG])
            blocks.append(unit)
    return tables, blocks


def symbols(blocks):
    """Each block as (component, [(table kind, symbol, extra bits, extra length)])."""
    previous = [0, 0, 0]
    for unit in blocks:
        for component, zigzagged in enumerate(unit):
            items = []
            size, bits = magnitude(zigzagged[0] - previous[component])
            previous[component] = zigzagged[0]
            items.append(("dc", size, bits, size))
            run = 0
            for value in zigzagged[1:]:
                if value == 0:
                    run += 1
                    continue
                while run > 15:
                    items.append(("ac", 0xF0, 0, 0))
                    run -= 16
                size, bits = magnitude(value)
                items.append(("ac", (run << 4) | size, bits, size))
                run = 0
            if run:
                items.append(("ac", 0x00, 0, 0))
            yield component, items


def segment(marker, payload):
    return struct.pack(">BBH", 0xFF, marker, len(payload) + 2) + payload


def write_jpeg(path, width, height, pixels, quality=90):
    tables, blocks = to_blocks(width, height, pixels, quality)
    coded = list(symbols(blocks))
    counts = {(kind, 0 if component == 0 else 1): {} for kind in ("dc", "ac") for component in (0, 1)}
    for component, items in coded:
        for kind, symbol, _, _ in items:
            table = counts[(kind, 0 if component == 0 else 1)]
            table[symbol] = table.get(symbol, 0) + 1
    huffman = {key: huffman_table(value) for key, value in counts.items()}

    data = bytearray(b"\xFF\xD8")
    data += segment(0xE0, b"JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00")
    for index, table in enumerate(tables[:2]):
        data += segment(0xDB, bytes([index]) + bytes(table[position] for position in ZIGZAG))
    data += segment(0xC0, struct.pack(">BHHB", 8, height, width, 3) + b"\x01\x11\x00\x02\x11\x01\x03\x11\x01")
    for (kind, table_id), (bits, values, _) in huffman.items():
        data += segment(0xC4, bytes([(0x10 if kind == "ac" else 0) | table_id]) + bytes(bits) + bytes(values))
    data += segment(0xDA, b"\x03\x01\x00\x02\x11\x03\x11\x00\x3F\x00")
    writer = BitWriter()
    for component, items in coded:
        table_id = 0 if component == 0 else 1
        for kind, symbol, bits, length in items:
            code, code_length = huffman[(kind, table_id)][2][symbol]
            writer.write(code, code_length)
            if length:
                writer.write(bits, length)
    data += writer.finish() + b"\xFF\xD9"
    with open(path, "wb") as out:
        out.write(data)
