"""A tiny SVG writer limited to what the game's loader draws: basic shapes, paths, groups with
transforms, linear and radial gradients, fill, stroke and opacity."""

import math

# The one outline of the whole game: soft dark brown, round joins.
OUTLINE = "#5b3a1f"
OUTLINE_WIDTH = 3.5


def fmt(value):
    if isinstance(value, float):
        text = f"{value:.2f}".rstrip("0").rstrip(".")
        return "0" if text in ("-0", "") else text
    return str(value)


def flatten(items):
    for item in items:
        if isinstance(item, (list, tuple)):
            yield from flatten(item)
        elif item:
            yield item


def el(tag, children=None, **attrs):
    """One element; attribute names use _ for - (stroke_width -> stroke-width)."""
    parts = [tag]
    for key, value in attrs.items():
        if value is None:
            continue
        parts.append(f'{key.rstrip("_").replace("_", "-")}="{fmt(value)}"')
    head = " ".join(parts)
    flat = list(flatten(children or []))
    if flat:
        inner = "\n".join(flat)
        return f"<{head}>\n{inner}\n</{tag}>"
    return f"<{head}/>"


def ol(width=OUTLINE_WIDTH, colour=OUTLINE):
    """Outline attributes."""
    return dict(stroke=colour, stroke_width=width, stroke_linejoin="round", stroke_linecap="round")


def _style(fill, line, extra):
    attrs = dict(fill=fill)
    if line is True:
        attrs.update(ol())
    elif isinstance(line, (int, float)) and line:
        attrs.update(ol(line))
    elif isinstance(line, dict):
        attrs.update(line)
    attrs.update(extra)
    return attrs


def circle(cx, cy, r, fill="none", line=True, **extra):
    return el("circle", cx=cx, cy=cy, r=r, **_style(fill, line, extra))


def ellipse(cx, cy, rx, ry, fill="none", line=True, **extra):
    return el("ellipse", cx=cx, cy=cy, rx=rx, ry=ry, **_style(fill, line, extra))


def rect(x, y, w, h, fill="none", line=True, rx=None, **extra):
    return el("rect", x=x, y=y, width=w, height=h, rx=rx, ry=rx, **_style(fill, line, extra))


def path(d, fill="none", line=True, **extra):
    return el("path", d=" ".join(d.split()), **_style(fill, line, extra))


def poly(points, fill="none", line=True, **extra):
    pts = " ".join(f"{fmt(float(x))},{fmt(float(y))}" for x, y in points)
    return el("polygon", points=pts, **_style(fill, line, extra))


def polyline(points, line=True, **extra):
    pts = " ".join(f"{fmt(float(x))},{fmt(float(y))}" for x, y in points)
    return el("polyline", points=pts, **_style("none", line, extra))


def line(x1, y1, x2, y2, colour=OUTLINE, width=OUTLINE_WIDTH, **extra):
    return el("line", x1=x1, y1=y1, x2=x2, y2=y2, stroke=colour, stroke_width=width, stroke_linecap="round",
              **extra)


def group(children, transform=None, **attrs):
    return el("g", children, transform=transform, **attrs)


def mirror(children, axis_x):
    """The same shapes flipped about the vertical line x = axis_x."""
    return group(children, transform=f"translate({fmt(2.0 * axis_x)},0) scale(-1,1)")


def rotate(children, angle, cx, cy):
    return group(children, transform=f"rotate({fmt(float(angle))} {fmt(float(cx))} {fmt(float(cy))})")


def star_points(cx, cy, outer, inner, count, start=-90.0):
    points = []
    for i in range(count * 2):
        r = outer if i % 2 == 0 else inner
        a = math.radians(start + i * 180.0 / count)
        points.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return points


def rounded_poly_path(points, radius):
    """A closed path through points with every corner rounded by radius (quadratic corners)."""
    n = len(points)
    d = []
    for i in range(n):
        p0, p1, p2 = points[i - 1], points[i], points[(i + 1) % n]

        def toward(a, b, dist):
            dx, dy = b[0] - a[0], b[1] - a[1]
            length = math.hypot(dx, dy) or 1.0
            t = min(dist / length, 0.5)
            return a[0] + dx * t, a[1] + dy * t

        a = toward(p1, p0, radius)
        b = toward(p1, p2, radius)
        d.append(("M" if i == 0 else "L") + f"{fmt(a[0])},{fmt(a[1])}")
        d.append(f"Q{fmt(p1[0])},{fmt(p1[1])} {fmt(b[0])},{fmt(b[1])}")
    return " ".join(d) + " Z"


def _gradient_coordinate(user):
    """The loader reads plain numbers of a box-relative gradient as picture units, so fractions of
    the box are written as percentages."""
    if user:
        return float
    return lambda value: f"{fmt(float(value) * 100.0)}%"


class Svg:
    """One picture: its size, its gradient definitions and its shapes in drawing order."""

    def __init__(self, width, height):
        self.width = width
        self.height = height
        self._defs = []
        self._gradients = {}
        self._body = []

    def add(self, *shapes):
        for s in shapes:
            if isinstance(s, (list, tuple)):
                self.add(*s)
            elif s:
                self._body.append(s)
        return self

    def _gradient(self, key, make):
        if key not in self._gradients:
            gid = f"g{len(self._gradients) + 1}"
            self._gradients[key] = gid
            self._defs.append(make(gid))
        return f"url(#{self._gradients[key]})"

    @staticmethod
    def _stops(stops):
        out = []
        for stop in stops:
            offset, colour = stop[0], stop[1]
            opacity = stop[2] if len(stop) > 2 else None
            out.append(el("stop", offset=float(offset), stop_color=colour, stop_opacity=opacity))
        return out

    def linear(self, stops, x1=0.0, y1=0.0, x2=0.0, y2=1.0, user=False):
        """A linear gradient; fractions of the shape's box unless user is set (picture units)."""
        key = ("lin", tuple(map(tuple, stops)), x1, y1, x2, y2, user)
        units = "userSpaceOnUse" if user else None
        c = _gradient_coordinate(user)
        return self._gradient(key, lambda gid: el(
            "linearGradient", self._stops(stops), id=gid, x1=c(x1), y1=c(y1), x2=c(x2), y2=c(y2),
            gradientUnits=units))

    def vertical(self, top, bottom):
        return self.linear([(0, top), (1, bottom)])

    def radial(self, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None, user=False):
        key = ("rad", tuple(map(tuple, stops)), cx, cy, r, fx, fy, user)
        units = "userSpaceOnUse" if user else None
        c = _gradient_coordinate(user)
        return self._gradient(key, lambda gid: el(
            "radialGradient", self._stops(stops), id=gid, cx=c(cx), cy=c(cy), r=c(r),
            fx=None if fx is None else c(fx), fy=None if fy is None else c(fy), gradientUnits=units))

    def render(self):
        head = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{fmt(self.width)}" height="{fmt(self.height)}" '
                f'viewBox="0 0 {fmt(self.width)} {fmt(self.height)}">')
        parts = [head]
        if self._defs:
            parts.append(el("defs", self._defs))
        parts.extend(self._body)
        parts.append("</svg>")
        return "\n".join(parts) + "\n"
