#!/usr/bin/python3
"""Builds resources/icomoon.ttf, the application's icon font, from the shapes below.

Every glyph is drawn here from plain polygons on a 100 x 100 grid (y grows downwards),
so the font carries nothing but our own artwork. The contours of one glyph never
overlap (a hollow shape is an outer contour with a hole), which keeps them right
under either fill rule a renderer may use.

Needs Debian's python3-fonttools; the build itself only reads the generated file:
    tools/make_icon_font.py [output.ttf]
"""

import math
import os
import sys

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.ttGlyphPen import TTGlyphPen

from shapes import star

UNITS_PER_EM = 1024
ASCENT = 960
DESCENT = 64
ADVANCE = 1024


# ---- geometry on the 100 x 100 grid -------------------------------------------------

def area(points):
    total = 0.0
    for i, (x0, y0) in enumerate(points):
        x1, y1 = points[(i + 1) % len(points)]
        total += x0 * y1 - x1 * y0
    return total / 2


def ellipse(cx, cy, rx, ry, steps=48, start=0.0, end=2 * math.pi):
    full = abs(end - start - 2 * math.pi) < 1e-9
    count = steps if full else steps + 1
    return [(cx + rx * math.cos(start + (end - start) * i / steps),
             cy + ry * math.sin(start + (end - start) * i / steps)) for i in range(count)]


def rect(x0, y0, x1, y1):
    return [(x0, y0), (x1, y0), (x1, y1), (x0, y1)]


def mirror_y(points):
    return [(x, 100 - y) for x, y in points]


def mirror_x(points):
    return [(100 - x, y) for x, y in points]


def inset(points, d):
    """The polygon moved inwards by d, edge by edge (mitred corners, clamped)."""
    if area(points) < 0:
        points = list(reversed(points))
    n = len(points)
    lines = []
    for i in range(n):
        (x0, y0), (x1, y1) = points[i], points[(i + 1) % n]
        length = math.hypot(x1 - x0, y1 - y0)
        ux, uy = (x1 - x0) / length, (y1 - y0) / length
        nx, ny = -uy, ux
        lines.append(((x0 + nx * d, y0 + ny * d), (ux, uy)))
    result = []
    for i in range(n):
        (p, u), (q, v) = lines[i - 1], lines[i]
        cross = u[0] * v[1] - u[1] * v[0]
        if abs(cross) < 1e-9:
            result.append(q)
            continue
        t = ((q[0] - p[0]) * v[1] - (q[1] - p[1]) * v[0]) / cross
        x, y = p[0] + u[0] * t, p[1] + u[1] * t
        corner = points[i]
        reach = math.hypot(x - corner[0], y - corner[1])
        if reach > 3 * d:  # a sharp corner: keep the mitre short
            s = 3 * d / reach
            x, y = corner[0] + (x - corner[0]) * s, corner[1] + (y - corner[1]) * s
        result.append((x, y))
    return result


def inside_ellipse(p, e):
    cx, cy, rx, ry = e
    return ((p[0] - cx) / rx) ** 2 + ((p[1] - cy) / ry) ** 2 < 1


def ellipse_minus_ellipse(a, b, steps=160):
    """The part of ellipse a outside ellipse b, as one contour (b cuts one bite out of a)."""
    ax, ay, arx, ary = a
    bx, by, brx, bry = b
    angle_a = [2 * math.pi * i / steps for i in range(steps)]
    outside = [not inside_ellipse((ax + arx * math.cos(t), ay + ary * math.sin(t)), b) for t in angle_a]
    # Start the walk just after a's boundary leaves b.
    start = next(i for i in range(steps) if outside[i] and not outside[i - 1])
    contour = []
    i = start
    while outside[i % steps]:
        t = angle_a[i % steps]
        contour.append((ax + arx * math.cos(t), ay + ary * math.sin(t)))
        i += 1
    # Back along b's boundary, through the part of it that lies inside a.
    exit_point, entry_point = contour[-1], contour[0]
    t_exit = math.atan2((exit_point[1] - by) / bry, (exit_point[0] - bx) / brx)
    t_entry = math.atan2((entry_point[1] - by) / bry, (entry_point[0] - bx) / brx)
    for direction in (1, -1):
        sweep = (t_entry - t_exit) * direction % (2 * math.pi)
        mid = t_exit + direction * sweep / 2
        if inside_ellipse((bx + brx * math.cos(mid), by + bry * math.sin(mid)), a):
            break
    for k in range(1, 24):
        t = t_exit + direction * sweep * k / 24
        contour.append((bx + brx * math.cos(t), by + bry * math.sin(t)))
    return contour


def heart():
    points = []
    for i in range(64):
        t = 2 * math.pi * i / 64
        x = 16 * math.sin(t) ** 3
        y = 13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t)
        points.append((50 + x * 2.75, 46 - y * 2.75))
    return points


def bubble(cx, cy, rx, ry, tail):
    """An ellipse whose lower left arc gives way to a pointed tail."""
    points = []
    for i in range(48):
        t = 2 * math.pi * i / 48
        if 0.58 * math.pi < t < 0.78 * math.pi:
            if not any(p == tail for p in points):
                points.append(tail)
            continue
        points.append((cx + rx * math.cos(t), cy + ry * math.sin(t)))
    return points


def open_frame(right_gap_top, top_gap_left):
    """A square frame, 7 thick, left open at its top right corner for a symbol."""
    return [rect(8, 28, 15, 92), rect(15, 85, 80, 92),
            rect(73, right_gap_top, 80, 85), rect(15, 28, top_gap_left, 35)]


def gear(cx, cy, outer, inner, teeth):
    points = []
    for i in range(teeth * 4):
        t = 2 * math.pi * i / (teeth * 4)
        r = outer if i % 4 in (1, 2) else inner
        points.append((cx + r * math.cos(t), cy + r * math.sin(t)))
    return points


def moved(points, scale, dx, dy):
    """The polygon scaled about the grid's origin, then shifted."""
    return [(x * scale + dx, y * scale + dy) for x, y in points]


def turned(points, angle, cx=50, cy=50):
    c, s = math.cos(angle), math.sin(angle)
    return [(cx + (x - cx) * c - (y - cy) * s, cy + (x - cx) * s + (y - cy) * c) for x, y in points]


def quad(p0, p1, p2, steps=16):
    """A quadratic curve from p0 to p2 pulled towards p1, without its first point."""
    return [((1 - t) ** 2 * p0[0] + 2 * (1 - t) * t * p1[0] + t * t * p2[0],
             (1 - t) ** 2 * p0[1] + 2 * (1 - t) * t * p1[1] + t * t * p2[1])
            for t in (k / steps for k in range(1, steps + 1))]


def flame(cx, base_y, r, tip_y, steps=24):
    """A round bottom that rises to a point, like a candle's flame."""
    cy = base_y - r
    points = [(cx + r * math.cos(t), cy + r * math.sin(t)) for t in (math.pi * i / steps for i in range(steps + 1))]
    points += quad((cx - r, cy), (cx - r * 1.05, cy - (cy - tip_y) * 0.55), (cx, tip_y))
    points += quad((cx, tip_y), (cx + r * 1.15, cy - (cy - tip_y) * 0.45), (cx + r, cy))[:-1]
    return points


# A blocky question mark on the 100 grid, its dot apart.
QUESTION = [(26, 10), (74, 10), (74, 56), (56, 56), (56, 70), (44, 70), (44, 46), (62, 46), (62, 22),
            (38, 22), (38, 34), (26, 34)]
CHEVRON = [(30, 8), (44, 8), (84, 50), (44, 92), (30, 92), (70, 50)]


THUMB = [(30, 45), (45, 30), (52, 10), (60, 8), (64, 14), (62, 34), (86, 34), (92, 40),
         (90, 50), (88, 60), (86, 72), (82, 86), (76, 92), (30, 92)]
CUFF = rect(8, 45, 24, 92)


def two_bubbles():
    """A front bubble with a tail and the visible part of one behind it, 6 apart."""
    front = bubble(40, 60, 36, 26, (12, 96))
    back = ellipse_minus_ellipse((60, 36, 36, 26), (40, 60, 42, 32))
    return front, back


# Each glyph: code point -> (name, fills, holes).
def glyphs():
    g = {}
    g[0xF004] = ("heart", [heart()], [])
    g[0xF005] = ("star", [star(50, 53, 48, 19)], [])
    g[0xF006] = ("star_o", [star(50, 53, 48, 19)], [star(50, 53, 31, 12)])
    g[0xF164] = ("thumbs_up", [THUMB, CUFF], [])
    g[0xF165] = ("thumbs_down", [mirror_y(THUMB), mirror_y(CUFF)], [])
    g[0xF087] = ("thumbs_up_o", [THUMB, CUFF], [inset(THUMB, 6), inset(CUFF, 5)])
    g[0xF088] = ("thumbs_down_o", [mirror_y(THUMB), mirror_y(CUFF)],
                 [inset(mirror_y(THUMB), 6), inset(mirror_y(CUFF), 5)])

    def arc_band(top_cy):
        upper = [(50 + 40 * math.cos(t), top_cy + 12 * math.sin(t))
                 for t in (math.pi * i / 24 for i in range(25))]
        lower = [(50 + 40 * math.cos(t), top_cy + 20 + 12 * math.sin(t))
                 for t in (math.pi * i / 24 for i in range(25))]
        return list(reversed(upper)) + lower
    g[0xF1C0] = ("database", [ellipse(50, 18, 40, 12), arc_band(26), arc_band(54)], [])

    tag = [(8, 8), (50, 8), (92, 50), (50, 92), (8, 50)]
    g[0xF02B] = ("tag", [tag], [ellipse(26, 26, 7, 7, 24)])
    small_tag = [(6, 10), (44, 10), (80, 46), (44, 82), (6, 44)]
    strip = [(54, 10), (60, 10), (96, 46), (60, 82), (54, 82), (90, 46)]
    g[0xF02C] = ("tags", [small_tag, strip], [ellipse(22, 26, 6, 6, 24)])

    pencil = [(34, 66), (39.76, 51.76), (77.76, 13.76), (86.24, 22.24), (48.24, 60.24)]
    g[0xF044] = ("pencil_square_o", open_frame(56, 44) + [pencil], [])

    comment = bubble(50, 44, 44, 32, (14, 94))
    g[0xF075] = ("comment_o", [comment], [ellipse(50, 44, 37, 25)])
    front, back = two_bubbles()
    g[0xF086] = ("comments", [front, back], [])
    back_hole = ellipse_minus_ellipse((60, 36, 29, 19), (40, 60, 49, 39))
    g[0xE918] = ("comments_o", [front, back], [ellipse(40, 60, 29, 19), back_hole])

    keys = []
    for y in (32, 44):
        for k in range(6):
            x = 17 + 12 * k
            keys.append(rect(x, y, x + 8, y + 8))
    keys.append(rect(28, 58, 72, 66))
    g[0xE912] = ("keyboard_o", [rect(6, 22, 94, 78)] + keys, [rect(12, 28, 88, 72)])

    th = []
    for y in (12, 40, 68):
        th += [rect(8, y, 28, y + 20), rect(34, y, 92, y + 20)]
    g[0xF00B] = ("th_list", th, [])

    page = [(16, 6), (64, 6), (84, 26), (84, 94), (16, 94)]
    lines = [rect(28, y, 72, y + 6) for y in (44, 58, 72)]
    g[0xF0F6] = ("file_text_o", [page] + lines, [inset(page, 6)])

    arrow = [(70, 8), (94, 26), (70, 44), (70, 32), (50, 32), (46, 38), (46, 56), (36, 56),
             (36, 36), (40, 26), (50, 20), (70, 20)]
    g[0xF045] = ("share_square_o", open_frame(52, 30) + [arrow], [])

    g[0xF04B] = ("play", [[(20, 8), (88, 50), (20, 92)]], [])
    g[0xF04C] = ("pause", [rect(18, 10, 40, 90), rect(60, 10, 82, 90)], [])
    g[0xF048] = ("step_backward", [rect(14, 12, 26, 88), [(88, 12), (88, 88), (30, 50)]], [])
    g[0xF051] = ("step_forward", [mirror_x(rect(14, 12, 26, 88)), mirror_x([(88, 12), (88, 88), (30, 50)])], [])

    beam = [(36, 80), (36, 20), (90, 8), (90, 70), (84, 70), (84, 26), (42, 36), (42, 80)]
    g[0xF001] = ("music", [ellipse(22, 80, 14, 10), ellipse(70, 70, 14, 10), beam], [])

    rows = []
    for y in (14, 36, 58, 80):
        rows += [rect(8, y, 18, y + 8), rect(26, y, 92, y + 8)]
    g[0xE902] = ("directory", rows, [])
    ribbon = [(22, 6), (78, 6), (78, 94), (50, 72), (22, 94)]
    # A framed photograph: a sun over two hills, for picking pictures.
    hills = [(16, 77), (40, 45), (54, 62), (65, 51), (84, 77)]
    g[0xE905] = ("picture", [rect(2, 10, 98, 90), ellipse(33, 35, 8, 8, 24), hills], [rect(10, 18, 90, 82)])
    g[0xE908] = ("bookmark_o", [ribbon], [inset(ribbon, 7)])
    g[0xE941] = ("dot", [ellipse(50, 50, 40, 40)], [])
    g[0xE957] = ("diamond", [[(50, 6), (90, 50), (50, 94), (10, 50)]], [])
    g[0xE95C] = ("folder", [[(6, 20), (36, 20), (44, 28), (94, 28), (94, 86), (6, 86)]], [])
    tray = [(6, 66), (18, 66), (18, 82), (82, 82), (82, 66), (94, 66), (94, 94), (6, 94)]
    down = [(42, 6), (58, 6), (58, 46), (74, 46), (50, 72), (26, 46), (42, 46)]
    g[0xF0ED] = ("download", [down, tray], [])
    up = [(42, 72), (58, 72), (58, 32), (74, 32), (50, 6), (26, 32), (42, 32)]
    g[0xF0EE] = ("upload", [up, tray], [])

    # A clock face with its two hands, for the reading history.
    hands = [(46, 20), (54, 20), (54, 46), (72, 58), (68, 65), (46, 52)]
    g[0xE014] = ("history", [ellipse(50, 50, 44, 44), hands], [ellipse(50, 50, 36, 36)])

    g[0xF085] = ("cogs", [gear(50, 50, 46, 36, 8)], [ellipse(50, 50, 14, 14, 24)])
    g[0xE942] = ("grid", [rect(8, 8, 44, 44), rect(56, 8, 92, 44), rect(8, 56, 44, 92), rect(56, 56, 92, 92)], [])

    check = [(26, 50), (33, 43), (44, 54), (67, 31), (74, 38), (44, 68)]
    g[0xE936] = ("circle_check", [ellipse(50, 50, 44, 44), check], [ellipse(50, 50, 37, 37)])
    g[0xF1DB] = ("circle_thin", [ellipse(50, 50, 44, 44)], [ellipse(50, 50, 39, 39)])
    can = [(20, 26), (80, 26), (74, 94), (26, 94)]
    lid = [(10, 14), (38, 14), (40, 6), (60, 6), (62, 14), (90, 14), (90, 22), (10, 22)]
    g[0xE9A7] = ("bin", [can, lid], [rect(34, 36, 40, 84), rect(47, 36, 53, 84), rect(60, 36, 66, 84)])

    # The user page's tabs: a feed's broadcast waves and a pair of headphones.
    def quarter_band(r_in, r_out, cx=14, cy=86, steps=16):
        outer = [(cx + r_out * math.cos(-math.pi / 2 * i / steps), cy + r_out * math.sin(-math.pi / 2 * i / steps))
                 for i in range(steps + 1)]
        inner = [(cx + r_in * math.cos(-math.pi / 2 * i / steps), cy + r_in * math.sin(-math.pi / 2 * i / steps))
                 for i in range(steps + 1)]
        return outer + list(reversed(inner))
    g[0xE92D] = ("feed", [ellipse(18, 82, 9, 9, 24), quarter_band(34, 46), quarter_band(62, 74)], [])
    head_band = [(50 + 44 * math.cos(t), 54 + 44 * math.sin(t)) for t in (math.pi + math.pi * i / 24 for i in range(25))]
    head_band += [(50 + 36 * math.cos(t), 54 + 36 * math.sin(t)) for t in (2 * math.pi - math.pi * i / 24 for i in range(25))]
    g[0xE933] = ("headphones", [head_band, rect(6, 58, 26, 94), rect(74, 58, 94, 94)], [])

    # The message centre: a person with a plus, an envelope, a bell; and a plain plus.
    person_head = ellipse(36, 28, 18, 18)
    person_body = [(36 + 30 * math.cos(t), 92 - 38 * math.sin(t)) for t in (math.pi * i / 24 for i in range(25))]
    cross = [(76, 34), (84, 34), (84, 46), (96, 46), (96, 54), (84, 54), (84, 66), (76, 66), (76, 54), (64, 54),
             (64, 46), (76, 46)]
    g[0xF234] = ("user_plus", [person_head, person_body, cross], [])
    flap = [(6, 20), (94, 20), (50, 52)]
    body = [(6, 30), (50, 62), (94, 30), (94, 80), (6, 80)]
    g[0xF0E0] = ("envelope", [flap, body], [])
    dome = [(50 + 30 * math.cos(t), 44 + 30 * math.sin(t)) for t in (math.pi + math.pi * i / 24 for i in range(25))]
    bell = dome + [(82, 66), (94, 78), (6, 78), (18, 66)]
    g[0xF0F3] = ("bell", [bell, ellipse(50, 88, 8, 7, 24)], [])
    # The arrow at the end of a row that opens a page.
    g[0xE99C] = ("chevron_right", [CHEVRON], [])
    g[0xF067] = ("plus", [[(42, 8), (58, 8), (58, 42), (92, 42), (92, 58), (58, 58), (58, 92), (42, 92), (42, 58),
                           (8, 58), (8, 42), (42, 42)]], [])

    # The store front's round buttons: a book, a picture for comics and a podium for rankings.
    g[0xE973] = ("book", [[(6, 18), (46, 26), (46, 88), (6, 80)], mirror_x([(6, 18), (46, 26), (46, 88), (6, 80)])],
                 [[(13, 28), (39, 33), (39, 78), (13, 73)], mirror_x([(13, 28), (39, 33), (39, 78), (13, 73)])])
    g[0xE963] = ("image", [rect(6, 14, 94, 86), [(13, 79), (38, 46), (54, 66), (66, 54), (87, 79)],
                           ellipse(68, 36, 7, 7, 24)], [rect(13, 21, 87, 79)])
    g[0xE91E] = ("podium", [rect(6, 50, 32, 92), rect(37, 20, 63, 92), rect(68, 62, 94, 92)], [])
    # The rankings: popularity burns, frequent updates come by the calendar.
    g[0xE920] = ("fire", [flame(50, 94, 32, 4)], [flame(50, 86, 14, 46)])
    days = [rect(x, y, x + 12, y + 10) for y in (46, 66) for x in (22, 44, 66)][:5]
    g[0xE9AA] = ("calendar", [rect(8, 16, 92, 92), rect(24, 4, 34, 16), rect(66, 4, 76, 16)] + days,
                 [rect(15, 34, 85, 85)])
    # A directory's order: an arrow with bars that shrink along it, and the same upside down.
    order = [rect(20, 8, 32, 66), [(8, 66), (44, 66), (26, 92)],
             rect(52, 12, 92, 22), rect(52, 40, 80, 50), rect(52, 68, 68, 78)]
    g[0xE096] = ("sort_down", order, [])
    g[0xE097] = ("sort_up", [mirror_y(shape) for shape in order], [])
    # The comic reader's brightness: a sun.
    ray = rect(46, 4, 54, 20)
    g[0xE900] = ("sun", [ellipse(50, 50, 20, 20)] + [turned(ray, math.pi / 4 * k) for k in range(8)], [])
    # The searches' header: a magnifier.
    # Along the diagonal from the lens's centre, 12 wide, starting at the ring's rim.
    k = math.sqrt(0.5)
    handle = [(40 + (s + w) * k, 40 + (s - w) * k) for s, w in ((29.5, 6), (70, 6), (70, -6), (29.5, -6))]
    g[0xE94D] = ("search", [ellipse(40, 40, 30, 30), handle], [ellipse(40, 40, 22, 22)])
    # The Mine pages: a person, money, records, a ticket, help, settings and messages.
    g[0xF007] = ("user", [ellipse(50, 28, 20, 20),
                          [(50 + 40 * math.cos(t), 94 - 40 * math.sin(t)) for t in (math.pi * i / 24 for i in range(25))]], [])
    g[0xE97E] = ("coin", [ellipse(50, 50, 44, 44), ellipse(50, 50, 30, 30)],
                 [ellipse(50, 50, 37, 37), rect(41, 41, 59, 59)])
    g[0xE97F] = ("receipt", [[(16, 6), (84, 6), (84, 94), (76, 86), (67, 94), (59, 86), (50, 94), (41, 86), (33, 94),
                              (24, 86), (16, 94)]],
                 [rect(28, 22, 72, 29), rect(28, 38, 72, 45), rect(28, 54, 58, 61)])
    g[0xE98F] = ("credit_card", [rect(4, 18, 96, 82), rect(20, 58, 46, 66)], [rect(11, 40, 89, 75)])
    notch_right = [(94 + 10 * math.cos(t), 50 + 10 * math.sin(t)) for t in (1.5 * math.pi - math.pi * i / 16 for i in range(17))]
    notch_left = [(6 + 10 * math.cos(t), 50 + 10 * math.sin(t)) for t in (0.5 * math.pi - math.pi * i / 16 for i in range(17))]
    ticket = [(6, 22), (94, 22)] + notch_right + [(94, 78), (6, 78)] + notch_left
    g[0xE90A] = ("ticket", [ticket], [rect(30, 38, 70, 45), rect(30, 55, 62, 62)])
    g[0xE985] = ("question_circle", [ellipse(50, 50, 46, 46), moved(QUESTION, 0.6, 20, 12), ellipse(50, 70, 5, 5, 24)],
                 [ellipse(50, 50, 39, 39)])
    g[0xE969] = ("cog", [gear(50, 50, 46, 36, 8)], [ellipse(50, 50, 14, 14, 24)])
    dots = [ellipse(x, 44, 5, 5, 24) for x in (32, 50, 68)]
    g[0xF0E6] = ("comment_dots_o", [bubble(50, 44, 44, 32, (14, 94))] + dots, [ellipse(50, 44, 37, 25)])
    # The Mine header's way in: a chevron in a ring.
    g[0xE9A0] = ("chevron_circle_right", [ellipse(50, 50, 46, 46), moved(CHEVRON, 0.5, 27, 25)], [ellipse(50, 50, 39, 39)])
    # A chapter that is text, in the audio album's list.
    g[0xE989] = ("text", [[(20, 14), (80, 14), (80, 28), (57, 28), (57, 88), (43, 88), (43, 28), (20, 28)]], [])
    return g


# The characters that icon texts set beside their glyphs: a blank (an action's title is
# a blank and a glyph) and the digits of a count. They sit on the baseline (grid y 100),
# blocky like the question mark above, in a narrower advance than the icons'.
BLANK_ADVANCE = 256
DIGIT_ADVANCE = 576


def digits():
    """Code point -> (name, fills, holes) for 0 to 9: bars 10 thick in the box x 6..50, y 22..100."""
    def hole(x0, y0, x1, y1):
        return rect(x0, y0, x1, y1)
    upper, lower = hole(16, 32, 40, 56), hole(16, 66, 40, 90)
    d = {}
    d[0x30] = ("zero", [rect(6, 22, 50, 100)], [hole(16, 32, 40, 90)])
    d[0x31] = ("one", [[(8, 38), (24, 22), (36, 22), (36, 100), (26, 100), (26, 35), (15, 46)]], [])
    two = [(6, 22), (50, 22), (50, 66), (16, 66), (16, 90), (50, 90), (50, 100), (6, 100), (6, 56), (40, 56),
           (40, 32), (6, 32)]
    d[0x32] = ("two", [two], [])
    d[0x33] = ("three", [[(6, 22), (50, 22), (50, 100), (6, 100), (6, 90), (40, 90), (40, 66), (14, 66),
                          (14, 56), (40, 56), (40, 32), (6, 32)]], [])
    d[0x34] = ("four", [[(6, 22), (16, 22), (16, 62), (40, 62), (40, 22), (50, 22), (50, 100), (40, 100),
                         (40, 72), (6, 72)]], [])
    d[0x35] = ("five", [[(56 - x, y) for x, y in two]], [])
    d[0x36] = ("six", [[(6, 22), (50, 22), (50, 32), (16, 32), (16, 56), (50, 56), (50, 100), (6, 100)]],
               [lower])
    d[0x37] = ("seven", [[(6, 22), (50, 22), (50, 100), (40, 100), (40, 32), (6, 32)]], [])
    d[0x38] = ("eight", [rect(6, 22, 50, 100)], [upper, lower])
    d[0x39] = ("nine", [[(56 - x, 122 - y) for x, y in
                         [(6, 22), (50, 22), (50, 32), (16, 32), (16, 56), (50, 56), (50, 100), (6, 100)]]],
               [upper])
    return d


def text_characters():
    """Code point -> (name, fills, holes, advance) of the characters that are not icons."""
    chars = {0x20: ("space", [], [], BLANK_ADVANCE)}
    for code, (name, fills, holes) in digits().items():
        chars[code] = (name, fills, holes, DIGIT_ADVANCE)
    return chars


# ---- font -----------------------------------------------------------------------------

def to_font(point):
    x, y = point
    return (round(64 + x * 8.96), round(896 - y * 8.96))


def draw(pen, points, clockwise):
    pts = [to_font(p) for p in points]
    # Drop repeats that rounding made.
    pts = [p for i, p in enumerate(pts) if p != pts[i - 1]]
    if (area(pts) < 0) != clockwise:
        pts.reverse()
    pen.moveTo(pts[0])
    for p in pts[1:]:
        pen.lineTo(p)
    pen.closePath()


def build(path):
    table = {code: (name, fills, holes, ADVANCE) for code, (name, fills, holes) in glyphs().items()}
    table.update(text_characters())
    order = [".notdef"] + [table[code][0] for code in sorted(table)]
    outlines = {".notdef": TTGlyphPen(None).glyph()}  # empty: a missing code draws nothing
    advances = {".notdef": ADVANCE}
    for code in sorted(table):
        name, fills, holes, advances[name] = table[code]
        pen = TTGlyphPen(None)
        for shape in fills:
            draw(pen, shape, clockwise=True)
        for shape in holes:
            draw(pen, shape, clockwise=False)
        outlines[name] = pen.glyph()

    fb = FontBuilder(UNITS_PER_EM, isTTF=True)
    fb.setupGlyphOrder(order)
    fb.setupCharacterMap({code: table[code][0] for code in table})
    fb.setupGlyf(outlines)
    metrics = {}
    glyf = fb.font["glyf"]
    for name in order:
        glyph = glyf[name]
        glyph.recalcBounds(glyf)
        metrics[name] = (advances[name], getattr(glyph, "xMin", 0))
    fb.setupHorizontalMetrics(metrics)
    fb.setupHorizontalHeader(ascent=ASCENT, descent=-DESCENT)
    fb.setupNameTable({"familyName": "icomoon", "styleName": "Regular",
                       "uniqueFontIdentifier": "Lintrove icomoon", "fullName": "icomoon",
                       "psName": "icomoon", "version": "Version 1.0"})
    fb.setupOS2(sTypoAscender=ASCENT, sTypoDescender=-DESCENT, usWinAscent=ASCENT,
                usWinDescent=DESCENT)
    fb.setupPost()
    fb.font["head"].created = fb.font["head"].modified = 3_900_000_000  # fixed: rebuilds are byte-identical
    fb.save(path)


if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "resources", "icomoon.ttf")
    build(out)
    print("wrote", os.path.normpath(out))
