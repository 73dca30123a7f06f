"""3-D gradient noise and fractal sums, vectorised with numpy.

Noise is sampled on the unit sphere, so continents and clouds have no seam
and no pole pinching.
"""
import numpy as np

_GRADIENTS = np.array([
    (1, 1, 0), (-1, 1, 0), (1, -1, 0), (-1, -1, 0),
    (1, 0, 1), (-1, 0, 1), (1, 0, -1), (-1, 0, -1),
    (0, 1, 1), (0, -1, 1), (0, 1, -1), (0, -1, -1),
    (1, 1, 0), (-1, 1, 0), (0, -1, 1), (0, -1, -1),
], dtype=np.float64)


class Noise3:
    def __init__(self, seed):
        rng = np.random.default_rng(seed)
        perm = rng.permutation(256)
        self.perm = np.concatenate([perm, perm]).astype(np.int64)

    def __call__(self, x, y, z):
        p = self.perm
        xf, yf, zf = np.floor(x), np.floor(y), np.floor(z)
        xi = xf.astype(np.int64) & 255
        yi = yf.astype(np.int64) & 255
        zi = zf.astype(np.int64) & 255
        x, y, z = x - xf, y - yf, z - zf
        u, v, w = (t * t * t * (t * (t * 6 - 15) + 10) for t in (x, y, z))

        def corner(dx, dy, dz):
            h = p[p[p[xi + dx] + yi + dy] + zi + dz] & 15
            g = _GRADIENTS[h]
            return g[..., 0] * (x - dx) + g[..., 1] * (y - dy) + g[..., 2] * (z - dz)

        def lerp(a, b, t):
            return a + t * (b - a)

        x00 = lerp(corner(0, 0, 0), corner(1, 0, 0), u)
        x10 = lerp(corner(0, 1, 0), corner(1, 1, 0), u)
        x01 = lerp(corner(0, 0, 1), corner(1, 0, 1), u)
        x11 = lerp(corner(0, 1, 1), corner(1, 1, 1), u)
        return lerp(lerp(x00, x10, v), lerp(x01, x11, v), w)


def fbm(noise, x, y, z, octaves, lacunarity=2.0, gain=0.5, ridged=False):
    """Fractal sum, normalised to roughly [-1, 1] (ridged: [0, 1])."""
    total = np.zeros_like(x)
    amp, freq, norm = 1.0, 1.0, 0.0
    for i in range(octaves):
        # Per-octave offset hides the lattice alignment between octaves.
        o = 17.31 * (i + 1)
        n = noise(x * freq + o, y * freq - o * 0.7, z * freq + o * 0.3)
        if ridged:
            n = (1.0 - np.abs(n * 1.6)) ** 2
        total += amp * n
        norm += amp
        amp *= gain
        freq *= lacunarity
    return total / norm
