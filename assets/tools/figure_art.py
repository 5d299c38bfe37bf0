"""Region images of the parametrised figure: heads, bodies, limbs and props, drawn per look."""

import math

import cairo

from art import OUTLINE, box, circle, fill_stroke, line, polygon, rgb, rounded, shade
import looks


def hexc(value):
    return rgb(value) if value.startswith("#") else rgb(value)


def ellipse(cr, cx, cy, rx, ry):
    cr.save()
    cr.translate(cx, cy)
    cr.scale(max(rx, 0.1), max(ry, 0.1))
    cr.new_sub_path()
    cr.arc(0, 0, 1, 0, 2 * math.pi)
    cr.restore()


def hair_front(cr, w, h, look):
    c = hexc(look["hair_colour"])
    style = look["hair"]
    if style == "bald":
        return
    if style == "cap":
        cr.move_to(w * 0.12, h * 0.42)
        cr.curve_to(w * 0.12, h * 0.02, w * 0.88, h * 0.02, w * 0.88, h * 0.42)
        cr.close_path()
        fill_stroke(cr, hexc(look["shirt"]), 2)
        rounded(cr, w * 0.08, h * 0.36, w * 0.84, h * 0.1, 3)
        fill_stroke(cr, shade(hexc(look["shirt"]), -0.3), 1.5)
        return
    cr.move_to(w * 0.1, h * 0.5)
    cr.curve_to(w * 0.05, h * 0.0, w * 0.95, h * 0.0, w * 0.9, h * 0.5)
    cr.curve_to(w * 0.75, h * 0.28, w * 0.3, h * 0.3, w * 0.1, h * 0.5)
    cr.close_path()
    fill_stroke(cr, c, 2)
    if style == "bun":
        circle(cr, w / 2, h * 0.08, w * 0.14, c, 2)
    elif style == "curly":
        for i in range(6):
            circle(cr, w * (0.14 + i * 0.145), h * (0.2 if i in (0, 5) else 0.1), w * 0.11, c, 1.5)


def head_front(cr, w, h, look):
    skin = hexc(look["skin"])
    style = look["hair"]
    if style == "long":
        rounded(cr, w * 0.08, h * 0.25, w * 0.84, h * 0.7, w * 0.3)
        fill_stroke(cr, hexc(look["hair_colour"]), 2)
    circle(cr, w * 0.1, h * 0.58, w * 0.08, skin, 1.5)
    circle(cr, w * 0.9, h * 0.58, w * 0.08, skin, 1.5)
    ellipse(cr, w / 2, h * 0.56, w * 0.4, h * 0.4)
    fill_stroke(cr, skin, 2)
    if look["extra"] == "beard":
        cr.move_to(w * 0.16, h * 0.62)
        cr.curve_to(w * 0.2, h * 1.0, w * 0.8, h * 1.0, w * 0.84, h * 0.62)
        cr.curve_to(w * 0.7, h * 0.8, w * 0.3, h * 0.8, w * 0.16, h * 0.62)
        fill_stroke(cr, hexc(look["hair_colour"]), 1.5)
    cr.arc(w / 2, h * 0.7, w * 0.12, 0.15 * math.pi, 0.85 * math.pi)
    cr.set_source_rgb(*OUTLINE)
    cr.set_line_width(1.8)
    cr.stroke()
    circle(cr, w / 2, h * 0.62, w * 0.035, shade(skin, -0.2), 0)
    for x in (0.28, 0.72):
        ellipse(cr, w * x, h * 0.7, w * 0.07, h * 0.04)
        cr.set_source_rgba(1, 0.45, 0.45, 0.35)
        cr.fill()
    hair_front(cr, w, h, look)
    if look["extra"] == "bow":
        polygon(cr, [(w * 0.62, h * 0.14), (w * 0.86, h * 0.04), (w * 0.86, h * 0.26)], "pink", 1.5)
        polygon(cr, [(w * 0.62, h * 0.14), (w * 0.42, h * 0.04), (w * 0.42, h * 0.26)], "pink", 1.5)


def head_side(cr, w, h, look):
    """Profile facing right."""
    skin = hexc(look["skin"])
    c = hexc(look["hair_colour"])
    if look["hair"] == "long":
        rounded(cr, w * 0.05, h * 0.25, w * 0.6, h * 0.72, w * 0.25)
        fill_stroke(cr, c, 2)
    ellipse(cr, w * 0.5, h * 0.56, w * 0.38, h * 0.4)
    fill_stroke(cr, skin, 2)
    polygon(cr, [(w * 0.84, h * 0.54), (w * 0.97, h * 0.64), (w * 0.84, h * 0.68)], skin, 1.5)
    circle(cr, w * 0.4, h * 0.58, w * 0.08, skin, 1.5)
    cr.move_to(w * 0.72, h * 0.78)
    cr.line_to(w * 0.84, h * 0.76)
    cr.set_source_rgb(*OUTLINE)
    cr.set_line_width(1.6)
    cr.stroke()
    if look["extra"] == "beard":
        cr.move_to(w * 0.35, h * 0.7)
        cr.curve_to(w * 0.4, h * 1.0, w * 0.85, h * 0.98, w * 0.86, h * 0.74)
        cr.line_to(w * 0.5, h * 0.7)
        fill_stroke(cr, c, 1.5)
    style = look["hair"]
    if style == "cap":
        cr.move_to(w * 0.12, h * 0.44)
        cr.curve_to(w * 0.12, h * 0.02, w * 0.86, h * 0.02, w * 0.86, h * 0.4)
        cr.close_path()
        fill_stroke(cr, hexc(look["shirt"]), 2)
        polygon(cr, [(w * 0.7, h * 0.34), (w * 1.0, h * 0.4), (w * 0.7, h * 0.44)], shade(hexc(look["shirt"]), -0.3), 1.5)
    elif style != "bald":
        cr.move_to(w * 0.12, h * 0.62)
        cr.curve_to(w * 0.0, h * 0.0, w * 0.9, h * 0.0, w * 0.84, h * 0.4)
        cr.curve_to(w * 0.6, h * 0.3, w * 0.5, h * 0.36, w * 0.42, h * 0.5)
        cr.close_path()
        fill_stroke(cr, c, 2)
        if style == "bun":
            circle(cr, w * 0.14, h * 0.2, w * 0.14, c, 2)
        elif style == "curly":
            for i in range(4):
                circle(cr, w * (0.15 + i * 0.18), h * 0.12, w * 0.11, c, 1.5)
    if look["extra"] == "bow":
        polygon(cr, [(w * 0.3, h * 0.12), (w * 0.1, h * 0.02), (w * 0.1, h * 0.24)], "pink", 1.5)


def head_back(cr, w, h, look):
    skin = hexc(look["skin"])
    circle(cr, w * 0.1, h * 0.58, w * 0.08, skin, 1.5)
    circle(cr, w * 0.9, h * 0.58, w * 0.08, skin, 1.5)
    ellipse(cr, w / 2, h * 0.56, w * 0.4, h * 0.4)
    fill_stroke(cr, skin, 2)
    style = look["hair"]
    c = hexc(look["hair_colour"])
    if style == "cap":
        hair_front(cr, w, h, look)
    elif style != "bald":
        bottom = 0.98 if style == "long" else 0.78
        cr.move_to(w * 0.12, h * bottom)
        cr.curve_to(w * 0.0, h * -0.05, w * 1.0, h * -0.05, w * 0.88, h * bottom)
        cr.close_path()
        fill_stroke(cr, c, 2)
        if style == "bun":
            circle(cr, w / 2, h * 0.1, w * 0.15, c, 2)
        elif style == "curly":
            for i in range(5):
                circle(cr, w * (0.18 + i * 0.16), h * 0.14, w * 0.11, c, 1.5)
    if look["extra"] == "bow":
        polygon(cr, [(w * 0.5, h * 0.2), (w * 0.7, h * 0.1), (w * 0.7, h * 0.3)], "pink", 1.5)
        polygon(cr, [(w * 0.5, h * 0.2), (w * 0.3, h * 0.1), (w * 0.3, h * 0.3)], "pink", 1.5)


def eyes(cr, w, h, look, closed, side=False):
    spots = [0.75] if side else [0.3, 0.7]
    for x in spots:
        if closed:
            line(cr, w * x - w * 0.09, h / 2, w * x + w * 0.09, h / 2, 1.8)
        else:
            ellipse(cr, w * x, h / 2, w * 0.07, h * 0.36)
            cr.set_source_rgb(*OUTLINE)
            cr.fill()
            circle(cr, w * x + w * 0.02, h * 0.36, w * 0.025, "white", 0)
    if look["extra"] == "glasses":
        for x in spots:
            ellipse(cr, w * x, h / 2, w * 0.14, h * 0.5)
            cr.set_source_rgb(*OUTLINE)
            cr.set_line_width(1.6)
            cr.stroke()
        if not side:
            line(cr, w * 0.44, h / 2, w * 0.56, h / 2, 1.6)


def torso(cr, w, h, look, view):
    shirt = hexc(look["shirt"])
    rounded(cr, w * 0.06, h * 0.04, w * 0.88, h * 0.92, w * 0.3)
    fill_stroke(cr, shirt, 2)
    rounded(cr, w * 0.1, h * 0.82, w * 0.8, h * 0.14, 4)
    fill_stroke(cr, hexc(look["trousers"]), 1.5)
    if view == "front":
        polygon(cr, [(w * 0.36, h * 0.05), (w * 0.5, h * 0.2), (w * 0.64, h * 0.05)], "white", 1.5)
        extra = look["extra"]
        if extra == "tie":
            polygon(cr, [(w * 0.46, h * 0.16), (w * 0.54, h * 0.16), (w * 0.57, h * 0.56), (w * 0.5, h * 0.64),
                         (w * 0.43, h * 0.56)], "red", 1.5)
        elif extra == "apron":
            rounded(cr, w * 0.22, h * 0.36, w * 0.56, h * 0.58, 6)
            fill_stroke(cr, rgb("white"), 1.5)
            rounded(cr, w * 0.34, h * 0.5, w * 0.32, h * 0.16, 3)
            fill_stroke(cr, rgb("cream"), 1)
        else:
            for y in (0.35, 0.55):
                circle(cr, w / 2, h * y, 2, shade(shirt, -0.4), 0)
    elif view == "back":
        line(cr, w / 2, h * 0.1, w / 2, h * 0.8, 1.2, shade(shirt, -0.3))
    else:
        if look["extra"] == "apron":
            rounded(cr, w * 0.5, h * 0.36, w * 0.44, h * 0.58, 6)
            fill_stroke(cr, rgb("white"), 1.5)


def arm(cr, w, h, look):
    rounded(cr, w * 0.1, 1, w * 0.8, h * 0.46, w * 0.4)
    fill_stroke(cr, hexc(look["shirt"]), 1.8)
    rounded(cr, w * 0.18, h * 0.4, w * 0.64, h * 0.44, w * 0.3)
    fill_stroke(cr, hexc(look["skin"]), 1.8)
    circle(cr, w / 2, h * 0.86, w * 0.42, hexc(look["skin"]), 1.8)


def leg(cr, w, h, look):
    rounded(cr, w * 0.08, 1, w * 0.84, h * 0.86, w * 0.3)
    fill_stroke(cr, hexc(look["trousers"]), 1.8)
    rounded(cr, w * 0.0, h * 0.84, w, h * 0.15, h * 0.06)
    fill_stroke(cr, hexc(look["shoes"]), 1.8)


def leg_sit_front(cr, w, h, look):
    circle(cr, w / 2, h * 0.22, w * 0.46, shade(hexc(look["trousers"]), 0.1), 1.8)
    rounded(cr, w * 0.12, h * 0.25, w * 0.76, h * 0.62, w * 0.3)
    fill_stroke(cr, hexc(look["trousers"]), 1.8)
    rounded(cr, 0, h * 0.82, w, h * 0.17, h * 0.06)
    fill_stroke(cr, hexc(look["shoes"]), 1.8)


def lap_front(cr, w, h, look):
    t = hexc(look["trousers"])
    rounded(cr, 1, 1, w - 2, h * 0.7, h * 0.3)
    fill_stroke(cr, t, 1.8)
    for x in (0.28, 0.72):
        ellipse(cr, w * x, h * 0.62, w * 0.2, h * 0.34)
        fill_stroke(cr, shade(t, 0.12), 1.8)


def leg_sit_side(cr, w, h, look):
    """Thigh forward to the right from the hip at the top left, shin down at the right."""
    t = hexc(look["trousers"])
    rounded(cr, 1, 1, w * 0.86, h * 0.34, h * 0.15)
    fill_stroke(cr, t, 1.8)
    rounded(cr, w * 0.56, h * 0.1, w * 0.3, h * 0.76, w * 0.12)
    fill_stroke(cr, t, 1.8)
    rounded(cr, w * 0.54, h * 0.84, w * 0.45, h * 0.15, h * 0.06)
    fill_stroke(cr, hexc(look["shoes"]), 1.8)


def arms_crossed(cr, w, h, look):
    shirt, skin = hexc(look["shirt"]), hexc(look["skin"])
    for flip in (False, True):
        cr.save()
        if flip:
            cr.translate(w, 0)
            cr.scale(-1, 1)
        cr.save()
        cr.translate(w * 0.18, h * 0.3)
        cr.rotate(0.18)
        rounded(cr, 0, 0, w * 0.7, h * 0.42, h * 0.2)
        cr.restore()
        fill_stroke(cr, shirt if not flip else shade(shirt, -0.08), 1.8)
        circle(cr, w * 0.86, h * 0.62, h * 0.2, skin, 1.6)
        cr.restore()


def shadow(cr, w, h, look):
    ellipse(cr, w / 2, h / 2, w / 2 - 1, h / 2 - 1)
    cr.set_source_rgba(0, 0, 0, 0.25)
    cr.fill()


def glow(cr, w, h, look):
    grad = cairo.RadialGradient(w / 2, h / 2, min(w, h) * 0.1, w / 2, h / 2, min(w, h) / 2)
    grad.add_color_stop_rgba(0, 1.0, 0.95, 0.5, 0.85)
    grad.add_color_stop_rgba(0.75, 1.0, 0.85, 0.3, 0.45)
    grad.add_color_stop_rgba(1, 1.0, 0.8, 0.2, 0.0)
    cr.save()
    cr.translate(w / 2, h / 2)
    cr.scale(w / min(w, h), h / min(w, h))
    cr.translate(-w / 2, -h / 2)
    cr.rectangle(0, 0, w, h)
    cr.restore()
    cr.set_source(grad)
    cr.fill()


def tray(cr, w, h, look):
    rounded(cr, 1, h * 0.72, w - 2, h * 0.26, 4)
    fill_stroke(cr, rgb("silver"), 1.8)
    cr.save()
    cr.translate(w * 0.12, 0)
    looks.draw_icon(cr, w * 0.36, h * 0.78, "popcorn", None, 0)
    cr.restore()
    cr.save()
    cr.translate(w * 0.55, h * 0.04)
    looks.draw_icon(cr, w * 0.3, h * 0.72, "cup", "red", 0)
    cr.restore()


def newspaper(cr, w, h, look):
    looks.draw_icon(cr, w, h, "newspaper", None, 0)


def magazine(cr, w, h, look, turning=False):
    rounded(cr, 1, 1, w - 2, h - 2, 3)
    fill_stroke(cr, rgb("pink"), 1.8)
    line(cr, w / 2, 2, w / 2, h - 2, 1.5)
    if turning:
        polygon(cr, [(w / 2, 2), (w * 0.8, h * 0.1), (w * 0.8, h * 0.9), (w / 2, h - 2)], "cream", 1.5)
    else:
        rounded(cr, w * 0.58, h * 0.15, w * 0.32, h * 0.3, 2)
        fill_stroke(cr, rgb("sky"), 1)
    for i in range(3):
        line(cr, w * 0.1, h * (0.3 + i * 0.18), w * 0.42, h * (0.3 + i * 0.18), 1.2, "white")


# Food and drink held in the hand: attachment name -> (icon subject, colour).
HAND_PROPS = {
    "pizza": ("pizza", None), "burger": ("burger", None), "water": ("water", None),
    "coffee": ("cup", "brown"), "coke": ("cup", "red"), "fries": ("fries", None),
    "popcorn": ("popcorn", None), "tissue": ("tissue", None),
}


def nachos(cr, w, h, look):
    """A paper boat of tortilla chips with two sauces."""
    for i in range(4):
        x = w * (0.18 + i * 0.18)
        polygon(cr, [(x, h * 0.62), (x + w * 0.12, h * 0.12 + (i % 2) * h * 0.1), (x + w * 0.26, h * 0.62)],
                "yellow", 1.2)
    circle(cr, w * 0.35, h * 0.5, w * 0.09, "green", 1)
    circle(cr, w * 0.65, h * 0.5, w * 0.09, "red", 1)
    polygon(cr, [(2, h * 0.55), (w - 2, h * 0.55), (w * 0.85, h - 2), (w * 0.15, h - 2)], "cream", 1.5)


def draw(region, cr, w, h, look):
    if region in HAND_PROPS:
        subject, colour = HAND_PROPS[region]
        looks.draw_icon(cr, w, h, subject, colour, 0)
        return
    if region == "nachos":
        nachos(cr, w, h, look)
        return
    if region == "head_front":
        head_front(cr, w, h, look)
    elif region == "head_side":
        head_side(cr, w, h, look)
    elif region == "head_back":
        head_back(cr, w, h, look)
    elif region in ("eyes_open", "eyes_closed"):
        eyes(cr, w, h, look, region == "eyes_closed")
    elif region in ("eye_side_open", "eye_side_closed"):
        eyes(cr, w, h, look, region == "eye_side_closed", side=True)
    elif region.startswith("torso_"):
        torso(cr, w, h, look, region[6:])
    elif region == "arm":
        arm(cr, w, h, look)
    elif region == "leg":
        leg(cr, w, h, look)
    elif region == "leg_sit_front":
        leg_sit_front(cr, w, h, look)
    elif region == "lap_front":
        lap_front(cr, w, h, look)
    elif region == "leg_sit_side":
        leg_sit_side(cr, w, h, look)
    elif region == "arms_crossed":
        arms_crossed(cr, w, h, look)
    elif region == "shadow":
        shadow(cr, w, h, look)
    elif region == "glow":
        glow(cr, w, h, look)
    elif region == "tray":
        tray(cr, w, h, look)
    elif region == "newspaper":
        newspaper(cr, w, h, look)
    elif region in ("magazine", "magazine_turn"):
        magazine(cr, w, h, look, region == "magazine_turn")
    else:
        raise KeyError(region)
