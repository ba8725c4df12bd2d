"""The fifteen people of the shop and the field, from a miner to the golden king (120 x 120)."""

import math

from .chibi import HEAD, arm, capsule, face, hand_at, head, shoes, torso
from .palette import (GOLD, GOLD_DARK, GOLD_DEEP, GOLD_LIGHT, RED, RED_DARK, SKIN, WHITE, coin, gold_fill,
                      sparkle)
from .svg import OUTLINE, Svg, circle, ellipse, group, line, path, poly, polyline, rect, rotate, star_points

HAIR_BROWN = "#7a4a24"
HAIR_BLACK = "#35281f"
STEEL = "#c9d3de"
STEEL_DARK = "#8793a3"
WOOD = "#b07a45"


def figure(*layers):
    s = Svg(120, 120)
    for layer in layers:
        s.add(layer(s) if callable(layer) else layer)
    return s


def hair_cap(colour, fringe="M33,42 Q36,18 60,17 Q84,18 87,42 Q76,34 66,36 Q60,30 52,36 Q42,33 33,42 Z"):
    return path(fringe, fill=colour)


# --- the people ---------------------------------------------------------------------------------

def miner():
    """H1: hard hat with a lamp, blue overalls, a pickaxe over the shoulder."""
    def pickaxe(s):
        return group([
            *capsule(90, 96, 100, 24, WOOD, 6),
            path("M76,30 Q92,14 116,22 Q98,22 92,28 Z", fill=s.linear([(0, "#eef3f8"), (1, STEEL_DARK)])),
            path("M98,20 Q106,26 104,38 Q100,30 94,28 Z", fill=STEEL_DARK),
        ])
    return figure(
        shoes("#6b4a2f", "#3f5f9a"),
        pickaxe,
        torso("#d9a066"),
        path("M43,86 L77,86 L83,105 Q60,111 37,105 Z", fill="#3f6fb8"),
        line(48, 78, 49, 87, colour="#2c4f86", width=4), line(72, 78, 71, 87, colour="#2c4f86", width=4),
        rect(54, 90, 12, 8, rx=2, fill="#5d8ad0", line=2.5),
        arm(-1, "down", "#d9a066"), arm(1, "out", "#d9a066"),
        head(),
        face("open", "open"),
        lambda s: path("M29,40 Q29,12 60,12 Q91,12 91,40 Z", fill=s.linear([(0, "#ffe36b"), (1, "#f0b51e")])),
        ellipse(60, 40, 34, 5, fill="#f0b51e"),
        circle(60, 24, 7, fill="#fff7c2"), circle(60, 24, 3, fill=WHITE, line=False),
        path("M38,30 Q40,20 48,17", line=False, stroke=WHITE, stroke_width=3, stroke_linecap="round", opacity=0.6),
    )


def farmer_girl():
    """H2: straw hat with a red ribbon, brown pigtails, a green dress, a sheaf of wheat."""
    def wheat(s):
        stalks = [line(22 + i * 3, 104, 18 + i * 4.5, 62, colour=GOLD_DARK, width=2.2) for i in range(4)]
        grains = [ellipse(18 + i * 4.5, 60 - j * 6, 2.6, 4.4, fill=GOLD, line=1.6)
                  for i in range(4) for j in range(3)]
        return group(stalks + grains + [rect(19, 82, 14, 6, rx=2, fill=RED, line=2.5)])
    return figure(
        circle(28, 62, 9, fill=HAIR_BROWN), circle(92, 62, 9, fill=HAIR_BROWN),
        shoes("#a0522d", SKIN),
        torso("#66b947", "dress"),
        path("M48,82 L72,82 L78,108 Q60,112 42,108 Z", fill=WHITE),
        arm(-1, "front", "#66b947"), arm(1, "down", "#66b947"),
        wheat,
        head(),
        hair_cap(HAIR_BROWN),
        face("open", "smile"),
        ellipse(60, 31, 44, 9, fill="#f5d57f"),
        path("M38,31 Q38,8 60,8 Q82,8 82,31 Z", fill="#f5d57f"),
        path("M38,27 Q60,33 82,27 L82,31 Q60,37 38,31 Z", fill=RED, line=2.5),
        path("M22,32 Q60,42 98,32", line=False, stroke="#d9ad4f", stroke_width=2, opacity=0.8),
    )


def prospector():
    """H3: an old prospector with a white beard, a wide brown hat and a gold pan."""
    def pan(s):
        return group([
            ellipse(60, 98, 26, 9, fill=s.linear([(0, "#9aa3ad"), (1, "#5f6873")])),
            ellipse(60, 96, 19, 5.5, fill="#4d5560", line=False),
            circle(54, 95, 3.5, fill=GOLD, line=1.8), circle(62, 96, 4, fill=GOLD_LIGHT, line=1.8),
            circle(68, 94, 2.8, fill=GOLD, line=1.8),
        ])
    return figure(
        shoes("#5d3b22", "#6b6155"),
        torso("#8a8f99", "broad"),
        path("M37,78 Q45,72 50,74 L50,106 Q40,106 34,104 Z", fill="#8a5a2b"),
        path("M83,78 Q75,72 70,74 L70,106 Q80,106 86,104 Z", fill="#8a5a2b"),
        arm(-1, "front", "#8a8f99", SKIN), arm(1, "front", "#8a8f99", SKIN),
        pan,
        head("#f6cfa2"),
        path("M36,54 Q38,88 60,90 Q82,88 84,54 Q74,62 60,60 Q46,62 36,54 Z", fill="#f4f1ea"),
        path("M50,62 Q55,58 60,62 Q65,58 70,62 Q65,66 60,64 Q55,66 50,62 Z", fill="#ffffff"),
        face("happy", "flat", "bushy", cheeks=True, y=48),
        path("M14,34 Q60,22 106,34 Q100,42 60,38 Q20,42 14,34 Z", fill="#8b5a2b"),
        path("M36,34 Q36,8 60,10 Q84,8 84,34 Q60,28 36,34 Z", fill="#a06a36"),
        path("M36,29 Q60,23 84,29 L84,33 Q60,27 36,33 Z", fill="#5b3a1f", line=2),
        path("M60,12 Q58,20 60,26", line=False, stroke="#7e5027", stroke_width=3),
    )


def ninja():
    """H4: a dark hooded ninja with a red headband and a throwing star."""
    navy = "#2e3550"
    def star(s):
        x, y = hand_at(1, "raise")
        return group([poly(star_points(x + 6, y - 10, 12, 4, 4, start=-45), fill=s.linear([(0, "#e6ebf0"),
                                                                                       (1, STEEL_DARK)]), line=2.5),
                      circle(x + 6, y - 10, 2.5, fill=navy, line=1.5)])
    return figure(
        shoes("#1f2436", navy),
        path("M84,40 Q104,36 112,46 Q100,44 96,50 Q104,56 110,64 Q96,60 84,48 Z", fill=RED),
        torso(navy),
        path("M44,84 L76,84 L77,90 L43,90 Z", fill=RED_DARK, line=2.5),
        arm(-1, "down", navy, navy), arm(1, "raise", navy, navy),
        star,
        circle(*HEAD, fill=navy),
        rect(37, 42, 46, 18, rx=9, fill=SKIN),
        face("open", "flat", "stern", cheeks=False, y=51),
        path("M31,38 Q60,28 89,38 L89,44 Q60,34 31,44 Z", fill=RED, line=2.5),
        path("M38,26 Q46,20 56,19", line=False, stroke="#4a5275", stroke_width=3, stroke_linecap="round"),
    )


def samurai():
    """H5: a samurai with a topknot, a blue kimono over grey hakama and a katana."""
    def katana(s):
        return group([
            line(94, 100, 110, 18, colour=OUTLINE, width=8),
            line(94, 100, 110, 18, colour="#eef3f8", width=4),
            line(92, 108, 96, 88, colour=OUTLINE, width=9), line(92, 108, 96, 88, colour="#35281f", width=5),
            ellipse(96, 88, 7, 3, fill=GOLD),
        ])
    return figure(
        shoes("#efe7d6", "#efe7d6"),
        katana,
        path("M40,90 L80,90 L86,108 Q60,112 34,108 Z", fill="#7d8594"),
        line(60, 92, 60, 108, colour="#5f6674", width=2.5),
        path("M41,77 Q60,68 79,77 L81,94 Q60,98 39,94 Z", fill="#3d5fa8"),
        path("M50,72 L60,88 L70,72", fill="none", line=False, stroke=WHITE, stroke_width=5, stroke_linejoin="round"),
        path("M50,72 L60,88 L70,72", fill="none", line=2),
        rect(40, 88, 40, 6, rx=2, fill="#2a2a38", line=2.5),
        arm(-1, "down", "#3d5fa8"), arm(1, "front", "#3d5fa8"),
        head(),
        path("M31,48 Q30,22 46,18 Q60,14 74,18 Q90,22 89,48 Q84,36 80,30 Q60,40 40,30 Q36,36 31,48 Z",
             fill=HAIR_BLACK),
        path("M46,22 L74,22 L72,30 Q60,34 48,30 Z", fill="#ffe0c2", line=2.5),
        path("M54,18 Q54,6 60,5 Q66,6 66,18 Z", fill=HAIR_BLACK),
        rect(55, 13, 10, 4, rx=1.5, fill=WHITE, line=2),
        face("open", "flat", "stern", y=52),
    )


def merchant():
    """H6: a merchant in an orange coat with a headband, counting on an abacus."""
    def abacus(s):
        shapes = [rect(34, 86, 52, 22, rx=3, fill="#8a5a2b"), rect(39, 90, 42, 14, rx=1, fill="#f6e2b0",
                                                                   line=2)]
        for i in range(6):
            x = 43 + i * 7
            shapes.append(line(x, 90, x, 104, colour=OUTLINE, width=1.5))
            shapes += [ellipse(x, 93, 3, 2.2, fill="#c0392b", line=1.3), ellipse(x, 100 - (i % 2) * 2, 3, 2.2,
                                                                                 fill="#c0392b", line=1.3)]
        shapes.append(line(39, 96, 81, 96, colour=OUTLINE, width=2))
        return group(shapes)
    return figure(
        shoes("#4a3a2f", "#4a3a2f"),
        torso("#f0913a", "broad"),
        path("M50,72 L60,86 L70,72", fill="none", line=False, stroke="#3f6fb8", stroke_width=6,
             stroke_linejoin="round"),
        line(48, 80, 48, 104, colour="#c86a1d", width=2.5), line(72, 80, 72, 104, colour="#c86a1d", width=2.5),
        arm(-1, "front", "#f0913a"), arm(1, "front", "#f0913a"),
        abacus,
        head(),
        path("M32,42 Q34,20 60,18 Q86,20 88,42 Q80,30 60,30 Q40,30 32,42 Z", fill=HAIR_BLACK),
        path("M31,38 Q60,26 89,38 L89,45 Q60,33 31,45 Z", fill="#3f6fb8", line=2.5),
        path("M86,36 Q98,30 100,40 Q94,38 88,42 Z", fill="#3f6fb8", line=2.5),
        circle(40, 40, 1.8, fill=WHITE, line=False), circle(52, 35, 1.8, fill=WHITE, line=False),
        circle(68, 35, 1.8, fill=WHITE, line=False), circle(80, 40, 1.8, fill=WHITE, line=False),
        face("happy", "open", y=53),
    )


def fisherman():
    """H7: a fisherman in a yellow sou'wester and raincoat, with a rod and a catch."""
    def rod(s):
        return group([
            line(92, 86, 112, 10, colour=OUTLINE, width=6), line(92, 86, 112, 10, colour=WOOD, width=3),
            line(112, 10, 108, 46, colour="#6b7584", width=1.5),
            # the catch, hanging head down
            path("M108,50 L101,43 L115,43 Z", fill="#3f83c4", line=2.5),
            ellipse(108, 62, 7, 13, fill=s.linear([(0, "#9fd6f2"), (1, "#3f83c4")])),
            path("M102,60 Q108,64 114,60", line=False, stroke="#2f6aa8", stroke_width=1.8),
            circle(105.5, 68, 1.6, fill=OUTLINE, line=False),
        ])
    yellow = "#ffd23f"
    return figure(
        shoes("#3d6b8f", "#2e4e6b"),
        rod,
        lambda s: torso(s.linear([(0, "#ffdf5e"), (1, "#f2b51f")]), "tunic"),
        line(60, 78, 60, 106, colour="#d9961a", width=2.5),
        circle(56, 86, 2, fill=OUTLINE, line=False), circle(56, 96, 2, fill=OUTLINE, line=False),
        arm(-1, "down", yellow), arm(1, "out", yellow),
        head(),
        path("M36,44 Q40,34 48,38 Q52,32 60,36 Q68,32 72,38 Q80,34 84,44 Z", fill=HAIR_BROWN, line=2.5),
        face("open", "grin", y=52),
        lambda s: path("M22,40 Q26,30 34,30 Q36,10 60,10 Q84,10 86,30 Q94,30 98,40 Q80,36 60,36 Q40,36 22,40 Z",
                       fill=s.linear([(0, "#ffe36b"), (1, "#f2b51f")])),
        path("M34,30 Q60,26 86,30", line=False, stroke="#d9961a", stroke_width=2.5),
    )


def blacksmith():
    """H8: a broad blacksmith with a beard, a red headband, a leather apron and a hammer."""
    tan = "#e8b184"
    def hammer(s):
        return group([
            *capsule(88, 70, 100, 26, WOOD, 6),
            rect(88, 12, 26, 16, rx=3, fill=s.linear([(0, "#9aa3ad"), (1, "#5f6873")]), transform="rotate(15 101 20)"),
        ])
    return figure(
        shoes("#3f2f24", "#4d4d56"),
        hammer,
        torso("#8c949f", "broad"),
        path("M44,78 L76,78 L80,108 Q60,112 40,108 Z", fill="#8a5a2b"),
        line(44, 80, 40, 74, colour=OUTLINE, width=2), line(76, 80, 80, 74, colour=OUTLINE, width=2),
        rect(52, 90, 16, 10, rx=2, fill="#a7703b", line=2.5),
        arm(-1, "down", tan, tan, width=13), arm(1, "up", tan, tan, width=13),
        head(tan),
        path("M36,56 Q38,82 60,84 Q82,82 84,56 Q72,64 60,62 Q48,64 36,56 Z", fill="#4a2e1c"),
        path("M34,40 Q36,20 60,19 Q84,20 86,40 Q60,30 34,40 Z", fill="#4a2e1c"),
        path("M31,38 Q60,28 89,38 L89,45 Q60,35 31,45 Z", fill=RED, line=2.5),
        path("M32,42 Q22,40 20,48 Q26,46 32,46 Z", fill=RED, line=2.5),
        face("open", "grin", "bushy", cheeks=False, y=52),
    )


def monk():
    """H9: a bald monk in an orange robe with prayer beads and a ringed staff."""
    def staff(s):
        x, y = hand_at(-1, "out")
        return group([
            line(x, 116, x + 2, 26, colour=OUTLINE, width=6), line(x, 116, x + 2, 26, colour=WOOD, width=3),
            circle(x + 2, 20, 8, fill="none", line=False, stroke=GOLD_DARK, stroke_width=3),
            circle(x - 5, 26, 3, fill=GOLD, line=1.8), circle(x + 9, 26, 3, fill=GOLD, line=1.8),
        ])
    robe = "#f08a24"
    beads = [circle(60 + 15 * math.cos(a / 10 * math.pi), 74 + 9 * math.sin(a / 10 * math.pi), 2.8,
                    fill="#6b3b1f", line=1.5) for a in range(11)]
    return figure(
        shoes("#8a5a2b", "#d9731b"),
        staff,
        torso(robe, "robe"),
        path("M44,74 L80,106 L70,108 L40,80 Z", fill="#b3541c", line=2.5),
        arm(-1, "out", robe), arm(1, "front", robe),
        head("#ffdcbc"),
        path("M40,30 Q48,22 58,21", line=False, stroke=WHITE, stroke_width=3.5, stroke_linecap="round", opacity=0.7),
        face("calm", "smile", y=52),
        circle(60, 36, 1.6, fill="#e69a6a", line=False),
        group(beads),
    )


def princess():
    """H10: a princess with long golden hair, a tiara, a pink dress and a star wand."""
    def wand(s):
        x, y = hand_at(1, "up")
        return group([
            line(x, y + 2, x + 10, y - 30, colour=OUTLINE, width=5.5), line(x, y + 2, x + 10, y - 30, colour=WHITE,
                                                                              width=2.5),
            poly(star_points(x + 11, y - 36, 11, 5, 5), fill=GOLD_LIGHT, line=2.5),
            sparkle(x - 2, y - 44, 5), sparkle(x + 22, y - 24, 4),
        ])
    gold_hair = "#ffd25c"
    return figure(
        path("M30,46 Q24,80 34,96 L86,96 Q96,80 90,46 Z", fill=gold_hair),
        shoes("#e0457b", SKIN),
        lambda s: torso(s.linear([(0, "#ffb3d1"), (1, "#f06ba0")]), "dress"),
        path("M31,108 Q45,100 60,108 Q75,100 89,108", line=False, stroke=WHITE, stroke_width=3, opacity=0.8),
        circle(42, 78, 7, fill="#ffb3d1"), circle(78, 78, 7, fill="#ffb3d1"),
        arm(-1, "front", "#ffb3d1"), arm(1, "up", "#ffb3d1"),
        wand,
        head(ears=False),
        path("M31,50 Q28,18 60,16 Q92,18 89,50 Q84,34 74,30 Q66,38 48,34 Q38,38 31,50 Z", fill=gold_hair),
        face("open", "smile", y=52),
        path("M44,22 L48,10 L54,18 L60,6 L66,18 L72,10 L76,22 Q60,18 44,22 Z", fill=GOLD, line=2.5),
        circle(60, 16, 2.5, fill="#4fc3f7", line=1.5),
    )


def wizard():
    """H11: a wizard with a tall starry hat, a long white beard and an orb staff."""
    purple = "#7b4fc4"
    def staff(s):
        x, y = hand_at(-1, "out")
        return group([
            line(x, 118, x + 2, 30, colour=OUTLINE, width=7), line(x, 118, x + 2, 30, colour="#8a5a2b", width=3.5),
            circle(x + 2, 24, 9, fill=s.radial([(0, "#e8fbff"), (0.5, "#7fd8f5"), (1, "#2b87cf")], cx=0.35, cy=0.35)),
            sparkle(x + 12, 14, 4),
        ])
    return figure(
        shoes("#4d3578", purple),
        staff,
        lambda s: torso(s.linear([(0, "#9166d6"), (1, "#5e3a9e")]), "robe"),
        arm(-1, "out", purple), arm(1, "down", purple),
        head(),
        path("M36,56 Q40,104 60,106 Q80,104 84,56 Q72,62 60,60 Q48,62 36,56 Z", fill="#f4f1ea"),
        path("M50,61 Q60,56 70,61 Q60,66 50,61 Z", fill=WHITE),
        face("open", "flat", "bushy", cheeks=True, y=50),
        lambda s: path("M24,40 Q60,28 96,40 Q86,46 60,44 Q34,46 24,40 Z", fill=s.linear([(0, "#9166d6"),
                                                                                            (1, "#5e3a9e")])),
        lambda s: path("M36,40 Q42,22 50,12 Q60,0 78,2 Q66,6 66,18 Q72,30 84,40 Q60,34 36,40 Z",
                       fill=s.linear([(0, "#9a6fe0"), (1, "#6a45b0")])),
        poly(star_points(52, 28, 5, 2, 5), fill=GOLD_LIGHT, line=1.5),
        poly(star_points(68, 20, 4, 1.6, 5), fill=GOLD_LIGHT, line=1.5),
        circle(79, 3.5, 3, fill=GOLD_LIGHT, line=1.5),
    )


def pirate():
    """H12: a pirate with a tricorn hat, an eye patch, a red coat and a cutlass."""
    def cutlass(s):
        x, y = hand_at(1, "out")
        return group([
            path(f"M{x},{y} Q{x + 14},{y - 26} {x + 6},{y - 52} Q{x + 22},{y - 30} {x + 4},{y} Z",
                 fill=s.linear([(0, "#f4f7fa"), (1, STEEL_DARK)]), line=2.5),
            path(f"M{x - 8},{y + 2} Q{x + 2},{y + 10} {x + 10},{y}", line=False, stroke=GOLD_DARK, stroke_width=3.5),
        ])
    coat = "#c8372d"
    return figure(
        shoes("#2d2420", "#2d2420"),
        cutlass,
        torso(coat, "broad"),
        path("M50,74 L60,100 L70,74 Z", fill=WHITE, line=2.5),
        line(54, 80, 66, 80, colour="#3f6fb8", width=2.5), line(56, 88, 64, 88, colour="#3f6fb8", width=2.5),
        circle(46, 86, 2.2, fill=GOLD, line=1.5), circle(46, 96, 2.2, fill=GOLD, line=1.5),
        circle(74, 86, 2.2, fill=GOLD, line=1.5), circle(74, 96, 2.2, fill=GOLD, line=1.5),
        rect(36, 98, 48, 6, rx=2, fill="#3b2a20", line=2.5), rect(56, 97, 8, 8, rx=1, fill=GOLD, line=2),
        arm(-1, "down", coat), arm(1, "out", coat),
        head("#f2c89c"),
        path("M38,62 Q60,76 82,62 Q78,70 60,72 Q42,70 38,62 Z", fill=HAIR_BLACK, line=2),
        ellipse(50, 51, 3.4, 4.4, fill="#3b2414", line=False), circle(51.2, 49.4, 1.3, fill=WHITE, line=False),
        line(44, 40, 92, 56, colour=OUTLINE, width=2.5),
        ellipse(70, 51, 7, 6, fill="#2b2420", line=2),
        path("M55,62 Q60,65 66,61", line=False, stroke="#3b2414", stroke_width=2.6, stroke_linecap="round"),
        path("M18,34 Q30,34 36,22 Q60,8 84,22 Q90,34 102,34 Q92,44 60,40 Q28,44 18,34 Z", fill="#2b2420"),
        path("M22,35 Q60,46 98,35", line=False, stroke=GOLD, stroke_width=2.5),
        circle(60, 26, 5.5, fill=WHITE, line=1.5), circle(58, 25.5, 1.3, fill=OUTLINE, line=False),
        circle(62, 25.5, 1.3, fill=OUTLINE, line=False),
        line(54, 33, 66, 36, colour=WHITE, width=2), line(66, 33, 54, 36, colour=WHITE, width=2),
    )


def knight():
    """H13: a knight in silver armour with a red plume, a shield and a sword."""
    def sword(s):
        x, y = hand_at(1, "up")
        return group([
            poly([(x - 3, y), (x - 3, y - 42), (x, y - 50), (x + 3, y - 42), (x + 3, y)],
                 fill=s.linear([(0, "#f4f7fa"), (1, STEEL_DARK)], x2=1, y2=0), line=2.5),
            rect(x - 9, y - 3, 18, 5, rx=2, fill=GOLD, line=2),
        ])
    def shield(s):
        return group([
            path("M14,74 L44,70 L46,96 Q44,112 30,118 Q16,112 14,96 Z",
                 fill=s.linear([(0, "#4f8ee0"), (1, "#2a5fa8")])),
            line(30, 76, 30, 110, colour=GOLD_LIGHT, width=4), line(18, 88, 44, 86, colour=GOLD_LIGHT, width=4),
        ])
    return figure(
        shoes(STEEL_DARK, STEEL),
        sword,
        lambda s: torso(s.linear([(0, "#e8eef5"), (1, "#9aa6b5")]), "broad"),
        path("M46,80 L74,80 L70,96 L50,96 Z", fill="#d23b32", line=2.5),
        poly(star_points(60, 88, 5, 2.2, 5), fill=GOLD_LIGHT, line=1.5),
        arm(1, "up", STEEL, STEEL), arm(-1, "front", STEEL, STEEL),
        shield,
        lambda s: path("M88,32 Q98,8 80,2 Q88,12 74,18 Z", fill="#e0453b"),
        lambda s: circle(*HEAD, fill=s.linear([(0, "#eef3f8"), (1, "#9aa6b5")])),
        rect(40, 40, 40, 28, rx=12, fill=SKIN),
        face("open", "smile", "stern", cheeks=True, y=52),
        path("M36,40 L84,40", line=False, stroke="#7c8898", stroke_width=3),
        line(60, 20, 60, 40, colour="#7c8898", width=3),
    )


def astronaut():
    """H14: an explorer in a white suit and a glass-visor helmet with a little flag."""
    def flag(s):
        x, y = hand_at(-1, "up")
        return group([
            line(x, y + 4, x - 2, y - 40, colour=OUTLINE, width=5), line(x, y + 4, x - 2, y - 40, colour=STEEL,
                                                                           width=2.5),
            path(f"M{x - 2},{y - 40} L{x - 24},{y - 34} L{x - 2},{y - 26} Z", fill=RED, line=2.5),
            poly(star_points(x - 10, y - 33, 3.5, 1.5, 5), fill=GOLD_LIGHT, line=False),
        ])
    suit = "#f2f4f8"
    return figure(
        rect(28, 70, 64, 34, rx=10, fill="#9aa6b5"),
        shoes("#5f6b7c", "#dde2ea"),
        flag,
        lambda s: torso(s.linear([(0, WHITE), (1, "#c9d0dc")]), "broad"),
        rect(48, 82, 24, 14, rx=3, fill="#5f6b7c", line=2.5),
        circle(54, 89, 2.5, fill=RED, line=False), circle(61, 89, 2.5, fill="#6cc24a", line=False),
        circle(67, 89, 2.5, fill="#4aa8e8", line=False),
        arm(-1, "up", suit, "#dde2ea", width=13), arm(1, "down", suit, "#dde2ea", width=13),
        circle(60, 46, 33, fill="#dde2ea"),
        head(ears=False),
        path("M34,40 Q36,20 60,19 Q84,20 86,40 Q74,32 60,34 Q46,32 34,40 Z", fill=HAIR_BROWN, line=2.5),
        face("open", "open", y=51),
        circle(60, 46, 31, fill="#bfe8ff", line=False, opacity=0.28),
        path("M38,34 Q44,22 56,20", line=False, stroke=WHITE, stroke_width=4, stroke_linecap="round", opacity=0.85),
        circle(60, 46, 31, fill="none", line=False, stroke="#9aa6b5", stroke_width=3),
        line(82, 20, 90, 6, width=2.5), circle(90, 6, 3.5, fill=RED, line=2),
    )


def golden_king():
    """H15: the golden king with a jewelled crown, a red cape with ermine and a golden sceptre."""
    def sceptre(s):
        x, y = hand_at(1, "up")
        return group([
            line(x, y + 8, x + 4, y - 36, colour=OUTLINE, width=7), line(x, y + 8, x + 4, y - 36, colour=GOLD,
                                                                           width=3.5),
            circle(x + 4, y - 42, 8, fill=gold_fill(s)), circle(x + 4, y - 42, 3, fill=RED, line=1.5),
            sparkle(x + 14, y - 52, 5),
        ])
    return figure(
        path("M28,78 Q60,64 92,78 L100,114 Q60,120 20,114 Z", fill="#c42b2b"),
        shoes(GOLD_DEEP, "#8a1f1f"),
        lambda s: torso(s.linear([(0, GOLD_LIGHT), (1, GOLD_DEEP)]), "broad"),
        line(60, 78, 60, 106, colour=GOLD_DARK, width=2.5),
        circle(60, 86, 3, fill=RED, line=1.5), circle(60, 96, 3, fill="#4aa8e8", line=1.5),
        path("M34,74 Q60,86 86,74 Q84,66 60,70 Q36,66 34,74 Z", fill=WHITE),
        circle(44, 75, 1.5, fill=OUTLINE, line=False), circle(60, 78, 1.5, fill=OUTLINE, line=False),
        circle(76, 75, 1.5, fill=OUTLINE, line=False),
        arm(-1, "down", "#c42b2b"), arm(1, "up", "#c42b2b"),
        sceptre,
        head(),
        path("M38,58 Q40,80 60,82 Q80,80 82,58 Q70,66 60,62 Q50,66 38,58 Z", fill="#f7c436"),
        path("M48,62 Q54,56 60,62 Q66,56 72,62 Q66,68 60,64 Q54,68 48,62 Z", fill="#f7c436"),
        face("happy", "flat", "", cheeks=True, y=49),
        lambda s: path("M32,34 L36,8 L47,22 L60,2 L73,22 L84,8 L88,34 Q60,28 32,34 Z", fill=gold_fill(s)),
        rect(31, 28, 58, 9, rx=3, fill=GOLD_DEEP, line=2.5),
        circle(60, 32.5, 3.5, fill=RED, line=1.5), circle(45, 32.5, 2.5, fill="#4aa8e8", line=1.5),
        circle(75, 32.5, 2.5, fill="#6cc24a", line=1.5),
        circle(36, 8, 3, fill=GOLD_LIGHT, line=1.5), circle(60, 2.5, 3, fill=GOLD_LIGHT, line=1.5),
        circle(84, 8, 3, fill=GOLD_LIGHT, line=1.5),
    )


PEOPLE = [miner, farmer_girl, prospector, ninja, samurai, merchant, fisherman, blacksmith, monk, princess, wizard,
          pirate, knight, astronaut, golden_king]

PICTURES = {f"Shop/Human/H{i + 1}": make for i, make in enumerate(PEOPLE)}
