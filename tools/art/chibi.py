"""The chibi figure shared by the fifteen people: one body plan, so that each person differs only by
colours, hair, hat, face and what they hold. Canvas 120 x 120, feet on the bottom edge."""

from .palette import BLUSH, EYE, SKIN, WHITE, blush
from .svg import OUTLINE, OUTLINE_WIDTH, circle, ellipse, line, path

HEAD = (60, 47, 29)            # centre x, centre y, radius
SHOULDER = {-1: (42, 79), 1: (78, 79)}
HANDS = {                       # where a hand ends for each pose, on the left side (mirrored on the right)
    "down": (34, 101),
    "out": (24, 90),
    "up": (27, 66),
    "front": (47, 95),
    "raise": (30, 52),
}


def hand_at(side, pose):
    x, y = HANDS[pose]
    return (x, y) if side < 0 else (120 - x, y)


def capsule(x1, y1, x2, y2, fill, width):
    """A thick rounded stroke with the outline around it."""
    return [line(x1, y1, x2, y2, colour=OUTLINE, width=width + 2 * OUTLINE_WIDTH * 0.85),
            line(x1, y1, x2, y2, colour=fill, width=width)]


def shoes(fill="#7a4a26", legs="#5b4636"):
    return [
        *capsule(52, 100, 52, 110, legs, 8),
        *capsule(68, 100, 68, 110, legs, 8),
        ellipse(50, 113.5, 10.5, 5, fill=fill),
        ellipse(70, 113.5, 10.5, 5, fill=fill),
    ]


TORSOS = {
    "tunic": "M41,77 Q60,68 79,77 L84,105 Q60,111 36,105 Z",
    "dress": "M43,75 Q60,67 77,75 L91,111 Q60,118 29,111 Z",
    "robe": "M40,76 Q60,68 80,76 L86,112 Q60,117 34,112 Z",
    "broad": "M37,78 Q60,66 83,78 L87,105 Q60,112 33,105 Z",
}


def torso(fill, kind="tunic"):
    return path(TORSOS[kind], fill=fill)


def arm(side, pose, sleeve, skin=SKIN, width=11):
    sx, sy = SHOULDER[side]
    hx, hy = hand_at(side, pose)
    # the sleeve stops a little short of the hand
    ex, ey = sx + (hx - sx) * 0.72, sy + (hy - sy) * 0.72
    return [*capsule(sx, sy, ex, ey, sleeve, width), circle(hx, hy, 6.5, fill=skin)]


def head(skin=SKIN, ears=True):
    cx, cy, r = HEAD
    shapes = []
    if ears:
        shapes += [circle(cx - r + 1, cy + 4, 6, fill=skin), circle(cx + r - 1, cy + 4, 6, fill=skin)]
    shapes.append(circle(cx, cy, r, fill=skin))
    return shapes


def eyes(kind="open", y=51):
    left, right = 50, 70
    if kind == "open":
        return [ellipse(left, y, 3.4, 4.4, fill=EYE, line=False), ellipse(right, y, 3.4, 4.4, fill=EYE, line=False),
                circle(left + 1.2, y - 1.6, 1.3, fill=WHITE, line=False),
                circle(right + 1.2, y - 1.6, 1.3, fill=WHITE, line=False)]
    stroke = dict(line=False, stroke=EYE, stroke_width=2.8, stroke_linecap="round")
    if kind == "happy":
        return [path(f"M{left - 4},{y + 1} Q{left},{y - 4} {left + 4},{y + 1}", **stroke),
                path(f"M{right - 4},{y + 1} Q{right},{y - 4} {right + 4},{y + 1}", **stroke)]
    if kind == "calm":
        return [path(f"M{left - 4},{y - 1} Q{left},{y + 3} {left + 4},{y - 1}", **stroke),
                path(f"M{right - 4},{y - 1} Q{right},{y + 3} {right + 4},{y - 1}", **stroke)]
    if kind == "wink":
        return [ellipse(left, y, 3.4, 4.4, fill=EYE, line=False), circle(left + 1.2, y - 1.6, 1.3, fill=WHITE,
                                                                        line=False),
                path(f"M{right - 4},{y} Q{right},{y - 4} {right + 4},{y}", **stroke)]
    raise ValueError(kind)


def brows(kind, y=43, colour=EYE):
    stroke = dict(line=False, stroke=colour, stroke_width=2.6, stroke_linecap="round")
    if kind == "stern":
        return [path(f"M44,{y - 1} L55,{y + 2}", **stroke), path(f"M76,{y - 1} L65,{y + 2}", **stroke)]
    if kind == "bushy":
        thick = dict(stroke, stroke_width=5)
        return [path(f"M43,{y} Q49,{y - 4} 56,{y}", **thick), path(f"M64,{y} Q71,{y - 4} 77,{y}", **thick)]
    return []


def mouth(kind="smile", y=61):
    stroke = dict(line=False, stroke=EYE, stroke_width=2.6, stroke_linecap="round")
    if kind == "smile":
        return [path(f"M55,{y} Q60,{y + 4.5} 65,{y}", **stroke)]
    if kind == "open":
        return [path(f"M54.5,{y - 1} Q60,{y - 1} 65.5,{y - 1} Q64,{y + 6} 60,{y + 6} Q56,{y + 6} 54.5,{y - 1} Z",
                     fill="#c2412a", line=False, stroke=EYE, stroke_width=2.2, stroke_linejoin="round")]
    if kind == "flat":
        return [path(f"M56,{y + 1} L64,{y + 1}", **stroke)]
    if kind == "grin":
        return [path(f"M53,{y - 1} Q60,{y + 7} 67,{y - 1}", **stroke)]
    raise ValueError(kind)


def face(eye="open", mouth_kind="smile", brow="", cheeks=True, y=51):
    shapes = eyes(eye, y) + brows(brow, y - 8) + mouth(mouth_kind, y + 10)
    if cheeks:
        shapes += [blush(43, y + 7), blush(77, y + 7)]
    return shapes
