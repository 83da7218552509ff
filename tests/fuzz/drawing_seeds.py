"""Writes whole drawings, and small files of one entity each, into the folder that is given."""
import io
import sys
from pathlib import Path

import ezdxf
from ezdxf.lldxf.tagwriter import TagWriter


def make_drawing(version):
    doc = ezdxf.new(version)
    doc.encoding = 'gbk'
    msp = doc.modelspace()
    flipped = {'extrusion': (0, 0, -1)}
    msp.add_line((0, 0), (1, 1)).set_xdata('SURVEY', [(1005, '1F')])
    msp.add_arc((0, 0), 1, 0, 90, dxfattribs=flipped)
    msp.add_text('高程^J\\U+D840\\U+DC00%%d', dxfattribs={'halign': 5, 'align_point': (3, 0), **flipped})
    msp.add_polyline2d([(0, 0, 0, 1, 1), (1, 0, 1, 2, 0)], format='xyseb')
    msp.add_polyline3d([(0, 0, 1), (1, 0, 2)])
    doc.blocks.new('B').add_circle((0, 0), 1)
    msp.add_blockref('B', (1, 1)).add_attrib('TAG', 'x')
    msp.add_ordinate_x_dim((1, 1), (0, 3), dimstyle='Standard', override={'dimtxt': 3}).render()
    if version == 'R12':
        return doc

    msp.add_lwpolyline([(0, 0, 0, 1, 1), (1, 0, 1, 2, 0)])
    msp.add_mtext('{\\fa|b;x}\\P\\S1^2;y', {'width': 3})
    hatch = msp.add_hatch()
    hatch.set_pattern_fill('BRICKS', definition=[[0, (0, 0), (0, 2), [1, -1]]])
    hatch.paths.add_polyline_path([(0, 0, 1), (1, 0, 0)])
    edges = hatch.paths.add_edge_path()
    edges.add_arc((0, 0), 1, 0, 90)
    edges.add_ellipse((0, 0), (1, 0), 0.5)
    edges.add_spline(control_points=[(0, 0), (1, 2), (2, 0)], knot_values=[0, 0, 0, 1, 1, 1], degree=2)
    doc.groups.new('G').extend([hatch])
    doc.rootdict.add_new_dict('D').add_xrecord('X').reset([(1, 'KORVO_OBJECT'), (3, 'C'), (90, 1), (310, b'x')])
    return doc


def damaged(text):
    """The drawing with broken owner links, and without its named-object dictionary."""
    objects = text.index('\nOBJECTS\n')
    root = text.index('\n  0\nDICTIONARY\n', objects)
    after = text.index('\n  0\n', root + 1)
    yield 'no-root', text[:root] + text[after:]
    for owner in ['\n330\n' + handle + '\n' for handle in ['A', 'C', 'D']]:
        yield 'lost-owner', text[:objects] + text[objects:].replace(owner, '\n330\nFFFF\n')


folder = Path(sys.argv[1])
for version in ['R12', 'R2018']:
    doc = make_drawing(version)
    doc.saveas(folder / version)
    if version != 'R12':
        for number, (name, text) in enumerate(damaged((folder / version).read_text(encoding='gbk'))):
            (folder / f'{version}-{name}-{number}').write_text(text, encoding='gbk')
    for entity in doc.modelspace():
        text = io.StringIO()
        entity.export_dxf(TagWriter(text, doc.dxfversion))
        (folder / f'{version}-{entity.dxf.handle}').write_text(
            '0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n2\nB\n0\nPOINT\n0\nENDBLK\n0\nENDSEC\n'
            f'0\nSECTION\n2\nENTITIES\n{text.getvalue()}0\nENDSEC\n0\nEOF\n', encoding='utf-8')
