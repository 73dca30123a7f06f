"""Renders the planet picture: an ocean world seen from space.

Usage: planet.py OUT.png [SIZE]
Output is straight (non-premultiplied) 8-bit RGBA; everything past the
atmosphere glow is exactly transparent.
"""
import sys

import numpy as np
from PIL import Image

from noise import Noise3, fbm

SEED = 20240611
PLANET_RADIUS = 0.905   # disc radius as a fraction of half the square
GLOW_END = 0.985        # glow reaches zero here, inside the square

SUN = np.array([-0.64, 0.46, 0.56])
SUN /= np.linalg.norm(SUN)


def srgb_to_linear(c):
    c = np.asarray(c, dtype=np.float64)
    return np.where(c <= 0.04045, c / 12.92, ((c + 0.055) / 1.055) ** 2.4)


def linear_to_srgb(c):
    c = np.clip(c, 0.0, 1.0)
    return np.where(c <= 0.0031308, c * 12.92, 1.055 * c ** (1 / 2.4) - 0.055)


def smoothstep(a, b, x):
    t = np.clip((x - a) / (b - a), 0.0, 1.0)
    return t * t * (3 - 2 * t)


def mix(a, b, t):
    t = np.asarray(t)[..., None]
    return a + (b - a) * t


def col(hex_rgb):
    rgb = [int(hex_rgb[i:i + 2], 16) / 255.0 for i in (0, 2, 4)]
    return srgb_to_linear(rgb)


def rotation(tilt_deg, spin_deg):
    """View space -> planet space: undo the axial tilt, then the spin."""
    t, s = np.radians(tilt_deg), np.radians(spin_deg)
    tilt = np.array([[np.cos(t), np.sin(t), 0], [-np.sin(t), np.cos(t), 0], [0, 0, 1]])
    spin = np.array([[np.cos(s), 0, np.sin(s)], [0, 1, 0], [-np.sin(s), 0, np.cos(s)]])
    return spin @ tilt


def surface(p):
    """Albedo (linear RGB), ocean mask and land mask at planet-space points p (N,3)."""
    x, y, z = p[:, 0], p[:, 1], p[:, 2]
    n_warp, n_height, n_ridge = Noise3(SEED), Noise3(SEED + 1), Noise3(SEED + 2)
    n_moist, n_ice = Noise3(SEED + 3), Noise3(SEED + 4)

    # Domain warp turns round blobs into coastlines with bays and peninsulas.
    wx = fbm(n_warp, x * 1.3, y * 1.3, z * 1.3, 4)
    wy = fbm(n_warp, x * 1.3 + 5.2, y * 1.3 + 1.3, z * 1.3, 4)
    wz = fbm(n_warp, x * 1.3 - 3.1, y * 1.3 + 7.7, z * 1.3, 4)
    qx, qy, qz = x + 0.45 * wx, y + 0.45 * wy, z + 0.45 * wz
    height = fbm(n_height, qx * 1.5, qy * 1.5, qz * 1.5, 9, gain=0.52)
    ridges = fbm(n_ridge, qx * 3.0, qy * 3.0, qz * 3.0, 6, ridged=True)
    sea = np.percentile(height, 62.0)          # about 38 % land
    land_h = np.clip((height - sea) / (height.max() - sea), 0, 1)
    elev = land_h + 0.35 * ridges * smoothstep(0.02, 0.3, land_h)
    is_land = smoothstep(-0.004, 0.004, height - sea)
    depth = np.clip((sea - height) / (sea - height.min()), 0, 1)

    lat = np.abs(y)
    moist = fbm(n_moist, x * 2.2, y * 2.2, z * 2.2, 5)
    # Dry belts near the tropics, wetter at the equator and mid-latitudes.
    dryness = smoothstep(0.15, 0.6, 0.25 - moist - 0.9 * np.abs(lat - 0.36))

    deep, mid, shallow = col("061a4a"), col("0b3676"), col("1f7a9c")
    ocean = mix(mix(shallow, mid, smoothstep(0.0, 0.12, depth)), deep, smoothstep(0.1, 0.6, depth))

    forest, grass = col("23491c"), col("4c6b2a")
    desert, rock, peak = col("b59a66"), col("6e5a45"), col("8c8680")
    land = mix(forest, grass, smoothstep(-0.3, 0.4, moist))
    land = mix(land, desert, dryness)
    land = mix(land, rock, smoothstep(0.35, 0.7, elev))
    land = mix(land, peak, smoothstep(0.65, 0.95, elev))
    tundra = col("5d6650")
    land = mix(land, tundra, smoothstep(0.62, 0.78, lat))
    land = mix(land, col("c8b98a"), smoothstep(0.012, 0.0, land_h) * is_land)  # beaches
    grain = fbm(n_moist, x * 24 + 2.5, y * 24, z * 24 - 1.5, 4)
    land = land * (1.0 + 0.22 * grain)[:, None]

    albedo = mix(ocean, land, is_land)

    # Polar caps with ragged edges; snow also caps the highest ground.
    wobble = 0.06 * fbm(n_ice, x * 4, y * 4, z * 4, 5)
    ice = smoothstep(0.86, 0.9, lat + wobble + 0.05 * is_land)
    ice = np.maximum(ice, smoothstep(0.85, 1.0, elev) * is_land)
    albedo = mix(albedo, col("eef3f8"), ice)
    water = (1.0 - is_land) * (1.0 - ice)
    return albedo, water, is_land * (1.0 - ice), elev * is_land


def clouds(p):
    x, y, z = p[:, 0], p[:, 1], p[:, 2]
    n_c, n_w = Noise3(SEED + 10), Noise3(SEED + 11)
    # Swirls: warp, and stretch along the spin axis' latitudes.
    w1 = fbm(n_w, x * 2.0, y * 2.0, z * 2.0, 4)
    w2 = fbm(n_w, x * 2.0 + 9.1, y * 2.0, z * 2.0 - 4.4, 4)
    cx, cy, cz = x + 0.35 * w1, y * 2.2 + 0.25 * w2, z + 0.35 * w2
    c = fbm(n_c, cx * 2.4, cy * 2.4, cz * 2.4, 8, gain=0.55)
    fine = fbm(n_c, x * 14 + 3, y * 30, z * 14, 3)
    cover = smoothstep(0.02, 0.42, c + 0.08 * fine)
    return np.clip(cover, 0, 1) * 0.92


def city_lights(p, land):
    x, y, z = p[:, 0], p[:, 1], p[:, 2]
    n = Noise3(SEED + 20)
    cluster = fbm(n, x * 7, y * 7, z * 7, 3)
    speck = fbm(n, x * 110 + 7, y * 110, z * 110, 2)
    lights = smoothstep(0.05, 0.35, cluster) * smoothstep(0.1, 0.4, speck)
    return lights * land * smoothstep(0.8, 0.5, np.abs(y))


def render(size):
    half = size / 2.0
    coords = (np.arange(size) + 0.5 - half) / half          # pixel centres, [-1, 1]
    u, v = np.meshgrid(coords, -coords)                      # y up
    r = np.sqrt(u * u + v * v) / PLANET_RADIUS               # 1.0 at the limb
    px = PLANET_RADIUS * half                                # radius in pixels

    # Coverage of each pixel by the disc: a one-pixel-wide ramp at the limb.
    coverage = np.clip((1.0 - r) * px + 0.5, 0.0, 1.0)
    inside = coverage > 0

    # Surface normal in view space; edge pixels take the limb normal.
    rr = np.minimum(r[inside], 0.9995)
    nu = u[inside] / PLANET_RADIUS
    nv = v[inside] / PLANET_RADIUS
    scale = np.where(r[inside] > rr, rr / np.maximum(r[inside], 1e-9), 1.0)
    nu, nv = nu * scale, nv * scale
    nz = np.sqrt(np.clip(1.0 - nu * nu - nv * nv, 0.0, 1.0))
    normal = np.stack([nu, nv, nz], axis=1)

    p = normal @ rotation(21.0, 34.0).T
    albedo, water, land, elev = surface(p)
    cloud = clouds(p)

    ndl = normal @ SUN
    # Soft terminator: light wraps a little past 90 degrees.
    day = smoothstep(-0.16, 0.32, ndl) * np.clip((ndl + 0.18) / 1.18, 0, 1) ** 0.8
    ambient = 0.018

    half_vec = SUN + np.array([0.0, 0.0, 1.0])
    half_vec /= np.linalg.norm(half_vec)
    ndh = np.clip(normal @ half_vec, 0, 1)
    glint = (0.35 * ndh ** 140 + 0.05 * ndh ** 24) * water * (1 - cloud) * smoothstep(0.0, 0.2, ndl)

    # Relief: slopes facing the sun catch more light (screen-space bump).
    height_map = np.zeros((size, size))
    height_map[inside] = elev
    d_row, d_col = np.gradient(height_map * half)
    slope = (d_col * SUN[0] - d_row * SUN[1])[inside]
    relief = np.clip(1.0 - 0.018 * slope * (1 - cloud), 0.55, 1.45)
    ground = albedo * (day * relief + ambient)[:, None] + glint[:, None] * col("fff4dc")
    # Cloud shading keeps a hint of the sun's warmth near the terminator.
    cloud_lit = mix(col("d88a5a") * 0.6, col("ffffff"), smoothstep(-0.05, 0.35, ndl))
    cloud_rgb = cloud_lit * (day * 1.05 + ambient * 0.8)[:, None]
    color = mix(ground, cloud_rgb, cloud)

    night = smoothstep(0.05, -0.2, ndl)
    lights = city_lights(p, land) * night * (1 - cloud * 0.85)
    color += lights[:, None] * col("ffc266") * 0.55

    # Atmosphere: haze thickens toward the limb, blue by day, warm at dusk.
    limb = 1.0 - nz
    haze = (limb ** 3.0 * 0.75 + 0.02) * smoothstep(-0.3, 0.25, ndl)
    dusk = smoothstep(0.3, 0.0, np.abs(ndl - 0.02))
    sky = mix(col("4a8cff"), col("ff9a5c"), dusk * 0.35)
    color = mix(color, sky * (0.35 + 0.8 * np.clip(ndl, 0, 1))[:, None], np.clip(haze, 0, 0.75))

    rgb = np.zeros((size, size, 3))
    rgb[inside] = color
    disc_a = coverage

    # Glow outside the disc: a thin falloff, brightest on the sunlit side.
    dirs = np.stack([u, v, np.zeros_like(u)], axis=-1) / np.maximum(np.hypot(u, v), 1e-9)[..., None]
    facing = dirs @ SUN
    lit = 0.22 + 0.78 * smoothstep(-0.45, 0.75, facing)
    out = np.maximum(r - 1.0, 0.0)
    end = GLOW_END / PLANET_RADIUS - 1.0
    glow_a = np.exp(-out / (end * 0.22)) * 0.85 * lit * smoothstep(end, end * 0.55, out)
    glow_a = np.where(r < 1.0 + end, glow_a, 0.0)
    glow_rgb = mix(col("3a7bff"), col("8fc4ff"), smoothstep(0.2, 0.9, glow_a))

    # Disc over glow, straight alpha out.
    alpha = disc_a + glow_a * (1 - disc_a)
    premul = rgb * disc_a[..., None] + glow_rgb * (glow_a * (1 - disc_a))[..., None]
    color = premul / np.maximum(alpha, 1e-9)[..., None]

    a8 = np.round(np.clip(alpha, 0, 1) * 255).astype(np.uint8)
    c8 = np.round(linear_to_srgb(color) * 255).astype(np.uint8)
    c8[a8 == 0] = 0
    return Image.fromarray(np.dstack([c8, a8]), "RGBA")


def main():
    out = sys.argv[1]
    size = int(sys.argv[2]) if len(sys.argv) > 2 else 1024
    render(size).save(out, optimize=True)


if __name__ == "__main__":
    main()
