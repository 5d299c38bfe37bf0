"""Looks of the ticket hall's furniture and stations, and of its mini-games."""

import math

import cairo

from art import OUTLINE, box, circle, draw_icon, fill_stroke, line, polygon, rgb, rounded, shade, text
from looks import c_or


def look_hall_bg(cr, w, h, colour, caption, arg):
    """The hall: the screens' back wall over the top 240 px, the floor below, a carpet runner."""
    wall_h = 240
    cr.rectangle(0, 0, w, wall_h)
    grad = cairo.LinearGradient(0, 0, 0, wall_h)
    grad.add_color_stop_rgb(0, *shade("purple", -0.45))
    grad.add_color_stop_rgb(1, *shade("purple", -0.15))
    cr.set_source(grad)
    cr.fill()
    for x in range(0, w, 48):
        cr.rectangle(x, 0, 4, wall_h)
        cr.set_source_rgba(1, 1, 1, 0.05)
        cr.fill()
    cr.rectangle(0, wall_h - 14, w, 14)
    cr.set_source_rgb(*shade("darkbrown", -0.2))
    cr.fill()
    cr.rectangle(0, wall_h, w, h - wall_h)
    cr.set_source_rgb(*rgb("floor"))
    cr.fill()
    for y in range(wall_h, h, 32):
        for x in range(((y // 32) % 2) * 32, w, 64):
            cr.rectangle(x, y, 32, 32)
            cr.set_source_rgba(*shade("floor", 0.12), 1)
            cr.fill()
    # A red runner from the entrance on the right to the cash desk on the left.
    cr.rectangle(0, 330, w, 90)
    cr.set_source_rgba(*rgb("carpet"), 0.85)
    cr.fill()
    for y in (334, 412):
        line(cr, 0, y, w, y, 3, "gold")
    cr.rectangle(0, 560, w, 80)
    cr.set_source_rgba(*shade("floor", -0.12), 1)
    cr.fill()


def look_wall_piece(cr, w, h, colour, caption, arg):
    box(cr, 2, 2, w - 4, h - 4, c_or(colour, "purple"), r=4)
    box(cr, 4, 6, w - 8, 10, "gold", r=3, gloss=False)
    box(cr, 4, h - 16, w - 8, 12, shade("purple", -0.4), r=3, gloss=False)


def look_wall_block(cr, w, h, colour, caption, arg):
    box(cr, 2, 2, w - 4, h - 4, c_or(colour, shade("purple", -0.2) and "purple"), r=5)
    rounded(cr, 2, 2, w - 4, 10, 4)
    cr.set_source_rgb(*rgb("gold"))
    cr.fill()


def look_flower_pot(cr, w, h, colour, caption, arg):
    for i, (dx, dy, r) in enumerate(((0.5, 0.28, 0.28), (0.3, 0.38, 0.2), (0.7, 0.38, 0.2), (0.5, 0.15, 0.16))):
        circle(cr, w * dx, h * dy, w * r, shade("green", -0.1 * (i % 2)), 2)
    for dx, dy in ((0.4, 0.2), (0.62, 0.3), (0.3, 0.36)):
        circle(cr, w * dx, h * dy, w * 0.06, "pink", 1)
    polygon(cr, [(w * 0.2, h * 0.55), (w * 0.8, h * 0.55), (w * 0.7, h - 2), (w * 0.3, h - 2)],
            c_or(colour, "orange"))


def look_painting(cr, w, h, colour, caption, arg):
    box(cr, 2, 2, w - 4, h - 4, "gold", r=4)
    rounded(cr, 9, 9, w - 18, h - 18, 3)
    fill_stroke(cr, rgb(c_or(colour, "sky")), 1.5)
    polygon(cr, [(10, h - 10), (w * 0.35, h * 0.4), (w * 0.55, h * 0.65), (w * 0.7, h * 0.5), (w - 10, h - 10)],
            "green", 1.5)
    if caption:
        text(cr, caption, w / 2, h * 0.3, h * 0.22, "white", max_w=w * 0.8)


def look_cabinet(cr, w, h, colour, caption, arg):
    box(cr, 3, 6, w - 6, h - 9, c_or(colour, "wood"), r=5)
    for i in range(3):
        y = 12 + i * (h - 20) / 3
        box(cr, 9, y, w - 18, (h - 20) / 3 - 6, shade(c_or(colour, "wood"), -0.2), r=3, gloss=False)
        for k in range(3):
            draw_icon_at(cr, ["popcorn", "cup", "bottle"][(i + k) % 3], 12 + k * (w - 24) / 3, y + 2,
                         (w - 24) / 3, (h - 20) / 3 - 10)


def draw_icon_at(cr, subject, x, y, w, h):
    cr.save()
    cr.translate(x, y)
    draw_icon(cr, w, h, subject, None, 0)
    cr.restore()


def look_plant(cr, w, h, colour, caption, arg):
    for i in range(5):
        a = -math.pi / 2 + (i - 2) * 0.45
        x1, y1 = w / 2 + math.cos(a) * w * 0.45, h * 0.6 + math.sin(a) * h * 0.55
        cr.move_to(w / 2, h * 0.62)
        cr.curve_to(w / 2, h * 0.3, x1, y1 + 10, x1, y1)
        cr.curve_to(x1 + 8, y1 + 12, w / 2 + 6, h * 0.4, w / 2, h * 0.62)
        fill_stroke(cr, shade("green", -0.1 * (i % 2)), 1.5)
    polygon(cr, [(w * 0.22, h * 0.6), (w * 0.78, h * 0.6), (w * 0.68, h - 2), (w * 0.32, h - 2)],
            c_or(colour, "brown"))


def look_lamp(cr, w, h, colour, caption, arg):
    """Hangs from its top centre (anchor (0.5, 1))."""
    line(cr, w / 2, 0, w / 2, h * 0.45, 2)
    polygon(cr, [(w * 0.3, h * 0.45), (w * 0.7, h * 0.45), (w - 2, h * 0.85), (2, h * 0.85)], c_or(colour, "gold"))
    circle(cr, w / 2, h * 0.88, w * 0.14, "yellow", 1.5)


def look_rope_barrier(cr, w, h, colour, caption, arg):
    for x in (w * 0.15, w * 0.85):
        box(cr, x - 5, h * 0.2, 10, h * 0.7, "gold", r=3)
        circle(cr, x, h * 0.2, 7, "gold")
        box(cr, x - 12, h - 12, 24, 10, shade("gold", -0.3), r=3)
    cr.move_to(w * 0.15, h * 0.26)
    cr.curve_to(w * 0.35, h * 0.55, w * 0.65, h * 0.55, w * 0.85, h * 0.26)
    cr.set_source_rgb(*OUTLINE)
    cr.set_line_width(7)
    cr.stroke_preserve()
    cr.set_source_rgb(*rgb(c_or(colour, "carpet")))
    cr.set_line_width(4)
    cr.stroke()


def look_gate_frame(cr, w, h, colour, caption, arg):
    rounded(cr, 2, 2, w - 4, h - 4, 8)
    fill_stroke(cr, rgb(c_or(colour, "darkbrown")), 2.5)
    rounded(cr, 12, 14, w - 24, h - 14, 4)
    cr.set_source_rgb(*shade("navy", -0.5))
    cr.fill()


def look_gate_leaf(cr, w, h, colour, caption, arg):
    """A door leaf; the panel fills only its own half (arg left or right), the other half is clear."""
    half = (w - 24) / 2
    if arg == "closed":
        look_gate_leaf(cr, w, h, colour, caption, "left")
        look_gate_leaf(cr, w, h, colour, caption, "right")
        draw_icon_at(cr, "lock", w / 2 - 14, h / 2 - 10, 28, 32)
        return
    x = 12 if arg == "left" else 12 + half
    rounded(cr, x, 14, half, h - 16, 3)
    fill_stroke(cr, rgb(c_or(colour, "carpet")), 2)
    rounded(cr, x + 6, 24, half - 12, h - 40, 3)
    cr.set_source_rgba(*shade(c_or(colour, "carpet"), -0.2), 1)
    cr.fill()
    hx = x + half - 8 if arg == "left" else x + 8
    circle(cr, hx, h / 2 + 6, 3.5, "gold", 1)


def look_gate_overlay(cr, w, h, colour, caption, arg):
    rounded(cr, 6, 6, w - 12, 14, 5)
    fill_stroke(cr, rgb("gold"), 2)
    for x in (10, w - 10):
        circle(cr, x, h - 10, 5, "gold", 1.5)


def look_screen_sign(cr, w, h, colour, caption, arg):
    box(cr, 2, 2, w - 4, h - 4, c_or(colour, "navy"), r=8)
    for i in range(int(w // 14)):
        circle(cr, 9 + i * 14, 7, 2.5, "yellow", 0)
        circle(cr, 9 + i * 14, h - 7, 2.5, "yellow", 0)


def look_poster(cr, w, h, colour, caption, arg):
    c = c_or(colour, "red")
    box(cr, 2, 2, w - 4, h - 4, c, r=4)
    grad = cairo.LinearGradient(0, 0, 0, h)
    grad.add_color_stop_rgba(0, 1, 1, 1, 0.3)
    grad.add_color_stop_rgba(1, 0, 0, 0, 0.3)
    rounded(cr, 6, 6, w - 12, h - 12, 3)
    cr.set_source(grad)
    cr.fill()
    s = min(w, h) * 0.55
    cr.save()
    cr.translate((w - s) / 2, h * 0.22)
    draw_icon(cr, s, s, arg or "star", None, 0)
    cr.restore()
    text(cr, caption or "SOON", w / 2, h * 0.84, h * 0.11, "yellow", max_w=w * 0.8)


def look_poster_board(cr, w, h, colour, caption, arg):
    if arg == "back":
        box(cr, 2, 2, w - 4, h - 4, c_or(colour, "darkbrown"), r=6)
    elif arg == "lights":
        for i in range(8):
            circle(cr, 8 + i * (w - 16) / 7, 6, 3, "yellow", 1)
            circle(cr, 8 + i * (w - 16) / 7, h - 6, 3, "yellow", 1)
    elif arg == "stand":
        box(cr, w * 0.3, h * 0.7, w * 0.4, h * 0.3 - 2, "darkgrey", r=3)
    elif arg == "frame":
        # A frame with a clear middle so the poster under it shows.
        cr.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
        rounded(cr, 2, 2, w - 4, h - 4, 6)
        rounded(cr, 12, 12, w - 24, h - 24, 3)
        fill_stroke(cr, rgb(c_or(colour, "gold")), 2)
        cr.set_fill_rule(cairo.FILL_RULE_WINDING)
    elif arg == "glass":
        cr.move_to(14, 14)
        cr.line_to(w * 0.45, 14)
        cr.line_to(14, h * 0.45)
        cr.close_path()
        cr.set_source_rgba(1, 1, 1, 0.35)
        cr.fill()


def look_ticket_machine(cr, w, h, colour, caption, arg):
    """The glasses machine against the back wall: its body fills the frame's upper 65 %, so it stands
    on the wall line and the characters in front of it are not drawn inside it."""
    c = c_or(colour, "blue")
    body = h * 0.65
    if arg == "base":
        box(cr, 4, body - 16, w - 8, 18, "darkgrey", r=5)
        return
    if arg == "up2":
        box(cr, w * 0.1, 2, w * 0.8, h * 0.09, "gold", r=6)
        text(cr, "3D", w / 2, h * 0.065, h * 0.06, "darkblue", max_w=w * 0.6)
        return
    if arg == "up3":
        for x in (w * 0.07, w * 0.93):
            for y in (0.22, 0.34, 0.46):
                circle(cr, x, h * y, 5, "yellow", 1.5)
        return
    box(cr, w * 0.12, h * 0.06, w * 0.76, body - h * 0.1, c, r=10)
    box(cr, w * 0.2, h * 0.1, w * 0.6, h * 0.18, "sky", r=6)
    draw_icon_at(cr, "glasses", w * 0.26, h * 0.11, w * 0.48, h * 0.16)
    box(cr, w * 0.22, h * 0.32, w * 0.56, h * 0.06, "black", r=3, gloss=False)
    for i in range(3):
        circle(cr, w * (0.32 + i * 0.18), h * 0.44, w * 0.055, ["red", "yellow", "green"][i], 1.5)
    box(cr, w * 0.3, h * 0.5, w * 0.4, h * 0.05, shade(c, -0.4), r=2, gloss=False)


def look_counter(cr, w, h, colour, caption, arg):
    """A ticket desk seen from the hall: its top at 0.14-0.2 of the height, the front below to 0.65,
    so a customer standing behind it shows from the waist up and the computer sits on its top."""
    c = c_or(colour, "wood")
    top, bottom = h * 0.14, h * 0.65
    if arg == "base":
        box(cr, 4, bottom - 4, w - 8, h * 0.07, shade(c, -0.45), r=4, gloss=False)
        return
    if arg == "up2":
        box(cr, w * 0.06, top + h * 0.08, w * 0.88, h * 0.04, "gold", r=2, gloss=False)
        return
    if arg == "up3":
        draw_icon_at(cr, "star", w * 0.08, h * 0.4, w * 0.16, h * 0.14)
        draw_icon_at(cr, "star", w * 0.76, h * 0.4, w * 0.16, h * 0.14)
        return
    box(cr, 4, top + h * 0.04, w - 8, bottom - top - h * 0.04, c, r=6)
    box(cr, 0, top, w, h * 0.07, shade(c, -0.3), r=4)
    box(cr, w * 0.3, h * 0.3, w * 0.4, h * 0.14, "navy", r=4)
    text(cr, caption or "TICKETS", w / 2, h * 0.37, h * 0.06, "yellow", outline=False, max_w=w * 0.36)


def look_pc(cr, w, h, colour, caption, arg):
    box(cr, 3, 3, w - 6, h * 0.7, c_or(colour, "darkgrey"), r=5)
    box(cr, 8, 8, w - 16, h * 0.7 - 10, "sky", r=3, gloss=False)
    box(cr, w * 0.4, h * 0.72, w * 0.2, h * 0.14, "darkgrey", r=2, gloss=False)
    box(cr, w * 0.2, h * 0.84, w * 0.6, h * 0.14, "grey", r=3, gloss=False)


def look_register(cr, w, h, colour, caption, arg):
    box(cr, 2, h * 0.35, w - 4, h * 0.63, c_or(colour, "green"), r=4)
    box(cr, w * 0.15, 2, w * 0.7, h * 0.4, "black", r=3)
    text(cr, "$", w / 2, h * 0.2, h * 0.28, "green", outline=False)
    for i in range(3):
        circle(cr, w * (0.25 + i * 0.25), h * 0.7, 2.5, "white", 0)


# The cashier stands in front of the counter's left and middle (x 111 to 161 of the hall, the counter
# spanning 79 to 229), so the sign sits on the right of the front, from 0.58 of the width on.
CASH_SIGN_LEFT = 0.58


def look_cash_counter(cr, w, h, colour, caption, arg):
    c = c_or(colour, "teal")
    box(cr, 3, h * 0.25, w - 6, h * 0.72, c, r=6)
    box(cr, 0, h * 0.15, w, h * 0.16, shade(c, -0.35), r=4)
    sign_w = w * (1 - CASH_SIGN_LEFT) - 8
    box(cr, w * CASH_SIGN_LEFT, h * 0.46, sign_w, h * 0.34, shade(c, -0.25), r=5, gloss=False)
    text(cr, caption or "CASH", w * CASH_SIGN_LEFT + sign_w / 2, h * 0.63, h * 0.2, "white", max_w=sign_w - 8)


def look_carpet(cr, w, h, colour, caption, arg):
    rounded(cr, 2, 2, w - 4, h - 4, 8)
    fill_stroke(cr, rgb(c_or(colour, "carpet")), 2)
    rounded(cr, 8, 8, w - 16, h - 16, 5)
    cr.set_source_rgb(*rgb("gold"))
    cr.set_line_width(2)
    cr.stroke()


def look_table(cr, w, h, colour, caption, arg):
    c = c_or(colour, "wood")
    box(cr, 2, 2, w - 4, h * 0.4, c, r=5)
    box(cr, w * 0.12, h * 0.4, w * 0.1, h * 0.58, shade(c, -0.35), r=2, gloss=False)
    box(cr, w * 0.78, h * 0.4, w * 0.1, h * 0.58, shade(c, -0.35), r=2, gloss=False)


def look_long_table(cr, w, h, colour, caption, arg):
    """A table along the bottom edge, its top toward the hall."""
    c = c_or(colour, "wood")
    box(cr, 2, 2, w - 4, h * 0.45, c, r=8)
    box(cr, 6, h * 0.45, w - 12, h * 0.55 - 2, shade(c, -0.3), r=4, gloss=False)


def look_watch(cr, w, h, colour, caption, arg):
    box(cr, 2, 2, w - 4, h - 4, c_or(colour, "black"), r=6)
    rounded(cr, 6, 6, w - 12, h - 12, 3)
    cr.set_source_rgb(*shade("green", -0.7))
    cr.fill()


def look_crate(cr, w, h, colour, caption, arg):
    c = c_or(colour, "wood")
    box(cr, 2, h * 0.2, w - 4, h * 0.78, c, r=4)
    polygon(cr, [(2, h * 0.2), (w * 0.5, 2), (w - 2, h * 0.2)], shade(c, 0.2), 2)
    line(cr, 2, h * 0.5, w - 2, h * 0.5, 2)
    text(cr, caption or "+", w / 2, h * 0.7, h * 0.3, "white")


def look_tool(cr, w, h, colour, caption, arg):
    """A tool on a little stand (the ring display, the VIP stamp)."""
    box(cr, w * 0.1, h * 0.78, w * 0.8, h * 0.2, "darkgrey", r=4)
    draw_icon_at(cr, arg, 2, 2, w - 4, h * 0.8)


def look_rack(cr, w, h, colour, caption, arg):
    """Items stacked on the right table: newspapers, cards, glasses."""
    for i in range(3):
        draw_icon_at(cr, arg, 3 + i * 3, h * 0.28 - i * h * 0.1, w - 12, h * 0.68)


def look_seat_row_bg(cr, w, h, colour, caption, arg):
    """The seat mini-game's hall: a screen at the top, rows of dim seats."""
    box(cr, 2, 2, w - 4, h - 4, shade("navy", -0.3), r=16)
    box(cr, w * 0.1, 14, w * 0.8, h * 0.12, "white", r=5)
    for r in range(4):
        for k in range(9):
            x = w * 0.12 + k * (w * 0.76) / 8
            y = h * 0.32 + r * h * 0.16
            rounded(cr, x - 8, y - 6, 16, 12, 4)
            cr.set_source_rgba(1, 1, 1, 0.08)
            cr.fill()


def look_seat_glow(cr, w, h, colour, caption, arg):
    # A ring: the seat's number under it stays readable.
    grad = cairo.RadialGradient(w / 2, h / 2, 2, w / 2, h / 2, min(w, h) / 2)
    grad.add_color_stop_rgba(0, *rgb("yellow"), 0)
    grad.add_color_stop_rgba(0.76, *rgb("yellow"), 0)
    grad.add_color_stop_rgba(0.9, *rgb("yellow"), 0.9)
    grad.add_color_stop_rgba(1, *rgb("yellow"), 0)
    cr.rectangle(0, 0, w, h)
    cr.set_source(grad)
    cr.fill()


def look_seat_handle(cr, w, h, colour, caption, arg):
    box(cr, 1, 1, w - 2, h - 2, c_or(colour, "darkgrey"), r=min(w, h) / 2 - 1, line=1.5)


def look_printer(cr, w, h, colour, caption, arg):
    c = c_or(colour, "silver")
    if arg == "body":
        box(cr, 4, h * 0.25, w - 8, h * 0.72, c, r=12)
    elif arg == "middle":
        box(cr, w * 0.14, h * 0.12, w * 0.72, h * 0.2, shade(c, -0.3), r=6)
        box(cr, w * 0.2, h * 0.18, w * 0.6, h * 0.05, "black", r=2, gloss=False)
    elif arg in ("face", "face_done"):
        box(cr, w * 0.1, h * 0.45, w * 0.8, h * 0.4, shade(c, 0.2), r=8)
        lamp = "green" if arg == "face_done" else "red"
        circle(cr, w * 0.8, h * 0.55, 6, lamp, 1.5)
        box(cr, w * 0.2, h * 0.6, w * 0.45, h * 0.15, "sky", r=3)


def look_paper(cr, w, h, colour, caption, arg):
    """Printed paper growing up out of the printer (anchor at its bottom centre)."""
    rounded(cr, 2, 2, w - 4, h - 2, 3)
    fill_stroke(cr, rgb("white"), 1.5)
    for i in range(4):
        y = 10 + i * (h - 20) / 4
        line(cr, 10, y, w - 10, y, 1.5, "grey")


def look_phone(cr, w, h, colour, caption, arg):
    """A phone held tilted, its buttons staggered down its face."""
    cr.save()
    cr.translate(w / 2, h / 2)
    cr.rotate(-0.2)
    pw, ph = w * 0.74, h * 0.9
    rounded(cr, -pw / 2, -ph / 2, pw, ph, 26)
    fill_stroke(cr, rgb(c_or(colour, "black")), 3)
    rounded(cr, -pw / 2 + 10, -ph / 2 + 28, pw - 20, ph - 60, 8)
    cr.set_source_rgb(*rgb("sky"))
    cr.fill()
    cr.restore()


def look_shine(cr, w, h, colour, caption, arg):
    cr.save()
    cr.translate(w / 2, h / 2)
    cr.rotate(-0.2)
    cr.move_to(-w * 0.3, -h * 0.4)
    cr.line_to(-w * 0.02, -h * 0.4)
    cr.line_to(-w * 0.3, -h * 0.02)
    cr.close_path()
    cr.set_source_rgba(1, 1, 1, 0.3)
    cr.fill()
    cr.restore()


def look_wallet(cr, w, h, colour, caption, arg):
    c = c_or(colour, "brown")
    box(cr, 4, h * 0.15, w - 8, h * 0.8, c, r=14)
    box(cr, w * 0.6, h * 0.4, w * 0.4 - 4, h * 0.28, shade(c, -0.3), r=8)
    circle(cr, w * 0.72, h * 0.54, 5, "gold", 1.5)


def look_ticket_big(cr, w, h, colour, caption, arg):
    """A film ticket with a genre icon at the left and room for its texts."""
    m = 2
    rounded(cr, m, m, w - 2 * m, h - 2 * m, 10)
    fill_stroke(cr, rgb(c_or(colour, "cream")), 2.5)
    cr.set_dash([4, 3])
    line(cr, w * 0.36, 8, w * 0.36, h - 8, 1.5, "brown")
    cr.set_dash([])
    rounded(cr, w * 0.42, h * 0.14, w * 0.52, h * 0.72, 6)
    cr.set_source_rgba(*rgb("gold"), 0.25)
    cr.fill()


def look_stamp_hand(cr, w, h, colour, caption, arg):
    """A hand held out, palm up, holding a blank VIP pass at the bottom of the frame, where the stamp's
    print lands: the player sees what waits for the stamp."""
    skin = "#f6cfae"
    rounded(cr, w * 0.1, h * 0.3, w * 0.68, h * 0.52, h * 0.2)
    fill_stroke(cr, rgb(skin), 2.5)
    for i in range(4):
        rounded(cr, w * 0.7, h * (0.32 + i * 0.12), w * 0.28, h * 0.11, h * 0.055)
        fill_stroke(cr, rgb(skin), 2)
    rounded(cr, w * 0.42, h * 0.16, w * 0.26, h * 0.16, h * 0.08)
    fill_stroke(cr, rgb(skin), 2)
    rounded(cr, 0, h * 0.34, w * 0.17, h * 0.44, 6)
    fill_stroke(cr, rgb(c_or(colour, "blue")), 2.5)
    # The pass: white, a gold band, a dashed place for the stamp.
    box(cr, w * 0.34, h * 0.52, w * 0.46, h * 0.46, "white", r=6, line=2, gloss=False)
    rounded(cr, w * 0.34 + 1, h * 0.52 + 1, w * 0.46 - 2, h * 0.1, 5)
    cr.set_source_rgb(*rgb("gold"))
    cr.fill()
    rounded(cr, w * 0.4, h * 0.66, w * 0.34, h * 0.27, 4)
    cr.set_source_rgba(*rgb("purple"), 0.6)
    cr.set_line_width(1.5)
    cr.set_dash([4, 3])
    cr.stroke()
    cr.set_dash([])


def look_stamp_print(cr, w, h, colour, caption, arg):
    rounded(cr, 3, 3, w - 6, h - 6, 6)
    cr.set_source_rgba(*rgb(c_or(colour, "purple")), 0.9)
    cr.set_line_width(3)
    cr.stroke()
    text(cr, caption or "VIP", w / 2, h / 2, h * 0.45, c_or(colour, "purple"), outline=False)


def look_ticket_panel(cr, w, h, colour, caption, arg):
    box(cr, 2, 2, w - 4, h - 4, c_or(colour, "navy"), r=18)
    rounded(cr, 14, 14, w - 28, h - 28, 12)
    cr.set_source_rgba(1, 1, 1, 0.12)
    cr.fill()


def look_ticket_button(cr, w, h, colour, caption, arg):
    """A booking or print button; 'on' is the lit look."""
    c = c_or(colour, "sky")
    rounded(cr, 2, 5, w - 4, h - 7, h / 3)
    fill_stroke(cr, shade(c, -0.35), 2)
    box(cr, 2, 2, w - 4, h - 8, c, r=h / 3)
    if arg == "on":
        rounded(cr, 5, 5, w - 10, h - 14, h / 3 - 2)
        cr.set_source_rgb(*rgb("yellow"))
        cr.set_line_width(3)
        cr.stroke()


def look_splash(cr, w, h, colour, caption, arg):
    look_hall_bg(cr, w, h, colour, None, arg)
    cr.rectangle(0, 0, w, h)
    cr.set_source_rgba(0.1, 0.05, 0.2, 0.45)
    cr.fill()
    for i in range(16):
        a = i * math.pi / 8
        cr.move_to(w / 2, h * 0.45)
        cr.arc(w / 2, h * 0.45, w, a, a + math.pi / 16)
        cr.close_path()
    cr.set_source_rgba(1, 0.9, 0.5, 0.12)
    cr.fill()
    # A film reel behind the title.
    cx, cy, r = w / 2, h * 0.36, 120
    circle(cr, cx, cy, r, "darkgrey", 4)
    for i in range(6):
        a = i * math.pi / 3
        circle(cr, cx + r * 0.55 * math.cos(a), cy + r * 0.55 * math.sin(a), r * 0.2, shade("navy", -0.4), 3)
    circle(cr, cx, cy, r * 0.14, "silver", 3)
    text(cr, caption or "", w / 2, h * 0.66, 110, "yellow")
    draw_icon_at(cr, "popcorn", w * 0.04, h * 0.6, 150, 150)
    draw_icon_at(cr, "ticket", w * 0.8, h * 0.66, 180, 110)


def look_chair_overlay(cr, w, h, colour, caption, arg):
    """Upgrade looks of the reading chair: a gold trim, a side lamp, a cushion."""
    if arg == "trim":
        rounded(cr, w * 0.2, 3, w * 0.6, h * 0.55, 8)
        cr.set_source_rgb(*rgb("gold"))
        cr.set_line_width(3)
        cr.stroke()
    elif arg == "lamp":
        line(cr, w * 0.94, h * 0.25, w * 0.94, h - 4, 2.5)
        polygon(cr, [(w * 0.86, h * 0.06), (w - 1, h * 0.06), (w - 1, h * 0.26), (w * 0.86, h * 0.26)], "yellow", 2)
    elif arg == "cushion":
        rounded(cr, w * 0.3, h * 0.22, w * 0.4, h * 0.24, 8)
        fill_stroke(cr, rgb("yellow"), 2)


# The bench's cushions, as fractions of its frame's height from the top. A customer sits with its feet on
# the floor in front of the bench, so its lap (hips about 41 to 46 units above its feet, which stand 7
# units below the frame's lower edge) meets the cushions' top edge.
BENCH_CUSHION_TOP = 0.62
BENCH_CUSHION_HEIGHT = 0.2


def look_waiting_chair(cr, w, h, colour, caption, arg):
    """A bench of three seats at the seats' x positions (-78, +18, +114 from the frame's centre)."""
    c = c_or(colour, "blue")
    top = h * BENCH_CUSHION_TOP
    box(cr, 4, h * 0.05, w - 8, top - h * 0.05, shade(c, -0.2), r=10)
    for dx in (-78, 18, 114):
        x = w / 2 + dx
        box(cr, x - 36, h * 0.1, 72, top - h * 0.1, c, r=10)
        box(cr, x - 38, top, 76, h * BENCH_CUSHION_HEIGHT, shade(c, 0.15), r=8)
    legs = top + h * BENCH_CUSHION_HEIGHT - 2
    for x in (12, w - 12):
        box(cr, x - 6, legs, 12, h - legs - 2, "darkgrey", r=3, gloss=False)


def look_waiting_chair_up(cr, w, h, colour, caption, arg):
    top = h * BENCH_CUSHION_TOP
    for dx in (-78, 18, 114):
        x = w / 2 + dx
        if arg == "2":
            rounded(cr, x - 36, h * 0.1, 72, top - h * 0.1, 10)
            cr.set_source_rgb(*rgb("gold"))
            cr.set_line_width(3)
            cr.stroke()
        else:
            rounded(cr, x - 26, top + 2, 52, h * 0.12, 5)
            fill_stroke(cr, rgb("carpet"), 1.5)


def look_plate_dish(cr, w, h, colour, caption, arg):
    cr.save()
    cr.translate(w / 2, h / 2)
    cr.scale(w / 2 - 1.5, h / 2 - 1.5)
    cr.new_sub_path()
    cr.arc(0, 0, 1, 0, 2 * math.pi)
    cr.restore()
    fill_stroke(cr, rgb("white"), 1.5)
    cr.save()
    cr.translate(w / 2, h / 2)
    cr.scale(w / 3.4, h / 3.4)
    cr.new_sub_path()
    cr.arc(0, 0, 1, 0, 2 * math.pi)
    cr.restore()
    cr.set_source_rgb(*rgb("silver"))
    cr.set_line_width(1)
    cr.stroke()


def look_dots(cr, w, h, colour, caption, arg):
    """A thinking animation frame: n of three dots lit."""
    n = int(arg)
    for i in range(3):
        circle(cr, w * (0.22 + i * 0.28), h / 2, min(w, h) * 0.12, "darkblue" if i < n else "silver", 1.5)


def look_bar_frame(cr, w, h, colour, caption, arg):
    """The mini-game bar's frame: a rim around a clear channel; the bar (305 wide) runs along the
    channel at the frame's middle, so its 50, 70 and 90 % marks fall at x 183, 244 and 305."""
    cr.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
    rounded(cr, 16, h / 2 - 22, w - 32, 44, 22)
    rounded(cr, 29, h / 2 - 13, w - 58, 26, 13)
    fill_stroke(cr, rgb(c_or(colour, "gold")), 2)
    cr.set_fill_rule(cairo.FILL_RULE_WINDING)


def look_bar_channel(cr, w, h, colour, caption, arg):
    """The dark channel behind the mini-game bar, at the frame's middle."""
    rounded(cr, 26, h / 2 - 15, w - 52, 30, 15)
    fill_stroke(cr, rgb(c_or(colour, "navy")), 2)


def look_arrow_right(cr, w, h, colour, caption, arg):
    polygon(cr, [(2, h * 0.3), (w * 0.5, h * 0.3), (w * 0.5, 2), (w - 2, h / 2), (w * 0.5, h - 2),
                 (w * 0.5, h * 0.7), (2, h * 0.7)], c_or(colour, "yellow"), 2)


def look_mascot(cr, w, h, colour, caption, arg):
    """The usher who presents the level: a friendly figure with a torch."""
    skin = "#f6cfae"
    box(cr, w * 0.28, h * 0.42, w * 0.44, h * 0.4, "carpet", r=18)
    box(cr, w * 0.32, h * 0.8, w * 0.14, h * 0.18, "navy", r=6)
    box(cr, w * 0.54, h * 0.8, w * 0.14, h * 0.18, "navy", r=6)
    circle(cr, w / 2, h * 0.28, w * 0.2, skin, 2.5)
    rounded(cr, w * 0.3, h * 0.08, w * 0.4, h * 0.1, 8)
    fill_stroke(cr, rgb("carpet"), 2.5)
    circle(cr, w * 0.43, h * 0.27, 4, "black", 0)
    circle(cr, w * 0.57, h * 0.27, 4, "black", 0)
    cr.arc(w / 2, h * 0.31, w * 0.08, 0.15 * math.pi, 0.85 * math.pi)
    cr.set_source_rgb(*OUTLINE)
    cr.set_line_width(2.5)
    cr.stroke()
    for x in (0.36, 0.5, 0.64):
        circle(cr, w * x, h * 0.55, 4, "gold", 1)
    box(cr, w * 0.72, h * 0.45, w * 0.1, h * 0.2, "darkgrey", r=4)
    polygon(cr, [(w * 0.77, h * 0.45), (w * 0.95, h * 0.3), (w * 0.95, h * 0.5)], (1, 0.95, 0.6), 0)
