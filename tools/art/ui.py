"""The pictures of the user interface: buttons, panels, plates, the coin, the tap spark, the logo."""

import math

from .palette import (BLUE, BLUE_DARK, BROWN, CREAM, CREAM_DEEP, GOLD, GOLD_DARK, GOLD_DEEP, GOLD_LIGHT, GREEN,
                      GREEN_DARK, RED, RED_DARK, WHITE, coin, gold_fill, sparkle)
from .svg import (OUTLINE, Svg, circle, ellipse, group, line, path, poly, polyline, rect, rotate,
                  rounded_poly_path, star_points)


# --- shared pieces ------------------------------------------------------------------------------

def framed_panel(svg, w, h, radius, frame=18, header=0):
    """A cream panel in a gold frame with a brown outline; optionally a red-brown header strip."""
    shapes = [
        rect(2, 2, w - 4, h - 4, rx=radius, fill=svg.linear([(0, GOLD_LIGHT), (0.5, GOLD), (1, GOLD_DEEP)]),
             line=4),
        rect(frame, frame, w - 2 * frame, h - 2 * frame, rx=radius - frame * 0.6,
             fill=svg.linear([(0, CREAM), (1, CREAM_DEEP)]), line=3),
    ]
    if header:
        top = frame
        r = radius - frame * 0.6
        shapes.append(path(
            f"M{frame},{top + header} L{frame},{top + r} Q{frame},{top} {frame + r},{top} L{w - frame - r},{top} "
            f"Q{w - frame},{top} {w - frame},{top + r} L{w - frame},{top + header} Z",
            fill=svg.linear([(0, "#c0542c"), (1, "#8e3418")]), line=3))
        shapes.append(line(frame + 24, top + 12, w - frame - 24, top + 12, colour=WHITE, width=4, opacity=0.25))
    # Gold studs in the corners of the frame.
    for x in (frame * 0.5 + 4, w - frame * 0.5 - 4):
        for y in (frame * 0.5 + 4, h - frame * 0.5 - 4):
            shapes.append(circle(x + (8 if x < w / 2 else -8), y + (8 if y < h / 2 else -8), 4.5,
                                 fill=GOLD_LIGHT, line=2))
    return shapes


def pill_button(svg, w, h, top, bottom, radius=None, frame=OUTLINE):
    """A rounded button with a light upper sheen."""
    r = radius if radius is not None else h / 2 - 3
    return [
        rect(3, 5, w - 6, h - 7, rx=r, fill=frame, line=False, opacity=0.35),
        rect(2.5, 2.5, w - 5, h - 8, rx=r, fill=svg.linear([(0, top), (1, bottom)]), line=4),
        rect(12, 7, w - 24, (h - 8) * 0.36, rx=min(r, (h - 8) * 0.18), fill=WHITE, line=False, opacity=0.3),
    ]


def round_button(svg, top, bottom, icon):
    """The six bar buttons: a glossy disc with a white icon."""
    return [
        circle(55, 58, 50, fill=OUTLINE, line=False, opacity=0.3),
        circle(55, 54, 51, fill=svg.linear([(0, top), (1, bottom)]), line=4),
        circle(55, 54, 43, fill="none", line=False, stroke=WHITE, stroke_width=3, opacity=0.45),
        path("M22,44 Q30,16 62,12 Q40,22 30,46 Z", fill=WHITE, line=False, opacity=0.35),
        icon,
    ]


SKILL_COLOURS = ("#ffb347", "#e2621b")
MENU_COLOURS = ("#6fd0f5", "#2b87cf")


# --- bar buttons --------------------------------------------------------------------------------

def skill1():
    """Auto-tap: a pointing finger with tap ripples."""
    s = Svg(110, 110)
    hand = group([
        path("M30,30 A28,28 0 0 1 50,18", line=False, stroke=WHITE, stroke_width=4.5, stroke_linecap="round"),
        path("M22,24 A38,38 0 0 1 50,8", line=False, stroke=WHITE, stroke_width=4, stroke_linecap="round",
             opacity=0.7),
        path("""M50,62 L50,30 Q50,23 56,23 Q62,23 62,30 L62,54 Q63,49 69,49 Q75,50 75,56 L75,58
                Q77,53 82,54 Q87,56 87,62 L87,76 Q87,94 70,96 L60,96 Q50,96 44,88 L34,74 Q31,68 36,65
                Q41,62 46,67 Z""", fill=WHITE, line=True),
        line(62, 56, 62, 66, width=3), line(75, 58, 75, 67, width=3),
    ])
    return s.add(round_button(s, *SKILL_COLOURS, hand))


def skill2():
    """Double gold: two coins and a x2 mark."""
    s = Svg(110, 110)
    icon = group([
        coin(s, 44, 62, 20),
        coin(s, 58, 50, 20),
        # the x2 mark, drawn as strokes
        group([
            line(70, 70, 80, 80, colour=OUTLINE, width=9), line(80, 70, 70, 80, colour=OUTLINE, width=9),
            path("M84,69 Q86,63 91,64 Q96,65 95,70 Q94,74 84,82 L97,82", line=False, stroke=OUTLINE,
                 stroke_width=9, stroke_linecap="round", stroke_linejoin="round"),
            line(70, 70, 80, 80, colour=WHITE, width=4), line(80, 70, 70, 80, colour=WHITE, width=4),
            path("M84,69 Q86,63 91,64 Q96,65 95,70 Q94,74 84,82 L97,82", line=False, stroke=WHITE,
                 stroke_width=4, stroke_linecap="round", stroke_linejoin="round"),
        ]),
    ])
    return s.add(round_button(s, *SKILL_COLOURS, icon))


def _arc_arrow(cx, cy, r, start, end, colour, width):
    a0, a1 = math.radians(start), math.radians(end)
    x0, y0 = cx + r * math.cos(a0), cy + r * math.sin(a0)
    x1, y1 = cx + r * math.cos(a1), cy + r * math.sin(a1)
    large = 1 if (end - start) % 360 > 180 else 0
    arc = path(f"M{x0:.1f},{y0:.1f} A{r},{r} 0 {large} 1 {x1:.1f},{y1:.1f}", line=False, stroke=colour,
               stroke_width=width, stroke_linecap="round")
    # arrow head pointing along the direction of travel (clockwise)
    tx, ty = -math.sin(a1), math.cos(a1)
    nx, ny = math.cos(a1), math.sin(a1)
    size = width * 1.5
    head = [(x1 + tx * size, y1 + ty * size), (x1 + nx * size, y1 + ny * size), (x1 - nx * size, y1 - ny * size)]
    return arc, head


def skill3():
    """Skill reset: two circular arrows."""
    s = Svg(110, 110)
    shapes = []
    for start, end in ((200, 330), (20, 150)):
        arc, head = _arc_arrow(55, 55, 24, start, end, OUTLINE, 15)
        shapes += [arc, poly(head, fill=OUTLINE, line=5)]
    for start, end in ((200, 330), (20, 150)):
        arc, head = _arc_arrow(55, 55, 24, start, end, WHITE, 8)
        shapes += [arc, poly(head, fill=WHITE, line=False)]
    return s.add(round_button(s, *SKILL_COLOURS, group(shapes)))


def menu1():
    """Shop: a little cart full of gold."""
    s = Svg(110, 110)
    icon = group([
        circle(45, 50, 9, fill=s.radial([(0, GOLD_LIGHT), (1, GOLD_DEEP)]), line=3),
        circle(60, 46, 10, fill=s.radial([(0, GOLD_LIGHT), (1, GOLD_DEEP)]), line=3),
        circle(72, 52, 8, fill=s.radial([(0, GOLD_LIGHT), (1, GOLD_DEEP)]), line=3),
        polyline([(18, 36), (28, 36), (37, 72), (80, 72)], line=False, stroke=OUTLINE, stroke_width=10,
                 stroke_linecap="round", stroke_linejoin="round"),
        path("M31,50 L86,50 L80,68 L36,68 Z", fill=WHITE, line=True),
        polyline([(18, 36), (28, 36), (37, 72), (80, 72)], line=False, stroke=WHITE, stroke_width=4.5,
                 stroke_linecap="round", stroke_linejoin="round"),
        line(48, 52, 49, 66, width=3), line(62, 52, 62, 66, width=3), line(75, 52, 73, 66, width=3),
        circle(42, 82, 7, fill=WHITE, line=True), circle(74, 82, 7, fill=WHITE, line=True),
    ])
    return s.add(round_button(s, *MENU_COLOURS, icon))


def menu2():
    """Missions: a scroll with ticks."""
    s = Svg(110, 110)
    icon = group([
        rect(30, 22, 50, 66, rx=6, fill=CREAM, line=True),
        rect(24, 16, 62, 12, rx=6, fill="#e9c98a", line=True),
        rect(24, 82, 62, 12, rx=6, fill="#e9c98a", line=True),
    ])
    for i, y in enumerate((40, 55, 70)):
        done = i < 2
        icon_parts = [
            rect(36, y - 5, 10, 10, rx=2, fill=WHITE, line=2.5),
            line(52, y, 72, y, colour="#b58b55", width=4),
        ]
        if done:
            icon_parts.append(polyline([(37, y - 1), (41, y + 4), (49, y - 8)], line=False, stroke=RED, stroke_width=4,
                                       stroke_linecap="round", stroke_linejoin="round"))
        icon = group([icon] + icon_parts)
    return s.add(round_button(s, *MENU_COLOURS, icon))


def gear_points(cx, cy, outer, inner, teeth):
    points = []
    for i in range(teeth * 4):
        a = math.radians(i * 90.0 / teeth)
        r = outer if i % 4 in (1, 2) else inner
        points.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return points


def menu3():
    """Options: a gear."""
    s = Svg(110, 110)
    icon = group([
        path(rounded_poly_path(gear_points(55, 55, 33, 25, 8), 2.5), fill=WHITE, line=True),
        circle(55, 55, 11, fill=MENU_COLOURS[1], line=True),
    ])
    return s.add(round_button(s, *MENU_COLOURS, icon))


# --- bands, plates, panels ----------------------------------------------------------------------

def button_bar():
    """Opaque, so the frame need not draw the field under it, and keeps it with its buttons."""
    s = Svg(750, 150)
    return s.add(
        path("M2,160 L2,40 Q2,12 30,12 L720,12 Q748,12 748,40 L748,160 Z",
             fill=s.vertical("#fff4d6", "#f2cf85"), line=4),
        path("M16,160 L16,44 Q16,26 34,26 L716,26 Q734,26 734,44 L734,160", line=False, stroke=GOLD,
             stroke_width=3, opacity=0.8),
    )


def button_bar_foot():
    """The menu bar carried on down to the screen's bottom edge, for a home bar's strip below it."""
    s = Svg(750, 160)
    return s.add(
        rect(0, 0, 750, 160, fill="#f2cf85", line=False),
        path("M2,0 L2,160 M748,0 L748,160", line=4),
        path("M16,0 L16,160 M734,0 L734,160", line=False, stroke=GOLD, stroke_width=3, opacity=0.8),
    )


def gold_plate():
    s = Svg(420, 90)
    return s.add(
        rect(3, 6, 414, 82, rx=40, fill=OUTLINE, line=False, opacity=0.3),
        rect(3, 3, 414, 80, rx=40, fill=s.linear([(0, "#5e3b1d", 0.9), (1, "#3b2412", 0.9)]),
             line=False, stroke=GOLD_DEEP, stroke_width=5),
        rect(11, 11, 398, 64, rx=32, fill="none", line=False, stroke=GOLD_LIGHT, stroke_width=2, opacity=0.6),
    )


def pill():
    """The HUD's small plates (skill countdowns, notices): the gold plate's dark body, slimmer."""
    s = Svg(240, 56)
    return s.add(
        rect(3, 5, 234, 50, rx=25, fill=OUTLINE, line=False, opacity=0.3),
        rect(3, 3, 234, 48, rx=24, fill=s.linear([(0, "#5e3b1d", 0.92), (1, "#3b2412", 0.92)]),
             line=False, stroke=GOLD_DEEP, stroke_width=4),
    )


def recharge_tick():
    """One step of the recharge ring around a skill button."""
    s = Svg(10, 20)
    return s.add(rect(1.5, 1.5, 7, 17, rx=3.5, fill=GOLD_LIGHT, line=False, stroke=OUTLINE, stroke_width=2))


def scroll_hint():
    """More of the list below: a gold disc with a down chevron."""
    s = Svg(48, 48)
    return s.add(
        circle(24, 26, 20, fill=OUTLINE, line=False, opacity=0.3),
        circle(24, 24, 20, fill=gold_fill(s), line=3.5),
        polyline([(15, 19), (24, 29), (33, 19)], line=False, stroke=OUTLINE, stroke_width=5,
                 stroke_linecap="round", stroke_linejoin="round"),
    )


# The list panel in three slices, so that a taller list stretches only the straight middle: the
# header with the upper corners, the frame's straight sides, the lower corners.
PANEL_SLICES = {"UI/PanelHead": (0, 200), "UI/PanelBody": (200, 580), "UI/PanelFoot": (580, 700)}


def panel_slice(top, bottom):
    def make():
        s = Svg(710, bottom - top)
        return s.add(group(framed_panel(s, 710, 700, 40, frame=18, header=88), transform=f"translate(0,{-top})"))
    return make


def dialog():
    s = Svg(620, 420)
    shapes = framed_panel(s, 620, 420, 40, frame=18)
    shapes.append(rect(34, 34, 552, 352, rx=22, fill="none", line=False, stroke=GOLD, stroke_width=2.5,
                       opacity=0.7))
    return s.add(shapes)


def row(h=150):
    """A list row: the missions' (150 high) and the shop's, whose two buy buttons stand one above the other."""
    s = Svg(680, h)
    slot = (h - 150) / 2  # the picture slot stays 124 x 120, in the middle
    return s.add(
        rect(3, 6, 674, h - 8, rx=24, fill=OUTLINE, line=False, opacity=0.2),
        rect(2.5, 2.5, 675, h - 10, rx=24, fill=s.linear([(0, "#fffdf4"), (1, "#f7e7bf")]), line=3.5),
        rect(14, 13 + slot, 124, 120, rx=18, fill=s.radial([(0, "#dff2fb"), (1, "#b7def2")]), line=False,
             stroke="#d2b47a", stroke_width=2.5),
    )


def name_bg():
    s = Svg(300, 44)
    return s.add(
        rect(2, 2, 296, 40, rx=20, fill=s.linear([(0, "#7a4a22", 0.92), (1, "#55331a", 0.92)]), line=False,
             stroke=GOLD_DEEP, stroke_width=3),
    )


def tab():
    s = Svg(200, 70)
    return s.add(
        path("M3,70 L3,26 Q3,4 25,4 L175,4 Q197,4 197,26 L197,70 Z",
             fill=s.linear([(0, "#ffe9a8"), (1, GOLD_DEEP)]), line=4),
        path("M16,20 Q18,14 28,14 L172,14 Q182,14 184,20", line=False, stroke=WHITE, stroke_width=4, opacity=0.5),
    )


def close():
    s = Svg(80, 80)
    return s.add(
        circle(40, 43, 36, fill=OUTLINE, line=False, opacity=0.3),
        circle(40, 40, 36, fill=s.linear([(0, "#ff7a6b"), (1, RED_DARK)]), line=4),
        path("M20,26 Q30,10 50,9", line=False, stroke=WHITE, stroke_width=4, stroke_linecap="round", opacity=0.45),
        line(27, 27, 53, 53, colour=OUTLINE, width=14), line(53, 27, 27, 53, colour=OUTLINE, width=14),
        line(27, 27, 53, 53, colour=WHITE, width=7.5), line(53, 27, 27, 53, colour=WHITE, width=7.5),
    )


def buy_button():
    s = Svg(176, 88)
    return s.add(pill_button(s, 176, 88, "#8fe05f", GREEN_DARK, radius=24))


def reward_button():
    s = Svg(150, 90)
    # Red lacquer like the title plate: the gold caption reads on it without help.
    shapes = pill_button(s, 150, 90, "#c8452a", "#8e2414", radius=24)
    shapes += [sparkle(22, 20, 7, opacity=0.9), sparkle(130, 66, 5, opacity=0.8)]
    return s.add(shapes)


def button_yes():
    s = Svg(220, 84)
    return s.add(pill_button(s, 220, 84, "#9be66a", GREEN_DARK, radius=30),
                 rect(9, 8, 202, 62, rx=26, fill="none", line=False, stroke=GOLD_LIGHT, stroke_width=2.5,
                      opacity=0.8))


def button_no():
    s = Svg(220, 84)
    return s.add(pill_button(s, 220, 84, "#b9cfe0", "#6f8aa6", radius=30))


def link_button():
    s = Svg(310, 88)
    shapes = pill_button(s, 310, 88, "#7fd3f7", BLUE_DARK, radius=28)
    # an "opens elsewhere" arrow at the right end
    shapes += [
        rect(254, 28, 28, 28, rx=5, fill="none", line=False, stroke=WHITE, stroke_width=4),
        line(270, 42, 288, 22, colour=WHITE, width=4.5),
        polyline([(276, 21), (289, 21), (289, 34)], line=False, stroke=WHITE, stroke_width=4.5,
                 stroke_linecap="round", stroke_linejoin="round"),
    ]
    return s.add(shapes)


def balloon():
    s = Svg(530, 150)
    body = ("M44,4 L486,4 Q526,4 526,44 L526,84 Q526,122 486,122 L291,122 L265,147 L241,122 L44,122 "
            "Q4,122 4,84 L4,44 Q4,4 44,4 Z")
    return s.add(
        path(body, fill=s.linear([(0, WHITE), (1, "#fff3d6")]), line=4),
        path("M30,28 Q34,14 52,13", line=False, stroke="#ffe7a8", stroke_width=5, stroke_linecap="round"),
    )


def slider_track():
    s = Svg(400, 24)
    return s.add(rect(2, 2, 396, 20, rx=10, fill=s.linear([(0, "#5a3a1f"), (1, "#8a6440")]), line=False,
                      stroke=OUTLINE, stroke_width=3))


def slider_fill():
    s = Svg(400, 24)
    return s.add(
        rect(2, 2, 396, 20, rx=10, fill=s.linear([(0, GOLD_LIGHT), (1, GOLD_DEEP)]), line=3),
        rect(10, 6, 380, 4, rx=2, fill=WHITE, line=False, opacity=0.45),
    )


def slider_handle():
    s = Svg(48, 48)
    return s.add(
        circle(24, 26, 20, fill=OUTLINE, line=False, opacity=0.3),
        circle(24, 24, 20, fill=gold_fill(s), line=3.5),
        circle(24, 24, 9, fill="none", line=False, stroke=GOLD_DARK, stroke_width=2.5),
        path("M12,18 Q15,9 25,8", line=False, stroke=WHITE, stroke_width=3, stroke_linecap="round", opacity=0.8),
    )


def white():
    s = Svg(8, 8)
    return s.add(rect(0, 0, 8, 8, fill=WHITE, line=False))


def finish():
    """The received stamp: a red seal with a double ring, little stars and a tick."""
    s = Svg(120, 120)
    red = "#d6332b"
    shapes = [
        circle(60, 60, 55, fill=WHITE, line=False, opacity=0.35),
        circle(60, 60, 54, fill="none", line=False, stroke=red, stroke_width=7),
        circle(60, 60, 42, fill="none", line=False, stroke=red, stroke_width=3),
        poly(star_points(60, 12, 5, 2.2, 5), fill=red, line=False),
        poly(star_points(60, 108, 5, 2.2, 5), fill=red, line=False),
        poly(star_points(12, 60, 5, 2.2, 5), fill=red, line=False),
        poly(star_points(108, 60, 5, 2.2, 5), fill=red, line=False),
        polyline([(38, 60), (54, 76), (84, 42)], line=False, stroke=red, stroke_width=12, stroke_linecap="round",
                 stroke_linejoin="round"),
    ]
    return s.add(rotate(shapes, -12, 60, 60))


def coin_icon():
    s = Svg(64, 64)
    return s.add(ellipse(32, 35, 29, 28, fill=OUTLINE, line=False, opacity=0.25), coin(s, 32, 31, 28),
                 sparkle(50, 12, 7))


def tap_effect():
    s = Svg(96, 96)
    return s.add(
        circle(48, 48, 34, fill=s.radial([(0, "#fff7c2", 0.9), (1, "#ffd54a", 0)]), line=False),
        poly(star_points(48, 48, 46, 12, 4), fill=s.radial([(0, WHITE), (0.6, GOLD_LIGHT), (1, GOLD)]), line=3),
        poly(star_points(48, 48, 28, 9, 4, start=-45), fill=GOLD_LIGHT, line=2.5),
        circle(48, 48, 8, fill=WHITE, line=False),
        circle(18, 20, 3.5, fill=GOLD_LIGHT, line=2), circle(80, 76, 3, fill=GOLD_LIGHT, line=2),
        circle(80, 18, 2.5, fill=WHITE, line=False), circle(16, 78, 2.5, fill=WHITE, line=False),
    )


def pickaxe(svg, scale=1.0):
    """A pickaxe with its head at the top, handle running down to the lower left; drawn around (0, 0)."""
    k = scale
    return group([
        rect(-9 * k, -10 * k, 18 * k, 150 * k, rx=8 * k, fill=svg.linear([(0, "#c98b4e"), (1, "#8a5228")]),
             line=6 * k, transform=None),
        path(f"M{-120 * k},{10 * k} Q{-60 * k},{-52 * k} 0,{-52 * k} Q{60 * k},{-52 * k} {120 * k},{10 * k} "
             f"Q{60 * k},{-22 * k} 0,{-22 * k} Q{-60 * k},{-22 * k} {-120 * k},{10 * k} Z",
             fill=svg.linear([(0, "#eef3f8"), (1, "#8d9aab")]), line=6 * k),
        rect(-16 * k, -60 * k, 32 * k, 46 * k, rx=7 * k, fill="#6b7584", line=6 * k),
    ])


def logo():
    """The studio mark: a big gold coin crossed by a pickaxe."""
    s = Svg(480, 480)
    shapes = [
        circle(240, 240, 236, fill=s.radial([(0, "#fff3c4", 0.9), (0.7, "#ffe9a0", 0.9), (1, "#ffe38a", 0)]),
               line=False),
        ellipse(240, 252, 176, 172, fill=OUTLINE, line=False, opacity=0.25),
    ]
    shapes += coin(s, 240, 240, 172)
    shapes.append(group([pickaxe(s, 1.35)], transform="translate(262 250) rotate(38)"))
    shapes += [sparkle(98, 96, 26), sparkle(392, 130, 18), sparkle(380, 380, 22, fill=GOLD_LIGHT),
               sparkle(86, 360, 14, fill=GOLD_LIGHT)]
    return s.add(shapes)


def title_plate():
    """The plate behind the game's name: a red lacquer panel in an ornate gold frame."""
    s = Svg(640, 360)
    w, h = 640, 360
    outer = [(30, 18), (610, 18), (622, 30), (622, 330), (610, 342), (30, 342), (18, 330), (18, 30)]
    shapes = [
        path(rounded_poly_path([(x, y + 8) for x, y in outer], 10), fill=OUTLINE, line=False, opacity=0.3),
        path(rounded_poly_path(outer, 10), fill=s.linear([(0, GOLD_LIGHT), (0.45, GOLD), (1, GOLD_DEEP)]),
             line=5),
        rect(44, 44, w - 88, h - 88, rx=18, fill=s.radial([(0, "#c23a26"), (1, "#7d160f")], cy=0.4, r=0.7),
             line=4),
        rect(56, 56, w - 112, h - 112, rx=12, fill="none", line=False, stroke=GOLD_LIGHT, stroke_width=3,
             opacity=0.85),
    ]
    # faint gold waves along the foot of the lacquer, clear of the middle where the name stands
    for row, y in enumerate((296, 282)):
        for i in range(13):
            cx = 66 + i * 42 + (21 if row else 0)
            if cx > w - 60:
                continue
            for r in (18, 12, 6):
                shapes.append(path(f"M{cx - r},{y + 14} A{r},{r} 0 0 1 {cx + r},{y + 14}", line=False,
                                   stroke=GOLD_LIGHT, stroke_width=2, opacity=0.16))
    # corner ornaments: gold discs with a diamond
    for cx, cy in ((44, 44), (w - 44, 44), (44, h - 44), (w - 44, h - 44)):
        shapes += [circle(cx, cy, 22, fill=gold_fill(s), line=4),
                   poly([(cx, cy - 12), (cx + 9, cy), (cx, cy + 12), (cx - 9, cy)], fill="#c23a26", line=2.5)]
    # top and bottom crests
    for cy, flip in ((26, 1), (h - 26, -1)):
        shapes += [
            path(f"M{w / 2 - 70},{cy} Q{w / 2},{cy - 30 * flip} {w / 2 + 70},{cy} Q{w / 2},{cy - 10 * flip} "
                 f"{w / 2 - 70},{cy} Z", fill=gold_fill(s), line=4),
            circle(w / 2, cy - 6 * flip, 12, fill=gold_fill(s), line=4),
        ]
    shapes += [sparkle(96, 100, 12, opacity=0.9), sparkle(548, 262, 14, opacity=0.9),
               sparkle(560, 96, 8, opacity=0.7), sparkle(84, 268, 8, opacity=0.7)]
    return s.add(shapes)


PICTURES = {
    "Logo": logo,
    "UI/Title": title_plate,
    "UI/Coin": coin_icon,
    "UI/TapEffect": tap_effect,
    "UI/Skill1": skill1,
    "UI/Skill2": skill2,
    "UI/Skill3": skill3,
    "UI/Menu1": menu1,
    "UI/Menu2": menu2,
    "UI/Menu3": menu3,
    "UI/ButtonBar": button_bar,
    "UI/ButtonBarFoot": button_bar_foot,
    "UI/GoldPlate": gold_plate,
    "UI/Pill": pill,
    "UI/RechargeTick": recharge_tick,
    "UI/ScrollHint": scroll_hint,
    **{name: panel_slice(top, bottom) for name, (top, bottom) in PANEL_SLICES.items()},
    "UI/Close": close,
    "UI/Tab": tab,
    "UI/Row": row,
    "UI/ShopRow": lambda: row(208),
    "UI/BuyButton": buy_button,
    "UI/RewardButton": reward_button,
    "UI/Finish": finish,
    "UI/NameBg": name_bg,
    "UI/Balloon": balloon,
    "UI/Dialog": dialog,
    "UI/ButtonYes": button_yes,
    "UI/ButtonNo": button_no,
    "UI/SliderTrack": slider_track,
    "UI/SliderFill": slider_fill,
    "UI/SliderHandle": slider_handle,
    "UI/LinkButton": link_button,
    "UI/White": white,
}
