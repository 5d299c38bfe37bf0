"""Looks of the food court: its floor and back wall, machines, tables, the wash basin, the outside area,
the dining set, the aquarium, the front counter with its tools and nachos parts, the cash desk, and
the dishes shown on the plates.

Frames that several sprites stack at one point (the dining chairs, the wash basin, the aquarium, the
outside chairs) draw each layer at the same place inside frames of one size, so the stack lines up."""

import math

import cairo

from art import OUTLINE, box, circle, draw_icon, fill_stroke, line, polygon, rgb, rounded, shade, text
from looks import c_or
from looks_hall import draw_icon_at, look_plate_dish

WALL_BAND = 200   # the back wall covers the top 200 rows (design y 440 to 640)


# Floor and back wall --------------------------------------------------------------------------

def look_fc_floor(cr, w, h, colour, caption, arg):
    """Warm tiles over the whole window, a darker strip along the front counter."""
    cr.rectangle(0, 0, w, h)
    cr.set_source_rgb(*shade("floor", 0.1))
    cr.fill()
    for y in range(0, h, 40):
        for x in range(((y // 40) % 2) * 40, w, 80):
            cr.rectangle(x, y, 40, 40)
            cr.set_source_rgba(*shade("floor", -0.06), 1)
            cr.fill()
    # The outside terrace to the right of the middle wall: paving of another colour.
    cr.rectangle(900, WALL_BAND, w - 900, h - WALL_BAND - 120)
    cr.set_source_rgba(*rgb("mint"), 0.35)
    cr.fill()
    cr.rectangle(0, h - 60, w, 60)
    cr.set_source_rgba(*shade("floor", -0.2), 1)
    cr.fill()


def look_fc_wall(cr, w, h, colour, caption, arg):
    """The back wall over the top band only; the rest of the frame is clear so the floor shows."""
    c = c_or(colour, "teal")
    cr.rectangle(0, 0, w, WALL_BAND)
    grad = cairo.LinearGradient(0, 0, 0, WALL_BAND)
    grad.add_color_stop_rgb(0, *shade(c, -0.35))
    grad.add_color_stop_rgb(1, *shade(c, 0.1))
    cr.set_source(grad)
    cr.fill()
    for x in range(0, w, 36):
        cr.rectangle(x, 0, 3, WALL_BAND)
        cr.set_source_rgba(1, 1, 1, 0.07)
        cr.fill()
    # Menu boards above the back table and a window onto the terrace.
    for i, (subject, label) in enumerate((("pizza", "PIZZA"), ("burger", "BURGER"), ("water", "WATER"),
                                          ("cup", "COFFEE"))):
        x = 470 + i * 84
        box(cr, x, 14, 74, 46, "black", r=6)
        draw_icon_at(cr, subject, x + 4, 17, 30, 30)
        text(cr, label, x + 52, 37, 10, "yellow", outline=False, max_w=38)
    box(cr, 960, 20, 150, 90, "white", r=8)
    rounded(cr, 968, 28, 134, 74, 5)
    cr.set_source_rgb(*rgb("sky"))
    cr.fill()
    line(cr, 1035, 28, 1035, 102, 3)
    cr.rectangle(0, WALL_BAND - 12, w, 12)
    cr.set_source_rgb(*shade("darkbrown", -0.1))
    cr.fill()


# Machines and the serving counter -------------------------------------------------------------

def look_fc_popcorn_machine(cr, w, h, colour, caption, arg):
    """A glass-fronted popcorn cart: red body, kettle in a popcorn-filled glass case, a roof sign."""
    c = c_or(colour, "red")
    box(cr, 6, 2, w - 12, h * 0.16, "yellow", r=8)
    text(cr, "POPCORN", w / 2, h * 0.09, h * 0.08, "red", max_w=w * 0.8)
    box(cr, 4, h * 0.16, w - 8, h * 0.5, shade(c, -0.2), r=6)
    rounded(cr, 12, h * 0.2, w - 24, h * 0.42, 4)
    fill_stroke(cr, (0.85, 0.95, 1.0), 2)
    for i in range(26):
        x = 18 + (i * 37) % (w - 36)
        y = h * 0.44 + (i * 13) % int(h * 0.16)
        circle(cr, x, y, 5, "cream", 1)
    circle(cr, w / 2, h * 0.3, w * 0.14, "silver")
    box(cr, 4, h * 0.64, w - 8, h * 0.34, c, r=6)
    for x in (w * 0.3, w * 0.7):
        circle(cr, x, h * 0.81, w * 0.07, "yellow", 1.5)


def look_fc_drink_machine(cr, w, h, colour, caption, arg):
    """The soft-drink dispenser: a tall box with three taps and a drip tray."""
    c = c_or(colour, "blue")
    box(cr, 4, 2, w - 8, h - 4, c, r=10)
    box(cr, 12, 10, w - 24, h * 0.28, "white", r=6)
    for i, flavour in enumerate(("orange", "red", "green")):
        circle(cr, w * (0.27 + i * 0.23), 10 + h * 0.14, w * 0.09, flavour, 1.5)
    for i in range(3):
        x = w * (0.27 + i * 0.23)
        box(cr, x - 5, h * 0.42, 10, h * 0.12, "silver", r=3)
    box(cr, 12, h * 0.72, w - 24, h * 0.08, "darkgrey", r=3, gloss=False)
    text(cr, "DRINKS", w / 2, h * 0.88, h * 0.08, "white", max_w=w * 0.7)


def look_fc_coffee_cup(cr, w, h, colour, caption, arg):
    polygon(cr, [(4, h * 0.2), (w - 4, h * 0.2), (w - 8, h - 2), (8, h - 2)], "white")
    box(cr, 2, h * 0.1, w - 4, h * 0.14, "brown", r=3)
    box(cr, w * 0.2, h * 0.45, w * 0.6, h * 0.25, "red", r=3, gloss=False)
    line(cr, w * 0.6, h * 0.1, w * 0.75, 1, 2.5, "red")


def look_fc_conveyor(cr, w, h, colour, caption, arg):
    """The serving counter between the machines: 'back' is its rail against the wall, 'front' the
    counter top with its moving belt."""
    c = c_or(colour, "silver")
    if arg == "back":
        box(cr, 2, h * 0.3, w - 4, h * 0.5, shade(c, -0.2), r=6)
        for x in range(14, int(w) - 10, 26):
            circle(cr, x, h * 0.55, 5, "darkgrey", 1.5)
        return
    box(cr, 2, 2, w - 4, h * 0.55, c, r=8)
    rounded(cr, 10, 8, w - 20, h * 0.3, 4)
    cr.set_source_rgb(*rgb("black"))
    cr.fill()
    for x in range(16, int(w) - 12, 18):
        line(cr, x, 9, x - 4, 8 + h * 0.3, 1.5, "darkgrey")
    box(cr, 6, h * 0.55, w - 12, h * 0.43, shade("red", -0.1), r=5)


def look_fc_corn(cr, w, h, colour, caption, arg):
    """A corn cob in its husk, standing."""
    cr.move_to(w / 2, 2)
    cr.curve_to(w * 0.95, h * 0.3, w * 0.8, h * 0.75, w / 2, h - 3)
    cr.curve_to(w * 0.2, h * 0.75, w * 0.05, h * 0.3, w / 2, 2)
    fill_stroke(cr, rgb("yellow"))
    for i in range(5):
        y = h * (0.2 + i * 0.13)
        line(cr, w * 0.3, y, w * 0.7, y, 1, shade("yellow", -0.35))
    polygon(cr, [(w / 2, h - 3), (2, h * 0.45), (w * 0.3, h * 0.9)], "green", 1.5)
    polygon(cr, [(w / 2, h - 3), (w - 2, h * 0.45), (w * 0.7, h * 0.9)], "green", 1.5)


def look_fc_arch(cr, w, h, colour, caption, arg):
    """Two slim posts and a lit sign over the popcorn machine; clear between the posts."""
    c = c_or(colour, "gold")
    for x in (2, w - 10):
        box(cr, x, 30, 8, h - 32, c, r=3, gloss=False)
    box(cr, 2, 2, w - 4, 30, "red", r=8)
    for i in range(9):
        circle(cr, 10 + i * (w - 20) / 8, 9, 2.5, "yellow", 0)
    text(cr, caption or "SNACK BAR", w / 2, 20, 12, "yellow", max_w=w * 0.8)


def look_fc_wall_panel(cr, w, h, colour, caption, arg):
    """The middle wall piece: the glass door to the terrace."""
    c = c_or(colour, "teal")
    box(cr, 4, 2, w - 8, h - 4, shade(c, -0.25), r=6)
    rounded(cr, 14, 12, w - 28, h - 16, 4)
    fill_stroke(cr, shade("sky", 0.3), 2)
    line(cr, w / 2, 12, w / 2, h - 4, 2)
    line(cr, 22, 20, 34, 40, 3, "white")
    circle(cr, w / 2 - 8, h * 0.6, 2.5, "gold", 0)
    circle(cr, w / 2 + 8, h * 0.6, 2.5, "gold", 0)


# Back table ------------------------------------------------------------------------------------

def look_fc_back_table(cr, w, h, colour, caption, arg):
    c = c_or(colour, "wood")
    box(cr, 2, 2, w - 4, h * 0.45, c, r=8)
    box(cr, 8, h * 0.45, w - 16, h * 0.53, shade(c, -0.3), r=5)
    for i in range(4):
        box(cr, 20 + i * (w - 40) / 4, h * 0.55, (w - 40) / 4 - 12, h * 0.3, shade(c, -0.45), r=3,
            gloss=False)


def look_fc_food_source(cr, w, h, colour, caption, arg):
    """A dish ready on the back table: the food on a tray."""
    box(cr, 2, h * 0.72, w - 4, h * 0.26, c_or(colour, "silver"), r=5)
    draw_icon_at(cr, arg, 4, 2, w - 8, h * 0.8)


def look_fc_curtain(cr, w, h, colour, caption, arg):
    """A valance across the top with tie-backs at the ends; clear in the middle so the dishes show."""
    c = c_or(colour, "carpet")
    cr.move_to(0, 0)
    cr.line_to(w, 0)
    cr.line_to(w, 16)
    for i in range(10, -1, -1):
        cr.curve_to(w * (i + 0.7) / 11, 26, w * (i + 0.3) / 11, 26, w * i / 11, 16)
    cr.close_path()
    fill_stroke(cr, rgb(c))
    for x0, x1 in ((0, 30), (w - 30, w)):
        cr.move_to(x0, 10)
        cr.line_to(x1, 10)
        cr.curve_to(x1, h * 0.5, x1 - 6 if x0 else x1, h * 0.7, x1 if x0 == 0 else x0, h - 2)
        cr.line_to(x0 if x0 == 0 else x1, h - 2)
        cr.close_path()
        fill_stroke(cr, shade(c, -0.1))
        circle(cr, (x0 + x1) / 2, h * 0.55, 5, "gold", 1.5)


# Wash basin ------------------------------------------------------------------------------------

def look_fc_sign(cr, w, h, colour, caption, arg):
    box(cr, 2, 2, w - 4, h - 4, c_or(colour, "white"), r=8)
    if arg:
        draw_icon_at(cr, arg, 6, 6, h - 12, h - 12)
        text(cr, caption or "", (h + w) / 2, h / 2, h * 0.32, "darkblue", outline=False, max_w=w - h - 6)
    else:
        text(cr, caption or "", w / 2, h / 2, h * 0.4, "darkblue", outline=False, max_w=w * 0.85)


def look_fc_mat(cr, w, h, colour, caption, arg):
    rounded(cr, 2, 2, w - 4, h - 4, h / 2 - 2)
    fill_stroke(cr, rgb(c_or(colour, "blue")))
    rounded(cr, 8, 7, w - 16, h - 14, h / 2 - 7)
    cr.set_source_rgb(*rgb("white"))
    cr.set_line_width(2)
    cr.set_dash([5, 4])
    cr.stroke()
    cr.set_dash([])


def look_fc_basin(cr, w, h, colour, caption, arg):
    """Three layers at one point: 'body' the sink on its stand (the tap target), 'mirror' the mirror
    above it, 'tap' the faucet with a drop."""
    if arg == "body":
        box(cr, w * 0.38, h * 0.62, w * 0.24, h * 0.36, "white", r=4)
        cr.move_to(6, h * 0.5)
        cr.line_to(w - 6, h * 0.5)
        cr.curve_to(w - 10, h * 0.68, w * 0.7, h * 0.72, w / 2, h * 0.72)
        cr.curve_to(w * 0.3, h * 0.72, 10, h * 0.68, 6, h * 0.5)
        fill_stroke(cr, rgb("white"))
        rounded(cr, 14, h * 0.5 - 4, w - 28, 8, 4)
        fill_stroke(cr, rgb("sky"), 1.5)
    elif arg == "mirror":
        rounded(cr, w * 0.16, 2, w * 0.68, h * 0.4, 10)
        fill_stroke(cr, rgb("silver"), 2.5)
        rounded(cr, w * 0.2, 7, w * 0.6, h * 0.4 - 10, 8)
        cr.set_source_rgb(*shade("sky", 0.4))
        cr.fill()
        line(cr, w * 0.3, 14, w * 0.45, h * 0.3, 3, "white")
    else:
        box(cr, w / 2 - 4, h * 0.4, 8, h * 0.1, "silver", r=2)
        box(cr, w / 2 - 4, h * 0.4, 18, 6, "silver", r=2)
        circle(cr, w / 2 + 12, h * 0.47, 3, "blue", 1)


# Refill station and its table ------------------------------------------------------------------

def look_fc_side_table(cr, w, h, colour, caption, arg):
    c = c_or(colour, "wood")
    box(cr, 2, 2, w - 4, h * 0.4, c, r=6)
    box(cr, 8, h * 0.4, w - 16, h * 0.58, shade(c, -0.3), r=4)


def look_fc_refill(cr, w, h, colour, caption, arg):
    """The tool cabinet: bright with a green plus, so a grey tint reads as idle."""
    box(cr, 4, 6, w - 8, h - 8, c_or(colour, "orange"), r=10)
    box(cr, 12, 16, w - 24, h * 0.38, "white", r=6)
    for i, subject in enumerate(("shampoo", "newspaper", "tissue")):
        draw_icon_at(cr, subject, 14 + i * (w - 28) / 3, 18, (w - 28) / 3, h * 0.34)
    circle(cr, w / 2, h * 0.72, min(w, h) * 0.17, "green")
    text(cr, "+", w / 2, h * 0.72, min(w, h) * 0.28, "white")


# Outside area ----------------------------------------------------------------------------------

def look_fc_umbrella(cr, w, h, colour, caption, arg):
    c = c_or(colour, "red")
    if arg == "pole":
        box(cr, w / 2 - 4, 0, 8, h - 8, "silver", r=3, gloss=False)
        box(cr, 2, h - 10, w - 4, 8, "darkgrey", r=3, gloss=False)
        return
    cr.move_to(2, h - 12)
    cr.curve_to(w * 0.2, 6, w * 0.8, 6, w - 2, h - 12)
    cr.close_path()
    fill_stroke(cr, rgb(c))
    for i in range(1, 6):
        x = w * i / 6
        cr.move_to(w / 2, 10)
        cr.line_to(x, h - 12)
        cr.set_source_rgba(1, 1, 1, 0.6 if i % 2 else 0)
        cr.set_line_width(6)
        cr.stroke()
    for i in range(6):
        cr.move_to(2 + i * (w - 4) / 6, h - 12)
        cr.curve_to(2 + (i + 0.3) * (w - 4) / 6, h - 2, 2 + (i + 0.7) * (w - 4) / 6, h - 2,
                    2 + (i + 1) * (w - 4) / 6, h - 12)
        fill_stroke(cr, shade(c, -0.1), 1.5)
    circle(cr, w / 2, 8, 5, "gold", 1.5)


def look_fc_round_table(cr, w, h, colour, caption, arg):
    c = c_or(colour, "white")
    box(cr, w / 2 - 5, h * 0.35, 10, h * 0.55, "darkgrey", r=3, gloss=False)
    box(cr, w * 0.25, h - 8, w * 0.5, 6, "darkgrey", r=3, gloss=False)
    cr.save()
    cr.translate(w / 2, h * 0.3)
    cr.scale(w / 2 - 2, h * 0.26)
    cr.new_sub_path()
    cr.arc(0, 0, 1, 0, 2 * math.pi)
    cr.restore()
    fill_stroke(cr, rgb(c))


def outside_chair_at(cr, x, h, c, part):
    """One terrace chair centred at x: 'frame' legs and back, 'seat' the cushion and backrest."""
    if part == "frame":
        for dx in (-18, 16):
            box(cr, x + dx, h * 0.55, 4, h * 0.42, "darkgrey", r=2, gloss=False)
        box(cr, x - 22, h * 0.08, 44, 6, "darkgrey", r=3, gloss=False)
        return
    if part == "seat":
        box(cr, x - 20, h * 0.12, 40, h * 0.36, c, r=8)
        box(cr, x - 24, h * 0.46, 48, h * 0.14, shade(c, -0.15), r=5)
    elif part == "trim":
        rounded(cr, x - 20, h * 0.12, 40, h * 0.36, 8)
        cr.set_source_rgb(*rgb("gold"))
        cr.set_line_width(3)
        cr.stroke()
    elif part == "pillow":
        rounded(cr, x - 12, h * 0.2, 24, h * 0.2, 6)
        fill_stroke(cr, rgb("yellow"), 1.5)
        circle(cr, x, h * 0.3, 3, "orange", 0)


def look_fc_outside_chairs(cr, w, h, colour, caption, arg):
    """The chair pair, two chairs at a quarter and three quarters of the width. Layers: 'frame' the
    base, 'seat' the station (cushions), 'trim' and 'pillow' the two upgrade looks."""
    for x in (w * 0.25, w * 0.75):
        outside_chair_at(cr, x, h, c_or(colour, "teal"), arg)


def look_fc_lock_chair(cr, w, h, colour, caption, arg):
    box(cr, 2, 2, w - 4, h - 4, (1, 1, 1), r=12)
    draw_icon_at(cr, "chair", 6, 4, w - 12, h - 12)
    draw_icon_at(cr, "lock", w * 0.45, h * 0.45, w * 0.52, h * 0.52)


# Dining set: five chair layers, the table and its top, all lined up ---------------------------

# Seats in the 400 x 300 chair frames centred at (501, 151): frame-local points with y down.
DINING_SEATS = {0: (284, 197), 1: (364, 198), 2: (282, 68), 3: (365, 68)}


def dining_chair(cr, x, y, c, facing, part):
    """A chair whose seat lies 44 above the sitter's feet (x, y), facing right or left."""
    seat_y = y - 44
    back_x = x - 22 if facing == "right" else x + 22
    if part in ("all", "back"):
        box(cr, back_x - 5, seat_y - 50, 10, 56, shade(c, -0.2), r=4)
    if part in ("all", "seat"):
        box(cr, x - 24, seat_y - 4, 48, 10, c, r=4)
        for dx in (-20, 16):
            box(cr, x + dx, seat_y + 6, 4, 38, "darkbrown", r=2, gloss=False)


def look_fc_dining_chair(cr, w, h, colour, caption, arg):
    """arg: '1' back chairs' backrests, '5' back chairs' seats, '4' front-left chair, '3' the front
    backrests (drawn over a diner), '2' the front-right chair."""
    c = rgb(c_or(colour, "orange"))
    if arg == "1":
        for seat, facing in ((2, "right"), (3, "left")):
            dining_chair(cr, *DINING_SEATS[seat], c, facing, "back")
    elif arg == "5":
        for seat, facing in ((2, "right"), (3, "left")):
            dining_chair(cr, *DINING_SEATS[seat], c, facing, "seat")
    elif arg == "4":
        dining_chair(cr, *DINING_SEATS[0], c, "right", "seat")
    elif arg == "3":
        dining_chair(cr, *DINING_SEATS[0], c, "right", "back")
        dining_chair(cr, *DINING_SEATS[1], c, "left", "back")
    else:
        dining_chair(cr, *DINING_SEATS[1], c, "left", "seat")


def look_fc_dining_table(cr, w, h, colour, caption, arg):
    """The dining table's shadow and legs under its top: the frame is about its tap box, but only the
    middle is drawn, so the chairs around it stay in view."""
    cr.save()
    cr.translate(w / 2, h / 2 + 6)
    cr.scale(56, h * 0.44)
    cr.new_sub_path()
    cr.arc(0, 0, 1, 0, 2 * math.pi)
    cr.restore()
    cr.set_source_rgba(0, 0, 0, 0.18)
    cr.fill()
    for x in (w / 2 - 36, w / 2 + 30):
        for y in (h * 0.2, h * 0.82):
            box(cr, x, y, 6, h * 0.14, "darkbrown", r=2, gloss=False)


def look_fc_dining_top(cr, w, h, colour, caption, arg):
    c = c_or(colour, "wood")
    box(cr, 2, 2, w - 4, h - 4, c, r=10)
    rounded(cr, 8, 8, w - 16, h - 16, 6)
    cr.set_source_rgba(*shade(c, 0.25), 1)
    cr.set_line_width(2)
    cr.stroke()
    for y in (h * 0.33, h * 0.66):
        line(cr, 8, y, w - 8, y, 1.2, shade(c, -0.25))


# Waiting area and aquarium ---------------------------------------------------------------------

def look_fc_waiting_table(cr, w, h, colour, caption, arg):
    """The waiting bench: its cushion runs along the bottom, where the three waiting customers sit;
    the aquarium stands on its back."""
    c = c_or(colour, "purple")
    box(cr, 2, h * 0.1, w - 4, h * 0.7, shade(c, -0.3), r=10)
    box(cr, 2, h - 26, w - 4, 22, c, r=9)
    for x in (6, w - 16):
        box(cr, x, h * 0.4, 10, h * 0.58, shade(c, -0.45), r=4, gloss=False)


TANK_BOTTOM = 0.8   # the tank fills the upper 80 % of its frames; the bench's cushion shows below


def look_fc_aquarium(cr, w, h, colour, caption, arg):
    """Four layers: 'back' water and sand, 'weeds' the plants and stones, 'front' the glass and frame,
    'lid' the lid along the top of a frame placed a little higher."""
    h = h * TANK_BOTTOM if arg != "lid" else h
    if arg == "back":
        rounded(cr, 4, 10, w - 8, h - 14, 6)
        grad = cairo.LinearGradient(0, 10, 0, h)
        grad.add_color_stop_rgb(0, *shade("sky", 0.2))
        grad.add_color_stop_rgb(1, *shade("blue", -0.1))
        cr.set_source(grad)
        cr.fill()
        rounded(cr, 4, h - 20, w - 8, 16, 6)
        cr.set_source_rgb(*rgb("cream"))
        cr.fill()
    elif arg == "weeds":
        for i in range(7):
            x = 16 + i * (w - 32) / 6
            cr.move_to(x, h - 10)
            cr.curve_to(x - 10, h * 0.6, x + 10, h * 0.45, x - 2, h * 0.3 + (i % 3) * 8)
            cr.set_source_rgb(*rgb("green" if i % 2 else "darkgreen"))
            cr.set_line_width(5)
            cr.stroke()
        for i in range(5):
            circle(cr, 30 + i * 45, h - 12, 6, "grey", 1.5)
    elif arg == "front":
        rounded(cr, 4, 10, w - 8, h - 14, 6)
        cr.set_source_rgb(*OUTLINE)
        cr.set_line_width(5)
        cr.stroke()
        cr.move_to(20, 14)
        cr.line_to(60, 14)
        cr.line_to(30, h - 8)
        cr.line_to(10, h - 8)
        cr.close_path()
        cr.set_source_rgba(1, 1, 1, 0.25)
        cr.fill()
        box(cr, 0, h - 8, w, 8, "darkgrey", r=3, gloss=False)
    else:
        box(cr, 0, 2, w, 12, "darkgrey", r=4)
        circle(cr, w * 0.8, 8, 3, "yellow", 0)


def look_fc_fish(cr, w, h, colour, caption, arg):
    """A fish facing left (the game flips it to swim right)."""
    c = c_or(colour, "orange")
    polygon(cr, [(w * 0.72, h / 2), (w - 2, 3), (w - 2, h - 3)], shade(c, -0.15), 1.5)
    cr.save()
    cr.translate(w * 0.42, h / 2)
    cr.scale(w * 0.38, h / 2 - 2)
    cr.new_sub_path()
    cr.arc(0, 0, 1, 0, 2 * math.pi)
    cr.restore()
    fill_stroke(cr, rgb(c), 1.5)
    circle(cr, w * 0.2, h * 0.42, 2, "black", 0)
    line(cr, w * 0.45, h * 0.25, w * 0.45, h * 0.75, 1.2, "white")


# Front counter, tools and the nachos parts -----------------------------------------------------

def look_fc_front_counter(cr, w, h, colour, caption, arg):
    """The long counter along the bottom edge; the servant works behind it."""
    c = c_or(colour, "red")
    box(cr, 2, 2, w - 4, h * 0.3, "cream", r=8)
    box(cr, 6, h * 0.3, w - 12, h * 0.68, c, r=6)
    for i in range(8):
        x = 16 + i * (w - 32) / 8
        rounded(cr, x, h * 0.42, (w - 32) / 8 - 10, h * 0.44, 5)
        cr.set_source_rgba(1, 1, 1, 0.14)
        cr.fill()


def look_fc_tool(cr, w, h, colour, caption, arg):
    """A tool on the counter, drawn centred in the lower part so its count badge hangs below."""
    draw_icon_at(cr, arg, 4, 2, w - 8, h - 4)


def look_fc_dish(cr, w, h, colour, caption, arg):
    """A dish on the plate (exactly the empty plate's size)."""
    look_plate_dish(cr, w, h, colour, caption, arg)
    if arg == "pizza":
        polygon(cr, [(w * 0.22, h * 0.7), (w * 0.78, h * 0.7), (w * 0.5, h * 0.12)], "yellow", 1.2)
        for x, y in ((0.44, 0.5), (0.55, 0.58), (0.5, 0.36)):
            circle(cr, w * x, h * y, 2.2, "red", 0)
    elif arg == "burger":
        box(cr, w * 0.26, h * 0.2, w * 0.48, h * 0.26, "wood", r=6, line=1.2, gloss=False)
        box(cr, w * 0.24, h * 0.44, w * 0.52, h * 0.1, "green", r=2, line=1, gloss=False)
        box(cr, w * 0.26, h * 0.52, w * 0.48, h * 0.16, "brown", r=3, line=1.2, gloss=False)
    else:
        c = "green" if arg == "green_sauce" else "red"
        cr.save()
        cr.translate(w / 2, h / 2)
        cr.scale(w * 0.26, h * 0.24)
        cr.new_sub_path()
        cr.arc(0, 0, 1, 0, 2 * math.pi)
        cr.restore()
        fill_stroke(cr, rgb(c), 1.2)
        for x in (0.36, 0.6):
            polygon(cr, [(w * x, h * 0.3), (w * (x + 0.1), h * 0.45), (w * (x - 0.06), h * 0.5)], "yellow", 0.8)


# Cash desk ----------------------------------------------------------------------------------

def look_fc_cash_counter(cr, w, h, colour, caption, arg):
    c = c_or(colour, "purple")
    box(cr, 2, 2, w - 4, h * 0.28, "cream", r=8)
    box(cr, 6, h * 0.28, w - 12, h * 0.7, c, r=6)
    text(cr, caption or "PAY HERE", w / 2, h * 0.64, h * 0.18, "yellow", max_w=w * 0.7)


def look_fc_clock(cr, w, h, colour, caption, arg):
    """A digital clock; its label sits at (38, 16) on the dark face, in green."""
    box(cr, 1.5, 1.5, w - 3, h - 3, "darkgrey", r=6)
    rounded(cr, 6, 6, w - 12, h - 12, 3)
    cr.set_source_rgb(*shade("black", -0.3))
    cr.fill()


# Mini-games -----------------------------------------------------------------------------------
# Their boards stand on the mini-game frame's panel; a size label sits across a container's lower
# edge (white with a dark outline), so the containers are dark there and the backs behind them are
# dark along the bottom.

DRINK_FLAVOURS = {1: "orange", 2: "darkred", 3: "green", 4: "purple"}
POPCORN_FLAVOURS = {1: "yellow", 2: "red", 3: "#fff1a0", 4: "orange", 5: "mint"}


def backdrop(cr, w, h, top, bottom):
    rounded(cr, 2, 2, w - 4, h - 4, 24)
    grad = cairo.LinearGradient(0, 0, 0, h)
    grad.add_color_stop_rgb(0, *rgb(top))
    grad.add_color_stop_rgb(1, *rgb(bottom))
    cr.set_source(grad)
    cr.fill_preserve()
    cr.set_source_rgb(*OUTLINE)
    cr.set_line_width(3)
    cr.stroke()


def look_mg_drink_back(cr, w, h, colour, caption, arg):
    """The soft-drink counter behind the three cups: the machine's face with its four flavours at the
    upper left (the time bar lies across the frame's top and the order slip over its upper right) and a
    dark counter."""
    backdrop(cr, w, h, shade("sky", 0.3), shade("navy", -0.2))
    box(cr, 18, 42, 240, 54, "blue", r=12)
    for i, c in enumerate(("orange", "red", "green", "purple")):
        circle(cr, 48 + i * 60, 69, 18, c)
    box(cr, 10, h * 0.72, w - 20, h * 0.2, shade("navy", -0.3), r=10, gloss=False)


def look_mg_size_cup(cr, w, h, colour, caption, arg):
    """A soft-drink cup centred in its frame, narrower for smaller sizes (arg: fraction of the
    width); the band across its lower edge is dark for the white size word."""
    f = float(arg)
    c = c_or(colour, "red")
    top_w, bottom_w = w * f, w * f * 0.72
    x0, x1 = (w - top_w) / 2, (w + top_w) / 2
    polygon(cr, [(x0, h * 0.16), (x1, h * 0.16), ((w + bottom_w) / 2, h - 3), ((w - bottom_w) / 2, h - 3)], c, 2.5)
    rounded(cr, x0 - 4, h * 0.1, top_w + 8, h * 0.09, 6)
    fill_stroke(cr, rgb("white"), 2.5)
    line(cr, w / 2 + top_w * 0.1, h * 0.12, w / 2 + top_w * 0.22, 2, 5, "white")
    rounded(cr, w * 0.5 - top_w * 0.28, h * 0.35, top_w * 0.56, h * 0.22, 8)
    cr.set_source_rgba(1, 1, 1, 0.85)
    cr.fill()
    text(cr, "COLA", w / 2, h * 0.46, h * 0.08, c, outline=False, max_w=top_w * 0.45)
    cr.rectangle(0, h - 24, w, 24)
    cr.clip()
    polygon(cr, [(x0, h * 0.16), (x1, h * 0.16), ((w + bottom_w) / 2, h - 3), ((w - bottom_w) / 2, h - 3)],
            shade(c, -0.45), 2.5)
    cr.reset_clip()


def look_mg_shadow(cr, w, h, colour, caption, arg):
    cr.save()
    cr.translate(w / 2, h / 2)
    cr.scale(w / 2 - 1, h / 2 - 1)
    cr.new_sub_path()
    cr.arc(0, 0, 1, 0, 2 * math.pi)
    cr.restore()
    cr.set_source_rgba(0, 0, 0, 0.3)
    cr.fill()


def look_mg_light(cr, w, h, colour, caption, arg):
    """A glow behind a container."""
    c = rgb(c_or(colour, "yellow"))
    grad = cairo.RadialGradient(w / 2, h / 2, 4, w / 2, h / 2, min(w, h) / 2)
    grad.add_color_stop_rgba(0, *c, 0.75)
    grad.add_color_stop_rgba(1, *c, 0)
    cr.rectangle(0, 0, w, h)
    cr.set_source(grad)
    cr.fill()


def look_mg_hint_board(cr, w, h, colour, caption, arg):
    """A tilted order slip pinned to a board: room for the wanted size word or flavour icon. It
    carries no heading of its own: in the size games the time bar lies across its top, and in the
    flavour games the icon fills it."""
    c = c_or(colour, "wood")
    box(cr, 2, 8, w - 4, h - 10, c, r=12)
    rounded(cr, 16, 20, w - 32, h - 34, 8)
    fill_stroke(cr, rgb("cream"), 2)
    circle(cr, w / 2, 12, 7, "red", 2)


def look_mg_popcorn_back(cr, w, h, colour, caption, arg):
    """The popcorn stand behind the three boxes, its lit sign at the upper left: the time bar lies
    across the top of the frame and the order slip over its upper right."""
    backdrop(cr, w, h, shade("purple", 0.2), shade("purple", -0.55))
    box(cr, 18, 46, 240, 46, "red", r=10)
    for i in range(10):
        circle(cr, 30 + i * 216 / 9, 52, 3, "yellow", 1)
        circle(cr, 30 + i * 216 / 9, 86, 3, "yellow", 1)
    text(cr, "POPCORN", 138, 69, 24, "white", max_w=190)


def popcorn_box_path(cr, w, h, inset=0.0):
    cr.move_to(w * 0.06 + inset, h * 0.18)
    cr.line_to(w * 0.94 - inset, h * 0.18)
    cr.line_to(w * 0.84 - inset, h - 3)
    cr.line_to(w * 0.16 + inset, h - 3)
    cr.close_path()


def look_mg_corn_box(cr, w, h, colour, caption, arg):
    """A striped popcorn box filling its frame, dark along the bottom for the size word; 'shadow' is
    its soft shadow."""
    if arg == "shadow":
        cr.save()
        cr.translate(6, 6)
        popcorn_box_path(cr, w - 6, h - 6)
        cr.restore()
        cr.set_source_rgba(0, 0, 0, 0.28)
        cr.fill()
        return
    popcorn_box_path(cr, w, h)
    fill_stroke(cr, rgb("white"), 2.5)
    cr.save()
    popcorn_box_path(cr, w, h)
    cr.clip()
    for i in range(6):
        cr.rectangle(w * (0.06 + i * 0.16), 0, w * 0.08, h)
    cr.set_source_rgb(*rgb("red"))
    cr.fill()
    cr.rectangle(0, h * 0.72, w, h * 0.28)
    cr.set_source_rgb(*shade("darkred", -0.3))
    cr.fill()
    cr.restore()
    popcorn_box_path(cr, w, h)
    cr.set_source_rgb(*OUTLINE)
    cr.set_line_width(2.5)
    cr.stroke()


def popcorn_heap(cr, w, h, tint=None, dark=False):
    """A heap of popped corn across the frame, its base flat."""
    pieces = []
    rows = 3
    for r in range(rows):
        n = 7 - r * 2
        for i in range(n):
            x = w * (0.5 + (i - (n - 1) / 2) * (0.8 / 6))
            y = h * (0.72 - r * 0.24)
            pieces.append((x, y))
    rad = min(w / 10, h / 3.2)
    for x, y in pieces:
        if dark:
            cr.new_sub_path()
            cr.arc(x + rad * 0.25, y + rad * 0.3, rad * 0.95, 0, 2 * math.pi)
            cr.set_source_rgba(0, 0, 0, 0.3)
            cr.fill()
        else:
            circle(cr, x, y, rad, c_or(tint, "cream"), 1.5)
            circle(cr, x - rad * 0.3, y - rad * 0.3, rad * 0.35, shade(c_or(tint, "cream"), 0.5), 0)


def look_mg_corn(cr, w, h, colour, caption, arg):
    """The popcorn heaped on a box; 'shadow' is its dark copy drawn behind it."""
    popcorn_heap(cr, w, h, colour or None, dark=(arg == "shadow"))


def look_mg_drink_machine(cr, w, h, colour, caption, arg):
    """The flavour machine in three layers at one point: 'back' its cabinet, 'body' the dispenser
    with two taps over the cup, 'front' the label panel and lights."""
    c = c_or(colour, "blue")
    if arg == "back":
        backdrop(cr, w, h, shade("sky", 0.25), shade("navy", -0.2))
        return
    if arg == "body":
        box(cr, w * 0.06, h * 0.04, w * 0.38, h * 0.62, c, r=14)
        # The taps end where the two pouring streams start, 85 and 100 from the left, 142 from the top.
        box(cr, w * 0.12, h * 0.22, w * 0.26, h * 0.07, "silver", r=4)
        for x in (85, 100):
            box(cr, x - 5, h * 0.28, 10, 142 - h * 0.28, "darkgrey", r=3)
        box(cr, w * 0.04, h * 0.86, w * 0.44, h * 0.08, "darkgrey", r=4, gloss=False)
        return
    # The label panel sits right of the order slip, which covers the cabinet's upper left, and below
    # the time bar.
    box(cr, 87, 39, 100, 44, "white", r=8)
    text(cr, caption or "JUICE", 137, 61, 20, c, outline=False, max_w=86)
    for i in range(4):
        circle(cr, 100 + i * 25, h * 0.26, 5, list(DRINK_FLAVOURS.values())[i], 1.5)


def glass_path(cr, w, h):
    cr.move_to(w * 0.1, h * 0.06)
    cr.line_to(w * 0.9, h * 0.06)
    cr.line_to(w * 0.78, h - 3)
    cr.line_to(w * 0.22, h - 3)
    cr.close_path()


def look_mg_glass(cr, w, h, colour, caption, arg):
    """The flavour game's cup in three layers: 'back' its inside, 'front' the clear glass over the
    drink (only the rim and a shine are opaque), 'rim' the lip and straw."""
    if arg == "back":
        glass_path(cr, w, h)
        cr.set_source_rgba(*shade("sky", 0.6), 0.9)
        cr.fill()
    elif arg == "front":
        glass_path(cr, w, h)
        cr.set_source_rgba(1, 1, 1, 0.12)
        cr.fill_preserve()
        cr.set_source_rgb(*OUTLINE)
        cr.set_line_width(3)
        cr.stroke()
        cr.move_to(w * 0.2, h * 0.14)
        cr.line_to(w * 0.3, h * 0.14)
        cr.line_to(w * 0.3, h * 0.85)
        cr.line_to(w * 0.26, h * 0.85)
        cr.close_path()
        cr.set_source_rgba(1, 1, 1, 0.5)
        cr.fill()
    else:
        rounded(cr, w * 0.06, h * 0.02, w * 0.88, h * 0.07, 4)
        fill_stroke(cr, rgb("white"), 2)
        line(cr, w * 0.62, h * 0.06, w * 0.74, -2, 5, "pink")


def look_mg_drink_fill(cr, w, h, colour, caption, arg):
    """The drink of one flavour, the cup's shape at the cup's size, with a lighter surface. It starts
    centred on the cup's lower edge and rises into it, so its lower half fades out: while it shows
    below the cup it reads as the drink's pour settling, not as a block under the cup."""
    c = DRINK_FLAVOURS[int(arg)]
    cr.save()
    glass_path(cr, w, h)
    cr.clip()
    grad = cairo.LinearGradient(0, 0, 0, h)
    grad.add_color_stop_rgba(0, *rgb(c), 1)
    grad.add_color_stop_rgba(0.5, *rgb(c), 1)
    grad.add_color_stop_rgba(1, *rgb(c), 0.85)
    cr.rectangle(0, h * 0.12, w, h)
    cr.set_source(grad)
    cr.fill()
    cr.rectangle(0, h * 0.12, w, h * 0.05)
    cr.set_source_rgba(*shade(c, 0.4), 1)
    cr.fill()
    for x, y in ((0.4, 0.4), (0.6, 0.55), (0.48, 0.7)):
        circle(cr, w * x, h * y, 3, shade(c, 0.5), 0)
    cr.restore()


def flavour_icon(cr, w, h, kind, flavour):
    """Drink flavours: a fruit; popcorn flavours: the seasoning."""
    if kind == "drink":
        c = DRINK_FLAVOURS[flavour]
        if flavour == 2:   # cola: a bottle cap
            circle(cr, w / 2, h / 2, min(w, h) * 0.3, c)
            for i in range(12):
                a = i * math.pi / 6
                circle(cr, w / 2 + math.cos(a) * min(w, h) * 0.3, h / 2 + math.sin(a) * min(w, h) * 0.3,
                       3, c, 1)
            text(cr, "COLA", w / 2, h / 2, min(w, h) * 0.16, "white", outline=False)
            return
        circle(cr, w / 2, h * 0.55, min(w, h) * 0.3, c)
        if flavour == 4:
            for dx, dy in ((-0.12, -0.05), (0.12, -0.05), (0, 0.12), (-0.12, 0.2), (0.12, 0.2)):
                circle(cr, w * (0.5 + dx), h * (0.5 + dy), min(w, h) * 0.12, shade(c, 0.2), 1.2)
        else:
            circle(cr, w * 0.5, h * 0.55, min(w, h) * 0.2, shade(c, 0.35), 1)
        polygon(cr, [(w / 2, h * 0.25), (w * 0.68, h * 0.12), (w * 0.58, h * 0.28)], "green", 1.2)
        return
    c = POPCORN_FLAVOURS[flavour]
    if flavour == 1:   # corn cob
        look_fc_corn(cr, w, h, None, None, None)
    elif flavour in (2, 4):   # chilli, and hot sauce
        cr.move_to(w * 0.3, h * 0.25)
        cr.curve_to(w * 0.9, h * 0.3, w * 0.8, h * 0.8, w * 0.3, h * 0.9)
        cr.curve_to(w * 0.6, h * 0.6, w * 0.5, h * 0.4, w * 0.3, h * 0.25)
        fill_stroke(cr, rgb(c))
        polygon(cr, [(w * 0.3, h * 0.25), (w * 0.2, h * 0.1), (w * 0.36, h * 0.16)], "green", 1.2)
        if flavour == 4:
            text(cr, "HOT", w * 0.5, h * 0.5, h * 0.18, "yellow")
    elif flavour == 3:   # butter block
        polygon(cr, [(w * 0.15, h * 0.45), (w * 0.6, h * 0.3), (w * 0.85, h * 0.45), (w * 0.4, h * 0.62)],
                shade(c, 0.3), 1.5)
        polygon(cr, [(w * 0.15, h * 0.45), (w * 0.4, h * 0.62), (w * 0.4, h * 0.8), (w * 0.15, h * 0.63)], c, 1.5)
        polygon(cr, [(w * 0.4, h * 0.62), (w * 0.85, h * 0.45), (w * 0.85, h * 0.63), (w * 0.4, h * 0.8)],
                shade(c, -0.1), 1.5)
    else:   # onion
        cr.move_to(w / 2, h * 0.15)
        cr.curve_to(w * 0.95, h * 0.45, w * 0.8, h * 0.85, w / 2, h * 0.85)
        cr.curve_to(w * 0.2, h * 0.85, w * 0.05, h * 0.45, w / 2, h * 0.15)
        fill_stroke(cr, rgb("#f6e7f0"))
        for dx in (-0.1, 0.1):
            line(cr, w * (0.5 + dx), h * 0.3, w * (0.5 + dx * 1.6), h * 0.8, 1.2, "pink")
        polygon(cr, [(w / 2, h * 0.15), (w * 0.44, h * 0.02), (w * 0.56, h * 0.02)], "green", 1.2)


def look_mg_flavour_button(cr, w, h, colour, caption, arg):
    """A flavour button: arg 'drink:K' or 'popcorn:K', with ':pressed' for the pushed-in look (one
    size with the raised button)."""
    kind, flavour, *state = arg.split(":")
    flavour = int(flavour)
    pressed = bool(state)
    c = DRINK_FLAVOURS[flavour] if kind == "drink" else POPCORN_FLAVOURS[flavour]
    drop = 2 if pressed else 6
    rounded(cr, 2, 6, w - 4, h - 8, 14)
    fill_stroke(cr, shade("darkgrey", -0.2), 2)
    box(cr, 2, 8 - drop, w - 4, h - 14 + (6 - drop) * 0 + (drop - 6) * 0, shade(c, 0.55 if not pressed else 0.25), r=14)
    cr.save()
    cr.translate(w * 0.15, (8 - drop) + 4)
    flavour_icon(cr, w * 0.7, h * 0.72, kind, flavour)
    cr.restore()
    if pressed:
        rounded(cr, 4, 4, w - 8, h - 10, 12)
        cr.set_source_rgba(0, 0, 0, 0.18)
        cr.fill()


def look_mg_flavour_icon(cr, w, h, colour, caption, arg):
    kind, flavour = arg.split(":")
    flavour_icon(cr, w, h, kind, int(flavour))


def look_mg_seasoning_back(cr, w, h, colour, caption, arg):
    backdrop(cr, w, h, shade("orange", 0.35), shade("brown", -0.3))
    for i in range(6):
        x = 24 + i * (w - 48) / 5
        box(cr, x - 14, h * 0.1, 28, 40, list(POPCORN_FLAVOURS.values())[i % 5], r=6)


def look_mg_seasoning_machine(cr, w, h, colour, caption, arg):
    """The seasoning machine in three layers at three points: 'base' the counter the cup stands on,
    'head' the shaker head the seasoning falls from, 'frame' its posts."""
    c = c_or(colour, "red")
    if arg == "base":
        box(cr, 2, h * 0.3, w - 4, h * 0.68, shade(c, -0.2), r=10)
        box(cr, 2, 2, w - 4, h * 0.32, "silver", r=8)
    elif arg == "head":
        box(cr, w * 0.08, 2, w * 0.84, h * 0.6, c, r=16)
        text(cr, caption or "FLAVOURS", w / 2, h * 0.3, h * 0.14, "yellow", max_w=w * 0.7)
        polygon(cr, [(w * 0.35, h * 0.6), (w * 0.65, h * 0.6), (w * 0.58, h - 3), (w * 0.42, h - 3)], "silver")
        for i in range(5):
            circle(cr, w * (0.44 + i * 0.03), h * 0.9, 1.5, "black", 0)
    else:
        for x in (4, w - 18):
            box(cr, x, 4, 14, h - 8, "silver", r=5)
        box(cr, 4, 4, w - 8, 14, "silver", r=5)


def look_mg_seasoning_cup(cr, w, h, colour, caption, arg):
    """The popcorn cup in three layers: 'back' the inside, 'body' the striped box, 'front' the popcorn
    over its rim; 'front:K' the same popcorn seasoned with flavour K (one size with 'front')."""
    part, _, flavour = arg.partition(":")
    if part == "back":
        popcorn_box_path(cr, w, h)
        cr.set_source_rgb(*shade("darkred", -0.4))
        cr.fill()
    elif part == "body":
        look_mg_corn_box(cr, w, h, None, None, None)
    else:
        cr.save()
        cr.translate(0, 0)
        popcorn_heap(cr, w, h * 0.4, POPCORN_FLAVOURS[int(flavour)] if flavour else None)
        cr.restore()
        if flavour:
            for i in range(14):
                x = w * (0.15 + (i * 37 % 70) / 100)
                y = h * (0.08 + (i * 13 % 24) / 100)
                circle(cr, x, y, 1.8, shade(POPCORN_FLAVOURS[int(flavour)], -0.45), 0)


def look_mg_panel(cr, w, h, colour, caption, arg):
    """The tray of five flavour buttons, one every 96 points from x 48."""
    box(cr, 2, 2, w - 4, h - 4, c_or(colour, "darkbrown"), r=18)
    rounded(cr, 10, 10, w - 20, h - 20, 12)
    cr.set_source_rgba(1, 1, 1, 0.1)
    cr.fill()


def look_mg_making_machine(cr, w, h, colour, caption, arg):
    """The popcorn-making machine in six stacked layers at one point: '1' the cabinet and the case
    floor the kernels sit on (their centres 108 above the frame's bottom, at x 259 to 299), '2' the
    tinted back of the glass case (see-through, the kernels are drawn under it), '3' the kettle,
    '4' the popcorn already made (left of the kernels), '5' the glass front with the chute the pieces
    leave from (x 382, 232 above the bottom), '6' the roof. The machine stands in the frame's middle;
    the frame's margins are clear."""
    c = c_or(colour, "red")
    x0, x1 = 50, 400
    roof, floor = 80, h - 97
    if arg == "1":
        box(cr, x0, floor, x1 - x0, h - floor - 4, c, r=12)
        box(cr, x0 + 10, floor - 4, x1 - x0 - 20, 10, "silver", r=4)
        for x in (x0 + 60, x1 - 60):
            circle(cr, x, h - 40, 10, "yellow")
    elif arg == "2":
        rounded(cr, x0 + 6, roof, x1 - x0 - 12, floor - roof, 8)
        cr.set_source_rgba(*rgb("sky"), 0.3)
        cr.fill()
    elif arg == "3":
        cx = (x0 + x1) / 2 - 30
        line(cr, cx, roof, cx, roof + 40, 4, "darkgrey")
        cr.move_to(cx - 60, roof + 40)
        cr.curve_to(cx - 60, roof + 100, cx + 60, roof + 100, cx + 60, roof + 40)
        cr.close_path()
        fill_stroke(cr, rgb("silver"), 2.5)
    elif arg == "4":
        cr.save()
        cr.translate(x0 + 10, floor - 70)
        popcorn_heap(cr, 180, 70)
        cr.restore()
    elif arg == "5":
        rounded(cr, x0 + 6, roof, x1 - x0 - 12, floor - roof, 8)
        cr.set_source_rgb(*OUTLINE)
        cr.set_line_width(4)
        cr.stroke()
        line(cr, x0 + 20, roof + 14, x0 + 40, floor - 30, 4, "white")
        chute_y = h - 232
        polygon(cr, [(x1 - 26, chute_y - 16), (x1 + 22, chute_y - 22), (x1 + 22, chute_y + 14),
                     (x1 - 26, chute_y + 16)], "silver", 2)
    else:
        polygon(cr, [(x0 - 16, roof), (x0 + 40, 8), (x1 - 40, 8), (x1 + 16, roof)], c, 2.5)
        # The time bar and its stars lie across the roof's top and right: the name sits low and left.
        text(cr, caption or "POPCORN", 190, 62, 24, "yellow", max_w=150)


def look_mg_kernel(cr, w, h, colour, caption, arg):
    """One popcorn piece: kernel on the machine and piece flying into the box."""
    for dx, dy, r in ((0.38, 0.55, 0.28), (0.62, 0.55, 0.28), (0.5, 0.35, 0.3)):
        circle(cr, w * dx, h * dy, min(w, h) * r, "cream", 1.5)
    circle(cr, w * 0.5, h * 0.72, min(w, h) * 0.14, "gold", 1)


def look_mg_making_box(cr, w, h, colour, caption, arg):
    """The box the pieces fly into (anchor at its bottom centre): 'back' the box with its open top
    (the pieces rest at y 143 to 182 from its bottom), 'front' its lower front drawn over them."""
    if arg == "back":
        cr.move_to(w * 0.04, 4)
        cr.line_to(w * 0.96, 4)
        cr.line_to(w * 0.84, h - 3)
        cr.line_to(w * 0.16, h - 3)
        cr.close_path()
        fill_stroke(cr, shade("darkred", -0.3), 2.5)
        return
    top = h * 0.2
    cr.move_to(w * 0.07, top)
    cr.line_to(w * 0.93, top)
    cr.line_to(w * 0.84, h - 3)
    cr.line_to(w * 0.16, h - 3)
    cr.close_path()
    fill_stroke(cr, rgb("white"), 2.5)
    cr.save()
    cr.move_to(w * 0.07, top)
    cr.line_to(w * 0.93, top)
    cr.line_to(w * 0.84, h - 3)
    cr.line_to(w * 0.16, h - 3)
    cr.close_path()
    cr.clip()
    for i in range(6):
        cr.rectangle(w * (0.08 + i * 0.16), 0, w * 0.08, h)
    cr.set_source_rgb(*rgb("red"))
    cr.fill()
    cr.restore()
    text(cr, caption or "POP!", w / 2, h * 0.6, h * 0.1, "yellow")
