"""Small SVG 1.1 writer for the sprite generator.

Only what SDL2_image's rasteriser draws faithfully: paths, basic shapes, groups with
transforms, opacity and linear/radial gradients in user-space units. No text, filters,
masks, clip paths or stylesheets.
"""

import math

OUTLINE_WIDTH = 4


def clamp(v, lo=0, hi=255):
    return max(lo, min(hi, v))


def _rgb(hexcol):
    h = hexcol.lstrip("#")
    return int(h[0:2], 16), int(h[2:4], 16), int(h[4:6], 16)


def _hex(r, g, b):
    return "#%02x%02x%02x" % (clamp(int(round(r))), clamp(int(round(g))), clamp(int(round(b))))


def darker(col, f=0.25):
    r, g, b = _rgb(col)
    return _hex(r * (1 - f), g * (1 - f), b * (1 - f))


def lighter(col, f=0.25):
    r, g, b = _rgb(col)
    return _hex(r + (255 - r) * f, g + (255 - g) * f, b + (255 - b) * f)


def mix(a, b, t):
    ra, ga, ba = _rgb(a)
    rb, gb, bb = _rgb(b)
    return _hex(ra + (rb - ra) * t, ga + (gb - ga) * t, ba + (bb - ba) * t)


def outline(col):
    """The soft outline of a shape: a deeper, slightly warm shade of its fill."""
    return mix(darker(col, 0.45), "#5a2e1a", 0.25)


def _num(v):
    if isinstance(v, float):
        s = ("%.2f" % v).rstrip("0").rstrip(".")
        return s if s not in ("", "-0") else "0"
    return str(v)


def attrs(**kw):
    out = []
    for k, v in kw.items():
        if v is None:
            continue
        k = k.rstrip("_").replace("_", "-")
        out.append('%s="%s"' % (k, _num(v)))
    return " ".join(out)


def style(fill=None, stroke=None, sw=None, op=None, fop=None):
    d = {}
    if fill is not None:
        d["fill"] = fill
    if stroke is not None:
        d["stroke"] = stroke
        d["stroke_width"] = sw if sw is not None else OUTLINE_WIDTH
        d["stroke_linejoin"] = "round"
        d["stroke_linecap"] = "round"
    if op is not None:
        d["opacity"] = op
    if fop is not None:
        d["fill_opacity"] = fop
    return d


def _ol(fill, ol):
    """Outline colour: True means the fill's own outline shade."""
    if ol is True:
        return outline(fill) if fill and fill.startswith("#") else "#5a2e1a"
    return ol or None


def rect(x, y, w, h, fill, r=0, ol=None, sw=None, op=None):
    return "<rect %s/>" % attrs(x=x, y=y, width=w, height=h, rx=r or None, ry=r or None,
                                **style(fill, _ol(fill, ol), sw, op))


def circle(cx, cy, r, fill, ol=None, sw=None, op=None):
    return "<circle %s/>" % attrs(cx=cx, cy=cy, r=r, **style(fill, _ol(fill, ol), sw, op))


def ellipse(cx, cy, rx, ry, fill, ol=None, sw=None, op=None):
    return "<ellipse %s/>" % attrs(cx=cx, cy=cy, rx=rx, ry=ry, **style(fill, _ol(fill, ol), sw, op))


def path(d, fill, ol=None, sw=None, op=None):
    return '<path d="%s" %s/>' % (d, attrs(**style(fill, _ol(fill, ol), sw, op)))


def line(x1, y1, x2, y2, col, sw=3, op=None):
    return "<path %s/>" % attrs(d="M%s %sL%s %s" % (_num(x1), _num(y1), _num(x2), _num(y2)),
                                fill="none", stroke=col, stroke_width=sw, stroke_linecap="round", opacity=op)


def stroke_path(d, col, sw=3, op=None):
    return '<path d="%s" %s/>' % (d, attrs(fill="none", stroke=col, stroke_width=sw, stroke_linecap="round",
                                           stroke_linejoin="round", opacity=op))


def polygon(pts, fill, ol=None, sw=None, op=None):
    p = " ".join("%s,%s" % (_num(float(x)), _num(float(y))) for x, y in pts)
    return '<polygon points="%s" %s/>' % (p, attrs(**style(fill, _ol(fill, ol), sw, op)))


def group(children, tx=0, ty=0, rot=0, sx=1, sy=None, op=None, cx=0, cy=0):
    t = []
    if tx or ty:
        t.append("translate(%s %s)" % (_num(float(tx)), _num(float(ty))))
    if rot:
        t.append("rotate(%s %s %s)" % (_num(float(rot)), _num(float(cx)), _num(float(cy))))
    if sx != 1 or (sy is not None and sy != sx):
        t.append("scale(%s %s)" % (_num(float(sx)), _num(float(sy if sy is not None else sx))))
    a = attrs(transform=" ".join(t) if t else None, opacity=op)
    return "<g%s>%s</g>" % ((" " + a) if a else "", "".join(children))


class Defs:
    """Gradients of one picture; ids are unique within the file."""

    def __init__(self):
        self.items = []

    def linear(self, x1, y1, x2, y2, stops):
        gid = "g%d" % len(self.items)
        s = "".join('<stop offset="%s" stop-color="%s"%s/>' % (_num(float(o)), c,
                                                               ' stop-opacity="%s"' % _num(float(a)) if a is not None else "")
                    for o, c, a in [(t + (None,))[:3] for t in stops])
        self.items.append('<linearGradient id="%s" gradientUnits="userSpaceOnUse" %s>%s</linearGradient>'
                          % (gid, attrs(x1=x1, y1=y1, x2=x2, y2=y2), s))
        return "url(#%s)" % gid

    def radial(self, cx, cy, r, stops):
        gid = "g%d" % len(self.items)
        s = "".join('<stop offset="%s" stop-color="%s"%s/>' % (_num(float(o)), c,
                                                               ' stop-opacity="%s"' % _num(float(a)) if a is not None else "")
                    for o, c, a in [(t + (None,))[:3] for t in stops])
        self.items.append('<radialGradient id="%s" gradientUnits="userSpaceOnUse" %s>%s</radialGradient>'
                          % (gid, attrs(cx=cx, cy=cy, r=r, fx=cx, fy=cy), s))
        return "url(#%s)" % gid

    def render(self):
        return "<defs>%s</defs>" % "".join(self.items) if self.items else ""


def document(w, h, body, defs=None):
    inner = "".join(body) if isinstance(body, (list, tuple)) else body
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<svg xmlns="http://www.w3.org/2000/svg" version="1.1" width="%d" height="%d" viewBox="0 0 %d %d">\n'
            '%s%s\n</svg>\n' % (w, h, w, h, defs.render() if defs else "", inner))


# --- shape builders ------------------------------------------------------------------------

def star_points(cx, cy, r_out, r_in, n=5, rot=-90):
    pts = []
    for i in range(n * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180.0 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def gear_path(cx, cy, r_out, r_in, teeth, hole):
    d = []
    step = 2 * math.pi / teeth
    for i in range(teeth):
        a0 = i * step
        for frac, r in ((0.0, r_in), (0.12, r_out), (0.38, r_out), (0.5, r_in)):
            a = a0 + frac * step
            d.append((cx + r * math.cos(a), cy + r * math.sin(a)))
        a = a0 + step
        d.append((cx + r_in * math.cos(a), cy + r_in * math.sin(a)))
    s = "M" + " L".join("%s %s" % (_num(float(x)), _num(float(y))) for x, y in d) + " Z"
    # Inner hole drawn counter-clockwise so nonzero fill leaves it open.
    s += " M%s %s A%s %s 0 1 0 %s %s A%s %s 0 1 0 %s %s Z" % (
        _num(float(cx + hole)), _num(float(cy)), _num(float(hole)), _num(float(hole)),
        _num(float(cx - hole)), _num(float(cy)), _num(float(hole)), _num(float(hole)),
        _num(float(cx + hole)), _num(float(cy)))
    return s


def wavy_path(x0, x1, y, amp, waves, thick):
    """A closed band whose top and bottom edges are waves (lettuce, bacon)."""
    n = waves * 8
    top, bot = [], []
    for i in range(n + 1):
        t = i / n
        x = x0 + (x1 - x0) * t
        yy = amp * math.sin(t * waves * 2 * math.pi)
        top.append((x, y - thick / 2 + yy))
        bot.append((x, y + thick / 2 + yy * 0.6))
    pts = top + bot[::-1]
    return "M" + " L".join("%s %s" % (_num(float(px)), _num(float(py))) for px, py in pts) + " Z"


def rounded_dome(x, y, w, h):
    """A bun-top dome resting on (x..x+w, y+h)."""
    return ("M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Q%s %s %s %s Z" % tuple(
        _num(float(v)) for v in (
            x, y + h * 0.82,
            x, y + h * 0.15, x + w * 0.25, y, x + w * 0.5, y,
            x + w * 0.75, y, x + w, y + h * 0.15, x + w, y + h * 0.82,
            x + w * 0.5, y + h * 1.05, x, y + h * 0.82)))


def heart_path(cx, cy, s):
    return ("M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Z" % tuple(_num(float(v)) for v in (
        cx, cy + s * 0.9,
        cx - s * 1.4, cy - s * 0.1, cx - s * 0.6, cy - s * 1.1, cx, cy - s * 0.35,
        cx + s * 0.6, cy - s * 1.1, cx + s * 1.4, cy - s * 0.1, cx, cy + s * 0.9)))
