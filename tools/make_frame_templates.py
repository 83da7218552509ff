#!/usr/bin/python3
"""Writes the frames of the plot sheets in res/ferrana/frame: the paper's edge, a border and a title block.

Lengths are millimetres from the insertion point. ferrana/profile/plot/plot_layout.cpp puts the foot of the profile's
table at the height TITLE_RISE + margin, so the title block lies right below that. Users may redraw the rest.
"""
from pathlib import Path

FORMATS = {"A0": (1189, 841, 10), "A1": (841, 594, 10), "A2": (594, 420, 10), "A3": (420, 297, 5), "A4": (210, 297, 5)}
BINDING, TITLE_RISE = 25, 10
TRIM = 5  # between the paper's edge and the border, above and below
BORDER_WIDTH = 0.7

# From left to right, with their widths. The empty cells are filled in by hand.
TITLE_CELLS = [("线路纵断面图", 40), ("设计", 11), ("", 17), ("复核", 11), ("", 17), ("审核", 11), ("", 17),
               ("图号", 11), ("", 17), ("日期", 11), ("", 17)]

LAYER, STYLE = "TQ_Layer_Frame", "STYLE_HZ"


def record(kind, *groups):
    return [(0, kind), *groups]


def section(name, groups):
    return record("SECTION", (2, name)) + groups + record("ENDSEC")


def table(kind, name, *groups):
    return record("TABLE", (2, kind), (70, 1)) + record(kind, (2, name), (70, 0), *groups) + record("ENDTAB")


def line(x1, y1, x2, y2):
    return record("LINE", (8, LAYER), (10, x1), (20, y1), (11, x2), (21, y2))


def rectangle(left, bottom, right, top, width=0):
    groups = record("POLYLINE", (8, LAYER), (66, 1), (70, 1), (40, width), (41, width))
    for x, y in (left, bottom), (right, bottom), (right, top), (left, top):
        groups += record("VERTEX", (8, LAYER), (10, x), (20, y))
    return groups + record("SEQEND", (8, LAYER))


def centred_text(text, x, y, height):
    return record("TEXT", (8, LAYER), (10, x), (20, y), (40, height), (1, text), (7, STYLE), (72, 1), (11, x), (21, y),
                  (73, 2))


def title_block(right, bottom, top):
    groups = []
    for text, width in reversed(TITLE_CELLS):
        groups += line(right - width, bottom, right - width, top)
        if text:
            groups += centred_text(text, right - width / 2, (bottom + top) / 2, min(3.5, (top - bottom) / 2))
        right -= width
    return groups


def frame(width, height, margin):
    edge, right, table_foot = TITLE_RISE - TRIM, width - margin, TITLE_RISE + margin
    return (rectangle(0, edge, width, edge + height)
            + rectangle(BINDING, TITLE_RISE, right, edge + height - TRIM, BORDER_WIDTH)
            + line(BINDING, table_foot, right, table_foot)
            + title_block(right, TITLE_RISE, table_foot))


def escaped(value):
    """As ASCII, which reads the same in every code page."""
    return "".join(letter if letter.isascii() else f"\\U+{ord(letter):04X}" for letter in str(value))


folder = Path(__file__).resolve().parent.parent / "res/ferrana/frame"
for name, size in FORMATS.items():
    tables = table("LAYER", LAYER, (62, 7), (6, "CONTINUOUS")) + table("STYLE", STYLE, (40, 0), (41, 1))
    drawing = section("TABLES", tables) + section("ENTITIES", frame(*size)) + record("EOF")
    (folder / f"{name}.dxf").write_text("".join(f"{code:3}\n{escaped(value)}\n" for code, value in drawing))
