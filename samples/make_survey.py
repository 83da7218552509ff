#!/usr/bin/python3
"""Writes survey.dxf: an invented strip of town along the sample line, with streets, a river, buildings and spot heights."""
import math
import random
from pathlib import Path

import ezdxf
from ezdxf.enums import TextEntityAlignment
from ezdxf.math import Vec2

ORIGIN = Vec2(500000, 3400000)  # east, north; everything below is in metres from here
CORRIDOR = Vec2.list([(-300, 0), (1600, 0), (2800, 900), (4500, 900), (5400, 2100), (5400, 3600), (6600, 4500),
                      (7800, 4850), (10200, 4850)])
LEGS = list(zip(CORRIDOR, CORRIDOR[1:]))
# The avenues that the tunnels follow, by leg.
AVENUES = {0: "西岭大道", 1: "书院路", 2: "中山大道", 3: "钟楼街", 4: "迎宾大道"}
# The streets that cross the corridor: leg, distance along it, name.
STREETS = [(0, 900, "环城西路"), (1, 690, "学府路"), (2, 420, "解放路"), (3, 470, "人民路"), (4, 420, "体育路"),
           (5, 540, "滨江路"), (6, 760, "创业路"), (7, 560, "东湖路")]
RIVER = Vec2.list([(5700, 5500), (5950, 5050), (6200, 4650), (6400, 4350), (6650, 4050), (7000, 3750), (7500, 3500)])
RIVER_WIDTH, AVENUE_WIDTH, STREET_WIDTH, STREET_REACH = 110, 50, 30, 420
LAYERS = {"DL": 8, "SX": 151, "JMD": 252, "DX": 33}  # roads, water, buildings, heights


def distance_to(point, path):
    def to_segment(a, b):
        share = (point - a).dot(b - a) / (b - a).dot(b - a)
        return point.distance(a.lerp(b, min(1, max(0, share))))

    return min(to_segment(a, b) for a, b in zip(path, path[1:]))


def ground(point):
    """A plain that falls gently to the east, and the river's valley in it."""
    plain = 24 - 0.0009 * point.x + 1.8 * math.sin(point.x / 600) + 0.9 * math.cos(point.y / 450)
    return plain - 9 * math.exp(-((distance_to(point, RIVER) / 130) ** 2))


def beside(leg, along, left):
    start, end = leg
    ahead = (end - start).normalize()
    return start + ahead * along + ahead.orthogonal() * left


def length(leg):
    return leg[0].distance(leg[1])


def placed(point):
    return (ORIGIN + point).round(2)


def add_text(space, layer, text, point, height, direction=Vec2(1, 0)):
    upright = (direction.angle_deg + 89) % 180 - 89
    attributes = {"layer": layer, "style": "HZ", "height": height, "rotation": round(upright, 2)}
    space.add_text(text, dxfattribs=attributes).set_placement(placed(point), align=TextEntityAlignment.MIDDLE_CENTER)


def add_edges(space, layer, path, width):
    for side in (-1, 1):
        edge = ezdxf.math.offset_vertices_2d(path, side * width / 2)
        space.add_lwpolyline([placed(point) for point in edge], dxfattribs={"layer": layer})


def street_path(leg, along):
    return [beside(LEGS[leg], along, side * STREET_REACH) for side in (-1, 1)]


def add_roads_and_river(space):
    add_edges(space, "DL", CORRIDOR[: len(AVENUES) + 1], AVENUE_WIDTH)
    for index, name in AVENUES.items():
        leg = LEGS[index]
        add_text(space, "DL", name, beside(leg, 0.7 * length(leg), -20), 6, leg[1] - leg[0])
    for leg, along, name in STREETS:
        start, end = street_path(leg, along)
        add_edges(space, "DL", [start, end], STREET_WIDTH)
        add_text(space, "DL", name, start.lerp(end, 0.25), 10, end - start)
    add_edges(space, "SX", RIVER, RIVER_WIDTH)
    add_text(space, "SX", "青 溪", RIVER[2], 30)


def is_building_land(point, leg):
    clear_of_streets = all(distance_to(point, street_path(*street[:2])) > 45 for street in STREETS)
    nearest_to_own_leg = distance_to(point, leg) <= distance_to(point, CORRIDOR) + 1e-6
    return clear_of_streets and nearest_to_own_leg and distance_to(point, RIVER) > 170 and point.x < 9300


def add_buildings(space, chance):
    """Closed outlines, each around a text of its construction and its number of storeys."""
    for leg in LEGS:
        for along in range(40, int(length(leg)), 75):
            for left in (-210, -150, -90, 115, 175, 235):
                centre = beside(leg, along, left)
                if chance.random() < 0.35 or not is_building_land(centre, leg):
                    continue
                half_length, half_depth = chance.randint(14, 28), chance.randint(7, 15)
                corners = [beside(leg, along + i * half_length, left + j * half_depth)
                           for i, j in ((-1, -1), (1, -1), (1, 1), (-1, 1))]
                space.add_lwpolyline([placed(corner) for corner in corners], close=True, dxfattribs={"layer": "JMD"})
                storeys = chance.choice(["砖2", "砖3", "混5", "混6", "砼11", "砼18"])
                add_text(space, "JMD", storeys, beside(leg, along, left + 3), 3, leg[1] - leg[0])


def add_spot_heights(space, chance):
    for leg in LEGS:
        for along in range(0, int(length(leg)), 50):
            for left in (-58, -12, 28, 88):
                point = beside(leg, along + chance.uniform(-12, 12), left + chance.uniform(-3, 3))
                height = round(ground(point), 2)
                space.add_point((*placed(point), height), dxfattribs={"layer": "DX"})
                add_text(space, "DX", f"{height:.2f}", point + Vec2(5, 0), 2)


def main():
    ezdxf.options.write_fixed_meta_data_for_testing = True  # the same bytes at every run
    drawing, chance = ezdxf.new("R2007"), random.Random(1)
    drawing.styles.add("HZ", font="wqy-microhei.ttc")
    for name, colour in LAYERS.items():
        drawing.layers.add(name, color=colour)
    add_roads_and_river(drawing.modelspace())
    add_buildings(drawing.modelspace(), chance)
    add_spot_heights(drawing.modelspace(), chance)
    drawing.saveas(Path(__file__).with_name("survey.dxf"))


if __name__ == "__main__":
    main()
