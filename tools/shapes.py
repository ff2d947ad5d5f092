"""Plane shapes shared by the resource generators under tools/."""

import math


def star(cx, cy, outer, inner):
    """A five-pointed star, point up, as ten corners."""
    points = []
    for k in range(10):
        r = outer if k % 2 == 0 else inner
        t = -math.pi / 2 + k * math.pi / 5
        points.append((cx + r * math.cos(t), cy + r * math.sin(t)))
    return points
