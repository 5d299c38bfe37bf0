"""Looks of the screens around the levels: the store, the level map and the title screen."""

import math

import cairo

from art import (OUTLINE, box, circle, draw_icon, fill_stroke, line, polygon, rgb, rounded, shade, star_path,
                 text)


def look_cooldown_clock(cr, w, h, colour, caption, arg):
    """A clock above a dark band: the band carries the white countdown drawn in the lower part."""
    band = h * 0.34
    s = h - band + 4
    cr.save()
    cr.translate((w - s) / 2, 0)
    draw_icon(cr, s, s, "clock", None, 1)
    cr.restore()
    box(cr, 3, h - band - 1, w - 6, band, colour or "navy", r=band / 2.4, line=1.5)


# Level map ---------------------------------------------------------------------------------------

def _gradient(cr, w, h, top, bottom):
    grad = cairo.LinearGradient(0, 0, 0, h)
    grad.add_color_stop_rgb(0, *rgb(top))
    grad.add_color_stop_rgb(1, *rgb(bottom))
    cr.rectangle(0, 0, w, h)
    cr.set_source(grad)
    cr.fill()


def _film_on_screen(cr, x, y, w, h):
    """The screening hall's screen with a film running: a dusk sky over hills in a dark frame, so the
    screen reads as a picture under the map's dimmer rather than a blank panel."""
    box(cr, x, y, w, h, "black", r=6, gloss=False)
    inset = 8
    cr.save()
    rounded(cr, x + inset, y + inset, w - 2 * inset, h - 2 * inset, 3)
    cr.clip()
    grad = cairo.LinearGradient(0, y, 0, y + h)
    grad.add_color_stop_rgb(0, *rgb("#4a6fc4"))
    grad.add_color_stop_rgb(0.6, *rgb("#f39a5a"))
    grad.add_color_stop_rgb(1, *rgb("#ffd27a"))
    cr.rectangle(x, y, w, h)
    cr.set_source(grad)
    cr.fill()
    circle(cr, x + w * 0.7, y + h * 0.62, h * 0.16, "#fff0b0", 0)
    for (cx, top, half, shade_of) in ((0.25, 0.62, 0.32, "#3a2a4a"), (0.62, 0.72, 0.4, "#2a1e38")):
        cr.move_to(x + w * (cx - half), y + h)
        cr.curve_to(x + w * (cx - half / 2), y + h * top, x + w * (cx + half / 2), y + h * top,
                    x + w * (cx + half), y + h)
        cr.close_path()
        cr.set_source_rgb(*rgb(shade_of))
        cr.fill()
    cr.restore()


def look_map_bg(cr, w, h, colour, caption, arg):
    """A page of the map: the area's hall seen from afar. arg: ticket, food or theater."""
    if arg == "food":
        _gradient(cr, w, h, "#ffcf8a", "#e07a3c")
        for x in range(0, w, 90):
            cr.rectangle(x, 0, 45, h * 0.42)
            cr.set_source_rgba(1, 1, 1, 0.16)
            cr.fill()
        for i, icon in enumerate(["popcorn", "cup", "burger", "fries", "pizza", "bottle"]):
            cr.save()
            cr.translate(70 + i * 180, h * 0.78)
            draw_icon(cr, 90, 90, icon, None, 0)
            cr.restore()
    elif arg == "theater":
        _gradient(cr, w, h, "#5a1830", "#2a0a18")
        for x in range(0, w, 40):
            cr.rectangle(x, 0, 22, h * 0.55)
            cr.set_source_rgba(*rgb("carpet"), 0.55)
            cr.fill()
        _film_on_screen(cr, w * 0.2, h * 0.1, w * 0.6, h * 0.36)
        for row in range(3):
            for x in range(40 + row * 20, w - 40, 70):
                cr.save()
                cr.translate(x, h * 0.62 + row * 70)
                draw_icon(cr, 60, 60, "seat", None, 0)
                cr.restore()
    else:
        _gradient(cr, w, h, "#7b4fc4", "#3b2470")
        for i in range(7):
            x = 40 + i * 160
            box(cr, x, h * 0.12, 110, 150, ["orange", "sky", "pink", "gold", "teal", "red", "lilac"][i % 7], r=8)
            rounded(cr, x + 12, h * 0.12 + 12, 86, 100, 6)
            cr.set_source_rgba(1, 1, 1, 0.35)
            cr.fill()
        cr.rectangle(0, h * 0.7, w, h * 0.3)
        cr.set_source_rgb(*rgb("carpet"))
        cr.fill()
        for i in range(6):
            cr.save()
            cr.translate(60 + i * 190, h * 0.74)
            draw_icon(cr, 110, 70, "ticket", None, 0)
            cr.restore()


def look_level_holder(cr, w, h, colour, caption, arg):
    """A level's card: a round-cornered ticket with a window for the number. arg: locked."""
    locked = arg == "locked"
    body = "darkgrey" if locked else (colour or "gold")
    rounded(cr, 3, 6, w - 6, h - 8, 16)
    fill_stroke(cr, shade(body, -0.35), 2)
    box(cr, 3, 3, w - 6, h - 10, body, r=16)
    # The number window (the label box sits at (50, 78) from the bottom-left: 20..80 x 2..62 from the top).
    rounded(cr, 20, h - 78 - 30, 60, 60, 12)
    fill_stroke(cr, rgb("cream") if not locked else shade("grey", 0.2), 2)


def look_star_strip(cr, w, h, colour, caption, arg):
    """The three blank star places along the holder's left edge (centres as the stars sit)."""
    for (x, y) in ((20, 113), (25, 76.5), (33, 32.5)):
        star_path(cr, x, h - y, 17, 8)
        fill_stroke(cr, shade("grey", -0.2), 1.5, alpha=0.8)


def look_star_fill(cr, w, h, colour, caption, arg):
    star_path(cr, w / 2, h / 2, min(w, h) / 2 - 1.5, min(w, h) / 4.2)
    fill_stroke(cr, rgb("gold"), 2)


def look_map_arrow(cr, w, h, colour, caption, arg):
    """A big arrow button pointing left or right."""
    circle(cr, w / 2, h / 2 + 2, min(w, h) / 2 - 2, shade("orange", -0.35))
    circle(cr, w / 2, h / 2, min(w, h) / 2 - 3, "orange")
    s = min(w, h) * 0.3
    cx, cy = w / 2, h / 2
    if arg == "left":
        pts = [(cx + s * 0.6, cy - s), (cx - s * 0.8, cy), (cx + s * 0.6, cy + s)]
    else:
        pts = [(cx - s * 0.6, cy - s), (cx + s * 0.8, cy), (cx - s * 0.6, cy + s)]
    polygon(cr, pts, "white")


def look_menu_button(cr, w, h, colour, caption, arg):
    """A round side button of the map with a white pictogram. arg: back, trophy, podium, globe, gear,
    booster, calendar. The round part fills the frame's left h - 4 points (all of a 71 x 75 button); a
    wider frame leaves the rest clear for a plate that runs on from the button."""
    c = colour or "blue"
    round_w = min(w, h - 4)
    r = min(round_w, h) / 2 - 3
    cx, cy = round_w / 2, h / 2
    circle(cr, cx, cy + 2, r, shade(c, -0.35))
    circle(cr, cx, cy, r - 1, c)
    s = r * 0.55
    if arg == "back":
        polygon(cr, [(cx - s, cy), (cx, cy - s), (cx, cy - s * 0.4), (cx + s, cy - s * 0.4), (cx + s, cy + s * 0.4),
                     (cx, cy + s * 0.4), (cx, cy + s)], "white")
    elif arg == "trophy":
        rounded(cr, cx - s * 0.7, cy - s, s * 1.4, s * 1.1, s * 0.4)
        fill_stroke(cr, rgb("gold"), 2)
        box(cr, cx - s * 0.2, cy + s * 0.1, s * 0.4, s * 0.5, "gold", r=2)
        box(cr, cx - s * 0.6, cy + s * 0.6, s * 1.2, s * 0.35, "gold", r=3)
    elif arg == "podium":
        for i, hh in enumerate((0.9, 1.5, 0.6)):
            box(cr, cx - s + i * s * 0.68, cy + s - s * hh, s * 0.62, s * hh, ["silver", "gold", "orange"][i], r=2)
    elif arg == "globe":
        circle(cr, cx, cy, s, "sky")
        line(cr, cx - s, cy, cx + s, cy, 2)
        cr.save()
        cr.translate(cx, cy)
        cr.scale(0.45, 1)
        cr.arc(0, 0, s, 0, 2 * math.pi)
        cr.restore()
        cr.set_source_rgb(*OUTLINE)
        cr.set_line_width(2)
        cr.stroke()
    elif arg == "gear":
        for i in range(8):
            a = i * math.pi / 4
            box(cr, cx + math.cos(a) * s * 0.8 - s * 0.18, cy + math.sin(a) * s * 0.8 - s * 0.18, s * 0.36, s * 0.36,
                "white", r=2, gloss=False)
        circle(cr, cx, cy, s * 0.75, "white")
        circle(cr, cx, cy, s * 0.3, c)
    elif arg == "booster":
        cr.save()
        cr.translate(cx - s, cy - s)
        draw_icon(cr, 2 * s, 2 * s, "energy", None, 0)
        cr.restore()
    elif arg == "calendar":
        box(cr, cx - s, cy - s * 0.8, 2 * s, s * 1.8, "white", r=4)
        box(cr, cx - s, cy - s * 0.8, 2 * s, s * 0.5, "red", r=4)
        cr.save()
        cr.translate(cx - s * 0.6, cy - s * 0.2)
        draw_icon(cr, s * 1.2, s * 1.0, "tick", None, 0)
        cr.restore()


def look_glow(cr, w, h, colour, caption, arg):
    """A soft round glow."""
    grad = cairo.RadialGradient(w / 2, h / 2, 0, w / 2, h / 2, min(w, h) / 2)
    col = rgb(colour or "yellow")
    grad.add_color_stop_rgba(0, *col, 0.9)
    grad.add_color_stop_rgba(0.55, *col, 0.45)
    grad.add_color_stop_rgba(1, *col, 0)
    cr.rectangle(0, 0, w, h)
    cr.set_source(grad)
    cr.fill()


# Title screen ------------------------------------------------------------------------------------

def look_title_hall(cr, w, h, colour, caption, arg):
    """The cinema hall behind the title: the curtains, the lit screen and rows of seats."""
    _gradient(cr, w, h, "#3a1640", "#170818")
    box(cr, w * 0.3, h * 0.13, w * 0.62, h * 0.4, "#fff6da", r=8)
    grad = cairo.RadialGradient(w * 0.61, h * 0.33, 10, w * 0.61, h * 0.33, w * 0.4)
    grad.add_color_stop_rgba(0, 1, 1, 0.85, 0.5)
    grad.add_color_stop_rgba(1, 1, 1, 0.85, 0)
    cr.rectangle(0, 0, w, h)
    cr.set_source(grad)
    cr.fill()
    for side in (0, 1):
        for i in range(6):
            x = (w * 0.22 if side == 0 else w * 0.93) + (i * 14 if side == 0 else -i * 14) - 6
            cr.rectangle(x, 0, 12, h * 0.62)
            cr.set_source_rgba(*rgb("carpet"), 0.9 - i * 0.1)
            cr.fill()
    cr.rectangle(0, h * 0.62, w, h * 0.38)
    cr.set_source_rgb(*shade("carpet", -0.55))
    cr.fill()
    for row in range(3):
        y = h * 0.66 + row * 62
        for x in range(int(w * 0.36) - row * 30, w - 20, 76):
            box(cr, x, y, 62, 50, shade("carpet", -0.1 * row), r=10)


def look_spotlight(cr, w, h, colour, caption, arg):
    """A stage light: a lamp and its cone of light."""
    grad = cairo.LinearGradient(0, h * 0.18, 0, h)
    grad.add_color_stop_rgba(0, 1, 0.95, 0.7, 0.55)
    grad.add_color_stop_rgba(1, 1, 0.95, 0.7, 0)
    cr.move_to(w * 0.4, h * 0.18)
    cr.line_to(w * 0.6, h * 0.18)
    cr.line_to(w, h)
    cr.line_to(0, h)
    cr.close_path()
    cr.set_source(grad)
    cr.fill()
    box(cr, w * 0.32, 2, w * 0.36, h * 0.2, "darkgrey", r=6)


def look_cinema_chair(cr, w, h, colour, caption, arg):
    c = colour or "carpet"
    box(cr, w * 0.12, 3, w * 0.76, h * 0.6, c, r=14)
    box(cr, 3, h * 0.45, w * 0.18, h * 0.45, shade(c, -0.3), r=8)
    box(cr, w * 0.82 - 3, h * 0.45, w * 0.18, h * 0.45, shade(c, -0.3), r=8)
    box(cr, w * 0.16, h * 0.55, w * 0.68, h * 0.3, shade(c, 0.15), r=10)
    box(cr, w * 0.3, h * 0.85, w * 0.4, h * 0.15 - 2, "darkgrey", r=3)


def look_camera_part(cr, w, h, colour, caption, arg):
    """The film camera: body, reels, lens and its parts. arg: body, reel, spokes, lens, light."""
    c = colour or "darkgrey"
    if arg == "body":
        box(cr, 4, h * 0.45, w * 0.75, h * 0.5, c, r=10)
        box(cr, w * 0.78, h * 0.55, w * 0.2, h * 0.25, shade(c, -0.2), r=4)
    elif arg == "reel":
        circle(cr, w / 2, h / 2, min(w, h) / 2 - 2, c)
        for i in range(3):
            a = i * 2 * math.pi / 3
            circle(cr, w / 2 + math.cos(a) * w * 0.24, h / 2 + math.sin(a) * h * 0.24, min(w, h) * 0.12,
                   shade(c, -0.5), 1)
    elif arg == "spokes":
        for i in range(3):
            a = i * math.pi / 3
            line(cr, w / 2 - math.cos(a) * w * 0.45, h / 2 - math.sin(a) * h * 0.45, w / 2 + math.cos(a) * w * 0.45,
                 h / 2 + math.sin(a) * h * 0.45, 3, "silver")
        circle(cr, w / 2, h / 2, min(w, h) * 0.14, "silver", 1)
    elif arg == "lens":
        box(cr, 2, h * 0.2, w - 4, h * 0.6, shade(c, -0.2), r=4)
        circle(cr, w * 0.8, h / 2, h * 0.28, "sky", 1.5)
    else:
        circle(cr, w / 2, h / 2, min(w, h) / 2 - 2, "red")
        circle(cr, w * 0.4, h * 0.4, min(w, h) * 0.12, "white", 0)


def _title_font(cr, script):
    family = {"ko": "NanumSquareRound", "zh": "Droid Sans Fallback"}.get(script, "DejaVu Sans")
    cr.select_font_face(family, cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)


def look_title_word(cr, w, h, colour, caption, arg):
    """The game's name as a title: gold letters with a thick dark outline on a ribbon. arg: the script
    ("latin", "ko", "zh") of the caption."""
    box(cr, 6, h * 0.2, w - 12, h * 0.6, colour or "carpet", r=h * 0.25)
    _title_font(cr, arg)
    size = h * 0.56
    cr.set_font_size(size)
    ext = cr.text_extents(caption)
    if ext.width > w * 0.88:
        size *= w * 0.88 / ext.width
        cr.set_font_size(size)
        ext = cr.text_extents(caption)
    cr.move_to(w / 2 - ext.width / 2 - ext.x_bearing, h / 2 - ext.height / 2 - ext.y_bearing)
    cr.text_path(caption)
    cr.set_source_rgb(*OUTLINE)
    cr.set_line_width(size / 6)
    cr.set_line_join(cairo.LINE_JOIN_ROUND)
    cr.stroke_preserve()
    grad = cairo.LinearGradient(0, h * 0.2, 0, h * 0.8)
    grad.add_color_stop_rgb(0, *rgb("#fff3a0"))
    grad.add_color_stop_rgb(1, *rgb("gold"))
    cr.set_source(grad)
    cr.fill()


def look_title_piece(cr, w, h, colour, caption, arg):
    """A piece around the English title: star, filmstrip, ribbon (with its caption), popcorn, ticket."""
    if arg == "star":
        star_path(cr, w / 2, h / 2, min(w, h) / 2 - 2, min(w, h) / 4.5)
        fill_stroke(cr, rgb(colour or "gold"), 2)
    elif arg == "filmstrip":
        box(cr, 2, 2, w - 4, h - 4, "black", r=4)
        for x in range(8, int(w) - 8, 16):
            box(cr, x, 5, 8, 6, "white", r=1, line=0.5, gloss=False)
            box(cr, x, h - 11, 8, 6, "white", r=1, line=0.5, gloss=False)
    elif arg == "ribbon":
        box(cr, 4, 4, w - 8, h - 8, colour or "teal", r=h / 3)
        text(cr, caption or "", w / 2, h / 2, h * 0.45, "white", max_w=w * 0.85)
    else:
        draw_icon(cr, w, h, arg, None, 2)


def look_play_button(cr, w, h, colour, caption, arg):
    c = colour or "green"
    rounded(cr, 3, 8, w - 6, h - 10, h / 2.4)
    fill_stroke(cr, shade(c, -0.35), 2.5)
    box(cr, 3, 3, w - 6, h - 12, c, r=h / 2.4, line=2.5)
    s = h * 0.5
    cx, cy = w / 2, h / 2 - 4
    polygon(cr, [(cx - s * 0.4, cy - s / 2), (cx - s * 0.4, cy + s / 2), (cx + s * 0.5, cy)], "white", 2.5)


def look_tap_hand(cr, w, h, colour, caption, arg):
    """A pointing hand with two tap arcs."""
    skin = "#f6cfae"
    box(cr, w * 0.35, h * 0.1, w * 0.2, h * 0.55, skin, r=w * 0.1)
    box(cr, w * 0.3, h * 0.45, w * 0.5, h * 0.45, skin, r=w * 0.15)
    for r in (0.18, 0.3):
        cr.new_sub_path()
        cr.arc(w * 0.45, h * 0.12, w * r, math.pi * 1.1, math.pi * 1.9)
        cr.set_source_rgb(1, 1, 1)
        cr.set_line_width(3)
        cr.stroke()


def look_support_button(cr, w, h, colour, caption, arg):
    circle(cr, w / 2, h / 2, min(w, h) / 2 - 3, colour or "teal")
    cr.new_sub_path()
    cr.arc(w / 2, h * 0.5, w * 0.26, math.pi, 2 * math.pi)
    cr.set_source_rgb(1, 1, 1)
    cr.set_line_width(5)
    cr.stroke()
    box(cr, w * 0.18, h * 0.45, w * 0.14, h * 0.22, "white", r=4, gloss=False)
    box(cr, w * 0.68, h * 0.45, w * 0.14, h * 0.22, "white", r=4, gloss=False)


# Settings, language, rate-us, community, support and update popups ----------------------------------



def look_switch_row(cr, w, h, colour, caption, arg):
    """A switch: a light name strip over a dark track the knob slides along (knob centre 26 up)."""
    box(cr, 1.5, 1.5, w - 3, h - 3, colour or "cream", r=14, line=2)
    track_h = 40
    rounded(cr, 6, h - 26 - track_h / 2, w - 12, track_h, track_h / 2)
    fill_stroke(cr, rgb("darkblue"), 2)


def look_language_cell(cr, w, h, colour, caption, arg):
    """A tile for a flag and its name plate; the glowing one has a bright rim."""
    if arg == "glow":
        rounded(cr, 1, 1, w - 2, h - 2, 18)
        cr.set_source_rgba(1.0, 0.85, 0.2, 0.95)
        cr.fill()
        box(cr, 6, 6, w - 12, h - 12, "sky", r=14, line=2)
    else:
        box(cr, 6, 6, w - 12, h - 12, "silver", r=14, line=2)


# Simplified national flags: stripes and a few plain shapes.
FLAGS = {
    "fr": ("v", ["#2b4aa0", "#ffffff", "#e03a3e"]),
    "it": ("v", ["#1f9a48", "#ffffff", "#d63a3a"]),
    "de": ("h", ["#222222", "#dd2b2b", "#f5c518"]),
    "nl": ("h", ["#c8323a", "#ffffff", "#2a4b9b"]),
    "id": ("h", ["#d72a2a", "#ffffff"]),
}


def look_flag(cr, w, h, colour, caption, arg):
    cr.save()
    rounded(cr, 1.5, 1.5, w - 3, h - 3, 5)
    cr.clip_preserve()
    cr.set_source_rgb(1, 1, 1)
    cr.fill()
    if arg in FLAGS:
        way, stripes = FLAGS[arg]
        n = len(stripes)
        for i, c in enumerate(stripes):
            cr.set_source_rgb(*rgb(c))
            if way == "v":
                cr.rectangle(w * i / n, 0, w / n + 0.5, h)
            else:
                cr.rectangle(0, h * i / n, w, h / n + 0.5)
            cr.fill()
    elif arg == "en":
        cr.set_source_rgb(*rgb("#233f8f"))
        cr.paint()
        for width, c in ((h * 0.22, "#ffffff"), (h * 0.08, "#cf2b36")):
            cr.set_line_width(width)
            cr.set_source_rgb(*rgb(c))
            cr.move_to(0, 0)
            cr.line_to(w, h)
            cr.move_to(w, 0)
            cr.line_to(0, h)
            cr.stroke()
        for width, c in ((h * 0.32, "#ffffff"), (h * 0.18, "#cf2b36")):
            cr.set_source_rgb(*rgb(c))
            cr.rectangle(0, h / 2 - width / 2, w, width)
            cr.rectangle(w / 2 - width / 2, 0, width, h)
            cr.fill()
    elif arg == "ko":
        r = h * 0.24
        cr.new_sub_path()
        cr.arc(w / 2, h / 2, r, math.pi, 2 * math.pi)
        cr.set_source_rgb(*rgb("#cd2e3a"))
        cr.fill()
        cr.new_sub_path()
        cr.arc(w / 2, h / 2, r, 0, math.pi)
        cr.set_source_rgb(*rgb("#0f64cd"))
        cr.fill()
        cr.set_source_rgb(*rgb("#222222"))
        for sx, sy in ((0.18, 0.25), (0.82, 0.25), (0.18, 0.75), (0.82, 0.75)):
            for k in range(3):
                cr.rectangle(w * sx - 6, h * sy - 5 + k * 4, 12, 2.4)
        cr.fill()
    elif arg == "zh":
        cr.set_source_rgb(*rgb("#de2910"))
        cr.paint()
        star_path(cr, w * 0.22, h * 0.3, h * 0.16, h * 0.065)
        cr.set_source_rgb(*rgb("#ffde00"))
        cr.fill()
        for sx, sy in ((0.4, 0.14), (0.46, 0.26), (0.46, 0.42), (0.4, 0.54)):
            star_path(cr, w * sx, h * sy, h * 0.055, h * 0.022)
            cr.fill()
    cr.restore()
    rounded(cr, 1.5, 1.5, w - 3, h - 3, 5)
    cr.set_source_rgb(*OUTLINE)
    cr.set_line_width(2)
    cr.stroke()


def _script_font(s):
    """The font family that has the word's glyphs: Hangul and CJK need their own."""
    if any(0xAC00 <= ord(c) <= 0xD7A3 or 0x1100 <= ord(c) <= 0x11FF for c in s):
        return "NanumGothic"
    if any(0x4E00 <= ord(c) <= 0x9FFF for c in s):
        return "Droid Sans Fallback"
    return None


def look_text_picture(cr, w, h, colour, caption, arg):
    """A word drawn as a picture (a language's own name, a page's name), fitted to the frame."""
    family = _script_font(caption)
    if family is None:
        text(cr, caption, w / 2, h / 2, h * 0.72, colour or "white", max_w=w - 6)
        return
    cr.select_font_face(family, cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
    size = h * 0.72
    cr.set_font_size(size)
    ext = cr.text_extents(caption)
    if ext.width > w - 6:
        cr.set_font_size(size * (w - 6) / ext.width)
        ext = cr.text_extents(caption)
    cr.move_to(w / 2 - ext.width / 2 - ext.x_bearing, h / 2 - ext.height / 2 - ext.y_bearing)
    cr.text_path(caption)
    cr.set_source_rgb(*OUTLINE)
    cr.set_line_width(max(1.5, size / 7))
    cr.set_line_join(cairo.LINE_JOIN_ROUND)
    cr.stroke_preserve()
    cr.set_source_rgb(*rgb(colour or "white"))
    cr.fill()


def look_star_row(cr, w, h, colour, caption, arg):
    """Five rating stars, the middle one largest."""
    sizes = [0.36, 0.42, 0.5, 0.42, 0.36]
    step = w / 5
    for i, s in enumerate(sizes):
        cx, cy = step * (i + 0.5), h / 2 + (0 if i == 2 else h * 0.06)
        star_path(cr, cx, cy, h * s, h * s * 0.45)
        fill_stroke(cr, rgb("yellow"), 2)


def look_back_arrow(cr, w, h, colour, caption, arg):
    polygon(cr, [(2, h / 2), (w * 0.5, 3), (w * 0.5, h * 0.32), (w - 3, h * 0.32), (w - 3, h * 0.68),
                 (w * 0.5, h * 0.68), (w * 0.5, h - 3)], colour or "white", 2)


def look_social_icon(cr, w, h, colour, caption, arg):
    """Our own page icons on a round badge: friends, news, gallery, videos."""
    badge = {"friends": "blue", "news": "teal", "gallery": "pink", "videos": "red"}.get(arg, "blue")
    circle(cr, w / 2, h / 2, min(w, h) / 2 - 2, badge)
    s = min(w, h)
    cx, cy = w / 2, h / 2
    white = "white"
    if arg == "friends":
        for dx, r in ((-0.16, 0.1), (0.16, 0.1), (0.0, 0.12)):
            circle(cr, cx + s * dx, cy - s * 0.1, s * r, white, 1.5)
        rounded(cr, cx - s * 0.3, cy + s * 0.04, s * 0.6, s * 0.2, s * 0.1)
        fill_stroke(cr, rgb(white), 1.5)
    elif arg == "news":
        polygon(cr, [(cx - s * 0.26, cy - s * 0.08), (cx + s * 0.14, cy - s * 0.26), (cx + s * 0.14, cy + s * 0.26),
                     (cx - s * 0.26, cy + s * 0.08)], white, 1.5)
        rounded(cr, cx - s * 0.3, cy - s * 0.1, s * 0.1, s * 0.2, 2)
        fill_stroke(cr, rgb(white), 1.5)
    elif arg == "gallery":
        rounded(cr, cx - s * 0.28, cy - s * 0.2, s * 0.56, s * 0.4, 4)
        fill_stroke(cr, rgb(white), 1.5)
        polygon(cr, [(cx - s * 0.22, cy + s * 0.14), (cx - s * 0.06, cy - s * 0.04), (cx + s * 0.04, cy + s * 0.06),
                     (cx + s * 0.12, cy - s * 0.02), (cx + s * 0.22, cy + s * 0.14)], "green", 1)
        circle(cr, cx + s * 0.14, cy - s * 0.1, s * 0.05, "yellow", 1)
    else:
        polygon(cr, [(cx - s * 0.12, cy - s * 0.2), (cx - s * 0.12, cy + s * 0.2), (cx + s * 0.22, cy)], white, 1.5)


def look_split_line(cr, w, h, colour, caption, arg):
    """A rule broken in the middle, where a caption sits on it."""
    c = rgb(colour or "brown")
    gap = w * 0.3
    for x0, x1 in ((0, (w - gap) / 2), ((w + gap) / 2, w)):
        rounded(cr, x0, h / 2 - 2, x1 - x0, 4, 2)
        cr.set_source_rgb(*c)
        cr.fill()
    for x in (6, w - 6, (w - gap) / 2 - 4, (w + gap) / 2 + 4):
        polygon(cr, [(x, h / 2 - 5), (x + 5, h / 2), (x, h / 2 + 5), (x - 5, h / 2)], c, 1)
