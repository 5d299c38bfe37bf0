"""The catalogue's looks: look name -> function(cr, w, h, colour, text, arg) drawing one frame.

colour is the catalogue's main colour (may be empty), text an optional caption drawn on the art, arg
a look-specific argument (an icon subject, a side, a phase...)."""

import math

import cairo

from art import (OUTLINE, box, circle, draw_icon, fill_stroke, heart_path, line, polygon, rgb, rounded,
                 shade, star_path, text)


def c_or(colour, default):
    return colour or default


# User interface ---------------------------------------------------------------------------------

def look_panel(cr, w, h, colour, caption, arg):
    """A popup board: thick border, lighter inner sheet."""
    c = c_or(colour, "cream")
    border = "darkblue" if arg != "wood" else "brown"
    rounded(cr, 2, 2, w - 4, h - 4, min(28, h / 5))
    fill_stroke(cr, rgb(border), 3)
    rounded(cr, 12, 12, w - 24, h - 24, min(20, h / 6))
    fill_stroke(cr, rgb(c), 2)
    rounded(cr, 14, 14, w - 28, (h - 28) * 0.18, min(18, h / 7))
    # A soft sheen: strong on a light sheet, faint on a dark one.
    cr.set_source_rgba(1, 1, 1, 0.35 if sum(rgb(c)) > 1.5 else 0.08)
    cr.fill()
    if caption:
        text(cr, caption, w / 2, h / 2, min(h * 0.3, 40), "darkblue", max_w=w * 0.8)


# The in-play display's background (776 x 110, centred at (745, 587)) is cut back above the two ticket
# machines: a customer waiting there shows its bubble from x 551 to 859 and up to y 599, under the
# display. Frame x from the left edge, depth from the top.
DISPLAY_NOTCH_LEFT = 190
DISPLAY_NOTCH_RIGHT = 506
DISPLAY_NOTCH_DEPTH = 60


def look_display_panel(cr, w, h, colour, caption, arg):
    """The display's board with its lower edge raised over the ticket machines' band."""
    look_panel(cr, w, h, colour, caption, arg)
    notch = (DISPLAY_NOTCH_LEFT, DISPLAY_NOTCH_DEPTH, DISPLAY_NOTCH_RIGHT - DISPLAY_NOTCH_LEFT, h)
    cr.save()
    cr.set_operator(cairo.OPERATOR_CLEAR)
    rounded(cr, *notch, 14)
    cr.fill()
    cr.restore()
    cr.save()
    rounded(cr, 2, 2, w - 4, h - 4, min(28, h / 5))
    cr.clip()
    rounded(cr, *notch, 14)
    cr.set_source_rgb(*rgb("darkblue"))
    cr.set_line_width(6)
    cr.stroke()
    cr.restore()


def look_plate(cr, w, h, colour, caption, arg):
    """A label plate or box: rounded, glossy. arg "inset:N" leaves N pixels clear above and below (a
    ribbon narrower than its frame, so it does not cover what sits under the frame's edges)."""
    inset = float(arg.split(":")[1]) if arg and arg.startswith("inset:") else 0.0
    ph = h - 2 * inset
    box(cr, 1.5, 1.5 + inset, w - 3, ph - 3, c_or(colour, "darkblue"), r=min(ph / 2.2, 14), line=2 if ph > 16 else 1.5)
    if caption:
        text(cr, caption, w / 2, h / 2, h * 0.45, "white", max_w=w * 0.8)


def look_slot(cr, w, h, colour, caption, arg):
    """An empty well for an item: sunk into its board (shadow along the top), a dashed ring inside, so
    an empty slot reads as a place to fill rather than a blank tile."""
    c = c_or(colour, "sky")
    r = min(w, h) / 5
    rounded(cr, 1.5, 1.5, w - 3, h - 3, r)
    fill_stroke(cr, shade(c, -0.22), 2)
    rounded(cr, 3.5, 3.5, w - 7, (h - 7) * 0.3, r * 0.8)
    cr.set_source_rgba(0, 0, 0, 0.16)
    cr.fill()
    rounded(cr, 8, 8, w - 16, h - 16, r * 0.6)
    cr.set_source_rgba(1, 1, 1, 0.75)
    cr.set_line_width(2)
    cr.set_dash([4, 3])
    cr.stroke()
    cr.set_dash([])


def look_button(cr, w, h, colour, caption, arg):
    c = c_or(colour, "green")
    rounded(cr, 2, 5, w - 4, h - 7, min(h / 2.4, 22))
    fill_stroke(cr, shade(c, -0.35), 2)
    box(cr, 2, 2, w - 4, h - 8, c, r=min(h / 2.4, 22))
    if arg:
        s = h * 0.6
        cr.save()
        cr.translate(w / 2 - s / 2, h / 2 - s / 2 - 3)
        draw_icon(cr, s, s, "symbol_" + arg, "white", 0)
        cr.restore()
    if caption:
        text(cr, caption, w / 2, h / 2 - 2, h * 0.36, "white", max_w=w * 0.8)


def look_round_button(cr, w, h, colour, caption, arg):
    c = c_or(colour, "orange")
    r = min(w, h) / 2 - 2
    circle(cr, w / 2, h / 2 + 2, r - 1, shade(c, -0.35))
    circle(cr, w / 2, h / 2, r - 2, c)
    cr.new_sub_path()
    cr.arc(w / 2, h / 2 - r * 0.35, r * 0.55, math.pi, 2 * math.pi)
    cr.set_source_rgba(1, 1, 1, 0.25)
    cr.fill()
    if arg:
        draw_icon(cr, w, h, "symbol_" + arg, "white", r * 0.35)


def look_icon(cr, w, h, colour, caption, arg):
    draw_icon(cr, w, h, arg, colour or None, 1)
    if caption:
        text(cr, caption, w / 2, h * 0.85, h * 0.22, "white", max_w=w * 0.9)


def look_icon_box(cr, w, h, colour, caption, arg):
    """An icon on a rounded tile (booster slots, goal icons)."""
    box(cr, 2, 2, w - 4, h - 4, c_or(colour, "sky"), r=min(w, h) / 5)
    s = min(w, h) * 0.72
    cr.save()
    cr.translate((w - s) / 2, (h - s) / 2)
    draw_icon(cr, s, s, arg, None, 0)
    cr.restore()
    if caption:
        text(cr, caption, w / 2, h * 0.86, h * 0.16, "white", max_w=w * 0.9)


def look_icon_box_glow(cr, w, h, colour, caption, arg):
    """The chosen look of a slot: a glowing rim behind the slot."""
    for i in range(6, 0, -1):
        rounded(cr, 6 - i, 6 - i, w - 12 + 2 * i, h - 12 + 2 * i, min(w, h) / 5 + i)
        cr.set_source_rgba(*rgb(c_or(colour, "yellow")), 0.18)
        cr.fill()
    rounded(cr, 5, 5, w - 10, h - 10, min(w, h) / 5)
    cr.set_source_rgb(*rgb(c_or(colour, "yellow")))
    cr.set_line_width(4)
    cr.stroke()


def bubble_shape(w, h, arg):
    """The body (x, y, w, h) and tail dots (x, y, r) of a thought bubble. 'up' puts the dots below (the
    bubble stands above a head), 'up_tall' likewise with a body as tall as a narrow frame allows, so a
    narrow bubble still holds its icon; 'left' puts them at the left end."""
    if arg == "left":
        return (w * 0.2, 2, w * 0.78, h - 4), [(w * 0.1, h * 0.5, h * 0.07), (w * 0.03 + 2, h * 0.56, h * 0.04)]
    if arg == "up_tall":
        return (2, 2, w - 4, h * 0.86), [(w * 0.5, h * 0.925, h * 0.035), (w * 0.45, h * 0.975, h * 0.02)]
    return (2, 2, w - 4, h * 0.78), [(w * 0.5, h * 0.86, h * 0.05), (w * 0.46, h * 0.95, h * 0.03)]


def look_think_bubble(cr, w, h, colour, caption, arg):
    """A thought bubble (bubble_shape gives the tail's side)."""
    c = c_or(colour, "white")
    alpha = 1.0
    if arg and arg.endswith("_quick"):
        alpha = 0.85
        arg = arg[:-6]
    (bx, by, bw, bh), dots = bubble_shape(w, h, arg)
    cr.save()
    cr.translate(bx + bw / 2, by + bh / 2)
    cr.scale(bw / 2, bh / 2)
    cr.new_sub_path()
    cr.arc(0, 0, 1, 0, 2 * math.pi)
    cr.restore()
    fill_stroke(cr, rgb(c), 2, alpha=alpha)
    for x, y, r in dots:
        circle(cr, x, y, max(r, 1.5), c, 1.5)


def look_quick_bar(cr, w, h, colour, caption, arg):
    """The bubble's timer overlay: a translucent tint in the bubble's shape (drained by a bar timer)."""
    (bx, by, bw, bh), _ = bubble_shape(w, h, arg)
    cr.save()
    cr.translate(bx + bw / 2, by + bh / 2)
    cr.scale(bw / 2 - 3, bh / 2 - 3)
    cr.new_sub_path()
    cr.arc(0, 0, 1, 0, 2 * math.pi)
    cr.restore()
    cr.set_source_rgba(*rgb(c_or(colour, "mint")), 0.55)
    cr.fill()


def look_speech_bubble(cr, w, h, colour, caption, arg):
    """Speech bubble; arg names where the tail points: bottom-left, top."""
    c = c_or(colour, "white")
    if arg == "top":
        body = (2, h * 0.2, w - 4, h * 0.8 - 2)
        tail = [(w * 0.42, h * 0.2 + 2), (w * 0.5, 2), (w * 0.58, h * 0.2 + 2)]
    else:
        body = (2, 2, w - 4, h * 0.78)
        tail = [(w * 0.1, h * 0.78), (w * 0.08, h - 2), (w * 0.28, h * 0.78)]
    rounded(cr, *body, min(body[3] / 3, 24))
    fill_stroke(cr, rgb(c), 2.5)
    polygon(cr, tail, c, 2.5)
    cr.move_to(tail[0][0] + 1, tail[0][1])
    cr.line_to(tail[2][0] - 1, tail[2][1])
    cr.set_source_rgb(*rgb(c))
    cr.set_line_width(4)
    cr.stroke()


def look_heart(cr, w, h, colour, caption, arg):
    s = min(w, h) / 2
    heart_path(cr, w / 2, h / 2 + s * 0.05, s * (0.98 if arg == "border" else 0.86))
    if arg == "border":
        cr.set_source_rgb(*OUTLINE)
        cr.fill()
    else:
        cr.set_source_rgb(*rgb(c_or(colour, "red")))
        cr.fill()
        if arg != "back":
            heart_path(cr, w / 2 - s * 0.25, h / 2 - s * 0.2, s * 0.25)
            cr.set_source_rgba(1, 1, 1, 0.5)
            cr.fill()


def look_star_slot(cr, w, h, colour, caption, arg):
    circle(cr, w / 2, h / 2, min(w, h) / 2 - 2, c_or(colour, "darkblue"))
    star_path(cr, w / 2, h / 2 + 1, min(w, h) * 0.34, min(w, h) * 0.16)
    cr.set_source_rgba(0, 0, 0, 0.3)
    cr.fill()


def look_bar_back(cr, w, h, colour, caption, arg):
    rounded(cr, 1.5, 1.5, w - 3, h - 3, h / 2 - 1)
    fill_stroke(cr, rgb(c_or(colour, "navy")), 2)


def look_bar_fill(cr, w, h, colour, caption, arg):
    rounded(cr, 0, 0, w, h, h / 2)
    cr.set_source_rgb(*rgb(c_or(colour, "green")))
    cr.fill()
    rounded(cr, 2, 1, w - 4, h * 0.4, h / 4)
    cr.set_source_rgba(1, 1, 1, 0.35)
    cr.fill()


def look_bar_line(cr, w, h, colour, caption, arg):
    cr.rectangle(w / 2 - max(1, w / 4), 0, max(2, w / 2), h)
    cr.set_source_rgb(*rgb(c_or(colour, "white")))
    cr.fill()


def look_disc(cr, w, h, colour, caption, arg):
    """The tutorial's stencil: a hard-edged opaque disc filling the frame."""
    cr.new_sub_path()
    cr.arc(w / 2, h / 2, min(w, h) / 2, 0, 2 * math.pi)
    cr.set_source_rgb(1, 1, 1)
    cr.fill()


def look_ring(cr, w, h, colour, caption, arg):
    r = min(w, h) / 2
    for width, col in ((8, OUTLINE), (5, rgb(c_or(colour, "yellow")))):
        cr.new_sub_path()
        cr.arc(w / 2, h / 2, r - 4.5, 0, 2 * math.pi)
        cr.set_source_rgb(*col)
        cr.set_line_width(width)
        cr.stroke()
    cr.set_dash([10, 8])
    cr.new_sub_path()
    cr.arc(w / 2, h / 2, r - 4.5, 0, 2 * math.pi)
    cr.set_source_rgb(1, 1, 1)
    cr.set_line_width(2)
    cr.stroke()
    cr.set_dash([])


def look_dimmer(cr, w, h, colour, caption, arg):
    """A veil that stays see-through at full node opacity."""
    cr.rectangle(0, 0, w, h)
    cr.set_source_rgba(0.05, 0.03, 0.1, 0.62)
    cr.fill()


def look_rays(cr, w, h, colour, caption, arg):
    cx, cy, r = w / 2, h / 2, min(w, h) / 2
    grad = cairo.RadialGradient(cx, cy, 0, cx, cy, r)
    col = rgb(c_or(colour, "yellow"))
    grad.add_color_stop_rgba(0, *col, 0.95)
    grad.add_color_stop_rgba(0.6, *col, 0.5)
    grad.add_color_stop_rgba(1, *col, 0)
    n = 12
    for i in range(n):
        a0 = 2 * math.pi * i / n - math.pi / (2 * n)
        a1 = a0 + math.pi / n
        cr.move_to(cx, cy)
        cr.arc(cx, cy, r, a0, a1)
        cr.close_path()
    cr.set_source(grad)
    cr.fill()


def look_hand(cr, w, h, colour, caption, arg):
    """A pointing hand whose fingertip sits at (0.22 w, 0.05 h from the top), pointing up."""
    tip_x, tip_y = w * 0.22, h * 0.05
    fw = w * 0.2
    skin = "#f6cfae"
    # Index finger up from the tip, then the fist below and to the right.
    rounded(cr, tip_x - fw / 2, tip_y, fw, h * 0.55, fw / 2)
    fill_stroke(cr, rgb(skin), 2.5)
    rounded(cr, tip_x - fw / 2 - 1, h * 0.38, w * 0.78, h * 0.42, w * 0.16)
    fill_stroke(cr, rgb(skin), 2.5)
    for i in range(3):
        x = tip_x + fw * 0.5 + i * w * 0.17
        line(cr, x, h * 0.42, x, h * 0.56, 2)
    rounded(cr, tip_x - fw / 2 + w * 0.08, h * 0.76, w * 0.6, h * 0.2, 5)
    fill_stroke(cr, rgb(c_or(colour, "blue")), 2.5)


def look_clock_face(cr, w, h, colour, caption, arg):
    r = min(w, h) / 2 - 2
    circle(cr, w / 2, h / 2, r, c_or(colour, "blue"))
    circle(cr, w / 2, h / 2, r * 0.8, "white", 2)
    for i in range(12):
        a = i * math.pi / 6
        line(cr, w / 2 + r * 0.66 * math.cos(a), h / 2 + r * 0.66 * math.sin(a),
             w / 2 + r * 0.74 * math.cos(a), h / 2 + r * 0.74 * math.sin(a), 2)


def look_clock_fill(cr, w, h, colour, caption, arg):
    cr.new_sub_path()
    cr.arc(w / 2, h / 2, min(w, h) / 2, 0, 2 * math.pi)
    cr.set_source_rgba(*rgb(c_or(colour, "green")), 0.75)
    cr.fill()


def look_clock_hand(cr, w, h, colour, caption, arg):
    """The hand points up from the frame's centre, so it turns about its default anchor."""
    cx, cy = w / 2, h / 2
    polygon(cr, [(cx - w * 0.3, cy), (cx, 2), (cx + w * 0.3, cy)], c_or(colour, "red"), 1.5)
    circle(cr, cx, cy, w * 0.35, "black", 0)


def look_tick(cr, w, h, colour, caption, arg):
    draw_icon(cr, w, h, "tick", c_or(colour, "green"), 2)


def look_cross(cr, w, h, colour, caption, arg):
    draw_icon(cr, w, h, "cross", c_or(colour, "red"), 2)


def look_badge(cr, w, h, colour, caption, arg):
    """A pill or round count badge, symmetric so it reads the same turned upside down."""
    rounded(cr, 1.5, 1.5, w - 3, h - 3, min(w, h) / 2 - 1.5)
    fill_stroke(cr, rgb(c_or(colour, "red")), 2)
    if caption:
        text(cr, caption, w / 2, h / 2, h * 0.5, "white", max_w=w * 0.8)


def look_new_badge(cr, w, h, colour, caption, arg):
    star_path(cr, w / 2, h / 2, min(w, h) / 2 - 1, min(w, h) / 2 - 7, points=12)
    fill_stroke(cr, rgb(c_or(colour, "red")), 2)
    text(cr, caption or "NEW", w / 2, h / 2, min(w, h) * 0.3, "yellow", max_w=w * 0.7)


def look_arrow_down(cr, w, h, colour, caption, arg):
    polygon(cr, [(w * 0.3, 2), (w * 0.7, 2), (w * 0.7, h * 0.5), (w - 2, h * 0.5), (w / 2, h - 2),
                 (2, h * 0.5), (w * 0.3, h * 0.5)], c_or(colour, "yellow"), 2)


def look_line(cr, w, h, colour, caption, arg):
    """A header rule with ornaments at both ends. arg "inset:N" leaves N pixels clear at each end (a
    rule shorter than its frame, clear of what stands beside the header)."""
    c = rgb(c_or(colour, "brown"))
    inset = float(arg.split(":")[1]) if arg and arg.startswith("inset:") else 0.0
    rounded(cr, inset, h / 2 - 2, w - 2 * inset, 4, 2)
    cr.set_source_rgb(*c)
    cr.fill()
    for x in (inset + 6, w - inset - 6):
        polygon(cr, [(x, h / 2 - 5), (x + 5, h / 2), (x, h / 2 + 5), (x - 5, h / 2)], c, 1)


def look_hanging_board(cr, w, h, colour, caption, arg):
    """A shop board on two ropes, symmetric so it reads the same flipped. The board keeps its height at
    the bottom of the picture and the ropes take the rest, so a tall picture hangs the board lower."""
    plate = min(h * 0.72, 84.0)
    top = h - plate - 2
    line(cr, w * 0.25, 2, w / 2, 2, 2.5, "darkbrown")
    line(cr, w * 0.75, 2, w / 2, 2, 2.5, "darkbrown")
    line(cr, w * 0.25, 2, w * 0.2, top + 6, 2.5, "darkbrown")
    line(cr, w * 0.75, 2, w * 0.8, top + 6, 2.5, "darkbrown")
    box(cr, 4, top, w - 8, plate, c_or(colour, "wood"), r=10)
    rounded(cr, 12, top + plate * 0.11, w - 24, plate * 0.78, 6)
    cr.set_source_rgba(*shade("wood", -0.3), 1)
    cr.fill()
    circle(cr, w * 0.2, top + 6, 3, "silver", 1)
    circle(cr, w * 0.8, top + 6, 3, "silver", 1)


def look_placeholder(cr, w, h, colour, caption, arg):
    """The look of a station not yet bought: a dashed outline and a lock."""
    rounded(cr, 3, 3, w - 6, h - 6, 10)
    cr.set_source_rgba(1, 1, 1, 0.35)
    cr.fill_preserve()
    cr.set_dash([7, 5])
    cr.set_source_rgb(*rgb("darkgrey"))
    cr.set_line_width(3)
    cr.stroke()
    cr.set_dash([])
    s = min(w, h) * 0.5
    cr.save()
    cr.translate((w - s) / 2, (h - s) / 2 - (h * 0.08 if caption else 0))
    draw_icon(cr, s, s, arg or "lock", None, 0)
    cr.restore()
    if caption:
        text(cr, caption, w / 2, h * 0.84, h * 0.14, "white", max_w=w * 0.85)


def look_box_outline(cr, w, h, colour, caption, arg):
    """Hint boards and sheets: a soft panel with a thin rim."""
    rounded(cr, 3, 3, w - 6, h - 6, min(18, h / 4))
    fill_stroke(cr, rgb(c_or(colour, "cream")), 3, outline=rgb("brown"))


def look_particle(cr, w, h, colour, caption, arg):
    """Particle textures: white so the emitter's colours tint them."""
    cx, cy, r = w / 2, h / 2, min(w, h) / 2
    if arg == "star":
        star_path(cr, cx, cy, r - 1, r * 0.42)
        cr.set_source_rgb(1, 1, 1)
        cr.fill()
        return
    grad = cairo.RadialGradient(cx, cy, 0, cx, cy, r)
    if arg == "spark":
        grad.add_color_stop_rgba(0, 1, 1, 1, 1)
        grad.add_color_stop_rgba(0.35, 1, 1, 1, 0.8)
        grad.add_color_stop_rgba(1, 1, 1, 1, 0)
    else:
        grad.add_color_stop_rgba(0, 1, 1, 1, 0.8)
        grad.add_color_stop_rgba(1, 1, 1, 1, 0)
    cr.rectangle(0, 0, w, h)
    cr.set_source(grad)
    cr.fill()
