"""Draws the preferences window's tab-button pictures, both themes.

Usage: tabicons.py OUT_DIR [SHEET.png]
Writes, per theme (dark, light) and tab, NAME-icon-THEME-STEP.jpg for the
five size steps and NAME-icon-THEME-600-clicked.jpg for the pressed button.
With SHEET.png it also writes a contact sheet of every picture shown at 40
and 60 px on its theme's background, for checking the drawing by eye.

The window shows each picture on a square of about STEP twips, 40 px at
96 dpi for step 600. Files hold twice that (STEP * 2 / 15 px), so they are
only ever scaled down, up to 200 % display scaling.
Glyphs are drawn in a 100-unit square; 2.5 units are one screen pixel when
the picture is shown at 40 px, the size the line weights are chosen for.
"""
import math
import os
import sys

import numpy as np
from PIL import Image, ImageDraw, ImageFilter, ImageFont

SS = 4                          # supersampling of the glyph drawing
STEPS = (600, 730, 834, 940, 1010)
PRESSED_STEP = 600
UNIT_PER_SCREEN_PX = 100 / 40   # at step 600 the picture is 40 screen px
STROKE = 7.0                    # main line weight in units (2.8 px at 40 px)
FONT_DIR = "/usr/share/fonts/truetype/dejavu/"

# The background must be the window's shade exactly, so the picture blends in.
# Both shades are light: the "dark" set is the classic high-contrast look.
THEMES = {
    "dark": {"shade": (212, 208, 199), "ink": (28, 28, 30), "accent": (22, 70, 168)},
    "light": {"shade": (240, 240, 240), "ink": (58, 66, 80), "accent": (38, 112, 214)},
}


def pixels(step):
    return round(step * 2 / 15)


class Pen:
    """Draws in glyph units onto a supersampled transparent canvas."""

    def __init__(self, size, ink, accent, offset=0.0):
        self.px = size * SS
        self.k = self.px / 100.0
        self.offset = offset
        self.image = Image.new("RGBA", (self.px, self.px), (0, 0, 0, 0))
        self.draw = ImageDraw.Draw(self.image)
        self.colours = {"ink": ink + (255,), "accent": accent + (255,), "cut": (0, 0, 0, 0)}

    def p(self, x, y):
        return ((x + self.offset) * self.k, (y + self.offset) * self.k)

    def box(self, x0, y0, x1, y1):
        return self.p(x0, y0) + self.p(x1, y1)

    def disc(self, x, y, r, colour="ink"):
        self.draw.ellipse(self.box(x - r, y - r, x + r, y + r), fill=self.colours[colour])

    def line(self, points, colour="ink", width=STROKE):
        """Polyline with round joins and round caps."""
        self.draw.line([self.p(*pt) for pt in points], fill=self.colours[colour],
                       width=round(width * self.k), joint="curve")
        for x, y in (points[0], points[-1]):
            self.disc(x, y, width / 2, colour)

    def ring(self, x, y, r, colour="ink", width=STROKE):
        """Circle outline whose stroke is centred on radius r."""
        self.disc(x, y, r + width / 2, colour)
        self.disc(x, y, r - width / 2, "cut")

    def arc(self, x, y, r, start, end, colour="ink", width=STROKE):
        """Arc centred on radius r, angles in degrees clockwise from +x."""
        h = width / 2
        self.draw.arc(self.box(x - r - h, y - r - h, x + r + h, y + r + h), start, end,
                      fill=self.colours[colour], width=round(width * self.k))
        for a in (start, end):
            t = math.radians(a)
            self.disc(x + r * math.cos(t), y + r * math.sin(t), h, colour)

    def polygon(self, points, colour="ink"):
        self.draw.polygon([self.p(*pt) for pt in points], fill=self.colours[colour])

    def rounded(self, x0, y0, x1, y1, r, colour="ink"):
        self.draw.rounded_rectangle(self.box(x0, y0, x1, y1), radius=r * self.k,
                                    fill=self.colours[colour])

    def font(self, name, size):
        return ImageFont.truetype(FONT_DIR + name, round(size * self.k))

    def text(self, x, baseline, s, fnt, colour="ink"):
        """Draws s from the left end of its baseline; returns its advance in units."""
        self.draw.text(self.p(x, baseline), s, font=fnt, fill=self.colours[colour], anchor="ls")
        return fnt.getlength(s) / self.k

    def result(self, size):
        # Premultiplied resampling, so cut edges do not drag in black.
        return self.image.convert("RGBa").resize((size, size), Image.BOX).convert("RGBA")


# --- glyphs ---------------------------------------------------------------

def general(pen):
    """Three sliders: the everyday settings."""
    for y, knob in ((29, 36), (50, 64), (71, 46)):
        pen.line([(17, y), (83, y)], width=6)
        pen.disc(knob, y, 12.5, "cut")
        pen.disc(knob, y, 8.5, "accent")


def config(pen):
    """An eight-toothed gear with a hub hole."""
    teeth, r_tip, r_root = 8, 41.0, 31.0
    pitch = 2 * math.pi / teeth
    outline = []
    for i in range(teeth):
        c = i * pitch - math.pi / 2
        for a, r in ((c - 0.32 * pitch, r_root), (c - 0.19 * pitch, r_tip),
                     (c + 0.19 * pitch, r_tip), (c + 0.32 * pitch, r_root)):
            outline.append((50 + r * math.cos(a), 50 + r * math.sin(a)))
        for j in range(1, 4):   # follow the root circle to the next tooth
            a = c + 0.32 * pitch + j * 0.36 * pitch / 4
            outline.append((50 + r_root * math.cos(a), 50 + r_root * math.sin(a)))
    pen.polygon(outline)
    pen.disc(50, 50, 14, "cut")
    pen.disc(50, 50, 7, "accent")


def fonts(pen):
    """A capital and a small letter: type faces."""
    fnt = pen.font("DejaVuSerif-Bold.ttf", 60)
    x = 50 - fnt.getlength("Aa") / pen.k / 2
    x += pen.text(x, 68, "A", fnt)
    pen.text(x, 68, "a", fnt, "accent")
    pen.line([(15, 80), (85, 80)], width=4)


def sounds(pen):
    """A speaker sending out two waves."""
    pen.rounded(13, 37, 31, 63, 3)
    pen.polygon([(27, 37), (49, 20), (49, 80), (27, 63)])
    pen.arc(52, 50, 15, -42, 42, "accent", 6.5)
    pen.arc(52, 50, 29, -42, 42, "accent", 6.5)


def position(pen):
    """A crosshair: where the widget sits."""
    pen.ring(50, 50, 25)
    for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
        pen.line([(50 + 14 * dx, 50 + 14 * dy), (50 + 39 * dx, 50 + 39 * dy)], width=6)
    pen.disc(50, 50, 6, "accent")


def development(pen):
    """Angle brackets around a slash: code."""
    pen.line([(33, 30), (14, 50), (33, 70)])
    pen.line([(67, 30), (86, 50), (67, 70)])
    pen.line([(57, 22), (43, 78)], "accent")


def window(pen):
    """A window frame with its title bar."""
    x0, y0, x1, y1, r = 13, 18, 87, 82, 8
    pen.rounded(x0, y0, x1, y1, r)
    pen.rounded(x0 + 6, y0 + 17, x1 - 6, y1 - 6, 3, "cut")
    for i in range(3):
        pen.disc(x1 - 11 - i * 9, y0 + 8.5, 3, "cut")
    pen.rounded(x0 + 13, y0 + 25, x0 + 38, y1 - 14, 2.5, "accent")


def about(pen):
    """The information sign."""
    pen.ring(50, 50, 36, width=6.5)
    pen.disc(50, 31, 6, "accent")
    pen.line([(50, 45), (50, 69)], "accent", 10)


TABS = (("general", general), ("config", config), ("font", fonts), ("sounds", sounds),
        ("position", position), ("development", development), ("windows", window),
        ("about", about))


# --- backgrounds ----------------------------------------------------------

def flat(size, shade):
    return Image.new("RGBA", (size, size), shade + (255,))


def pressed_well(size, shade):
    """A darker rounded well with a soft shadow under its top-left edge."""
    screen_px = size / 40
    big = Image.new("L", (size * SS, size * SS), 0)
    inset, radius = 1.0 * screen_px * SS, 5.0 * screen_px * SS
    ImageDraw.Draw(big).rounded_rectangle(
        (inset, inset, size * SS - 1 - inset, size * SS - 1 - inset), radius=radius, fill=255)
    well = np.asarray(big.resize((size, size), Image.BOX), np.float64) / 255

    # Inner shadow: the well's complement, pushed down-right and blurred,
    # seen only inside the well.
    d = max(1, round(1.5 * screen_px))
    outside = Image.fromarray(np.round((1 - well) * 255).astype(np.uint8), "L")
    moved = Image.new("L", (size, size), 255)
    moved.paste(outside.crop((0, 0, size - d, size - d)), (d, d))
    shadow = np.asarray(moved.filter(ImageFilter.GaussianBlur(1.6 * screen_px)), np.float64) / 255

    # Rim: a thin darker line just inside the well's edge.
    inner = np.asarray(Image.fromarray(np.round(well * 255).astype(np.uint8), "L")
                       .filter(ImageFilter.MinFilter(3)), np.float64) / 255
    rim = np.clip(well - inner, 0, 1)

    base = np.array(shade, np.float64)
    rgb = np.empty((size, size, 3))
    rgb[:] = base
    floor = base * 0.87
    rgb = rgb * (1 - well[..., None]) + floor * well[..., None]
    rgb *= 1 - 0.30 * (shadow * well)[..., None]
    rgb *= 1 - 0.22 * rim[..., None]
    rgba = np.dstack([np.clip(np.round(rgb), 0, 255), np.full((size, size), 255)])
    return Image.fromarray(rgba.astype(np.uint8), "RGBA")


# --- output ---------------------------------------------------------------

def picture(draw_glyph, theme, size, pressed):
    t = THEMES[theme]
    back = pressed_well(size, t["shade"]) if pressed else flat(size, t["shade"])
    offset = UNIT_PER_SCREEN_PX if pressed else 0.0   # pressed glyph sits 1 px lower right
    pen = Pen(size, t["ink"], t["accent"], offset)
    draw_glyph(pen)
    back.alpha_composite(pen.result(size))
    return back.convert("RGB")


def file_name(name, theme, step, pressed):
    return f"{name}-icon-{theme}-{step}{'-clicked' if pressed else ''}.jpg"


def save_jpeg(image, path):
    # No chroma subsampling: it would smear the accent colour into the shade.
    image.save(path, "JPEG", quality=97, subsampling=0, optimize=True)


def contact_sheet(out_dir, path):
    """Every picture at 40 and 60 px on its theme's shade, labelled."""
    cell, gap, label_w = 60, 14, 150
    names = [n for n, _ in TABS]
    # (step, pressed, shown size): every file at 40 px, then a few at 60 px.
    cols = [(s, False, 40) for s in STEPS] + [(PRESSED_STEP, True, 40)] + \
           [(s, False, 60) for s in (STEPS[0], STEPS[-1])] + [(PRESSED_STEP, True, 60)]
    rows = [(theme, name) for theme in THEMES for name in names]
    w = label_w + len(cols) * (cell + gap) + gap
    h = 30 + len(rows) * (cell + gap) + gap
    sheet = Image.new("RGB", (w, h), (255, 255, 255))
    draw = ImageDraw.Draw(sheet)
    fnt = ImageFont.truetype(FONT_DIR + "DejaVuSans.ttf", 12)
    for c, (step, pressed, disp) in enumerate(cols):
        x = label_w + gap + c * (cell + gap)
        draw.text((x, 8), f"{step}{'p' if pressed else ''}@{disp}", font=fnt, fill=(0, 0, 0))
    for r, (theme, name) in enumerate(rows):
        y = 30 + gap + r * (cell + gap)
        shade = THEMES[theme]["shade"]
        draw.rectangle((0, y - gap // 2, w, y + cell + gap // 2), fill=shade)
        draw.text((8, y + cell // 2 - 6), f"{theme} {name}", font=fnt, fill=(0, 0, 0))
        for c, (step, pressed, disp) in enumerate(cols):
            img = Image.open(os.path.join(out_dir, file_name(name, theme, step, pressed)))
            img = img.convert("RGB").resize((disp, disp), Image.LANCZOS)
            x = label_w + gap + c * (cell + gap)
            sheet.paste(img, (x, y + (cell - disp) // 2))
    sheet.save(path)


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit("usage: tabicons.py OUT_DIR [SHEET.png]")
    out_dir = sys.argv[1]
    for theme in THEMES:
        for name, draw_glyph in TABS:
            for step, pressed in [(s, False) for s in STEPS] + [(PRESSED_STEP, True)]:
                save_jpeg(picture(draw_glyph, theme, pixels(step), pressed),
                          os.path.join(out_dir, file_name(name, theme, step, pressed)))
    if len(sys.argv) == 3:
        contact_sheet(out_dir, sys.argv[2])


if __name__ == "__main__":
    main()
