"""Looks of the reward popups: achievements, daily challenges, the prize wheel, the daily bonus and the
upgrade store."""

import math

import cairo

from art import OUTLINE, box, circle, draw_icon, fill_stroke, polygon, rgb, rounded, shade


def look_trophy(cr, w, h, colour, caption, arg):
    """A cup on a stem and a foot."""
    c = colour or "gold"
    cup_w, cup_h = w * 0.62, h * 0.5
    x0 = (w - cup_w) / 2
    for side in (-1, 1):  # handles
        cr.new_sub_path()
        cr.arc(w / 2 + side * cup_w * 0.5, h * 0.28, w * 0.13, 0, 2 * math.pi)
        cr.set_source_rgb(*OUTLINE)
        cr.set_line_width(3)
        cr.stroke()
    cr.move_to(x0, h * 0.06)
    cr.line_to(x0 + cup_w, h * 0.06)
    cr.curve_to(x0 + cup_w, h * 0.06 + cup_h, w / 2 + 4, h * 0.06 + cup_h, w / 2 + 4, h * 0.06 + cup_h)
    cr.line_to(w / 2 - 4, h * 0.06 + cup_h)
    cr.curve_to(x0, h * 0.06 + cup_h, x0, h * 0.06, x0, h * 0.06)
    cr.close_path()
    fill_stroke(cr, rgb(c), 2)
    rounded(cr, w / 2 - w * 0.06, h * 0.56, w * 0.12, h * 0.2, 2)
    fill_stroke(cr, rgb(shade(c, -0.2)), 1.5)
    rounded(cr, w * 0.25, h * 0.76, w * 0.5, h * 0.18, 4)
    fill_stroke(cr, rgb("brown"), 2)


def look_icon_shadow(cr, w, h, colour, caption, arg):
    """The silhouette of an icon: what is still to be earned."""
    draw_icon(cr, w, h, arg, "darkgrey", 1)
    cr.rectangle(0, 0, w, h)
    cr.set_operator(cairo.OPERATOR_ATOP)
    cr.set_source_rgba(0.25, 0.22, 0.3, 0.75)
    cr.fill()


def look_progress_ring(cr, w, h, colour, caption, arg):
    """A thick ring; the radial progress shows a slice of it."""
    r = min(w, h) / 2
    cr.new_sub_path()
    cr.arc(w / 2, h / 2, r - 7, 0, 2 * math.pi)
    cr.set_line_width(12)
    cr.set_source_rgb(*rgb(colour or "green"))
    cr.stroke()


def look_progress_disc(cr, w, h, colour, caption, arg):
    """The ring's dark back: a disc with a lighter groove where the ring runs."""
    r = min(w, h) / 2
    circle(cr, w / 2, h / 2, r - 1.5, colour or "darkbrown", line=2)
    cr.new_sub_path()
    cr.arc(w / 2, h / 2, r - 7, 0, 2 * math.pi)
    cr.set_line_width(12)
    cr.set_source_rgba(1, 1, 1, 0.18)
    cr.stroke()


def look_timer_plate(cr, w, h, colour, caption, arg):
    """A plate with a clock at its left end; the time is written to its right."""
    rounded(cr, 1.5, 1.5, w - 3, h - 3, h / 2 - 1)
    fill_stroke(cr, rgb(colour or "cream"), 2)
    s = h - 4
    cr.save()
    cr.translate(6, 2)
    draw_icon(cr, s, s, "clock", None, 0)
    cr.restore()


def look_title_ribbon(cr, w, h, colour, caption, arg):
    """A popup's title plate: a ribbon across the middle of the frame with folded ends, leaving the
    frame's upper and lower bands clear so the popup's content shows under it."""
    c = colour or "orange"
    body_h = h * 0.52
    y0 = (h - body_h) / 2
    tail = w * 0.09
    for side in (0, 1):
        x = 2 if side == 0 else w - 2 - tail * 1.6
        polygon(cr, [(x, y0 + body_h * 0.25), (x + tail * 1.6, y0 + body_h * 0.25),
                     (x + tail * 1.6, y0 + body_h * 1.1), (x, y0 + body_h * 1.1),
                     (x + tail * 0.6 if side == 0 else x + tail, y0 + body_h * 0.68)], shade(c, -0.3), line=2)
    rounded(cr, tail, y0, w - 2 * tail, body_h, body_h / 4)
    fill_stroke(cr, rgb(c), 2.5)
    rounded(cr, tail + 4, y0 + 3, w - 2 * tail - 8, body_h * 0.38, body_h / 6)
    cr.set_source_rgba(1, 1, 1, 0.3)
    cr.fill()


def look_challenge_card(cr, w, h, colour, caption, arg):
    """A challenge card: a thin outline, a light header band reaching the top edge for the two-line
    title (its quarter of the card leaves the title's box room under the top edge), and the body below."""
    r = min(w, h) / 9
    rounded(cr, 1.5, 1.5, w - 3, h - 3, r)
    fill_stroke(cr, rgb(colour or "sky"), 2.5)
    cr.save()
    rounded(cr, 1.5, 1.5, w - 3, h - 3, r)
    cr.clip()
    cr.rectangle(0, 0, w, h * 0.25)
    cr.set_source_rgb(*rgb("cream"))
    cr.fill()
    cr.restore()
    cr.move_to(3, h * 0.25)
    cr.line_to(w - 3, h * 0.25)
    cr.set_source_rgb(*OUTLINE)
    cr.set_line_width(1.5)
    cr.stroke()


def look_floor_shadow(cr, w, h, colour, caption, arg):
    """A soft oval shadow a piece of furniture stands on."""
    cr.save()
    cr.translate(w / 2, h / 2)
    cr.scale(w / 2 - 1, h / 2 - 1)
    grad = cairo.RadialGradient(0, 0, 0, 0, 0, 1)
    grad.add_color_stop_rgba(0, 0.1, 0.05, 0.1, 0.35)
    grad.add_color_stop_rgba(1, 0.1, 0.05, 0.1, 0)
    cr.arc(0, 0, 1, 0, 2 * math.pi)
    cr.set_source(grad)
    cr.fill()
    cr.restore()


def look_upgrade_overlay(cr, w, h, colour, caption, arg):
    """What a bought level adds over a station's design, drawn over the same frame: level 1 a coloured
    trim along the foot, level 2 a golden star in the upper corner."""
    if arg == "1":
        rounded(cr, w * 0.12, h * 0.78, w * 0.76, h * 0.12, h * 0.05)
        fill_stroke(cr, rgb(colour or "red"), 2)
    else:
        s = min(w, h) * 0.34
        cr.save()
        cr.translate(w - s - 2, 2)
        draw_icon(cr, s, s, "star", None, 0)
        cr.restore()


def look_tilted_banner(cr, w, h, colour, caption, arg):
    """A banner turned as its label is (-17 degrees), centred in the frame."""
    cr.save()
    cr.translate(w / 2, h / 2)
    cr.rotate(math.radians(-17))
    bw, bh = w * 0.92, h * 0.36
    rounded(cr, -bw / 2, -bh / 2, bw, bh, bh / 3)
    fill_stroke(cr, rgb(colour or "yellow"), 2)
    cr.restore()


# Deep tones, so the white amounts on the slices read at 3:1 or better, under the prize rays too.
WHEEL_COLOURS = ("#a82830", "#946600", "#2a52a8", "#1e7536", "#6a3699", "#aa4f12", "#0e6e77", "#a0326d")


def look_wheel_slices(cr, w, h, colour, caption, arg):
    """The prize wheel: 16 slices clockwise from the top, turning about the frame's centre."""
    cx, cy, r = w / 2, h / 2, min(w, h) / 2 - 3
    for i in range(16):
        a0 = -math.pi / 2 + 2 * math.pi * i / 16
        cr.move_to(cx, cy)
        cr.arc(cx, cy, r, a0, a0 + 2 * math.pi / 16)
        cr.close_path()
        fill_stroke(cr, rgb(WHEEL_COLOURS[i % 8]), 2)
    circle(cr, cx, cy, r * 0.2, "gold", line=3)


def look_wheel_rim(cr, w, h, colour, caption, arg):
    """The wheel's rim: a thick ring the bulbs sit on, open in the middle for the wheel."""
    cx, cy, r = w / 2, h / 2, min(w, h) / 2 - 3
    cr.new_sub_path()
    cr.arc(cx, cy, r, 0, 2 * math.pi)
    cr.new_sub_path()
    cr.arc_negative(cx, cy, r - 44, 2 * math.pi, 0)
    fill_stroke(cr, rgb(colour or "purple"), 3)


def look_rim_glow(cr, w, h, colour, caption, arg):
    """A soft light around the wheel's edge, clear in the middle so the wheel shows through."""
    cx, cy, r = w / 2, h / 2, min(w, h) / 2
    grad = cairo.RadialGradient(cx, cy, r * 0.86, cx, cy, r)
    grad.add_color_stop_rgba(0, 1, 1, 1, 0)
    grad.add_color_stop_rgba(0.5, 1, 0.95, 0.7, 0.5)
    grad.add_color_stop_rgba(1, 1, 0.95, 0.7, 0)
    cr.arc(cx, cy, r, 0, 2 * math.pi)
    cr.set_source(grad)
    cr.fill()


def look_bulb(cr, w, h, colour, caption, arg):
    circle(cr, w / 2, h / 2, min(w, h) / 2 - 2, colour or "yellow", line=1.5)
    cr.arc(w * 0.4, h * 0.38, min(w, h) * 0.14, 0, 2 * math.pi)
    cr.set_source_rgba(1, 1, 1, 0.8)
    cr.fill()


def look_big_arrow(cr, w, h, colour, caption, arg):
    """A fat arrow pointing right at the wheel, running down at 20 degrees along the line its caption
    and video icon are turned to (through (133, 144.5) and (62, 168.5) from the frame's lower left);
    a light or shadow copy with arg."""
    cr.save()
    cr.translate(w * 133 / 260, h - h * 144.5 / 200)
    cr.rotate(math.radians(20))
    tail, base, tip = w * 100 / 260, w * 70 / 260, w * 125 / 260
    body, head = h * 21 / 200, h * 42 / 200
    pts = [(-tail, -body), (base, -body), (base, -head), (tip, 0), (base, head), (base, body), (-tail, body)]
    cr.move_to(*pts[0])
    for p in pts[1:]:
        cr.line_to(*p)
    cr.close_path()
    if arg == "light":
        cr.set_source_rgba(1, 1, 0.8, 0.35)
        cr.set_line_width(14)
        cr.stroke()
    elif arg == "shadow":
        cr.translate(4, 6)
        cr.set_source_rgba(0, 0, 0, 0.3)
        cr.fill()
    else:
        fill_stroke(cr, rgb(colour or "orange"), 3)
    cr.restore()


def look_rim_sparkles(cr, w, h, colour, caption, arg):
    """Small stars spaced around the rim (the frame turns, so they seem to run along it)."""
    cx, cy, r = w / 2, h / 2, min(w, h) / 2 - 8
    n = 12 if arg != "dense" else 18
    for i in range(n):
        a = 2 * math.pi * i / n
        x, y = cx + r * math.cos(a), cy + r * math.sin(a)
        cr.save()
        cr.translate(x - 7, y - 7)
        draw_icon(cr, 14, 14, "star", None, 0)
        cr.restore()


def look_top_plate(cr, w, h, colour, caption, arg):
    """A plate drawn over the top fraction arg of its frame only, the band below left clear, so a
    plate whose caption sits high in it does not hide what lies under its lower part."""
    ph = h * float(arg or 1)
    box(cr, 1.5, 1.5, w - 3, ph - 3, colour or "darkblue", r=min(ph / 2.2, 14), line=2)
