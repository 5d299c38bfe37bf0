"""Looks of the screening hall: the room, screen, curtains and door, the snack stations behind their
counter, the fryers, the seats with their upgrade looks, glow outlines and lights, the front lights,
the back light behind the screen, the floor lights, and the tissue a customer holds."""

import math

import cairo

from art import OUTLINE, box, circle, fill_stroke, line, polygon, rgb, rounded, shade, text
from looks import c_or
from looks_hall import draw_icon_at

BACK_BAND = 208            # image rows of the back wall (design y 432 to 640)
ROW_Y = (303, 425, 546)    # image y of the seat rows A, B, C
AISLES = ((278, 393), (819, 940))


def look_sh_room(cr, w, h, colour, caption, arg):
    """The hall: a dark back wall, stepped floor for the three seat rows, lit aisles."""
    cr.rectangle(0, 0, w, BACK_BAND)
    grad = cairo.LinearGradient(0, 0, 0, BACK_BAND)
    grad.add_color_stop_rgb(0, *shade("navy", -0.6))
    grad.add_color_stop_rgb(1, *shade("navy", -0.2))
    cr.set_source(grad)
    cr.fill()
    for x in range(0, w, 56):
        cr.rectangle(x, 0, 6, BACK_BAND)
        cr.set_source_rgba(1, 1, 1, 0.04)
        cr.fill()
    cr.rectangle(0, BACK_BAND, w, h - BACK_BAND)
    cr.set_source_rgb(*shade("carpet", -0.45))
    cr.fill()
    tiers = (BACK_BAND, 250, 372, 493, h)
    for i in range(len(tiers) - 1):
        cr.rectangle(0, tiers[i], w, tiers[i + 1] - tiers[i])
        cr.set_source_rgba(*shade("carpet", -0.25 - 0.06 * i), 1)
        cr.fill()
        cr.rectangle(0, tiers[i + 1] - 8, w, 8)
        cr.set_source_rgba(0, 0, 0, 0.25)
        cr.fill()
    for x0, x1 in AISLES:
        cr.rectangle(x0 - 20, BACK_BAND + 40, x1 - x0 + 40, h - BACK_BAND - 40)
        cr.set_source_rgba(*shade("carpet", -0.05), 1)
        cr.fill()
        for y in range(BACK_BAND + 60, h, 60):
            circle(cr, x0 - 12, y, 3, "yellow", 0)
            circle(cr, x1 + 12, y, 3, "yellow", 0)
    cr.rectangle(0, BACK_BAND - 10, w, 10)
    cr.set_source_rgb(*rgb("gold"))
    cr.fill()


def look_sh_screen(cr, w, h, colour, caption, arg):
    """The film screen hanging from its top edge (anchor (0.5, 1)), a scene of a film on it."""
    line(cr, w * 0.2, 0, w * 0.2, 12, 3, "silver")
    line(cr, w * 0.8, 0, w * 0.8, 12, 3, "silver")
    box(cr, 2, 10, w - 4, h - 12, "black", r=6)
    rounded(cr, 10, 18, w - 20, h - 28, 3)
    grad = cairo.LinearGradient(0, 18, 0, h - 10)
    grad.add_color_stop_rgb(0, *shade("sky", 0.3))
    grad.add_color_stop_rgb(1, *shade("sky", -0.1))
    cr.set_source(grad)
    cr.fill()
    polygon(cr, [(12, h - 12), (w * 0.3, h * 0.45), (w * 0.5, h * 0.7), (w * 0.7, h * 0.35), (w - 12, h - 12)],
            "green", 1.5)
    circle(cr, w * 0.82, h * 0.32, 14, "yellow", 1.5)


def look_sh_curtains(cr, w, h, colour, caption, arg):
    """Red stage curtains at both sides and a pelmet; the middle stays clear for the screen."""
    c = c_or(colour, "carpet")
    for x0 in (0, w - 90):
        cr.move_to(x0, 0)
        cr.line_to(x0 + 90, 0)
        if x0 == 0:
            cr.curve_to(x0 + 60, h * 0.5, x0 + 80, h * 0.8, x0 + 50, h - 2)
            cr.line_to(x0, h - 2)
        else:
            cr.line_to(x0 + 90, h - 2)
            cr.line_to(x0 + 40, h - 2)
            cr.curve_to(x0 + 10, h * 0.8, x0 + 30, h * 0.5, x0, 0)
        cr.close_path()
        fill_stroke(cr, rgb(c))
        for k in range(1, 4):
            line(cr, x0 + k * 22, 6, x0 + k * 22 + (6 if x0 else -6), h * 0.8, 2, shade(c, -0.3))
    box(cr, 0, 0, w, 26, shade(c, -0.15), r=6)
    for i in range(14):
        circle(cr, 20 + i * (w - 40) / 13, 13, 3, "gold", 0)


def look_sh_stage(cr, w, h, colour, caption, arg):
    """The low stage front under the screen, across the back wall."""
    c = c_or(colour, "darkbrown")
    box(cr, 2, 2, w - 4, h * 0.3, shade(c, 0.3), r=6)
    box(cr, 6, h * 0.3, w - 12, h * 0.66, c, r=4)
    for x in range(30, int(w) - 20, 60):
        circle(cr, x, h * 0.62, 3, "yellow", 0)


def look_sh_shelf(cr, w, h, colour, caption, arg):
    """A wooden shelf or counter piece; arg 'top' draws only a top with an edge."""
    c = c_or(colour, "wood")
    if arg == "top":
        box(cr, 2, 2, w - 4, h - 4, c, r=6)
        return
    box(cr, 2, 2, w - 4, h * 0.4, c, r=6)
    box(cr, 6, h * 0.4, w - 12, h * 0.58, shade(c, -0.3), r=4)


def look_sh_restock(cr, w, h, colour, caption, arg):
    """The restock box: bright with a white plus, so a grey tint reads as idle."""
    c = c_or(colour, "orange")
    box(cr, 4, h * 0.22, w - 8, h * 0.76, c, r=6)
    polygon(cr, [(4, h * 0.22), (w * 0.2, 4), (w * 0.8, 4), (w - 4, h * 0.22)], shade(c, 0.25), 2)
    circle(cr, w / 2, h * 0.6, min(w, h) * 0.2, "green")
    text(cr, "+", w / 2, h * 0.6, min(w, h) * 0.32, "white")


def look_sh_door(cr, w, h, colour, caption, arg):
    """'frame' the doorway with its EXIT sign, 'leaf' the open door leaf, 'mat' the mat before it."""
    if arg == "frame":
        box(cr, 2, 16, w - 4, h - 18, "darkbrown", r=6)
        rounded(cr, 14, 28, w - 28, h - 30, 3)
        cr.set_source_rgb(*shade("navy", -0.6))
        cr.fill()
        box(cr, w * 0.25, 0, w * 0.5, 18, "green", r=4)
        text(cr, "EXIT", w / 2, 9, 11, "white", outline=False)
    elif arg == "leaf":
        polygon(cr, [(2, 2), (w - 4, 12), (w - 4, h - 12), (2, h - 2)], shade("carpet", -0.1), 2)
        circle(cr, w - 14, h / 2, 3.5, "gold", 1)
    else:
        rounded(cr, 2, 2, w - 4, h - 4, 8)
        fill_stroke(cr, rgb("carpet"))
        rounded(cr, 8, 8, w - 16, h - 16, 4)
        cr.set_source_rgb(*rgb("gold"))
        cr.set_line_width(2)
        cr.stroke()


def look_sh_fryer(cr, w, h, colour, caption, arg):
    """Fryer layers at one point: 'body', 'oil' and 'basket'; 'side' is the side shelf beside it."""
    if arg == "body":
        box(cr, 2, h * 0.3, w - 4, h * 0.68, "silver", r=5)
        box(cr, 8, h * 0.62, w - 16, h * 0.1, "darkgrey", r=2, gloss=False)
    elif arg == "oil":
        rounded(cr, 6, h * 0.22, w - 12, h * 0.16, 4)
        fill_stroke(cr, rgb("gold"), 1.5)
    elif arg == "basket":
        rounded(cr, 12, 4, w - 24, h * 0.28, 3)
        cr.set_source_rgb(*rgb("darkgrey"))
        cr.set_line_width(2)
        cr.stroke()
        for i in range(4):
            box(cr, 16 + i * (w - 32) / 4, 2, 4, h * 0.2, "yellow", r=1, line=1, gloss=False)
        line(cr, w - 12, h * 0.12, w - 2, 2, 3)
    else:
        box(cr, 2, h * 0.3, w - 4, h * 0.68, "darkgrey", r=4)
        draw_icon_at(cr, "fries", 4, 0, w - 8, h * 0.4)


def look_sh_station(cr, w, h, colour, caption, arg):
    """A snack station against the back wall: a stand showing its food on a light sign across its
    front. The stock badge sits over the stand's top edge and the display's lower edge hides the top
    of the stations under it, so the food is drawn low, where both leave it in sight."""
    c = c_or(colour, "red")
    box(cr, 4, h * 0.36, w - 8, h * 0.62, c, r=6)
    box(cr, 9, h * 0.46, w - 18, h * 0.38, "cream", r=5, gloss=False)
    draw_icon_at(cr, arg, 12, h * 0.47, w - 24, h * 0.36)
    box(cr, 8, h * 0.86, w - 16, h * 0.08, shade(c, -0.35), r=3, gloss=False)


def look_sh_front_light(cr, w, h, colour, caption, arg):
    """A beam rising from the floor, standing on its lower edge (anchor (0.5, 0)); frames 1 to 4
    sweep it from left to right. See-through, so it never hides a customer."""
    k = int(arg)
    angle = (k - 2.5) * 0.12
    cr.save()
    cr.translate(w / 2, h)
    cr.rotate(angle)
    cr.move_to(-10, 0)
    cr.line_to(-w * 0.42, -h * 0.95)
    cr.line_to(w * 0.42, -h * 0.95)
    cr.line_to(10, 0)
    cr.close_path()
    # Bright at its foot, and only a haze where it crosses the front row's seat labels (from about
    # 0.45 of its height up), so the black numbers stay black.
    grad = cairo.LinearGradient(0, 0, 0, -h)
    for at, alpha in ((0, 0.5), (0.3, 0.16), (0.42, 0.05), (0.6, 0.03), (1, 0.0)):
        grad.add_color_stop_rgba(at, *rgb(c_or(colour, "yellow")), alpha)
    cr.set_source(grad)
    cr.fill()
    cr.restore()


def seat(cr, w, h, c):
    box(cr, 6, 4, w - 12, h * 0.55, c, r=12)
    box(cr, 2, h * 0.5, w - 4, h * 0.3, shade(c, 0.15), r=10)
    for x in (4, w - 14):
        box(cr, x, h * 0.42, 10, h * 0.4, shade(c, -0.3), r=4)
    box(cr, w / 2 - 6, h * 0.8, 12, h * 0.18, "darkgrey", r=3, gloss=False)


def look_sh_chair(cr, w, h, colour, caption, arg):
    """A cinema seat; its number plate (a light panel at the top of the backrest) carries the seat
    label at (47, 89). 'base' the seat, 'trim' and 'cup' the two upgrade looks at its size."""
    c = c_or(colour, "red")
    if arg == "base":
        seat(cr, w, h, rgb(c))
        rounded(cr, w / 2 - 40, h - 89 - 12, 80, 24, 8)
        fill_stroke(cr, rgb("cream"), 1.5)
    elif arg == "trim":
        rounded(cr, 6, 4, w - 12, h * 0.55, 12)
        cr.set_source_rgb(*rgb("gold"))
        cr.set_line_width(3.5)
        cr.stroke()
        rounded(cr, 2, h * 0.5, w - 4, h * 0.3, 10)
        cr.stroke()
    else:
        for x in (4, w - 14):
            circle(cr, x + 5, h * 0.44, 6, "silver", 1.5)
            rounded(cr, x + 1, h * 0.3, 8, h * 0.14, 2)
            fill_stroke(cr, rgb("red"), 1.2)


def look_sh_chair_stroke(cr, w, h, colour, caption, arg):
    """The selection outline behind a seat: a seat shape larger than the seat on every side, so only
    its rim shows around it."""
    c = c_or(colour, "yellow")
    for i in range(4, 0, -1):
        rounded(cr, 5 - i, 5 - i, w - 10 + 2 * i, h - 10 + 2 * i, 18 + i)
        cr.set_source_rgba(*rgb(c), 0.25)
        cr.fill()
    rounded(cr, 5, 5, w - 10, h - 10, 18)
    cr.set_source_rgb(*rgb(c))
    cr.fill()


def look_sh_glow(cr, w, h, colour, caption, arg):
    """A soft elliptic pool of light (chair and floor lights, the back light)."""
    c = rgb(c_or(colour, "yellow"))
    strength = float(arg) if arg else 0.8
    cr.save()
    cr.translate(w / 2, h / 2)
    cr.scale(w / 2, h / 2)
    grad = cairo.RadialGradient(0, 0, 0, 0, 0, 1)
    grad.add_color_stop_rgba(0, *c, strength)
    grad.add_color_stop_rgba(0.6, *c, strength * 0.45)
    grad.add_color_stop_rgba(1, *c, 0)
    cr.arc(0, 0, 1, 0, 2 * math.pi)
    cr.set_source(grad)
    cr.fill()
    cr.restore()


def look_sh_floor_light(cr, w, h, colour, caption, arg):
    """Pools of light along the aisles and under the screen over the whole window."""
    c = rgb(c_or(colour, "yellow"))
    spots = [(x, y) for x0, x1 in AISLES for x in ((x0 + x1) / 2,) for y in (300, 420, 540)]
    spots += [(618, 230)]
    for x, y in spots:
        cr.save()
        cr.translate(x, y)
        cr.scale(110, 50)
        grad = cairo.RadialGradient(0, 0, 0, 0, 0, 1)
        grad.add_color_stop_rgba(0, *c, 0.35)
        grad.add_color_stop_rgba(1, *c, 0)
        cr.arc(0, 0, 1, 0, 2 * math.pi)
        cr.set_source(grad)
        cr.fill()
        cr.restore()


def look_sh_back_light(cr, w, h, colour, caption, arg):
    """Rays fanning out behind the screen from its top (anchor (0.5, 1)); two frames alternate."""
    c = rgb(c_or(colour, "yellow"))
    offset = 0 if arg == "1" else 0.5
    for i in range(9):
        a = math.pi * (0.1 + (i + offset) * 0.8 / 9)
        cr.move_to(w / 2, 0)
        cr.line_to(w / 2 + math.cos(a) * w, math.sin(a) * h * 1.2)
        cr.line_to(w / 2 + math.cos(a + 0.05) * w, math.sin(a + 0.05) * h * 1.2)
        cr.close_path()
    grad = cairo.RadialGradient(w / 2, 0, 0, w / 2, 0, h)
    grad.add_color_stop_rgba(0, *c, 0.55)
    grad.add_color_stop_rgba(1, *c, 0)
    cr.set_source(grad)
    cr.fill()


def look_sh_tissue(cr, w, h, colour, caption, arg):
    cr.move_to(3, h * 0.3)
    cr.curve_to(w * 0.3, 2, w * 0.7, h * 0.5, w - 3, h * 0.2)
    cr.line_to(w - 5, h - 3)
    cr.curve_to(w * 0.7, h * 0.7, w * 0.3, h - 2, 4, h - 4)
    cr.close_path()
    fill_stroke(cr, rgb("white"), 1.5)
    line(cr, w * 0.3, h * 0.45, w * 0.7, h * 0.55, 1, "silver")
