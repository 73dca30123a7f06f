"""Makes the program icon: the planet, small, at every size Windows asks for.

Usage: icon.py OUT.ico [PREVIEW.png]
Each size is the planet rendered large and filtered down (premultiplied, so
the transparent surroundings leave no dark fringe); the small sizes get a touch
of sharpening so the lit crescent still reads at 16 pixels. Sizes below 256
are 32-bit bitmaps with an AND mask, which every Windows version reads; 256
is PNG-compressed, as Vista and later expect. PREVIEW, when given, shows every
size over a light and a dark background.
"""
import io
import struct
import sys

from PIL import Image, ImageFilter

from planet import render

SIZES = (16, 20, 24, 32, 40, 48, 64, 128, 256)
MASTER = 512


def downsample(master, size):
    small = master.convert("RGBa").resize((size, size), Image.LANCZOS).convert("RGBA")
    if size <= 32:
        rgb = small.convert("RGB").filter(ImageFilter.UnsharpMask(radius=0.6, percent=60, threshold=0))
        small = Image.merge("RGBA", (*rgb.split(), small.getchannel("A")))
    return small


def bitmap_entry(image):
    """A 32-bit DIB as an icon stores it: double height, bottom-up BGRA rows, then the AND mask."""
    size = image.width
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    pixels = bytearray()
    mask = bytearray()
    row_bytes = ((size + 31) // 32) * 4
    for y in range(size - 1, -1, -1):
        bits = bytearray(row_bytes)
        for x in range(size):
            r, g, b, a = image.getpixel((x, y))
            pixels += bytes((b, g, r, a))
            if a == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bits
    return header + bytes(pixels) + bytes(mask)


def png_entry(image):
    out = io.BytesIO()
    image.save(out, "PNG", optimize=True)
    return out.getvalue()


def write_ico(path, images):
    blobs = [png_entry(im) if im.width >= 256 else bitmap_entry(im) for im in images]
    offset = 6 + 16 * len(images)
    directory = b""
    for im, blob in zip(images, blobs):
        side = 0 if im.width >= 256 else im.width  # 0 stands for 256
        directory += struct.pack("<BBBBHHII", side, side, 0, 0, 1, 32, len(blob), offset)
        offset += len(blob)
    with open(path, "wb") as f:
        f.write(struct.pack("<HHH", 0, 1, len(images)) + directory + b"".join(blobs))


def preview(path, images):
    width = sum(im.width + 8 for im in images) + 8
    sheet = Image.new("RGBA", (width, 2 * (256 + 16)), (0, 0, 0, 255))
    for row, shade in enumerate(((240, 240, 240, 255), (32, 32, 36, 255))):
        top = row * (256 + 16)
        sheet.paste(Image.new("RGBA", (width, 256 + 16), shade), (0, top))
        x = 8
        for im in images:
            sheet.alpha_composite(im, (x, top + 8))
            x += im.width + 8
    sheet.convert("RGB").save(path)


def main():
    master = render(MASTER)
    images = [downsample(master, size) for size in SIZES]
    write_ico(sys.argv[1], images)
    if len(sys.argv) > 2:
        preview(sys.argv[2], images)


if __name__ == "__main__":
    main()
