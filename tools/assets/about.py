"""Draws the about card: dark rounded card, small planet, title and credits.

Usage: about.py PLANET.png OUT.png
The strip along y = 262..280 right of x = 300 stays free of stars: the program
writes its version line there.
"""
import sys

import numpy as np
from PIL import Image, ImageDraw, ImageFilter, ImageFont

WIDTH, HEIGHT = 470, 670
RADIUS = 26
SS = 3                      # supersampling for the card outline and text
SEED = 7321
VERSION_STRIP = (300, 250, WIDTH, 292)   # x0, y0, x1, y1 kept clear of stars

FONT_DIR = "/usr/share/fonts/truetype/dejavu/"


def font(name, size):
    return ImageFont.truetype(FONT_DIR + name, size * SS)


def tracked_text(draw, centre_x, baseline, text, fnt, fill, tracking):
    """Centred text with extra letter spacing (in card pixels)."""
    gap = tracking * SS
    widths = [fnt.getlength(ch) for ch in text]
    total = sum(widths) + gap * (len(text) - 1)
    x = centre_x * SS - total / 2
    for ch, w in zip(text, widths):
        draw.text((x, baseline * SS), ch, font=fnt, fill=fill, anchor="ls")
        x += w + gap


def background():
    """Vertical navy gradient with a faint blue bloom behind the planet."""
    y, x = np.mgrid[0:HEIGHT, 0:WIDTH].astype(np.float64)
    t = y / (HEIGHT - 1)
    top = np.array([22, 31, 52], dtype=np.float64)
    bottom = np.array([10, 13, 22], dtype=np.float64)
    rgb = top + (bottom - top) * t[..., None]
    d = np.hypot(x - WIDTH / 2, y - 150) / 210.0
    bloom = np.exp(-d * d * 1.6) * 0.55
    rgb += bloom[..., None] * np.array([28, 52, 96])

    # Sparse stars, none in the lower text area or the version band.
    rng = np.random.default_rng(SEED)
    stars = np.zeros((HEIGHT, WIDTH))
    for _ in range(90):
        sx, sy = rng.uniform(14, WIDTH - 14), rng.uniform(14, 380)
        if np.hypot(sx - WIDTH / 2, sy - 150) < 128:
            continue                                   # behind the planet
        if 90 < sx < WIDTH - 90 and sy > 290:
            continue                                   # behind the title
        x0, y0, x1, y1 = VERSION_STRIP
        if x0 < sx < x1 and y0 < sy < y1:
            continue                                   # behind the version line
        b = rng.uniform(0.25, 1.0) ** 2
        r = 0.55 + 0.6 * b
        stars += b * np.exp(-((x - sx) ** 2 + (y - sy) ** 2) / (2 * r * r))
    rgb += np.clip(stars, 0, 1)[..., None] * np.array([200, 215, 255])
    return Image.fromarray(np.clip(np.round(rgb), 0, 255).astype(np.uint8), "RGB")


def card_mask():
    big = Image.new("L", (WIDTH * SS, HEIGHT * SS), 0)
    ImageDraw.Draw(big).rounded_rectangle(
        (0, 0, WIDTH * SS - 1, HEIGHT * SS - 1), radius=RADIUS * SS, fill=255)
    return big.resize((WIDTH, HEIGHT), Image.LANCZOS)


def border():
    """Thin light edge, brighter at the top like a bevel catching light."""
    big = Image.new("RGBA", (WIDTH * SS, HEIGHT * SS), (0, 0, 0, 0))
    inset = SS // 2 + 1
    ImageDraw.Draw(big).rounded_rectangle(
        (inset, inset, WIDTH * SS - 1 - inset, HEIGHT * SS - 1 - inset),
        radius=RADIUS * SS - inset, outline=(150, 180, 235, 255), width=SS)
    edge = big.resize((WIDTH, HEIGHT), Image.LANCZOS)
    fade = np.linspace(0.55, 0.12, HEIGHT)[:, None] * np.ones((1, WIDTH))
    a = np.asarray(edge)[..., 3] * fade
    edge.putalpha(Image.fromarray(np.round(a).astype(np.uint8), "L"))
    return edge


def text_layer():
    big = Image.new("RGBA", (WIDTH * SS, HEIGHT * SS), (0, 0, 0, 0))
    draw = ImageDraw.Draw(big)
    cx = WIDTH / 2
    tracked_text(draw, cx, 352, "Orvelle", font("DejaVuSans.ttf", 58), (240, 244, 255, 255), 2)
    tracked_text(draw, cx, 394, "Desktop planet widget", font("DejaVuSans.ttf", 19),
                 (150, 172, 210, 255), 0.6)
    # Short divider between the title block and the credit.
    y = 440 * SS
    draw.line((cx * SS - 36 * SS, y, cx * SS + 36 * SS, y), fill=(90, 120, 175, 200), width=SS)
    tracked_text(draw, cx, 488, "Made by the Orvelle team", font("DejaVuSans.ttf", 15),
                 (170, 182, 205, 255), 0.3)
    return big.resize((WIDTH, HEIGHT), Image.LANCZOS)


def main():
    planet_path, out = sys.argv[1], sys.argv[2]
    card = background().convert("RGBA")
    card.alpha_composite(border())

    planet = Image.open(planet_path).convert("RGBA")
    size = 236
    small = planet.resize((size, size), Image.LANCZOS)
    # Soft drop shadow grounds the planet on the card.
    shadow = Image.new("RGBA", (WIDTH, HEIGHT), (0, 0, 0, 0))
    sh = Image.new("RGBA", (size, size), (0, 0, 8, 0))
    sh.putalpha(small.getchannel("A").point(lambda a: a * 0.5))
    shadow.paste(sh, ((WIDTH - size) // 2 + 6, 34 + 10))
    card.alpha_composite(shadow.filter(ImageFilter.GaussianBlur(10)))
    card.alpha_composite(small, ((WIDTH - size) // 2, 34))

    card.alpha_composite(text_layer())

    rgba = np.array(card)
    mask = np.asarray(card_mask()).astype(np.float64) / 255.0
    rgba[..., 3] = np.round(rgba[..., 3] * mask).astype(np.uint8)
    rgba[rgba[..., 3] == 0, :3] = 0
    Image.fromarray(rgba, "RGBA").save(out, optimize=True)


if __name__ == "__main__":
    main()
