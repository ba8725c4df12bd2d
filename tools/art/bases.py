"""The fifteen bases, from a tent to the golden castle (160 x 140), each standing on a patch of
ground at the bottom edge."""

from .palette import (CREAM, GOLD, GOLD_DARK, GOLD_DEEP, GOLD_LIGHT, RED, RED_DARK, WHITE, coin, gold_fill,
                      sparkle)
from .svg import OUTLINE, Svg, circle, ellipse, group, line, path, poly, polyline, rect, star_points

WOOD = "#b7834c"
WOOD_DARK = "#8a5a2b"
STONE = "#c9c3b8"
STONE_DARK = "#9a9184"
ROOF_BLUE = "#4f7fc4"
TILE = "#4b5563"
WALL = "#fbf3e0"


def building(*layers):
    s = Svg(160, 140)
    s.add(ellipse(80, 131, 76, 8.5, fill=s.linear([(0, "#9ccf5e"), (1, "#6fae3e")]), line=3))
    for layer in layers:
        s.add(layer(s) if callable(layer) else layer)
    return s


def window(x, y, w=12, h=14, fill="#8fd3f5", frame=WHITE):
    return [rect(x, y, w, h, rx=2, fill=fill, line=2.5),
            line(x + w / 2, y + 1, x + w / 2, y + h - 1, colour=frame, width=2),
            line(x + 1, y + h / 2, x + w - 1, y + h / 2, colour=frame, width=2)]


def door(x, y, w, h, fill=WOOD_DARK, arch=True):
    top = f"Q{x + w / 2},{y - w * 0.55} {x + w},{y}" if arch else f"L{x + w},{y}"
    return [path(f"M{x},{y + h} L{x},{y} {top} L{x + w},{y + h} Z", fill=fill, line=3),
            circle(x + w * 0.78, y + h * 0.55, 1.8, fill=GOLD, line=False)]


def flag(x, y, colour=RED, height=22):
    return [line(x, y, x, y - height, width=3),
            path(f"M{x},{y - height} L{x + 16},{y - height + 5} L{x},{y - height + 10} Z", fill=colour, line=2.5)]


def tiled_roof(x1, x2, y_eave, y_ridge, fill, overhang=8, curve=6):
    """A Japanese roof: curved eaves turned up at the ends."""
    return path(f"M{x1 - overhang},{y_eave - 2} Q{(x1 + x2) / 2},{y_eave + curve} {x2 + overhang},{y_eave - 2} "
                f"L{x2 - 6},{y_ridge} L{x1 + 6},{y_ridge} Z", fill=fill)


# --- the bases ----------------------------------------------------------------------------------

def tent():
    """B1: a striped canvas tent with a pennant."""
    def body(s):
        return group([
            poly([(18, 128), (80, 22), (142, 128)], fill=s.linear([(0, "#fff1c9"), (1, "#f0cf86")])),
            path("M49,76 L80,22 L62,128 L40,128 Z", fill="#e8574a", line=3),
            path("M111,76 L80,22 L98,128 L120,128 Z", fill="#e8574a", line=3),
            path("M80,60 L62,128 L98,128 Z", fill="#6b3f22", line=3),
            path("M80,60 L70,128 L80,128 Z", fill="#f6dca0", line=2.5),
            line(18, 128, 8, 132, width=2.5), line(142, 128, 152, 132, width=2.5),
        ])
    return building(body, flag(80, 24, "#4aa8e8"))


def hut():
    """B2: a round hut with a thatched roof."""
    def body(s):
        return group([
            rect(34, 70, 92, 60, rx=6, fill=s.linear([(0, "#d9a86a"), (1, "#b7834c")])),
            [line(34 + i * 15, 72, 34 + i * 15, 128, colour=WOOD_DARK, width=2) for i in range(1, 7)],
            door(66, 92, 28, 38),
            window(42, 86, 14, 14), window(104, 86, 14, 14),
            path("M14,78 Q40,20 80,12 Q120,20 146,78 Q80,90 14,78 Z",
                 fill=s.linear([(0, "#f7da7a"), (1, "#d9a33e")])),
            [path(f"M{30 + i * 20},{72 + abs(i - 3) * 1.5} L{40 + i * 14},{30 + abs(i - 3) * 4}", line=False,
                  stroke="#b8842a", stroke_width=2) for i in range(6)],
            path("M14,78 Q80,92 146,78", line=False, stroke="#b8842a", stroke_width=3),
        ])
    return building(body)


def well():
    """B3: a stone well with a little roof, a crank and a bucket."""
    def body(s):
        stones = []
        for row, y in enumerate((98, 110)):
            for i in range(5):
                x = 34 + i * 19 + (row % 2) * 9
                stones.append(rect(x, y, 18, 12, rx=4, fill=STONE if (i + row) % 2 else "#d8d2c6", line=2.5))
        return group([
            rect(40, 36, 8, 62, rx=2, fill=WOOD), rect(112, 36, 8, 62, rx=2, fill=WOOD),
            path("M18,44 L80,8 L142,44 L132,50 L80,20 L28,50 Z", fill="#c0543a"),
            line(48, 52, 112, 52, colour=OUTLINE, width=7), line(48, 52, 112, 52, colour=WOOD_DARK, width=3.5),
            line(80, 52, 80, 70, width=2),
            path("M72,70 L88,70 L86,84 L74,84 Z", fill="#a66a34", line=3),
            line(71, 76, 89, 76, colour="#6b3f22", width=2),
            ellipse(80, 98, 50, 10, fill="#3b6f9a"),
            path("M30,98 L130,98 L130,126 Q80,134 30,126 Z", fill="#b8b0a2"),
            stones,
            ellipse(80, 97, 50, 9, fill="none", line=3.5),
        ])
    return building(body)


def windmill():
    """B4: a windmill tower with four sails and a little door."""
    def body(s):
        sails = []
        for angle in (20, 110, 200, 290):
            sails.append(group([
                rect(-5, -54, 10, 54, fill="#f6e7c4", line=3),
                [line(-5, -14 - k * 10, 5, -14 - k * 10, colour="#b8842a", width=1.5) for k in range(4)],
            ], transform=f"translate(80 38) rotate({angle})"))
        return group([
            path("M52,128 L62,44 L98,44 L108,128 Z", fill=s.linear([(0, WALL), (1, "#e6d3aa")])),
            path("M56,44 L80,24 L104,44 Z", fill="#c0543a"),
            door(70, 102, 20, 26),
            window(74, 62, 12, 14),
            sails,
            circle(80, 38, 6, fill=GOLD),
        ])
    return building(body)


def barn():
    """B5: a red barn with white trim, a hay loft and cross-braced doors."""
    def body(s):
        return group([
            path("M20,128 L20,62 L80,26 L140,62 L140,128 Z", fill=s.linear([(0, "#e0493c"), (1, "#b3301f")])),
            path("M12,66 L80,22 L148,66 L140,70 L80,32 L20,70 Z", fill="#6b4a3a"),
            rect(56, 84, 48, 44, fill="#f6e7c4", line=3),
            rect(60, 88, 40, 40, fill="#c0392b", line=2.5),
            line(60, 88, 100, 128, colour=WHITE, width=4), line(100, 88, 60, 128, colour=WHITE, width=4),
            line(80, 88, 80, 128, colour=OUTLINE, width=2.5),
            rect(68, 50, 24, 20, rx=2, fill="#f6e7c4", line=3),
            path("M70,68 Q76,58 80,66 Q84,56 90,68 Z", fill=GOLD, line=2),
            window(30, 90, 16, 16), window(114, 90, 16, 16),
        ])
    return building(body)


def mine_entrance():
    """B6: a rocky hill with a timbered mine mouth, rails and a cart full of gold."""
    def body(s):
        return group([
            path("M6,128 Q10,74 40,56 Q60,22 94,30 Q128,36 140,70 Q156,96 154,128 Z",
                 fill=s.linear([(0, "#b39a80"), (1, "#8a735d")])),
            path("M30,70 Q36,60 46,62 M104,46 Q116,44 122,54 M128,84 Q136,86 140,94", line=False, stroke="#6e5a48",
                 stroke_width=3, stroke_linecap="round"),
            path("M48,128 L48,72 Q80,56 112,72 L112,128 Z", fill="#3b2a20", line=3.5),
            rect(44, 66, 10, 62, rx=2, fill=WOOD), rect(106, 66, 10, 62, rx=2, fill=WOOD),
            rect(38, 60, 84, 12, rx=3, fill=WOOD),
            polyline([(60, 128), (66, 96)], line=False, stroke="#8793a3", stroke_width=3),
            polyline([(100, 128), (94, 96)], line=False, stroke="#8793a3", stroke_width=3),
            [line(62 - i * 1.5 + i * 0, 124 - i * 9, 98 + i * 1.5, 124 - i * 9, colour=WOOD_DARK, width=3)
             for i in range(3)],
            circle(100, 104, 7, fill=gold_fill(s), line=2.5), circle(112, 100, 8, fill=gold_fill(s), line=2.5),
            circle(124, 104, 7, fill=gold_fill(s), line=2.5),
            path("M94,104 L130,104 L126,122 L98,122 Z", fill="#7c8898"),
            circle(104, 124, 4.5, fill="#4d5560", line=2.5), circle(120, 124, 4.5, fill="#4d5560", line=2.5),
            circle(80, 58, 6, fill="#fff7c2", line=2.5),
            sparkle(112, 90, 6),
        ])
    return building(body)


def watchtower():
    """B7: a tall wooden watchtower with a railed lookout and a pointed roof."""
    def body(s):
        return group([
            line(52, 128, 64, 50, colour=OUTLINE, width=10), line(52, 128, 64, 50, colour=WOOD, width=5),
            line(108, 128, 96, 50, colour=OUTLINE, width=10), line(108, 128, 96, 50, colour=WOOD, width=5),
            line(56, 104, 104, 80, colour=WOOD_DARK, width=4), line(104, 104, 56, 80, colour=WOOD_DARK, width=4),
            line(55, 110, 105, 110, colour=WOOD_DARK, width=4),
            rect(48, 44, 64, 22, rx=2, fill=s.linear([(0, "#d9a86a"), (1, WOOD)])),
            [line(56 + i * 12, 46, 56 + i * 12, 64, colour=WOOD_DARK, width=2.5) for i in range(5)],
            rect(58, 24, 44, 20, fill="#f6e7c4", line=3),
            path("M40,26 L80,0 L120,26 Z", fill="#2f7a57"),
            circle(80, 34, 5, fill=GOLD, line=2.5),
        ])
    return building(body)


def shrine():
    """B8: a small shrine behind a red torii gate."""
    def body(s):
        return group([
            rect(48, 70, 64, 50, fill=s.linear([(0, "#f6e7c4"), (1, "#e0c990")])),
            rect(44, 116, 72, 12, fill=STONE),
            tiled_roof(44, 116, 74, 40, s.linear([(0, "#5b6472"), (1, "#3b4250")]), overhang=14, curve=8),
            rect(68, 86, 24, 30, fill="#a0522d", line=3),
            line(80, 86, 80, 116, colour=OUTLINE, width=2),
            rect(76, 54, 8, 10, rx=2, fill=GOLD, line=2),
            # the torii in front
            rect(28, 60, 9, 68, fill="#e0453b"), rect(123, 60, 9, 68, fill="#e0453b"),
            path("M12,50 Q80,60 148,50 L146,60 Q80,68 14,60 Z", fill="#e0453b"),
            path("M14,48 Q80,56 146,48 L148,44 Q80,52 12,44 Z", fill="#3b2a20", line=2.5),
            rect(22, 70, 116, 7, fill="#e0453b"),
        ])
    return building(body)


def workshop():
    """B9: a brick workshop with a smoking chimney and a gear sign."""
    from .ui import gear_points  # the same gear as the options button
    from .svg import rounded_poly_path

    def body(s):
        bricks = [line(30, 70 + k * 10, 130, 70 + k * 10, colour="#b4533a", width=1.5) for k in range(6)]
        return group([
            circle(118, 14, 8, fill="#e6e6ea", line=2.5), circle(128, 6, 6, fill="#f2f2f5", line=2.5),
            rect(106, 24, 14, 30, fill="#a14a34"),
            rect(30, 60, 100, 68, fill=s.linear([(0, "#d9745a"), (1, "#b8553c")])),
            bricks,
            path("M20,64 L40,36 L120,36 L140,64 Z", fill="#6b4a3a"),
            rect(56, 88, 48, 40, fill="#6b3f22", line=3),
            [line(56, 96 + k * 8, 104, 96 + k * 8, colour="#4a2e1c", width=2) for k in range(4)],
            window(36, 78, 14, 14), window(110, 78, 14, 14),
            circle(80, 52, 14, fill="#f6e7c4", line=3),
            path(rounded_poly_path(gear_points(80, 52, 11, 8, 8), 1.2), fill="#8793a3", line=2),
            circle(80, 52, 3.5, fill="#f6e7c4", line=2),
        ])
    return building(body)


def warehouse():
    """B10: a white-walled storehouse with a black tiled roof and crates of gold."""
    def body(s):
        return group([
            rect(26, 50, 108, 78, fill=s.linear([(0, WHITE), (1, "#e8e0cc")])),
            rect(26, 104, 108, 24, fill="#3b4250", line=3),
            [line(26 + i * 12, 104, 26 + i * 12, 128, colour="#8793a3", width=1.5) for i in range(1, 9)],
            line(26, 116, 134, 116, colour="#8793a3", width=1.5),
            tiled_roof(26, 134, 54, 22, s.linear([(0, "#4b5563"), (1, "#2f3540")]), overhang=12, curve=6),
            rect(64, 70, 32, 34, fill="#6b3f22", line=3),
            line(80, 70, 80, 104, colour=OUTLINE, width=2.5),
            rect(36, 64, 14, 12, fill="#3b4250", line=2.5), rect(110, 64, 14, 12, fill="#3b4250", line=2.5),
            rect(8, 106, 22, 22, rx=2, fill=WOOD), line(8, 117, 30, 117, colour=WOOD_DARK, width=2),
            rect(132, 106, 22, 22, rx=2, fill=WOOD), line(132, 117, 154, 117, colour=WOOD_DARK, width=2),
            circle(19, 104, 6, fill=gold_fill(s), line=2.5), circle(143, 104, 6, fill=gold_fill(s), line=2.5),
            circle(80, 40, 7, fill=gold_fill(s), line=2.5),
        ])
    return building(body)


def mansion():
    """B11: a two-storey mansion with a blue roof, many windows and a porch."""
    def body(s):
        windows = []
        for row, y in enumerate((60, 92)):
            for x in (30, 50, 98, 118):
                windows += window(x, y, 12, 15)
        return group([
            rect(20, 50, 120, 78, fill=s.linear([(0, "#fff6e2"), (1, "#efdcb4")])),
            path("M12,54 L36,22 L124,22 L148,54 Z", fill=s.linear([(0, "#6b9ee0"), (1, "#3f6fb8")])),
            rect(30, 10, 10, 16, fill="#a14a34"), rect(118, 10, 10, 16, fill="#a14a34"),
            path("M62,54 L80,32 L98,54 Z", fill="#f6e7c4", line=3),
            circle(80, 45, 5, fill="#8fd3f5", line=2.5),
            windows,
            rect(64, 78, 32, 50, fill="#f6e7c4", line=3),
            door(70, 96, 20, 32),
            rect(60, 74, 40, 6, rx=2, fill=ROOF_BLUE, line=2.5),
            line(20, 84, 140, 84, colour="#d8c49a", width=3),
        ])
    return building(body)


def pagoda():
    """B12: a five-tier pagoda with red posts, dark roofs and a golden spire."""
    def body(s):
        shapes = []
        tiers = 5
        for i in range(tiers):
            w = 84 - i * 12
            x1 = 80 - w / 2
            y = 116 - i * 20
            shapes.append(rect(x1 + 6, y - 6, w - 12, 18, fill="#e0453b" if i == 0 else "#d9473a"))
            shapes.append(tiled_roof(x1, x1 + w, y - 2, y - 12,
                                     s.linear([(0, "#5b6472"), (1, "#3b4250")]), overhang=10, curve=5))
        return group([
            rect(40, 116, 80, 12, fill=STONE),
            shapes,
            line(80, 30, 80, 4, colour=OUTLINE, width=6), line(80, 30, 80, 4, colour=GOLD, width=3),
            [circle(80, 26 - k * 6, 3.2, fill=GOLD, line=2) for k in range(3)],
            rect(72, 106, 16, 22, fill="#6b3f22", line=3),
        ])
    return building(body)


def fortress():
    """B13: a stone fortress with battlements, two round towers and a gate."""
    def body(s):
        stone = s.linear([(0, "#d8d2c6"), (1, "#a9a093")])
        merlons = [rect(40 + i * 14, 46, 9, 10, fill=STONE) for i in range(6)]
        return group([
            rect(40, 54, 80, 74, fill=stone),
            merlons,
            rect(12, 38, 34, 90, fill=stone), rect(114, 38, 34, 90, fill=stone),
            [rect(12 + i * 12, 28, 9, 12, fill=STONE) for i in range(3)],
            [rect(114 + i * 12, 28, 9, 12, fill=STONE) for i in range(3)],
            path("M62,128 L62,92 Q80,74 98,92 L98,128 Z", fill="#4a3528", line=3),
            [line(68 + i * 8, 86, 68 + i * 8, 128, colour="#8793a3", width=2) for i in range(4)],
            rect(24, 60, 10, 16, rx=5, fill="#3b2a20", line=2.5), rect(126, 60, 10, 16, rx=5, fill="#3b2a20",
                                                                       line=2.5),
            [line(40, 70 + k * 16, 120, 70 + k * 16, colour="#9a9184", width=1.5) for k in range(3)],
            flag(29, 28, RED), flag(131, 28, "#4aa8e8"),
        ])
    return building(body)


def palace():
    """B14: a white palace with blue-and-gold onion domes."""
    def dome(s, cx, base, w, h):
        return group([
            path(f"M{cx - w / 2},{base} Q{cx - w / 2 - 4},{base - h * 0.6} {cx},{base - h} "
                 f"Q{cx + w / 2 + 4},{base - h * 0.6} {cx + w / 2},{base} Z",
                 fill=s.linear([(0, "#6fb6f0"), (1, "#2f6fc0")])),
            line(cx, base - h, cx, base - h - 8, colour=OUTLINE, width=5), line(cx, base - h, cx, base - h - 8,
                                                                                   colour=GOLD, width=2.5),
            circle(cx, base - h - 10, 3, fill=GOLD, line=2),
        ])
    def body(s):
        wall = s.linear([(0, WHITE), (1, "#ece4d4")])
        return group([
            rect(10, 74, 26, 54, fill=wall), rect(124, 74, 26, 54, fill=wall),
            dome(s, 23, 76, 26, 26), dome(s, 137, 76, 26, 26),
            rect(36, 66, 88, 62, fill=wall),
            dome(s, 80, 68, 56, 48),
            rect(36, 66, 88, 8, fill=GOLD, line=2.5),
            path("M66,128 L66,100 Q80,84 94,100 L94,128 Z", fill="#3f6fb8", line=3),
            [path(f"M{x},96 L{x},86 Q{x + 5},80 {x + 10},86 L{x + 10},96 Z", fill="#8fd3f5", line=2.5)
             for x in (44, 106)],
            [path(f"M{x},106 L{x},98 Q{x + 4},93 {x + 8},98 L{x + 8},106 Z", fill="#8fd3f5", line=2.5)
             for x in (18, 134)],
            sparkle(116, 20, 6),
        ])
    return building(body)


def golden_castle():
    """B15: the golden castle: a stone base, gold walls and tiered dark roofs with gold trim."""
    def body(s):
        wall = s.linear([(0, GOLD_LIGHT), (1, GOLD_DEEP)])
        roof = s.linear([(0, "#4b5563"), (1, "#2a3040")])
        return group([
            path("M18,128 L30,94 L130,94 L142,128 Z", fill=s.linear([(0, "#cfc8bb"), (1, "#9a9184")])),
            [line(24 + i * 2, 122 - i * 9, 136 - i * 2, 122 - i * 9, colour="#8a8174", width=1.5) for i in range(3)],
            rect(36, 70, 88, 26, fill=wall),
            tiled_roof(36, 124, 72, 60, roof, overhang=14, curve=6),
            rect(48, 46, 64, 18, fill=wall),
            tiled_roof(48, 112, 48, 36, roof, overhang=12, curve=5),
            rect(60, 24, 40, 16, fill=wall),
            tiled_roof(60, 100, 26, 12, roof, overhang=10, curve=4),
            [window(x, 76, 10, 12, fill="#3b2a20", frame=GOLD) for x in (46, 64, 86, 104)],
            [window(x, 49, 9, 11, fill="#3b2a20", frame=GOLD) for x in (60, 76, 91)],
            rect(72, 27, 16, 10, rx=2, fill="#3b2a20", line=2),
            path("M62,12 Q58,4 64,2 Q66,8 70,10 Z", fill=GOLD, line=2),
            path("M98,12 Q102,4 96,2 Q94,8 90,10 Z", fill=GOLD, line=2),
            path("M70,128 L70,108 Q80,100 90,108 L90,128 Z", fill="#4a3528", line=3),
            sparkle(24, 30, 8), sparkle(140, 44, 6), sparkle(128, 10, 4),
        ])
    return building(body)


BASES = [tent, hut, well, windmill, barn, mine_entrance, watchtower, shrine, workshop, warehouse, mansion, pagoda,
         fortress, palace, golden_castle]

PICTURES = {f"Shop/Base/B{i + 1}": make for i, make in enumerate(BASES)}
