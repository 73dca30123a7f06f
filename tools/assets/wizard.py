"""Makes the installer's side picture: the planet rising from the bottom of a
night sky, for the welcome and finish pages of the setup and the uninstaller.

Usage: wizard.py OUT.bmp
164 x 314 pixels, 24-bit BMP, the size and format the installer's pages take
(they show it at 100 % on a 96 dpi screen and stretch it above that, so it is
drawn at twice the size and filtered down for clean edges first).
"""
import sys

import numpy as np
from PIL import Image

from planet import render

WIDTH, HEIGHT = 164, 314
SCALE = 2
SEED = 20240612


def sky(width, height):
    """A deep blue night, a little lighter towards the planet, with faint stars."""
    y = np.linspace(0.0, 1.0, height)[:, None] * np.ones((1, width))
    top, bottom = np.array([6, 10, 28]), np.array([18, 36, 84])
    rgb = top + (bottom - top) * (y ** 1.6)[..., None]
    rng = np.random.default_rng(SEED)
    count = width * height // 900
    xs, ys = rng.integers(0, width, count), rng.integers(0, int(height * 0.7), count)
    glow = rng.uniform(90, 230, count)
    for x, yy, g in zip(xs, ys, glow):
        rgb[yy, x] = np.maximum(rgb[yy, x], [g, g, min(255, g + 20)])
    return Image.fromarray(rgb.clip(0, 255).astype(np.uint8), "RGB")


def main():
    width, height = WIDTH * SCALE, HEIGHT * SCALE
    picture = sky(width, height).convert("RGBA")
    side = int(width * 1.5)
    planet = render(side)
    # Centred, its upper third above the bottom edge.
    picture.alpha_composite(planet, ((width - side) // 2, height - side // 3))
    picture = picture.convert("RGB").resize((WIDTH, HEIGHT), Image.LANCZOS)
    picture.save(sys.argv[1], "BMP")


if __name__ == "__main__":
    main()
