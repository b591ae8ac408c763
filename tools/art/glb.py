"""A mesh builder and a binary glTF 2.0 (.glb) writer, standard library only.

Meshes are authored in the game's own space (x right, y up, z forward, left-handed); the writer
mirrors z into glTF's right-handed space, which the game's loader mirrors back. A model is one mesh
with positions, normals and texture coordinates, coloured by the shared atlas texture: every face
carries the atlas rectangle (or swatch) it samples.
"""
import json
import math
import struct


class Mesh:
    def __init__(self):
        self.positions, self.normals, self.uvs, self.indices = [], [], [], []

    def triangles(self):
        return len(self.indices) // 3

    # A flat quad from corner c along edges u and v, sampling the atlas rect (u0, v0, u1, v1).
    def quad(self, c, u, v, uv, normal=None):
        if normal is None:
            n = cross(u, v)
            normal = normalize(n)
        base = len(self.positions)
        corners = [c, add(c, u), add(add(c, u), v), add(c, v)]
        u0, v0, u1, v1 = uv
        for p, t in zip(corners, [(u0, v0), (u1, v0), (u1, v1), (u0, v1)]):
            self.positions.append(p)
            self.normals.append(normal)
            self.uvs.append(t)
        self.indices += [base, base + 1, base + 2, base, base + 2, base + 3]

    def box(self, centre, size, uv, top=None, sides=None):
        """An axis-aligned box; `top` and `sides` may give the up face and the side faces their own rect."""
        hx, hy, hz = size[0] / 2, size[1] / 2, size[2] / 2
        x, y, z = centre
        side = sides or uv
        self.quad((x - hx, y - hy, z - hz), (2 * hx, 0, 0), (0, 2 * hy, 0), side, (0, 0, -1))  # front (-z)
        self.quad((x + hx, y - hy, z + hz), (-2 * hx, 0, 0), (0, 2 * hy, 0), side, (0, 0, 1))
        self.quad((x + hx, y - hy, z - hz), (0, 0, 2 * hz), (0, 2 * hy, 0), side, (1, 0, 0))
        self.quad((x - hx, y - hy, z + hz), (0, 0, -2 * hz), (0, 2 * hy, 0), side, (-1, 0, 0))
        self.quad((x - hx, y + hy, z - hz), (0, 0, 2 * hz), (2 * hx, 0, 0), top or uv, (0, 1, 0))
        self.quad((x - hx, y - hy, z + hz), (0, 0, -2 * hz), (2 * hx, 0, 0), uv, (0, -1, 0))

    def lathe(self, centre, profile, segments, uv, axis="y", caps=True):
        """A surface of revolution: `profile` lists (radius, height) from bottom to top."""
        cx, cy, cz = centre
        su, sv = (uv[0] + uv[2]) / 2, (uv[1] + uv[3]) / 2

        def point(r, h, a):
            c, s = math.cos(a) * r, math.sin(a) * r
            if axis == "y":
                return (cx + c, cy + h, cz + s)
            if axis == "x":
                return (cx + h, cy + c, cz + s)
            return (cx + c, cy + s, cz + h)

        def direction(dr, dh, a):
            c, s = math.cos(a) * dr, math.sin(a) * dr
            if axis == "y":
                return normalize((c, dh, s))
            if axis == "x":
                return normalize((dh, c, s))
            return normalize((c, s, dh))

        for i in range(len(profile) - 1):
            (r0, h0), (r1, h1) = profile[i], profile[i + 1]
            # the outward normal of the slanted band: perpendicular to its edge in the profile plane
            dr, dh = h1 - h0, -(r1 - r0)
            for k in range(segments):
                a0 = 2 * math.pi * k / segments
                a1 = 2 * math.pi * (k + 1) / segments
                base = len(self.positions)
                for r, h, a in ((r0, h0, a0), (r0, h0, a1), (r1, h1, a1), (r1, h1, a0)):
                    self.positions.append(point(r, h, a))
                    self.normals.append(direction(dr, dh, a))
                    self.uvs.append((su, sv))
                self.indices += [base, base + 1, base + 2, base, base + 2, base + 3]
        if caps:
            for (r, h), sign in ((profile[0], -1), (profile[-1], 1)):
                if r <= 1e-6:
                    continue
                base = len(self.positions)
                self.positions.append(point(0, h, 0))
                for k in range(segments):
                    self.positions.append(point(r, h, 2 * math.pi * k / segments))
                n = direction(0, sign, 0)
                for _ in range(segments + 1):
                    self.normals.append(n)
                    self.uvs.append((su, sv))
                for k in range(segments):
                    self.indices += [base, base + 1 + k, base + 1 + (k + 1) % segments]

    def ball(self, centre, radius, uv, rings=5, segments=8, squash=(1, 1, 1)):
        profile = [(math.sin(math.pi * i / rings) * radius, -math.cos(math.pi * i / rings) * radius)
                   for i in range(rings + 1)]
        start = len(self.positions)
        self.lathe((0, 0, 0), profile, segments, uv, caps=False)
        for i in range(start, len(self.positions)):
            p, n = self.positions[i], self.normals[i]
            self.positions[i] = (centre[0] + p[0] * squash[0], centre[1] + p[1] * squash[1], centre[2] + p[2] * squash[2])
            self.normals[i] = normalize((n[0] / squash[0], n[1] / squash[1], n[2] / squash[2]))

    def transformed(self, start, fn_pos, fn_dir):
        for i in range(start, len(self.positions)):
            self.positions[i] = fn_pos(self.positions[i])
            self.normals[i] = normalize(fn_dir(self.normals[i]))

    def rotate_y(self, start, degrees, pivot=(0, 0, 0)):
        a = math.radians(degrees)
        c, s = math.cos(a), math.sin(a)

        def rot(p):
            x, z = p[0] - pivot[0], p[2] - pivot[2]
            return (pivot[0] + x * c + z * s, p[1], pivot[2] - x * s + z * c)

        self.transformed(start, rot, lambda n: (n[0] * c + n[2] * s, n[1], -n[0] * s + n[2] * c))

    def rotate_x(self, start, degrees, pivot=(0, 0, 0)):
        a = math.radians(degrees)
        c, s = math.cos(a), math.sin(a)

        def rot(p):
            y, z = p[1] - pivot[1], p[2] - pivot[2]
            return (p[0], pivot[1] + y * c - z * s, pivot[2] + y * s + z * c)

        self.transformed(start, rot, lambda n: (n[0], n[1] * c - n[2] * s, n[1] * s + n[2] * c))


def add(a, b):
    return (a[0] + b[0], a[1] + b[1], a[2] + b[2])


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def normalize(v):
    length = math.sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]) or 1.0
    return (v[0] / length, v[1] / length, v[2] / length)


def write_glb(path, mesh, name="model"):
    count = len(mesh.positions)
    pos = [(p[0], p[1], -p[2]) for p in mesh.positions]
    nrm = [(n[0], n[1], -n[2]) for n in mesh.normals]
    blob = bytearray()
    views = []

    def view(data, target):
        while len(blob) % 4:
            blob.append(0)
        views.append({"buffer": 0, "byteOffset": len(blob), "byteLength": len(data), "target": target})
        blob.extend(data)
        return len(views) - 1

    fl = lambda rows: b"".join(struct.pack("<%df" % len(r), *[round(x, 5) for x in r]) for r in rows)
    v_pos = view(fl(pos), 34962)
    v_nrm = view(fl(nrm), 34962)
    v_uv = view(fl(mesh.uvs), 34962)
    v_idx = view(struct.pack("<%dI" % len(mesh.indices), *mesh.indices), 34963)
    lo = [min(p[i] for p in pos) for i in range(3)]
    hi = [max(p[i] for p in pos) for i in range(3)]
    doc = {
        "asset": {"version": "2.0", "generator": "farebolt tools/art"},
        "scene": 0, "scenes": [{"nodes": [0]}], "nodes": [{"name": name, "mesh": 0}],
        "meshes": [{"name": name, "primitives": [{"attributes": {"POSITION": 0, "NORMAL": 1, "TEXCOORD_0": 2},
                                                  "indices": 3, "mode": 4}]}],
        "accessors": [
            {"bufferView": v_pos, "componentType": 5126, "count": count, "type": "VEC3",
             "min": [round(x, 5) for x in lo], "max": [round(x, 5) for x in hi]},
            {"bufferView": v_nrm, "componentType": 5126, "count": count, "type": "VEC3"},
            {"bufferView": v_uv, "componentType": 5126, "count": count, "type": "VEC2"},
            {"bufferView": v_idx, "componentType": 5125, "count": len(mesh.indices), "type": "SCALAR"}],
        "bufferViews": views, "buffers": [{"byteLength": len(blob)}]}
    text = json.dumps(doc, separators=(",", ":")).encode()
    text += b" " * ((4 - len(text) % 4) % 4)
    while len(blob) % 4:
        blob.append(0)
    out = struct.pack("<III", 0x46546C67, 2, 12 + 8 + len(text) + 8 + len(blob))
    out += struct.pack("<II", len(text), 0x4E4F534A) + text
    out += struct.pack("<II", len(blob), 0x004E4942) + bytes(blob)
    with open(path, "wb") as f:
        f.write(out)
