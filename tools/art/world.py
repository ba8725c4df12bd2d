"""The pictures of the world: the field, clouds, the sun, the treasure chest and the facility shadow."""

import math

from .palette import (BLUSH, EYE, GOLD, GOLD_DARK, GOLD_DEEP, GOLD_LIGHT, SKY_LOW, SKY_TOP, WHITE, blush, coin,
                      sparkle)
from .svg import OUTLINE, Svg, circle, ellipse, group, line, path, poly, rect

SKY_OUTLINE = "#8fb3d6"
SUN_OUTLINE = "#c9641a"


# --- field ----------------------------------------------------------------------------------------

def background():
    """The field: sky over a warm golden field; the horizon 213 units from the top."""
    s = Svg(750, 667)
    horizon = 213
    shapes = [
        rect(0, 0, 750, horizon + 20, fill=s.linear([(0, SKY_TOP), (0.75, "#a6dcf7"), (1, SKY_LOW)]), line=False),
        # far hills, hazy green-gold
        path(f"M0,{horizon - 40} Q90,{horizon - 70} 190,{horizon - 44} Q280,{horizon - 22} 380,{horizon - 50} "
             f"Q500,{horizon - 78} 610,{horizon - 46} Q690,{horizon - 28} 750,{horizon - 52} L750,{horizon + 30} "
             f"L0,{horizon + 30} Z", fill=s.linear([(0, "#b3d48c"), (1, "#d3dc8e")]), line=False),
        path(f"M0,{horizon - 22} Q70,{horizon - 40} 150,{horizon - 26} Q250,{horizon - 8} 330,{horizon - 30} "
             f"Q420,{horizon - 48} 520,{horizon - 26} Q640,{horizon - 6} 750,{horizon - 30} L750,{horizon + 30} "
             f"L0,{horizon + 30} Z", fill=s.linear([(0, "#cfdb86"), (1, "#e2dc84")]), line=False),
        path(f"M0,{horizon - 4} Q120,{horizon - 26} 250,{horizon - 8} Q330,{horizon + 2} 430,{horizon - 14} "
             f"Q560,{horizon - 34} 750,{horizon - 6} L750,{horizon + 30} L0,{horizon + 30} Z",
             fill=s.linear([(0, "#e3d47c"), (1, "#efd77a")]), line=False),
        # the field itself
        rect(0, horizon, 750, 667 - horizon,
             fill=s.linear([(0, "#fbe08a"), (0.35, "#f5cd63"), (1, "#e6a944")]), line=False),
        path(f"M0,{horizon} Q375,{horizon - 8} 750,{horizon}", line=False, stroke="#fff1b8", stroke_width=3,
             opacity=0.7),
    ]
    # soft furrows fanning out from a vanishing point above the horizon
    vx, vy = 375, horizon - 140
    for i in range(-9, 10):
        x_bottom = 375 + i * 95
        t = (horizon + 6 - vy) / (667 - vy)
        x_top = vx + (x_bottom - vx) * t
        shapes.append(path(f"M{x_top:.1f},{horizon + 6} L{x_bottom:.1f},667", line=False, stroke="#e9b24e",
                           stroke_width=2 + abs(i) * 0.25, opacity=0.35))
    # gentle rolling bands across the field
    for k, y in enumerate((262, 330, 420, 540)):
        amp = 6 + k * 4
        shapes.append(path(f"M-10,{y} Q190,{y - amp} 375,{y} Q560,{y + amp} 760,{y}", line=False,
                           stroke="#fff0b0", stroke_width=3 + k, opacity=0.35))
    # low mounds in the bottom corners, below where anything stands
    shapes += [
        path("M-20,667 Q60,600 200,620 Q300,635 340,667 Z", fill=s.linear([(0, "#eeb955"), (1, "#dc9a38")]),
             line=False, opacity=0.75),
        path("M430,667 Q540,610 660,615 Q730,620 770,640 L770,667 Z",
             fill=s.linear([(0, "#eeb955"), (1, "#dc9a38")]), line=False, opacity=0.75),
    ]
    # a few tufts near the edges
    for x, y, k in ((40, 470, 1.0), (712, 440, 0.9), (60, 600, 1.2), (700, 590, 1.1), (150, 250, 0.7),
                    (610, 255, 0.7)):
        shapes.append(path(f"M{x - 8 * k},{y} Q{x - 6 * k},{y - 12 * k} {x - 2 * k},{y - 16 * k} "
                           f"M{x},{y} Q{x},{y - 14 * k} {x + 2 * k},{y - 20 * k} M{x + 8 * k},{y} "
                           f"Q{x + 6 * k},{y - 10 * k} {x + 10 * k},{y - 14 * k}", line=False, stroke="#c9862e",
                           stroke_width=2.5 * k, stroke_linecap="round", opacity=0.6))
    return s.add(shapes)


# The surround: what a screen of another shape sees beyond the 750 x 667 field. Its colours meet
# the field's edges exactly: the field's last gold below, and at the sides the field's own sky,
# hills and ground gradients carried on. Above the field the sky is flat, the camera's own colour.
FIELD_SKY = [(0, SKY_TOP), (0.75, "#a6dcf7"), (1, SKY_LOW)]
FIELD_GOLD = [(0, "#fbe08a"), (0.35, "#f5cd63"), (1, "#e6a944")]
GROUND = "#e6a944"
SURROUND = 160  # units of ground below the field
SIDE_WIDTH = 200


def ground_strip():
    s = Svg(750, SURROUND)
    shapes = [rect(0, 0, 750, SURROUND, fill=GROUND, line=False)]
    # the field's furrows run on towards the viewer
    vx, vy = 375, 213 - 140
    for i in range(-9, 10):
        x_top = 375 + i * 95
        x_bottom = vx + (x_top - vx) * (667 + SURROUND - vy) / (667 - vy)
        shapes.append(path(f"M{x_top:.1f},0 L{x_bottom:.1f},{SURROUND}", line=False, stroke="#e9b24e",
                           stroke_width=2 + abs(i) * 0.25, opacity=0.35))
    shapes.append(path(f"M-10,70 Q190,58 375,70 Q560,82 760,70", line=False, stroke="#fff0b0", stroke_width=7,
                       opacity=0.3))
    return s.add(shapes)


def side(hills_at_field_edge, on_the_left):
    """Sky, hills and field beyond one edge of the field, meeting it where the hills end."""
    w, h = SIDE_WIDTH, 667 + SURROUND
    s = Svg(w, h)
    top = 0  # the field's top edge in this picture
    horizon = top + 213
    edge, far = (w, 0) if on_the_left else (0, w)
    shapes = [
        rect(0, 0, w, horizon + 20, fill=s.linear(FIELD_SKY, y1=top, y2=top + 233, user=True), line=False),
    ]
    fills = (("#b3d48c", "#d3dc8e"), ("#cfdb86", "#e2dc84"), ("#e3d47c", "#efd77a"))
    for (a, b), rise in zip(fills, hills_at_field_edge):
        y_edge = horizon - rise
        y_far = horizon - rise * 0.6
        mid = (edge + far) / 2
        shapes.append(path(f"M{edge},{y_edge} Q{mid},{y_edge - 16} {far},{y_far} L{far},{horizon + 30} "
                           f"L{edge},{horizon + 30} Z", fill=s.linear([(0, a), (1, b)]), line=False))
    shapes.append(rect(0, horizon, w, h - horizon,
                       fill=s.linear(FIELD_GOLD, y1=horizon, y2=top + 667, user=True), line=False))
    shapes.append(path(f"M{edge},{horizon} L{far},{horizon - 2}", line=False, stroke="#fff1b8", stroke_width=3,
                       opacity=0.7))
    for y, amp in ((top + 330, 10), (top + 540, 18)):
        shapes.append(path(f"M-10,{y} Q{w / 2},{y - amp} {w + 10},{y}", line=False, stroke="#fff0b0",
                           stroke_width=4, opacity=0.3))
    return s.add(shapes)


def shadow():
    s = Svg(70, 20)
    return s.add(ellipse(35, 10, 34, 9.5, fill=s.radial([(0, OUTLINE, 0.5), (0.6, OUTLINE, 0.3), (1, OUTLINE, 0)]),
                         line=False))


# --- clouds ---------------------------------------------------------------------------------------

def cloud(w, h, puffs, fill_top, fill_bottom, outline):
    """A puffy cloud: the union of circles on a flat base, outlined only on its outer edge."""
    s = Svg(w, h)
    base_y = h - 6
    pieces = [("c", x, y, r) for x, y, r in puffs] + [("r", 0, 0, 0)]
    grad = s.linear([(0, fill_top), (1, fill_bottom)], x1=0, y1=0, x2=0, y2=h, user=True)
    # The flat base runs between the outer puffs' centres and reaches up to the lower edge of the
    # puffs everywhere, so that no gap is left between them and the base.
    left = min(x for x, y, r in puffs)
    right = max(x for x, y, r in puffs)

    def lower_edge(px):
        return max((y + math.sqrt(r * r - (px - x) ** 2) for x, y, r in puffs if abs(px - x) < r), default=0)

    base_top = min(lower_edge(left + (right - left) * i / 200) for i in range(201)) - 2

    def shape(kind, x, y, r, **attrs):
        if kind == "c":
            return circle(x, y, r, line=False, **attrs)
        return rect(left, base_top, right - left, base_y - base_top, rx=8, line=False, **attrs)

    outer = [shape(k, x, y, r, fill=outline, stroke=outline, stroke_width=7) for k, x, y, r in pieces]
    inner = [shape(k, x, y, r, fill=grad) for k, x, y, r in pieces]
    shine = [ellipse(x - r * 0.25, y - r * 0.35, r * 0.45, r * 0.25, fill=WHITE, line=False, opacity=0.6)
             for x, y, r in puffs[:3]]
    # Opaque on purpose: the loader fades shapes one by one, so a translucent group would show
    # every puff's edge; the back layer is paler instead.
    return s.add(outer, inner, shine)


FRONT_CLOUDS = [
    (250, 110, [(60, 70, 30), (105, 50, 40), (160, 58, 34), (205, 76, 24), (130, 78, 26)]),
    (250, 110, [(50, 76, 24), (90, 56, 34), (140, 44, 40), (190, 64, 30), (220, 82, 18)]),
    (250, 110, [(45, 80, 20), (80, 64, 28), (125, 52, 36), (170, 62, 30), (208, 76, 24)]),
    (260, 110, [(55, 68, 32), (110, 48, 42), (170, 52, 36), (218, 78, 22)]),
]

BACK_CLOUDS = [
    (200, 80, [(45, 52, 22), (85, 36, 30), (130, 42, 26), (165, 58, 16)]),
    (200, 80, [(40, 56, 18), (72, 44, 24), (112, 34, 28), (150, 48, 22), (178, 60, 12)]),
    (200, 80, [(50, 52, 24), (100, 40, 30), (148, 50, 22)]),
]


def front_cloud(shape):
    w, h, puffs = shape
    return lambda: cloud(w, h, puffs, WHITE, "#dcecfa", SKY_OUTLINE)


def back_cloud(shape):
    w, h, puffs = shape
    return lambda: cloud(w, h, puffs, "#eef7fd", "#cfe5f5", "#b0d0ea")


# --- sun ------------------------------------------------------------------------------------------

def sun_disc(s):
    return [
        circle(45, 45, 41, fill=s.radial([(0, "#fff6b0"), (0.6, "#ffd64a"), (1, "#ffae2b")], cx=0.4, cy=0.35, r=0.7),
               line=False, stroke=SUN_OUTLINE, stroke_width=3.5),
        path("M18,30 Q24,14 42,10", line=False, stroke=WHITE, stroke_width=4, stroke_linecap="round",
             opacity=0.6),
    ]


def sun_smile():
    """Happy, eyes closed in a smile."""
    s = Svg(90, 90)
    stroke = dict(line=False, stroke=EYE, stroke_width=3.5, stroke_linecap="round")
    return s.add(sun_disc(s),
                 path("M26,42 Q32,34 38,42", **stroke), path("M52,42 Q58,34 64,42", **stroke),
                 path("M34,56 Q45,68 56,56 Z", fill="#c2412a", line=False, stroke=EYE, stroke_width=3,
                      stroke_linejoin="round"),
                 blush(24, 54, 6, 3.5), blush(66, 54, 6, 3.5))


def sun_wink():
    """Cheerful wink with an open grin."""
    s = Svg(90, 90)
    return s.add(sun_disc(s),
                 ellipse(33, 40, 4, 5.5, fill=EYE, line=False), circle(34.5, 38, 1.6, fill=WHITE, line=False),
                 path("M51,40 Q57,35 63,40", line=False, stroke=EYE, stroke_width=3.5, stroke_linecap="round"),
                 path("M32,53 Q45,58 58,53 Q55,68 45,68 Q35,68 32,53 Z", fill="#c2412a", line=False, stroke=EYE,
                      stroke_width=3, stroke_linejoin="round"),
                 ellipse(45, 63, 6, 3, fill="#ff8a7a", line=False),
                 blush(23, 52, 6, 3.5), blush(67, 52, 6, 3.5))


def sun_cool():
    """Sunglasses and a confident smile."""
    s = Svg(90, 90)
    return s.add(sun_disc(s),
                 path("M20,36 L70,36 L68,46 Q66,52 58,52 Q50,52 48,44 L42,44 Q40,52 32,52 Q24,52 22,46 Z",
                      fill="#2d2a38", line=False, stroke=EYE, stroke_width=2.5, stroke_linejoin="round"),
                 line(25, 40, 31, 40, colour=WHITE, width=2.5, opacity=0.7),
                 line(51, 40, 57, 40, colour=WHITE, width=2.5, opacity=0.7),
                 path("M34,60 Q46,68 58,58", line=False, stroke=EYE, stroke_width=3.5, stroke_linecap="round"),
                 blush(22, 58, 6, 3.5), blush(68, 58, 6, 3.5))


def sun_circle():
    """The ring of rays that turns behind the face; empty in the middle."""
    s = Svg(150, 150)
    c = 75
    rays = []
    for i in range(12):
        a = math.radians(i * 30)
        long_ray = i % 2 == 0
        r0, r1 = 47, (73 if long_ray else 64)
        half = math.radians(9 if long_ray else 8)
        pts = [(c + r0 * math.cos(a - half), c + r0 * math.sin(a - half)),
               (c + r1 * math.cos(a), c + r1 * math.sin(a)),
               (c + r0 * math.cos(a + half), c + r0 * math.sin(a + half))]
        rays.append(poly(pts, fill="#ffd23f" if long_ray else "#ffb02e", line=False, stroke=SUN_OUTLINE,
                         stroke_width=3, stroke_linejoin="round"))
    ring = circle(c, c, 47, fill="none", line=False, stroke="#ffe27a", stroke_width=5, opacity=0.9)
    glow = circle(c, c, 74, fill=s.radial([(0, "#fff2a0", 0), (0.6, "#fff2a0", 0.6), (1, "#fff2a0", 0)]),
                  line=False)
    return s.add(glow, rays, ring)


# --- treasure -------------------------------------------------------------------------------------

def treasure():
    s = Svg(90, 80)
    wood = s.linear([(0, "#b8753a"), (1, "#7e4a20")])
    lid = s.linear([(0, "#d08a46"), (1, "#9a5a26")])
    band = s.linear([(0, GOLD_LIGHT), (1, GOLD_DEEP)])
    return s.add(
        ellipse(45, 76, 40, 4, fill=OUTLINE, line=False, opacity=0.25),
        # gold spilling over the rim
        circle(30, 30, 9, fill=band, line=3), circle(46, 26, 10, fill=band, line=3), circle(60, 31, 8, fill=band,
                                                                                             line=3),
        rect(5, 36, 80, 40, rx=6, fill=wood, line=True),
        path("M5,38 L5,24 Q5,6 45,6 Q85,6 85,24 L85,38 Z", fill=lid, line=True),
        rect(3, 33, 84, 9, rx=3, fill=band, line=3),
        rect(14, 8, 9, 68, rx=2, fill=band, line=3),
        rect(67, 8, 9, 68, rx=2, fill=band, line=3),
        rect(36, 32, 18, 22, rx=4, fill=band, line=3),
        circle(45, 41, 3, fill=OUTLINE, line=False), rect(43.8, 42, 2.4, 7, fill=OUTLINE, line=False),
        path("M27,18 Q35,11 48,11", line=False, stroke=WHITE, stroke_width=3, stroke_linecap="round", opacity=0.5),
        sparkle(78, 10, 8), sparkle(10, 18, 5),
    )


PICTURES = {
    "Field/Background": background,
    "Field/Ground": ground_strip,
    # the hills' heights above the horizon where the field's left and right edges cut them
    "Field/SideLeft": lambda: side((40, 22, 4), on_the_left=True),
    "Field/SideRight": lambda: side((52, 30, 6), on_the_left=False),
    "Facility/Shadow": shadow,
    "Sun/Face1": sun_smile,
    "Sun/Face2": sun_wink,
    "Sun/Face3": sun_cool,
    "SunCircle": sun_circle,
    "Treasure": treasure,
}
PICTURES.update({f"Cloud/Front/Cloud{i + 1}": front_cloud(shape) for i, shape in enumerate(FRONT_CLOUDS)})
PICTURES.update({f"Cloud/Back/Cloud{i + 1}": back_cloud(shape) for i, shape in enumerate(BACK_CLOUDS)})
