"""The fifteen animals of the shop and the field, from a mole to the golden phoenix (120 x 120).

They share one plan (a round body sitting on two feet, a big round head) and differ in colours,
ears, muzzle, markings and what they carry."""

import math

from .chibi import capsule
from .palette import (BLUSH, EYE, GOLD, GOLD_DARK, GOLD_DEEP, GOLD_LIGHT, RED, WHITE, blush, gold_fill, sparkle)
from .svg import OUTLINE, Svg, circle, ellipse, group, line, path, poly, rect, star_points

HEAD_Y = 50


def picture(*layers):
    s = Svg(120, 120)
    for layer in layers:
        s.add(layer(s) if callable(layer) else layer)
    return s


def body(fill, belly=None, rx=27, ry=23, cy=94):
    shapes = [ellipse(60, cy, rx, ry, fill=fill)]
    if belly:
        shapes.append(ellipse(60, cy + 3, rx * 0.6, ry * 0.68, fill=belly, line=False))
    return shapes


def feet(fill, pads=None, spread=15, y=113):
    shapes = [ellipse(60 - spread, y, 11, 6, fill=fill), ellipse(60 + spread, y, 11, 6, fill=fill)]
    if pads:
        shapes += [ellipse(60 - spread, y + 1, 5, 2.5, fill=pads, line=False),
                   ellipse(60 + spread, y + 1, 5, 2.5, fill=pads, line=False)]
    return shapes


def paws(fill, y=92, spread=19):
    return [ellipse(60 - spread, y, 7, 8, fill=fill), ellipse(60 + spread, y, 7, 8, fill=fill)]


def eyes(y=HEAD_Y, spread=11, kind="open", size=1.0):
    left, right = 60 - spread, 60 + spread
    if kind == "open":
        return [ellipse(left, y, 3.6 * size, 4.6 * size, fill=EYE, line=False),
                ellipse(right, y, 3.6 * size, 4.6 * size, fill=EYE, line=False),
                circle(left + 1.3, y - 1.7, 1.4 * size, fill=WHITE, line=False),
                circle(right + 1.3, y - 1.7, 1.4 * size, fill=WHITE, line=False)]
    stroke = dict(line=False, stroke=EYE, stroke_width=2.8, stroke_linecap="round")
    if kind == "happy":
        return [path(f"M{left - 4},{y + 1} Q{left},{y - 4} {left + 4},{y + 1}", **stroke),
                path(f"M{right - 4},{y + 1} Q{right},{y - 4} {right + 4},{y + 1}", **stroke)]
    if kind == "sleepy":
        return [path(f"M{left - 4},{y} L{left + 4},{y}", **stroke), path(f"M{right - 4},{y} L{right + 4},{y}",
                                                                         **stroke)]
    raise ValueError(kind)


def cheeks(y=HEAD_Y + 9, spread=19):
    return [blush(60 - spread, y), blush(60 + spread, y)]


def cat_mouth(y):
    stroke = dict(line=False, stroke=EYE, stroke_width=2.4, stroke_linecap="round")
    return path(f"M54,{y} Q57,{y + 4} 60,{y} Q63,{y + 4} 66,{y}", **stroke)


def whiskers(y, colour=OUTLINE):
    return [line(26, y - 2, 40, y, colour=colour, width=1.8), line(26, y + 5, 40, y + 3, colour=colour, width=1.8),
            line(94, y - 2, 80, y, colour=colour, width=1.8), line(94, y + 5, 80, y + 3, colour=colour, width=1.8)]


def pointed_ears(fill, inner, spread=20, top=14, width=13, base=38):
    shapes = []
    for side in (-1, 1):
        x = 60 + side * spread
        shapes.append(path(f"M{x - width},{base} Q{x - 4},{top + 4} {x + side * 2},{top} "
                           f"Q{x + 6},{top + 6} {x + width},{base} Z", fill=fill))
        shapes.append(path(f"M{x - width * 0.5},{base - 3} Q{x - 2},{top + 10} {x + side * 1.5},{top + 8} "
                           f"Q{x + 3},{top + 12} {x + width * 0.5},{base - 3} Z", fill=inner, line=False))
    return shapes


def round_ears(fill, inner, spread=22, y=26, r=10):
    return [circle(60 - spread, y, r, fill=fill), circle(60 + spread, y, r, fill=fill),
            circle(60 - spread, y + 1, r * 0.55, fill=inner, line=False),
            circle(60 + spread, y + 1, r * 0.55, fill=inner, line=False)]


# --- the animals --------------------------------------------------------------------------------

def mole():
    """A1: a dusky mole with a big pink nose, digging claws and a tiny helmet lamp."""
    fur = "#6e5a55"
    return picture(
        feet("#f2a7a0"),
        lambda s: body(s.linear([(0, "#85706a"), (1, "#5d4a45")]), "#9a8780"),
        ellipse(40, 88, 10, 8, fill="#f2a7a0"), ellipse(80, 88, 10, 8, fill="#f2a7a0"),
        [group([path(f"M{x + d},{94} L{x + d * 1.3},{101}", line=False, stroke=OUTLINE, stroke_width=5.5,
                     stroke_linecap="round") for d in (-5, 0, 5)] +
               [path(f"M{x + d},{94} L{x + d * 1.3},{101}", line=False, stroke="#fff4e0", stroke_width=2.5,
                     stroke_linecap="round") for d in (-5, 0, 5)]) for x in (40, 80)],
        lambda s: circle(60, HEAD_Y + 2, 30, fill=s.linear([(0, "#85706a"), (1, "#62504a")])),
        eyes(HEAD_Y - 2, 12, "sleepy"),
        ellipse(60, HEAD_Y + 12, 10, 7.5, fill="#ff8fa3"),
        ellipse(57, HEAD_Y + 9.5, 3, 2, fill=WHITE, line=False, opacity=0.7),
        cheeks(HEAD_Y + 8, 21),
        lambda s: path("M36,34 Q40,14 60,14 Q80,14 84,34 Q60,28 36,34 Z", fill=s.linear([(0, "#ffe36b"),
                                                                                          (1, "#f0b51e")])),
        circle(60, 22, 5, fill="#fff7c2"),
    )


def dog():
    """A2: a shiba dog, tan with white cheeks, pointed ears and a curled tail."""
    tan = "#e8a25a"
    return picture(
        path("M80,96 Q104,96 106,76 Q106,60 92,62 Q82,66 88,76 Q92,82 98,76 Q96,86 80,86 Z", fill=tan),
        path("M92,70 Q94,66 98,68", line=False, stroke="#fff4e2", stroke_width=3, stroke_linecap="round"),
        feet(WHITE),
        body(tan, "#fff4e2"),
        paws(WHITE),
        pointed_ears(tan, "#ffd0b0", spread=20, top=12, width=12, base=36),
        circle(60, HEAD_Y, 30, fill=tan),
        path("M34,54 Q38,80 60,80 Q82,80 86,54 Q76,62 68,54 Q60,62 52,54 Q44,62 34,54 Z", fill="#fff4e2",
             line=False),
        eyes(HEAD_Y - 2, 12),
        ellipse(60, HEAD_Y + 7, 5, 3.6, fill=EYE, line=False),
        path("M53,61 Q56.5,65 60,61 Q63.5,65 67,61", line=False, stroke=EYE, stroke_width=2.4,
             stroke_linecap="round"),
        path("M56,64 Q60,72 64,64 Z", fill="#ff7f8f", line=2),
        cheeks(HEAD_Y + 8, 20),
        path("M50,26 Q52,22 56,24 M64,24 Q68,22 70,26", line=False, stroke="#c98040", stroke_width=2.5,
             stroke_linecap="round"),
    )


def cat():
    """A3: a grey tabby cat with stripes, whiskers and a long raised tail."""
    grey = "#a9b1bd"
    return picture(
        path("M84,100 Q110,96 106,60 Q104,52 98,56 Q102,86 80,92 Z", fill=grey),
        line(101, 66, 107, 68, width=3), line(102, 78, 108, 80, width=3),
        feet(WHITE, "#ffb0c0"),
        body(grey, "#f0f2f5"),
        paws(WHITE),
        pointed_ears(grey, "#ffb8c8", spread=20, top=10, width=13, base=38),
        circle(60, HEAD_Y, 30, fill=grey),
        line(60, 22, 60, 32, colour="#6f7886", width=3.5), line(51, 24, 53, 32, colour="#6f7886", width=3.5),
        line(69, 24, 67, 32, colour="#6f7886", width=3.5),
        line(31, 46, 38, 47, colour="#6f7886", width=3.5), line(89, 46, 82, 47, colour="#6f7886", width=3.5),
        eyes(HEAD_Y - 1, 12),
        poly([(56, HEAD_Y + 6), (64, HEAD_Y + 6), (60, HEAD_Y + 10)], fill="#ff8fa3", line=2),
        cat_mouth(HEAD_Y + 10),
        whiskers(HEAD_Y + 7),
        cheeks(HEAD_Y + 8, 20),
    )


def boar():
    """A4: a brown boar with a bristly crest, a pink snout and white tusks."""
    brown = "#8c5a3a"
    return picture(
        feet("#5b3a24"),
        lambda s: body(s.linear([(0, "#9c6744"), (1, "#74472c")]), "#b07c57", rx=30),
        paws("#5b3a24", spread=22),
        poly([(46, 26), (50, 10), (55, 22), (60, 6), (65, 22), (70, 10), (74, 26)], fill="#5b3a24"),
        path("M30,36 L26,18 L42,28 Z", fill=brown), path("M90,36 L94,18 L78,28 Z", fill=brown),
        lambda s: ellipse(60, HEAD_Y + 2, 32, 28, fill=s.linear([(0, "#a06b47"), (1, "#7a4b30")])),
        eyes(HEAD_Y - 4, 13),
        path("M46,68 Q40,56 44,50", fill="none", line=False, stroke=OUTLINE, stroke_width=7, stroke_linecap="round"),
        path("M74,68 Q80,56 76,50", fill="none", line=False, stroke=OUTLINE, stroke_width=7, stroke_linecap="round"),
        path("M46,68 Q40,56 44,50", fill="none", line=False, stroke=WHITE, stroke_width=3.5, stroke_linecap="round"),
        path("M74,68 Q80,56 76,50", fill="none", line=False, stroke=WHITE, stroke_width=3.5, stroke_linecap="round"),
        ellipse(60, HEAD_Y + 10, 13, 9, fill="#f2a7a0"),
        ellipse(55, HEAD_Y + 10, 2.5, 3.5, fill="#8a4a40", line=False),
        ellipse(65, HEAD_Y + 10, 2.5, 3.5, fill="#8a4a40", line=False),
        cheeks(HEAD_Y + 6, 24),
    )


def monkey():
    """A5: a brown monkey with a peach face and round ears, holding a banana."""
    brown = "#9a6238"
    peach = "#f6d2a8"
    def banana(s):
        return group([
            path("M84,96 Q104,88 104,66 Q110,84 98,96 Q92,102 84,100 Z", fill="#ffe04a"),
            line(104, 66, 105, 62, width=4),
        ])
    return picture(
        path("M34,104 Q12,104 14,84 Q16,72 24,76", fill="none", line=False, stroke=OUTLINE, stroke_width=10,
             stroke_linecap="round"),
        path("M34,104 Q12,104 14,84 Q16,72 24,76", fill="none", line=False, stroke=brown, stroke_width=5,
             stroke_linecap="round"),
        feet(peach),
        body(brown, peach),
        banana,
        paws(peach, y=94),
        round_ears(brown, peach, spread=30, y=48, r=11),
        circle(60, HEAD_Y, 28, fill=brown),
        path("M40,50 Q40,36 50,38 Q60,40 70,38 Q80,36 80,50 Q82,74 60,76 Q38,74 40,50 Z", fill=peach),
        eyes(HEAD_Y - 2, 9),
        ellipse(56, HEAD_Y + 9, 1.6, 2.2, fill=EYE, line=False), ellipse(64, HEAD_Y + 9, 1.6, 2.2, fill=EYE,
                                                                         line=False),
        path("M52,66 Q60,72 68,66", line=False, stroke=EYE, stroke_width=2.6, stroke_linecap="round"),
        cheeks(HEAD_Y + 10, 15),
        path("M54,22 Q60,14 62,24", line=False, stroke=OUTLINE, stroke_width=3, stroke_linecap="round"),
    )


def rabbit():
    """A6: a white rabbit with long pink-lined ears, holding a carrot."""
    def carrot(s):
        return group([
            path("M80,96 L100,74 Q104,74 104,80 Z", fill="#ff9838"),
            path("M100,74 Q98,64 104,62 Q104,70 106,70 Q110,64 114,68 Q108,72 104,76 Z", fill="#6cc24a", line=2.5),
        ])
    return picture(
        feet(WHITE, "#ffc0cc", spread=14),
        body("#f7f5f2", WHITE, rx=25),
        carrot,
        paws("#f7f5f2", spread=17),
        path("M40,30 Q30,2 40,0 Q52,2 52,30 Z", fill="#f7f5f2"), path("M42,26 Q37,8 41,6 Q47,8 48,26 Z",
                                                                        fill="#ffb8c8", line=False),
        path("M68,30 Q70,2 82,2 Q92,6 80,32 Z", fill="#f7f5f2"), path("M71,26 Q74,8 80,8 Q86,10 78,28 Z",
                                                                        fill="#ffb8c8", line=False),
        circle(60, HEAD_Y + 4, 28, fill="#f7f5f2"),
        eyes(HEAD_Y + 2, 11),
        ellipse(60, HEAD_Y + 10, 3.5, 2.6, fill="#ff8fa3", line=False),
        cat_mouth(HEAD_Y + 12),
        cheeks(HEAD_Y + 11, 19),
    )


def tanuki():
    """A7: a tanuki with a dark eye mask, a round belly and a leaf on its head."""
    fur = "#9b7a58"
    return picture(
        path("M80,104 Q104,106 104,86 Q100,76 92,82 Q96,96 78,96 Z", fill=fur),
        path("M98,80 Q103,84 103,92 L95,90 Z", fill="#4a3528", line=False),
        feet("#4a3528"),
        body(fur, "#f3e2c4", rx=29, ry=24),
        paws("#4a3528", spread=22),
        round_ears("#4a3528", "#9b7a58", spread=22, y=26, r=9),
        circle(60, HEAD_Y, 30, fill=fur),
        path("M34,50 Q40,38 52,44 Q56,50 54,56 Q42,62 34,50 Z", fill="#4a3528", line=False),
        path("M86,50 Q80,38 68,44 Q64,50 66,56 Q78,62 86,50 Z", fill="#4a3528", line=False),
        path("M42,62 Q60,80 78,62 Q70,54 60,58 Q50,54 42,62 Z", fill="#f3e2c4", line=False),
        circle(48, HEAD_Y, 4, fill=WHITE, line=False), circle(72, HEAD_Y, 4, fill=WHITE, line=False),
        circle(48, HEAD_Y, 2.6, fill=EYE, line=False), circle(72, HEAD_Y, 2.6, fill=EYE, line=False),
        ellipse(60, HEAD_Y + 10, 4.5, 3.2, fill=EYE, line=False),
        cat_mouth(HEAD_Y + 13),
        path("M52,22 Q58,4 76,8 Q72,24 52,22 Z", fill="#6cc24a"),
        line(54, 21, 70, 11, colour="#3f8f2b", width=2),
    )


def fox():
    """A8: an orange fox with white cheeks, black-tipped ears and a big white-tipped tail."""
    orange = "#f08a2c"
    return picture(
        path("M78,104 Q114,104 110,70 Q106,52 96,60 Q100,88 78,92 Z", fill=orange),
        path("M104,60 Q112,64 110,76 Q104,70 100,66 Z", fill=WHITE, line=False),
        feet("#5b3a24"),
        body(orange, WHITE, rx=24),
        paws("#5b3a24", spread=17),
        pointed_ears(orange, "#5b3a24", spread=21, top=6, width=12, base=36),
        path("M28,44 Q30,22 60,22 Q90,22 92,44 Q88,62 72,72 Q60,80 48,72 Q32,62 28,44 Z", fill=orange),
        path("M30,48 Q40,52 50,58 Q56,66 60,74 Q64,66 70,58 Q80,52 90,48 Q86,64 72,72 Q60,80 48,72 Q34,64 30,48 Z",
             fill=WHITE, line=False),
        eyes(HEAD_Y - 3, 13, "happy"),
        ellipse(60, HEAD_Y + 18, 4.5, 3.4, fill=EYE, line=False),
        cheeks(HEAD_Y + 6, 21),
    )


def bear():
    """A9: a big brown bear with a light muzzle, hugging a honey pot."""
    brown = "#9a6238"
    def honey(s):
        return group([
            path("M44,84 Q40,112 60,112 Q80,112 76,84 Z", fill=s.linear([(0, "#e6a544"), (1, "#b8732a")])),
            rect(42, 80, 36, 8, rx=3, fill="#d08a30"),
            path("M50,80 Q52,90 56,88 Q58,80 60,80", fill=GOLD, line=2),
        ])
    return picture(
        feet(brown, "#f0cfa2", spread=18),
        lambda s: body(s.linear([(0, "#a86c40"), (1, "#845230")]), None, rx=31, ry=25),
        honey,
        ellipse(40, 90, 8, 9, fill=brown), ellipse(80, 90, 8, 9, fill=brown),
        round_ears(brown, "#f0cfa2", spread=23, y=24, r=10),
        circle(60, HEAD_Y, 30, fill=brown),
        ellipse(60, HEAD_Y + 11, 14, 10.5, fill="#f0cfa2"),
        eyes(HEAD_Y - 4, 12),
        ellipse(60, HEAD_Y + 6, 5, 3.6, fill=EYE, line=False),
        path("M54,62 Q57,65.5 60,62 Q63,65.5 66,62", line=False, stroke=EYE, stroke_width=2.4,
             stroke_linecap="round"),
        cheeks(HEAD_Y + 4, 21),
    )


def horse():
    """A10: a chestnut horse with a long face, a dark mane and a white blaze."""
    chestnut = "#b8703c"
    mane = "#4a2e1c"
    return picture(
        feet("#4a3528", spread=14, y=114),
        body(chestnut, None, rx=24, ry=22),
        rect(39, 96, 12, 16, rx=4, fill=chestnut), rect(69, 96, 12, 16, rx=4, fill=chestnut),
        path("M34,20 L30,4 L44,14 Z", fill=chestnut), path("M86,20 L90,4 L76,14 Z", fill=chestnut),
        lambda s: path("M34,30 Q34,10 60,10 Q86,10 86,30 L82,64 Q80,86 60,86 Q40,86 38,64 Z",
                       fill=s.linear([(0, "#c88048"), (1, "#a8622f")])),
        path("M60,14 Q58,34 62,48 Q66,40 66,28 Q66,16 60,14 Z", fill=WHITE, line=False),
        path("M40,12 Q48,2 60,6 Q72,2 80,12 Q74,10 70,18 Q66,12 60,16 Q54,12 50,18 Q46,10 40,12 Z", fill=mane),
        eyes(36, 15),
        ellipse(60, 72, 17, 12, fill="#e8b08a"),
        ellipse(54, 72, 2.5, 3.5, fill=EYE, line=False), ellipse(66, 72, 2.5, 3.5, fill=EYE, line=False),
        path("M54,80 Q60,83 66,80", line=False, stroke=EYE, stroke_width=2.2, stroke_linecap="round"),
        cheeks(46, 20),
    )


def elephant():
    """A11: a grey elephant with huge ears, a raised trunk and small tusks."""
    grey = "#9aa7b8"
    return picture(
        feet("#7d8a9c", "#e8ecf2", spread=16),
        body(grey, None, rx=30, ry=24),
        ellipse(18, 52, 17, 24, fill=grey), ellipse(102, 52, 17, 24, fill=grey),
        ellipse(20, 52, 10, 16, fill="#f2b8c4", line=False), ellipse(100, 52, 10, 16, fill="#f2b8c4", line=False),
        circle(60, 46, 29, fill=grey),
        path("M46,68 Q40,74 42,78", fill="none", line=False, stroke=OUTLINE, stroke_width=7, stroke_linecap="round"),
        path("M74,68 Q80,74 78,78", fill="none", line=False, stroke=OUTLINE, stroke_width=7, stroke_linecap="round"),
        path("M46,68 Q40,74 42,78", fill="none", line=False, stroke=WHITE, stroke_width=3.5, stroke_linecap="round"),
        path("M74,68 Q80,74 78,78", fill="none", line=False, stroke=WHITE, stroke_width=3.5, stroke_linecap="round"),
        path("M52,54 Q52,80 62,94 Q74,104 84,92 Q88,86 82,84 Q76,92 68,84 Q64,74 68,54 Z", fill=grey),
        line(60, 66, 66, 66, colour="#7d8a9c", width=2), line(62, 76, 68, 75, colour="#7d8a9c", width=2),
        eyes(44, 13),
        cheeks(54, 20),
    )


def panda():
    """A12: a panda with black ears, eye patches and arms, munching bamboo."""
    black = "#2f2a2e"
    def bamboo(s):
        return group([
            rect(86, 50, 9, 62, rx=4, fill="#7cc65a"),
            line(86, 70, 95, 70, width=2.5), line(86, 90, 95, 90, width=2.5),
            path("M94,58 Q108,48 114,54 Q104,60 94,62 Z", fill="#5fae3f", line=2.5),
        ])
    return picture(
        feet(black),
        body(WHITE, None, rx=27),
        bamboo,
        ellipse(38, 90, 9, 12, fill=black), ellipse(82, 88, 9, 11, fill=black),
        round_ears(black, black, spread=22, y=24, r=10),
        circle(60, HEAD_Y, 30, fill=WHITE),
        ellipse(47, HEAD_Y + 1, 8, 10, fill=black, line=False, transform=f"rotate(25 47 {HEAD_Y + 1})"),
        ellipse(73, HEAD_Y + 1, 8, 10, fill=black, line=False, transform=f"rotate(-25 73 {HEAD_Y + 1})"),
        circle(48, HEAD_Y, 3, fill=WHITE, line=False), circle(72, HEAD_Y, 3, fill=WHITE, line=False),
        ellipse(60, HEAD_Y + 10, 4.5, 3.2, fill=black, line=False),
        cat_mouth(HEAD_Y + 13),
        cheeks(HEAD_Y + 12, 20),
    )


def lion():
    """A13: a golden lion with a big orange mane and a tufted tail."""
    def mane(s):
        points = []
        for i in range(24):
            a = math.radians(i * 15)
            r = 40 if i % 2 == 0 else 33
            points.append((60 + r * math.cos(a), HEAD_Y + 2 + r * math.sin(a) * 0.95))
        return poly(points, fill=s.radial([(0, "#f0a030"), (1, "#c86a1d")]))
    return picture(
        path("M82,104 Q108,104 104,80", fill="none", line=False, stroke=OUTLINE, stroke_width=9,
             stroke_linecap="round"),
        path("M82,104 Q108,104 104,80", fill="none", line=False, stroke="#f2c060", stroke_width=4,
             stroke_linecap="round"),
        circle(104, 76, 7, fill="#c86a1d"),
        feet("#f2c060", spread=16),
        body("#f2c060", "#fbe3a8"),
        paws("#f2c060"),
        mane,
        circle(40, 30, 7, fill="#f2c060"), circle(80, 30, 7, fill="#f2c060"),
        circle(60, HEAD_Y + 2, 25, fill="#f7cc6a"),
        eyes(HEAD_Y - 2, 10, "open"),
        ellipse(60, HEAD_Y + 12, 9, 6.5, fill="#fbe3a8", line=False),
        poly([(55, HEAD_Y + 7), (65, HEAD_Y + 7), (60, HEAD_Y + 12)], fill="#8a4a30", line=2),
        cat_mouth(HEAD_Y + 13),
        cheeks(HEAD_Y + 9, 17),
    )


def dragon():
    """A14: a small green dragon with horns, bat wings, a cream belly and a puff of flame."""
    green = "#4fb35a"
    def wings(s):
        membrane = s.linear([(0, "#9be394"), (1, "#3f9c4b")])
        right = [
            path("M80,78 Q92,44 112,24 Q114,38 117,50 Q108,50 103,55 Q110,62 111,71 Q102,69 96,73 "
                 "Q100,80 98,89 Q90,86 82,90 Z", fill=membrane),
            path("M80,80 Q92,46 112,24 M96,58 L103,55 M92,70 L96,73", line=False, stroke="#2f7a3e", stroke_width=2.5,
                 stroke_linecap="round"),
        ]
        return group([group(right), group(right, transform="translate(120,0) scale(-1,1)")])
    return picture(
        wings,
        path("M80,106 Q108,110 108,88 L114,92 L112,80 Q104,84 102,94 Q96,102 80,98 Z", fill=green),
        feet("#3a8f46", "#f6e7b0"),
        body(green, "#f6e7b0"),
        [line(50, 84 + i * 7, 70, 84 + i * 7, colour="#d9c27e", width=2) for i in range(3)],
        paws(green, spread=21),
        path("M36,30 Q30,12 40,4 Q40,18 46,24 Z", fill="#f6e7b0"), path("M84,30 Q90,12 80,4 Q80,18 74,24 Z",
                                                                         fill="#f6e7b0"),
        lambda s: circle(60, HEAD_Y, 29, fill=s.linear([(0, "#5cc466"), (1, "#3f9c4b")])),
        poly([(54, 22), (60, 12), (66, 22)], fill="#f0a030"),
        eyes(HEAD_Y - 3, 12),
        ellipse(60, HEAD_Y + 13, 15, 9, fill="#8fd98a"),
        circle(55, HEAD_Y + 11, 1.8, fill=EYE, line=False), circle(65, HEAD_Y + 11, 1.8, fill=EYE, line=False),
        path("M52,67 Q60,72 68,67", line=False, stroke=EYE, stroke_width=2.4, stroke_linecap="round"),
        cheeks(HEAD_Y + 5, 21),
    )


def phoenix():
    """A15: the golden phoenix, wings spread, with a flame crest and long tail plumes."""
    def wings(s):
        feather = s.linear([(0, "#fff0a0"), (0.55, GOLD), (1, "#f07a1a")], x1=0, y1=0, x2=1, y2=0)
        right = []
        for k, angle in enumerate((-62, -40, -18, 4)):
            length = 44 - k * 5
            a = math.radians(angle)
            cx, cy = 76 + math.cos(a) * length / 2, 74 + math.sin(a) * length / 2
            right.append(ellipse(cx, cy, length / 2, 8 - k * 0.8, fill=feather,
                                 transform=f"rotate({angle} {cx:.1f} {cy:.1f})"))
        right.reverse()  # the lowest feather underneath, the top one in front
        return group([group(right), group(right, transform="translate(120,0) scale(-1,1)")])

    def tail(s):
        return group([
            path("M52,100 Q40,112 30,118 Q44,118 56,108 Z", fill="#f07a1a"),
            path("M68,100 Q80,112 90,118 Q76,118 64,108 Z", fill="#f07a1a"),
            path("M56,102 Q60,120 64,102 Z", fill=GOLD),
        ])
    return picture(
        tail,
        wings,
        lambda s: ellipse(60, 86, 20, 22, fill=s.linear([(0, GOLD_LIGHT), (1, GOLD_DEEP)])),
        ellipse(60, 90, 11, 14, fill="#fff3c0", line=False),
        feet("#f07a1a", spread=9, y=112),
        path("M50,24 Q44,4 54,2 Q54,14 58,18 Q58,2 66,0 Q64,12 66,18 Q72,6 78,10 Q70,16 70,26 Z", fill="#ff8a2a"),
        lambda s: circle(60, 44, 22, fill=s.linear([(0, GOLD_LIGHT), (1, GOLD)])),
        eyes(42, 9, "open", 0.9),
        poly([(55, 50), (65, 50), (60, 58)], fill="#f07a1a", line=2.5),
        cheeks(50, 15),
        sparkle(20, 12, 6), sparkle(104, 90, 5), sparkle(98, 10, 4),
    )


ANIMALS = [mole, dog, cat, boar, monkey, rabbit, tanuki, fox, bear, horse, elephant, panda, lion, dragon, phoenix]

PICTURES = {f"Shop/Animal/A{i + 1}": make for i, make in enumerate(ANIMALS)}
