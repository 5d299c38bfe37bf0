"""Looks of the screens around the levels: the store, the level map and the title screen."""

from art import box, draw_icon


def look_cooldown_clock(cr, w, h, colour, caption, arg):
    """A clock above a dark band: the band carries the white countdown drawn in the lower part."""
    band = h * 0.34
    s = h - band + 4
    cr.save()
    cr.translate((w - s) / 2, 0)
    draw_icon(cr, s, s, "clock", None, 1)
    cr.restore()
    box(cr, 3, h - band - 1, w - 6, band, colour or "navy", r=band / 2.4, line=1.5)
