"""Flat-art drawing for the catalogue: one function per look, drawing into a Cairo context of the
frame's size (y down, origin top-left). Every look shares one palette and one outline weight, so the
pieces read as one game."""

import math

import cairo

OUTLINE = (0.20, 0.14, 0.24)
LINE = 2.0
FONT = "DejaVu Sans"

PALETTE = {
    "red": "#e5484d", "darkred": "#a8262b", "orange": "#f59a23", "yellow": "#f7cf3c",
    "gold": "#f2b01e", "green": "#3a9e4e", "darkgreen": "#2e7d3e", "teal": "#2bb3a6",
    "blue": "#3d8be0", "darkblue": "#24539a", "navy": "#263a6b", "purple": "#8c5bd6",
    "pink": "#f07aa8", "brown": "#9a6236", "darkbrown": "#5f3b22", "wood": "#c98c52",
    "cream": "#fbeed2", "white": "#ffffff", "grey": "#9aa3ad", "darkgrey": "#5b6470",
    "black": "#2a2330", "wall": "#e9c9a3", "floor": "#d9a877", "carpet": "#b83a4b",
    "sky": "#9ad7f5", "silver": "#cfd6de", "lilac": "#c9b3f0", "mint": "#a8e6c1",
    # Plates that carry text: dark enough for white text, or pale enough for red and dark text.
    "ember": "#d9700f", "cobalt": "#2f74c4", "paper": "#fff6e6", "ice": "#dff3fc", "palemint": "#e3f7ea",
}


def rgb(colour):
    if isinstance(colour, tuple):
        return colour
    colour = PALETTE.get(colour, colour)
    if colour.startswith("#"):
        h = colour[1:]
        return tuple(int(h[i:i + 2], 16) / 255 for i in (0, 2, 4))
    raise ValueError(f"unknown colour {colour}")


def shade(colour, f):
    r, g, b = rgb(colour)
    if f >= 0:
        return (r + (1 - r) * f, g + (1 - g) * f, b + (1 - b) * f)
    return (r * (1 + f), g * (1 + f), b * (1 + f))


# Primitives -----------------------------------------------------------------------------------

def rounded(cr, x, y, w, h, r):
    r = max(0.0, min(r, w / 2, h / 2))
    cr.new_sub_path()
    cr.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    cr.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    cr.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    cr.arc(x + r, y + r, r, math.pi, 1.5 * math.pi)
    cr.close_path()


def fill_stroke(cr, fill, line=LINE, outline=OUTLINE, alpha=1.0):
    fill = rgb(fill)
    cr.set_source_rgba(*fill, alpha)
    if line > 0:
        cr.fill_preserve()
        cr.set_source_rgb(*outline)
        cr.set_line_width(line)
        cr.set_line_join(cairo.LINE_JOIN_ROUND)
        cr.stroke()
    else:
        cr.fill()


def box(cr, x, y, w, h, colour, r=6, line=LINE, gloss=True):
    rounded(cr, x, y, w, h, r)
    fill_stroke(cr, rgb(colour), line)
    if gloss and h > 10 and w > 10:
        rounded(cr, x + line + 1, y + line + 1, w - 2 * line - 2, (h - 2 * line) * 0.38, max(1, r - 2))
        cr.set_source_rgba(1, 1, 1, 0.22)
        cr.fill()


def circle(cr, cx, cy, r, colour, line=LINE):
    cr.new_sub_path()
    cr.arc(cx, cy, r, 0, 2 * math.pi)
    fill_stroke(cr, rgb(colour) if isinstance(colour, str) else colour, line)


def polygon(cr, points, colour, line=LINE):
    cr.move_to(*points[0])
    for p in points[1:]:
        cr.line_to(*p)
    cr.close_path()
    fill_stroke(cr, rgb(colour) if isinstance(colour, str) else colour, line)


def star_path(cr, cx, cy, r_out, r_in, points=5, rotation=-math.pi / 2):
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = rotation + i * math.pi / points
        (cr.move_to if i == 0 else cr.line_to)(cx + r * math.cos(a), cy + r * math.sin(a))
    cr.close_path()


def heart_path(cr, cx, cy, s):
    """A heart of width about 2s centred at (cx, cy)."""
    cr.move_to(cx, cy + s * 0.95)
    cr.curve_to(cx - s * 1.6, cy - s * 0.1, cx - s * 0.75, cy - s * 1.25, cx, cy - s * 0.45)
    cr.curve_to(cx + s * 0.75, cy - s * 1.25, cx + s * 1.6, cy - s * 0.1, cx, cy + s * 0.95)
    cr.close_path()


def text(cr, s, cx, cy, size, colour="white", bold=True, outline=True, max_w=None):
    cr.select_font_face(FONT, cairo.FONT_SLANT_NORMAL,
                        cairo.FONT_WEIGHT_BOLD if bold else cairo.FONT_WEIGHT_NORMAL)
    cr.set_font_size(size)
    ext = cr.text_extents(s)
    if max_w and ext.width > max_w:
        cr.set_font_size(size * max_w / ext.width)
        ext = cr.text_extents(s)
    x = cx - ext.width / 2 - ext.x_bearing
    y = cy - ext.height / 2 - ext.y_bearing
    cr.move_to(x, y)
    cr.text_path(s)
    if outline:
        cr.set_source_rgb(*OUTLINE)
        cr.set_line_width(max(1.5, size / 7))
        cr.set_line_join(cairo.LINE_JOIN_ROUND)
        cr.stroke_preserve()
    cr.set_source_rgb(*rgb(colour))
    cr.fill()


def line(cr, x0, y0, x1, y1, width=LINE, colour=OUTLINE):
    cr.set_source_rgb(*(rgb(colour) if isinstance(colour, str) else colour))
    cr.set_line_width(width)
    cr.set_line_cap(cairo.LINE_CAP_ROUND)
    cr.move_to(x0, y0)
    cr.line_to(x1, y1)
    cr.stroke()


# Icons: subjects drawn to fill a w x h box -----------------------------------------------------

def icon_coin(cr, w, h, c="gold"):
    r = min(w, h) / 2 - 2
    circle(cr, w / 2, h / 2, r, c)
    circle(cr, w / 2, h / 2, r * 0.68, shade(c, 0.25), line=max(1, r / 10))
    text(cr, "$", w / 2, h / 2, r * 1.05, "darkbrown", outline=False)


def icon_coin_spin(cr, w, h, phase):
    """One of 11 phases of a coin turning about its vertical axis."""
    squash = abs(math.cos(math.pi * phase / 11))
    r = min(w, h) / 2 - 2
    cr.save()
    cr.translate(w / 2, h / 2)
    cr.scale(max(0.12, squash), 1)
    cr.new_sub_path()
    cr.arc(0, 0, r, 0, 2 * math.pi)
    cr.restore()
    fill_stroke(cr, rgb("gold") if phase % 11 < 6 else shade("gold", -0.12))
    if squash > 0.4:
        cr.save()
        cr.translate(w / 2, h / 2)
        cr.scale(squash, 1)
        cr.new_sub_path()
        cr.arc(0, 0, r * 0.62, 0, 2 * math.pi)
        cr.restore()
        cr.set_source_rgba(*shade("gold", 0.35), 1)
        cr.fill()


def icon_coin_stack(cr, w, h):
    for i in range(4):
        y = h - 10 - i * (h - 16) / 4
        cr.save()
        cr.translate(w / 2, y)
        cr.scale(1, 0.4)
        cr.new_sub_path()
        cr.arc(0, 0, w / 2 - 3, 0, 2 * math.pi)
        cr.restore()
        fill_stroke(cr, rgb("gold"))
    icon_coin(cr, w, h * 0.8)


def icon_diamond(cr, w, h, c="sky"):
    m = 2
    top, mid = m + h * 0.08, h * 0.38
    pts = [(w * 0.25, top), (w * 0.75, top), (w - m, mid), (w / 2, h - m), (m, mid)]
    polygon(cr, pts, c)
    polygon(cr, [(w * 0.25, top), (w * 0.75, top), (w * 0.62, mid), (w * 0.38, mid)], shade(c, 0.45), 1)
    polygon(cr, [(w * 0.38, mid), (w * 0.62, mid), (w / 2, h - m)], shade(c, -0.15), 1)


def icon_energy(cr, w, h, c="yellow"):
    pts = [(w * 0.62, 2), (w * 0.18, h * 0.56), (w * 0.47, h * 0.56), (w * 0.36, h - 2),
           (w * 0.84, h * 0.40), (w * 0.54, h * 0.40)]
    polygon(cr, pts, c)


def icon_star(cr, w, h, c="yellow", blank=False):
    r = min(w, h) / 2 - 1.5
    star_path(cr, w / 2, h / 2 + r * 0.06, r, r * 0.48)
    if blank:
        fill_stroke(cr, shade("grey", -0.1))
        star_path(cr, w / 2, h / 2 + r * 0.06, r * 0.62, r * 0.3)
        cr.set_source_rgba(*shade("grey", -0.35), 1)
        cr.fill()
    else:
        fill_stroke(cr, rgb(c))
        star_path(cr, w / 2 - r * 0.1, h / 2 - r * 0.05, r * 0.45, r * 0.22)
        cr.set_source_rgba(1, 1, 1, 0.45)
        cr.fill()


def icon_ticket(cr, w, h, c="red", stub=True):
    m = 2
    x0, y0, x1, y1 = m, h * 0.18, w - m, h * 0.82
    rr = (y1 - y0) * 0.16
    cr.move_to(x0, y0)
    cr.line_to(x1, y0)
    cr.line_to(x1, (y0 + y1) / 2 - rr)
    cr.arc_negative(x1, (y0 + y1) / 2, rr, -math.pi / 2, math.pi / 2)
    cr.line_to(x1, y1)
    cr.line_to(x0, y1)
    cr.line_to(x0, (y0 + y1) / 2 + rr)
    cr.arc_negative(x0, (y0 + y1) / 2, rr, math.pi / 2, -math.pi / 2)
    cr.close_path()
    fill_stroke(cr, rgb(c))
    if stub:
        sx = x0 + (x1 - x0) * 0.7
        cr.set_dash([2, 2])
        line(cr, sx, y0 + 2, sx, y1 - 2, 1.2, "white")
        cr.set_dash([])
        star_path(cr, (x0 + sx) / 2, (y0 + y1) / 2, (y1 - y0) * 0.28, (y1 - y0) * 0.13)
        cr.set_source_rgba(1, 1, 1, 0.9)
        cr.fill()


def icon_glasses(cr, w, h, c="navy"):
    r = min(w * 0.22, h * 0.3)
    cy = h * 0.52
    for cx, lens in ((w * 0.29, "red"), (w * 0.71, "sky")):
        rounded(cr, cx - r, cy - r * 0.8, 2 * r, 1.6 * r, r * 0.45)
        fill_stroke(cr, rgb(lens))
    line(cr, w * 0.29 + r, cy - r * 0.3, w * 0.71 - r, cy - r * 0.3, 3)
    line(cr, w * 0.29 - r, cy - r * 0.5, 2, cy - r * 1.2, 3)
    line(cr, w * 0.71 + r, cy - r * 0.5, w - 2, cy - r * 1.2, 3)


def icon_card(cr, w, h, c="purple"):
    box(cr, 3, h * 0.2, w - 6, h * 0.6, c, r=4)
    cr.rectangle(3 + 1, h * 0.32, w - 8, h * 0.1)
    cr.set_source_rgb(*OUTLINE)
    cr.fill()
    box(cr, w * 0.12, h * 0.5, w * 0.22, h * 0.16, "gold", r=2, line=1, gloss=False)
    text(cr, "VIP", w * 0.66, h * 0.6, h * 0.18, "white", outline=False)


def icon_vip_stamp(cr, w, h, c="purple"):
    box(cr, w * 0.36, 3, w * 0.28, h * 0.36, "wood", r=5)
    box(cr, w * 0.18, h * 0.36, w * 0.64, h * 0.2, "darkbrown", r=3)
    box(cr, w * 0.12, h * 0.55, w * 0.76, h * 0.28, c, r=3)
    text(cr, "VIP", w / 2, h * 0.69, h * 0.2, "gold", outline=False)


def icon_stamp(cr, w, h, c="red"):
    box(cr, w * 0.38, 3, w * 0.24, h * 0.4, "wood", r=5)
    box(cr, w * 0.22, h * 0.40, w * 0.56, h * 0.18, "darkbrown", r=3)
    box(cr, w * 0.15, h * 0.58, w * 0.70, h * 0.22, c, r=3)
    line(cr, w * 0.2, h * 0.9, w * 0.8, h * 0.9, 2.5, c)


def icon_newspaper(cr, w, h, c="cream"):
    polygon(cr, [(w * 0.12, h * 0.16), (w * 0.88, h * 0.1), (w * 0.9, h * 0.86), (w * 0.1, h * 0.9)], c)
    box(cr, w * 0.2, h * 0.22, w * 0.6, h * 0.14, "darkgrey", r=1, line=0, gloss=False)
    for i in range(4):
        y = h * (0.45 + i * 0.1)
        line(cr, w * 0.2, y, w * (0.48 if i % 2 else 0.8), y, 1.5, "grey")
    box(cr, w * 0.55, h * 0.43, w * 0.25, h * 0.3, "sky", r=1, line=1, gloss=False)


def icon_ring(cr, w, h, c="gold"):
    cr.new_sub_path()
    cr.arc(w / 2, h * 0.6, min(w, h) * 0.32, 0, 2 * math.pi)
    cr.set_source_rgb(*OUTLINE)
    cr.set_line_width(7)
    cr.stroke_preserve()
    cr.set_source_rgb(*rgb(c))
    cr.set_line_width(4)
    cr.stroke()
    icon_diamond_small(cr, w / 2, h * 0.22, min(w, h) * 0.2)


def icon_diamond_small(cr, cx, cy, s):
    polygon(cr, [(cx - s, cy), (cx - s * 0.5, cy - s * 0.6), (cx + s * 0.5, cy - s * 0.6), (cx + s, cy),
                 (cx, cy + s)], "sky", 1.5)


def icon_wristband(cr, w, h, c="teal"):
    cr.save()
    cr.translate(w / 2, h / 2)
    cr.scale(1, 0.55)
    cr.new_sub_path()
    cr.arc(0, 0, min(w, h) * 0.4, 0, 2 * math.pi)
    cr.restore()
    cr.set_source_rgb(*OUTLINE)
    cr.set_line_width(9)
    cr.stroke_preserve()
    cr.set_source_rgb(*rgb(c))
    cr.set_line_width(6)
    cr.stroke()


def icon_person(cr, w, h, c="blue"):
    circle(cr, w / 2, h * 0.3, min(w, h) * 0.18, "#f2c7a5")
    cr.move_to(w * 0.2, h - 3)
    cr.curve_to(w * 0.2, h * 0.5, w * 0.8, h * 0.5, w * 0.8, h - 3)
    cr.close_path()
    fill_stroke(cr, rgb(c))


def icon_machine(cr, w, h, c="blue"):
    box(cr, w * 0.18, 3, w * 0.64, h - 6, c, r=5)
    box(cr, w * 0.28, h * 0.14, w * 0.44, h * 0.28, "sky", r=3, line=1.5)
    box(cr, w * 0.3, h * 0.56, w * 0.4, h * 0.1, "black", r=2, line=1, gloss=False)
    box(cr, w * 0.34, h * 0.72, w * 0.32, h * 0.12, "red", r=2, line=1, gloss=False)


def icon_counter(cr, w, h, c="wood"):
    box(cr, 3, h * 0.45, w - 6, h * 0.5, c, r=4)
    box(cr, 2, h * 0.38, w - 4, h * 0.12, shade(c, -0.25), r=3)
    box(cr, w * 0.55, h * 0.08, w * 0.3, h * 0.3, "darkgrey", r=2)
    text(cr, "TICKET", w / 2, h * 0.7, h * 0.16, "white", outline=False, max_w=w * 0.8)


def icon_chair(cr, w, h, c="red"):
    box(cr, w * 0.2, 3, w * 0.6, h * 0.55, c, r=8)
    box(cr, w * 0.1, h * 0.45, w * 0.8, h * 0.25, shade(c, -0.1), r=6)
    box(cr, w * 0.08, h * 0.35, w * 0.16, h * 0.45, shade(c, -0.25), r=4)
    box(cr, w * 0.76, h * 0.35, w * 0.16, h * 0.45, shade(c, -0.25), r=4)
    line(cr, w * 0.22, h * 0.8, w * 0.22, h - 3, 3)
    line(cr, w * 0.78, h * 0.8, w * 0.78, h - 3, 3)


def icon_burger(cr, w, h):
    box(cr, w * 0.12, h * 0.18, w * 0.76, h * 0.3, "orange", r=h * 0.15)
    box(cr, w * 0.1, h * 0.46, w * 0.8, h * 0.1, "green", r=3, line=1.5)
    box(cr, w * 0.12, h * 0.54, w * 0.76, h * 0.12, "darkbrown", r=3, line=1.5)
    box(cr, w * 0.12, h * 0.65, w * 0.76, h * 0.18, "orange", r=5)


def icon_pizza(cr, w, h):
    polygon(cr, [(w * 0.15, h * 0.2), (w * 0.85, h * 0.2), (w / 2, h * 0.9)], "yellow")
    box(cr, w * 0.12, h * 0.12, w * 0.76, h * 0.12, "orange", r=4)
    for px, py in ((0.4, 0.35), (0.58, 0.42), (0.5, 0.6)):
        circle(cr, w * px, h * py, min(w, h) * 0.06, "red", 1)


def icon_bottle(cr, w, h, c="red", label=None):
    box(cr, w * 0.42, 3, w * 0.16, h * 0.22, shade(c, -0.2), r=2)
    box(cr, w * 0.3, h * 0.22, w * 0.4, h * 0.7, c, r=7)
    box(cr, w * 0.3, h * 0.45, w * 0.4, h * 0.22, "white", r=1, line=1, gloss=False)
    if label:
        text(cr, label, w / 2, h * 0.56, h * 0.13, c, outline=False, max_w=w * 0.36)


def icon_cup(cr, w, h, c="red", straw=True):
    polygon(cr, [(w * 0.22, h * 0.25), (w * 0.78, h * 0.25), (w * 0.68, h - 3), (w * 0.32, h - 3)], c)
    box(cr, w * 0.18, h * 0.18, w * 0.64, h * 0.1, "white", r=3)
    if straw:
        line(cr, w * 0.55, h * 0.2, w * 0.66, 3, 3, "white")
    box(cr, w * 0.3, h * 0.5, w * 0.4, h * 0.14, "white", r=2, line=0, gloss=False)


def icon_popcorn(cr, w, h):
    for px, py in ((0.3, 0.28), (0.45, 0.2), (0.6, 0.24), (0.72, 0.3), (0.38, 0.36), (0.56, 0.34)):
        circle(cr, w * px, h * py, min(w, h) * 0.12, "cream", 1.5)
    polygon(cr, [(w * 0.2, h * 0.35), (w * 0.8, h * 0.35), (w * 0.7, h - 3), (w * 0.3, h - 3)], "white")
    for i in range(3):
        x = w * (0.32 + i * 0.18)
        cr.rectangle(x, h * 0.38, w * 0.08, h * 0.55)
        cr.set_source_rgb(*rgb("red"))
        cr.fill()


def icon_fries(cr, w, h):
    for i in range(5):
        x = w * (0.3 + i * 0.1)
        box(cr, x, h * 0.12 + (i % 2) * 4, w * 0.08, h * 0.5, "yellow", r=2, line=1.2, gloss=False)
    polygon(cr, [(w * 0.22, h * 0.42), (w * 0.78, h * 0.42), (w * 0.7, h - 3), (w * 0.3, h - 3)], "red")


def icon_tissue(cr, w, h):
    box(cr, w * 0.14, h * 0.42, w * 0.72, h * 0.46, "sky", r=5)
    cr.move_to(w * 0.38, h * 0.45)
    cr.curve_to(w * 0.3, h * 0.2, w * 0.52, h * 0.1, w * 0.5, 3)
    cr.curve_to(w * 0.62, h * 0.15, w * 0.7, h * 0.3, w * 0.62, h * 0.45)
    cr.close_path()
    fill_stroke(cr, rgb("white"))


def icon_water(cr, w, h):
    icon_bottle(cr, w, h, "sky")
    cr.move_to(w / 2, h * 0.47)
    cr.curve_to(w * 0.42, h * 0.56, w * 0.44, h * 0.64, w / 2, h * 0.64)
    cr.curve_to(w * 0.56, h * 0.64, w * 0.58, h * 0.56, w / 2, h * 0.47)
    cr.set_source_rgb(*rgb("blue"))
    cr.fill()


def icon_sauce(cr, w, h, c="red"):
    icon_bottle(cr, w, h, c)


def icon_shampoo(cr, w, h):
    box(cr, w * 0.36, 3, w * 0.28, h * 0.16, "white", r=2)
    box(cr, w * 0.26, h * 0.18, w * 0.48, h * 0.74, "pink", r=9)
    circle(cr, w / 2, h * 0.55, min(w, h) * 0.12, "white", 1)


def icon_table(cr, w, h, c="wood"):
    box(cr, w * 0.06, h * 0.3, w * 0.88, h * 0.18, c, r=4)
    for x in (0.16, 0.78):
        box(cr, w * x, h * 0.46, w * 0.07, h * 0.48, shade(c, -0.3), r=2, gloss=False)


def icon_basin(cr, w, h):
    box(cr, w * 0.44, h * 0.08, w * 0.12, h * 0.25, "silver", r=2)
    line(cr, w * 0.5, h * 0.12, w * 0.68, h * 0.12, 3, "silver")
    cr.move_to(w * 0.1, h * 0.34)
    cr.line_to(w * 0.9, h * 0.34)
    cr.curve_to(w * 0.9, h * 0.75, w * 0.1, h * 0.75, w * 0.1, h * 0.34)
    cr.close_path()
    fill_stroke(cr, rgb("white"))
    box(cr, w * 0.42, h * 0.68, w * 0.16, h * 0.28, "silver", r=2, gloss=False)


def icon_seat(cr, w, h, c="red"):
    box(cr, w * 0.16, 3, w * 0.68, h * 0.58, c, r=7)
    box(cr, w * 0.08, h * 0.5, w * 0.84, h * 0.3, shade(c, -0.15), r=6)
    box(cr, w * 0.18, h * 0.78, w * 0.64, h * 0.18, "darkgrey", r=3, gloss=False)


def icon_genre(cr, w, h, genre, colour=True):
    colours = {"action": "red", "thriller": "purple", "comedy": "yellow", "adventure": "green"}
    c = colours[genre] if colour else "grey"
    circle(cr, w / 2, h / 2, min(w, h) / 2 - 2, c)
    s = min(w, h)
    cx, cy = w / 2, h / 2
    if genre == "action":
        icon_energy_at(cr, cx, cy, s * 0.6)
    elif genre == "thriller":
        circle(cr, cx, cy - s * 0.05, s * 0.22, "white", 1.5)
        circle(cr, cx - s * 0.08, cy - s * 0.08, s * 0.05, "black", 0)
        circle(cr, cx + s * 0.08, cy - s * 0.08, s * 0.05, "black", 0)
        polygon(cr, [(cx - s * 0.12, cy + s * 0.12), (cx + s * 0.12, cy + s * 0.12), (cx, cy + s * 0.3)],
                "white", 1.5)
    elif genre == "comedy":
        circle(cr, cx, cy, s * 0.3, "white", 1.5)
        circle(cr, cx - s * 0.1, cy - s * 0.07, s * 0.04, "black", 0)
        circle(cr, cx + s * 0.1, cy - s * 0.07, s * 0.04, "black", 0)
        cr.arc(cx, cy + s * 0.02, s * 0.16, 0.15 * math.pi, 0.85 * math.pi)
        cr.set_source_rgb(*OUTLINE)
        cr.set_line_width(2)
        cr.stroke()
    else:
        polygon(cr, [(cx - s * 0.3, cy + s * 0.22), (cx - s * 0.05, cy - s * 0.25), (cx + s * 0.08, cy),
                     (cx + s * 0.16, cy - s * 0.12), (cx + s * 0.32, cy + s * 0.22)], "white", 1.5)


def icon_energy_at(cr, cx, cy, s):
    cr.save()
    cr.translate(cx - s / 2, cy - s / 2)
    icon_energy(cr, s, s, "white")
    cr.restore()


def icon_clock(cr, w, h, c="white"):
    r = min(w, h) / 2 - 2
    circle(cr, w / 2, h / 2, r, "blue")
    circle(cr, w / 2, h / 2, r * 0.78, c, 1.5)
    line(cr, w / 2, h / 2, w / 2, h / 2 - r * 0.55, 2.5)
    line(cr, w / 2, h / 2, w / 2 + r * 0.4, h / 2, 2.5)


def icon_video(cr, w, h, c="red"):
    box(cr, 3, h * 0.25, w * 0.66, h * 0.5, c, r=5)
    polygon(cr, [(w * 0.7, h * 0.5), (w - 3, h * 0.28), (w - 3, h * 0.72)], c)
    polygon(cr, [(w * 0.26, h * 0.36), (w * 0.26, h * 0.64), (w * 0.46, h * 0.5)], "white", 1)


def icon_lock(cr, w, h, c="gold"):
    cr.new_sub_path()
    cr.arc(w / 2, h * 0.42, w * 0.22, math.pi, 2 * math.pi)
    cr.set_source_rgb(*OUTLINE)
    cr.set_line_width(6)
    cr.stroke_preserve()
    cr.set_source_rgb(*rgb("silver"))
    cr.set_line_width(3)
    cr.stroke()
    box(cr, w * 0.18, h * 0.42, w * 0.64, h * 0.46, c, r=5)
    circle(cr, w / 2, h * 0.62, min(w, h) * 0.07, "black", 0)


def icon_tick(cr, w, h, c="green"):
    cr.move_to(w * 0.1, h * 0.55)
    cr.line_to(w * 0.4, h * 0.85)
    cr.line_to(w * 0.92, h * 0.18)
    cr.set_line_cap(cairo.LINE_CAP_ROUND)
    cr.set_line_join(cairo.LINE_JOIN_ROUND)
    cr.set_source_rgb(*OUTLINE)
    cr.set_line_width(min(w, h) * 0.26)
    cr.stroke_preserve()
    cr.set_source_rgb(*rgb(c))
    cr.set_line_width(min(w, h) * 0.15)
    cr.stroke()


def icon_cross(cr, w, h, c="red"):
    for a, b in (((0.2, 0.2), (0.8, 0.8)), ((0.8, 0.2), (0.2, 0.8))):
        cr.move_to(w * a[0], h * a[1])
        cr.line_to(w * b[0], h * b[1])
    cr.set_line_cap(cairo.LINE_CAP_ROUND)
    cr.set_source_rgb(*OUTLINE)
    cr.set_line_width(min(w, h) * 0.28)
    cr.stroke_preserve()
    cr.set_source_rgb(*rgb(c))
    cr.set_line_width(min(w, h) * 0.16)
    cr.stroke()


def icon_symbol(cr, w, h, symbol, c="white"):
    s = min(w, h)
    cx, cy = w / 2, h / 2
    if symbol == "play":
        polygon(cr, [(cx - s * 0.22, cy - s * 0.28), (cx - s * 0.22, cy + s * 0.28), (cx + s * 0.3, cy)], c)
    elif symbol == "pause":
        box(cr, cx - s * 0.24, cy - s * 0.26, s * 0.16, s * 0.52, c, r=2, gloss=False)
        box(cr, cx + s * 0.08, cy - s * 0.26, s * 0.16, s * 0.52, c, r=2, gloss=False)
    elif symbol == "home":
        polygon(cr, [(cx, cy - s * 0.32), (cx + s * 0.32, cy), (cx + s * 0.22, cy), (cx + s * 0.22, cy + s * 0.28),
                     (cx - s * 0.22, cy + s * 0.28), (cx - s * 0.22, cy), (cx - s * 0.32, cy)], c)
    elif symbol == "replay":
        cr.new_sub_path()
        cr.arc(cx, cy, s * 0.24, -0.3 * math.pi, 1.4 * math.pi)
        cr.set_source_rgb(*OUTLINE)
        cr.set_line_width(s * 0.16)
        cr.stroke_preserve()
        cr.set_source_rgb(*rgb(c))
        cr.set_line_width(s * 0.09)
        cr.stroke()
        polygon(cr, [(cx + s * 0.1, cy - s * 0.38), (cx + s * 0.34, cy - s * 0.24), (cx + s * 0.1, cy - s * 0.08)], c)
    elif symbol == "next":
        polygon(cr, [(cx - s * 0.28, cy - s * 0.26), (cx - s * 0.28, cy + s * 0.26), (cx + s * 0.02, cy)], c)
        polygon(cr, [(cx, cy - s * 0.26), (cx, cy + s * 0.26), (cx + s * 0.3, cy)], c)
    elif symbol == "close":
        icon_cross(cr, w, h, "white")
    elif symbol == "note":
        circle(cr, cx - s * 0.12, cy + s * 0.18, s * 0.13, c)
        circle(cr, cx + s * 0.2, cy + s * 0.1, s * 0.13, c)
        polygon(cr, [(cx - s * 0.02, cy + s * 0.18), (cx - s * 0.02, cy - s * 0.3), (cx + s * 0.3, cy - s * 0.38),
                     (cx + s * 0.3, cy + s * 0.1), (cx + s * 0.24, cy + s * 0.1), (cx + s * 0.24, cy - s * 0.22),
                     (cx + s * 0.04, cy - s * 0.16), (cx + s * 0.04, cy + s * 0.18)], c, 1.5)
    elif symbol == "speaker":
        polygon(cr, [(cx - s * 0.3, cy - s * 0.12), (cx - s * 0.12, cy - s * 0.12), (cx + s * 0.08, cy - s * 0.3),
                     (cx + s * 0.08, cy + s * 0.3), (cx - s * 0.12, cy + s * 0.12), (cx - s * 0.3, cy + s * 0.12)], c)
        for r in (0.2, 0.32):
            cr.new_sub_path()
            cr.arc(cx + s * 0.08, cy, s * r, -0.3 * math.pi, 0.3 * math.pi)
            cr.set_source_rgb(*rgb(c))
            cr.set_line_width(2.5)
            cr.stroke()
    elif symbol == "up":
        polygon(cr, [(cx, cy - s * 0.34), (cx + s * 0.3, cy), (cx + s * 0.12, cy), (cx + s * 0.12, cy + s * 0.32),
                     (cx - s * 0.12, cy + s * 0.32), (cx - s * 0.12, cy), (cx - s * 0.3, cy)], c)
    elif symbol == "plus":
        box(cr, cx - s * 0.3, cy - s * 0.09, s * 0.6, s * 0.18, c, r=2, gloss=False)
        box(cr, cx - s * 0.09, cy - s * 0.3, s * 0.18, s * 0.6, c, r=2, gloss=False)
    elif symbol == "customer":
        icon_person(cr, w, h, "blue")
    elif symbol == "tips":
        icon_coin(cr, w, h)
    elif symbol == "combo":
        icon_energy(cr, w, h, "orange")


ICONS = {
    "coin": icon_coin, "coin_stack": icon_coin_stack, "diamond": icon_diamond, "energy": icon_energy,
    "star": icon_star, "ticket": icon_ticket, "glasses": icon_glasses, "card": icon_card,
    "vip_stamp": icon_vip_stamp, "stamp": icon_stamp, "newspaper": icon_newspaper, "ring": icon_ring,
    "wristband": icon_wristband, "person": icon_person, "machine": icon_machine, "counter": icon_counter,
    "chair": icon_chair, "burger": icon_burger, "pizza": icon_pizza, "bottle": icon_bottle, "cup": icon_cup,
    "popcorn": icon_popcorn, "fries": icon_fries, "tissue": icon_tissue, "water": icon_water,
    "sauce": icon_sauce, "shampoo": icon_shampoo, "table": icon_table, "basin": icon_basin,
    "seat": icon_seat, "clock": icon_clock, "video": icon_video, "lock": icon_lock, "tick": icon_tick,
    "cross": icon_cross,
}


def draw_icon(cr, w, h, subject, colour=None, inset=0):
    cr.save()
    cr.translate(inset, inset)
    w, h = w - 2 * inset, h - 2 * inset
    if subject.startswith("genre_"):
        _, genre, *rest = subject.split("_")
        icon_genre(cr, w, h, genre, colour != "grey")
    elif subject.startswith("symbol_"):
        icon_symbol(cr, w, h, subject[7:], colour or "white")
    elif subject == "star_blank":
        icon_star(cr, w, h, blank=True)
    elif subject.startswith("coin_spin_"):
        icon_coin_spin(cr, w, h, int(subject[10:]))
    else:
        fn = ICONS[subject]
        if colour and fn.__code__.co_argcount >= 4:
            fn(cr, w, h, colour)
        else:
            fn(cr, w, h)
    cr.restore()
