"""Colours shared by every picture, and a few drawings that several pictures reuse (coin, sparkle)."""

from .svg import OUTLINE, circle, ellipse, path, poly, star_points

GOLD_LIGHT = "#ffe98a"
GOLD = "#f7c436"
GOLD_DEEP = "#e09a1c"
GOLD_DARK = "#b8730f"
CREAM = "#fff6dc"
CREAM_DEEP = "#f6e2b0"
BROWN = "#8a5a2b"
BROWN_DARK = OUTLINE
RED = "#e8453c"
RED_DARK = "#b3261e"
GREEN = "#6cc24a"
GREEN_DARK = "#3f8f2b"
BLUE = "#4aa8e8"
BLUE_DARK = "#2a6fb8"
SKY_TOP = "#5db3ec"
SKY_LOW = "#c4e9fb"
WHITE = "#ffffff"
SKIN = "#ffd8b0"
SKIN_SHADE = "#f2b98a"
BLUSH = "#ff8f8f"
EYE = "#3b2414"


def gold_fill(svg):
    """The gold of coins and ornaments: a warm radial shine from the upper left."""
    return svg.radial([(0, GOLD_LIGHT), (0.55, GOLD), (1, GOLD_DEEP)], cx=0.38, cy=0.32, r=0.75)


def coin(svg, cx, cy, r, line=True):
    """A gold coin: rim, inner ring, a raised diamond and a shine."""
    width = max(2.0, r * 0.11) if line else 0
    return [
        circle(cx, cy, r, fill=gold_fill(svg), line=width if line else False),
        circle(cx, cy, r * 0.72, fill="none", line=False, stroke=GOLD_DARK, stroke_width=r * 0.07, opacity=0.8),
        poly([(cx, cy - r * 0.42), (cx + r * 0.3, cy), (cx, cy + r * 0.42), (cx - r * 0.3, cy)],
             fill=GOLD_LIGHT, line=False, stroke=GOLD_DARK, stroke_width=r * 0.06, stroke_linejoin="round"),
        path(f"M{cx - r * 0.62},{cy - r * 0.12} A{r * 0.64},{r * 0.64} 0 0 1 {cx - r * 0.1},{cy - r * 0.62}",
             line=False, stroke=WHITE, stroke_width=r * 0.12, stroke_linecap="round", opacity=0.85),
    ]


def sparkle(cx, cy, size, fill=WHITE, opacity=1.0):
    """A four-pointed glint."""
    return poly(star_points(cx, cy, size, size * 0.28, 4), fill=fill, line=False, opacity=opacity)


def blush(cx, cy, rx=5.5, ry=3.2):
    return ellipse(cx, cy, rx, ry, fill=BLUSH, line=False, opacity=0.55)
