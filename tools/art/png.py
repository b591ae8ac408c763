"""Small RGBA image canvas and PNG writer (standard library only)."""
import struct
import zlib


class Image:
    def __init__(self, width, height, fill=(0, 0, 0, 255)):
        self.width, self.height = width, height
        self.px = [list(fill) for _ in range(width * height)]

    def put(self, x, y, rgba):
        if 0 <= x < self.width and 0 <= y < self.height:
            if len(rgba) == 3 or rgba[3] >= 255:
                self.px[y * self.width + x] = [rgba[0], rgba[1], rgba[2], 255]
            else:  # blend over what is there
                a = rgba[3] / 255.0
                old = self.px[y * self.width + x]
                self.px[y * self.width + x] = [int(old[i] * (1 - a) + rgba[i] * a) for i in range(3)] + [
                    max(old[3], rgba[3])]

    def rect(self, x0, y0, x1, y1, rgba):
        for y in range(max(0, y0), min(self.height, y1)):
            for x in range(max(0, x0), min(self.width, x1)):
                self.put(x, y, rgba)

    def frame(self, x0, y0, x1, y1, width, rgba):
        self.rect(x0, y0, x1, y0 + width, rgba)
        self.rect(x0, y1 - width, x1, y1, rgba)
        self.rect(x0, y0, x0 + width, y1, rgba)
        self.rect(x1 - width, y0, x1, y1, rgba)

    def disc(self, cx, cy, r, rgba):
        for y in range(int(cy - r) - 1, int(cy + r) + 2):
            for x in range(int(cx - r) - 1, int(cx + r) + 2):
                if (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= r * r:
                    self.put(x, y, rgba)

    def polygon(self, points, rgba):
        xs = [p[0] for p in points]
        ys = [p[1] for p in points]
        for y in range(int(min(ys)), int(max(ys)) + 1):
            for x in range(int(min(xs)), int(max(xs)) + 1):
                px, py = x + 0.5, y + 0.5
                inside, j = False, len(points) - 1
                for i, (xi, yi) in enumerate(points):
                    xj, yj = points[j]
                    if (yi > py) != (yj > py) and px < (xj - xi) * (py - yi) / (yj - yi) + xi:
                        inside = not inside
                    j = i
                if inside:
                    self.put(x, y, rgba)

    def blit(self, other, x0, y0):
        for y in range(other.height):
            for x in range(other.width):
                self.put(x0 + x, y0 + y, other.px[y * other.width + x])

    def save(self, path):
        raw = bytearray()
        for y in range(self.height):
            raw.append(0)
            for p in self.px[y * self.width:(y + 1) * self.width]:
                raw += bytes(p)

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 6, 0, 0, 0)
        with open(path, "wb") as f:
            f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(raw), 9))
                    + chunk(b"IEND", b""))
