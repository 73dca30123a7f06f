"""Draws the one-page help picture: the planet in the middle, six panels
around it (resize, move, lock, menu, hide, preferences) joined to it by thin
leader lines, a strip of smaller tips and the line that says how to close it.

Usage: helppage.py PLANET.png OUT.jpg
The window shows it on a client area of 680 x 519 pixels at 96 dpi; the
picture is drawn at twice that, so it is only ever scaled down (up to 200 %
display scaling), an exact halving at 96 dpi.
"""
import sys

import numpy as np
from PIL import Image, ImageDraw, ImageFilter, ImageFont

SCALE = 2                        # picture pixels per window pixel at 96 dpi
WIDTH, HEIGHT = 680 * SCALE, 519 * SCALE
SS = 2                           # supersampling of lines, glyphs and text
SEED = 4127

FONT_DIR = "/usr/share/fonts/truetype/dejavu/"
INK = (232, 238, 250)
SOFT = (168, 184, 214)
ACCENT = (110, 170, 255)
PANEL = (26, 36, 60)
EDGE = (70, 96, 150)

# name, heading, body; left column top to bottom, then the right column.
PANELS = [
    ("resize", "Resize",
     "Hold Ctrl and turn the mouse wheel over the planet. The Configuration "
     "tab of Preferences sets the wheel's direction."),
    ("move", "Move",
     "Drag the planet with the left mouse button and drop it anywhere on "
     "the desktop. It comes back there next time."),
    ("lock", "Lock",
     "Lock Widget on the menu keeps it in place: it cannot be dragged. "
     "Choose it again to free it."),
    ("menu", "Menu",
     "Right-click the planet: every command is on its menu, this help and "
     "the full help file too."),
    ("hide", "Hide",
     "Hide Widget for ... min. takes it away for a while; it comes back by "
     "itself when the time is up."),
    ("prefs", "Preferences",
     "Widget Preferences: eight tabs for size, opacity, window level, "
     "sounds, position and more. Save keeps them."),
]
TIPS = [
    "Double-click: runs your command.   Shift + double-click: opens your file (both set on the Development tab).",
    "Close Widget ends it; Reload Widget (F5) starts it afresh with the settings as saved.",
]


def px(v):
    """Window pixels (at 96 dpi) to supersampled canvas pixels."""
    return int(round(v * SCALE * SS))


def font(name, size):
    return ImageFont.truetype(FONT_DIR + name, px(size))


def background():
    y, x = np.mgrid[0:HEIGHT, 0:WIDTH].astype(np.float64)
    t = y / (HEIGHT - 1)
    top = np.array([20, 28, 48], dtype=np.float64)
    bottom = np.array([9, 12, 21], dtype=np.float64)
    rgb = top + (bottom - top) * t[..., None]
    d = np.hypot(x - WIDTH / 2, y - HEIGHT * 0.45) / (WIDTH * 0.22)
    rgb += (np.exp(-d * d * 1.4) * 0.5)[..., None] * np.array([26, 48, 92])
    rng = np.random.default_rng(SEED)
    stars = np.zeros((HEIGHT, WIDTH))
    for _ in range(70):
        sx, sy = rng.uniform(0, WIDTH), rng.uniform(0, HEIGHT)
        b = rng.uniform(0.2, 0.8) ** 2
        r = (0.5 + 0.6 * b) * SCALE
        x0, x1 = int(max(sx - 4 * r, 0)), int(min(sx + 4 * r, WIDTH))
        y0, y1 = int(max(sy - 4 * r, 0)), int(min(sy + 4 * r, HEIGHT))
        stars[y0:y1, x0:x1] += b * np.exp(-((x[y0:y1, x0:x1] - sx) ** 2 + (y[y0:y1, x0:x1] - sy) ** 2) / (2 * r * r))
    rgb += np.clip(stars, 0, 1)[..., None] * np.array([190, 205, 250])
    return Image.fromarray(np.clip(np.round(rgb), 0, 255).astype(np.uint8), "RGB").convert("RGBA")


def wrap(draw, text, fnt, width):
    lines, line = [], ""
    for word in text.split():
        trial = (line + " " + word).strip()
        if draw.textlength(trial, font=fnt) <= width:
            line = trial
        else:
            lines.append(line)
            line = word
    lines.append(line)
    return lines


# ---------------------------------------------------------------- glyphs
# Each draws in a square of side s (canvas pixels) at (x, y), in ACCENT.

def glyph(draw, name, x, y, s):
    w = max(2, int(s * 0.09))
    c = ACCENT
    cx, cy = x + s / 2, y + s / 2
    if name == "resize":        # a mouse with its wheel, and a plus and minus
        draw.rounded_rectangle((x + s * .22, y + s * .08, x + s * .62, y + s * .92), radius=s * .2, outline=c, width=w)
        draw.line((x + s * .42, y + s * .2, x + s * .42, y + s * .4), fill=c, width=w)
        draw.line((x + s * .74, y + s * .28, x + s * .98, y + s * .28), fill=c, width=w)
        draw.line((x + s * .86, y + s * .16, x + s * .86, y + s * .40), fill=c, width=w)
        draw.line((x + s * .74, y + s * .72, x + s * .98, y + s * .72), fill=c, width=w)
    elif name == "move":        # four arrows from the centre
        for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
            ex, ey = cx + dx * s * .45, cy + dy * s * .45
            draw.line((cx, cy, ex, ey), fill=c, width=w)
            hx, hy = -dy * s * .13, dx * s * .13
            bx, by = ex - dx * s * .16, ey - dy * s * .16
            draw.polygon([(ex + dx * w * .5, ey + dy * w * .5), (bx + hx, by + hy), (bx - hx, by - hy)], fill=c)
    elif name == "lock":        # a padlock
        draw.arc((x + s * .28, y + s * .04, x + s * .72, y + s * .56), 180, 360, fill=c, width=w)
        draw.line((x + s * .28, y + s * .3, x + s * .28, y + s * .46), fill=c, width=w)
        draw.line((x + s * .72, y + s * .3, x + s * .72, y + s * .46), fill=c, width=w)
        draw.rounded_rectangle((x + s * .16, y + s * .44, x + s * .84, y + s * .96), radius=s * .08, fill=c)
        draw.ellipse((cx - s * .06, y + s * .6, cx + s * .06, y + s * .72), fill=PANEL)
    elif name == "menu":        # a menu with a highlighted row
        draw.rounded_rectangle((x + s * .1, y + s * .06, x + s * .9, y + s * .94), radius=s * .08, outline=c, width=w)
        for i, row in enumerate((.27, .5, .73)):
            if i == 1:
                draw.rectangle((x + s * .18, y + s * (row - .1), x + s * .82, y + s * (row + .1)), fill=c)
            else:
                draw.line((x + s * .26, y + s * row, x + s * .74, y + s * row), fill=c, width=w)
    elif name == "hide":        # a clock
        draw.ellipse((x + s * .06, y + s * .06, x + s * .94, y + s * .94), outline=c, width=w)
        draw.line((cx, cy, cx, y + s * .22), fill=c, width=w)
        draw.line((cx, cy, x + s * .72, y + s * .62), fill=c, width=w)
    elif name == "prefs":       # a cog
        teeth = 8
        for i in range(teeth):
            a = i * 2 * np.pi / teeth
            draw.line((cx + np.cos(a) * s * .3, cy + np.sin(a) * s * .3,
                       cx + np.cos(a) * s * .47, cy + np.sin(a) * s * .47), fill=c, width=int(s * .16))
        draw.ellipse((cx - s * .34, cy - s * .34, cx + s * .34, cy + s * .34), fill=c)
        draw.ellipse((cx - s * .13, cy - s * .13, cx + s * .13, cy + s * .13), fill=PANEL)


# ---------------------------------------------------------------- page

PLANET_CX, PLANET_CY, PLANET_R = 340, 236, 92      # window pixels
COLUMN_W, PANEL_H, PANEL_GAP, TOP = 196, 108, 12, 62
LEFT_X, RIGHT_X = 14, 680 - 14 - COLUMN_W


def panel_boxes():
    boxes = []
    for column, x in enumerate((LEFT_X, RIGHT_X)):
        for row in range(3):
            y = TOP + row * (PANEL_H + PANEL_GAP)
            boxes.append((x, y, x + COLUMN_W, y + PANEL_H))
    return boxes


def draw_page(planet_path):
    page = background()
    layer = Image.new("RGBA", (WIDTH * SS, HEIGHT * SS), (0, 0, 0, 0))
    draw = ImageDraw.Draw(layer)

    title = font("DejaVuSans-Bold.ttf", 19)
    draw.text((px(340), px(34)), "Orvelle  \u00b7  One-Page Help", font=title, fill=INK, anchor="ms")
    draw.line((px(300), px(44), px(380), px(44)), fill=EDGE, width=px(1))

    heading = font("DejaVuSans-Bold.ttf", 12.5)
    body = font("DejaVuSans.ttf", 10.5)
    for (name, head, text), (x0, y0, x1, y1) in zip(PANELS, panel_boxes()):
        left_column = x0 < 340
        # Leader from the panel's inner edge to the planet's rim.
        ex = x1 if left_column else x0
        ey = (y0 + y1) / 2
        angle = np.arctan2(ey - PLANET_CY, ex - PLANET_CX)
        rx, ry = PLANET_CX + np.cos(angle) * (PLANET_R + 6), PLANET_CY + np.sin(angle) * (PLANET_R + 6)
        draw.line((px(ex), px(ey), px(rx), px(ry)), fill=EDGE + (255,), width=px(1))
        draw.ellipse((px(rx - 2.5), px(ry - 2.5), px(rx + 2.5), px(ry + 2.5)), fill=ACCENT)

        draw.rounded_rectangle((px(x0), px(y0), px(x1), px(y1)), radius=px(8), fill=PANEL + (235,),
                               outline=EDGE, width=px(1))
        glyph(draw, name, px(x0 + 10), px(y0 + 10), px(22))
        draw.text((px(x0 + 40), px(y0 + 26)), head, font=heading, fill=INK, anchor="ls")
        y = y0 + 48
        for line in wrap(draw, text, body, px(COLUMN_W - 22)):
            draw.text((px(x0 + 11), px(y)), line, font=body, fill=SOFT, anchor="ls")
            y += 14.5

    # Tips along the bottom, and how to close.
    tip = font("DejaVuSans.ttf", 10.5)
    strip_top = TOP + 3 * PANEL_H + 2 * PANEL_GAP + 14
    draw.rounded_rectangle((px(14), px(strip_top), px(666), px(strip_top + 50)), radius=px(8),
                           fill=PANEL + (200,), outline=EDGE, width=px(1))
    for i, line in enumerate(TIPS):
        draw.text((px(340), px(strip_top + 20 + i * 17)), line, font=tip, fill=SOFT, anchor="ms")
    close = font("DejaVuSans-Bold.ttf", 11.5)
    draw.text((px(340), px(507)), "Click anywhere on this picture to close it.", font=close, fill=ACCENT,
              anchor="ms")

    page.alpha_composite(layer.resize((WIDTH, HEIGHT), Image.LANCZOS))

    planet = Image.open(planet_path).convert("RGBA")
    size = int(2 * PLANET_R * SCALE * 1.08)
    small = planet.resize((size, size), Image.LANCZOS)
    at = (int(PLANET_CX * SCALE - size / 2), int(PLANET_CY * SCALE - size / 2))
    shadow = Image.new("RGBA", page.size, (0, 0, 0, 0))
    dark = Image.new("RGBA", (size, size), (0, 0, 8, 0))
    dark.putalpha(small.getchannel("A").point(lambda a: a * 0.5))
    shadow.paste(dark, (at[0] + 8, at[1] + 12))
    page.alpha_composite(shadow.filter(ImageFilter.GaussianBlur(12)))
    page.alpha_composite(small, at)
    return page.convert("RGB")


def main():
    planet_path, out = sys.argv[1], sys.argv[2]
    # No chroma subsampling: it would smear the small coloured text.
    draw_page(planet_path).save(out, quality=92, subsampling=0, optimize=True)


if __name__ == "__main__":
    main()
