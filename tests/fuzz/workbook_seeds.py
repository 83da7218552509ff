"""Writes a small workbook as an archive and as a list of parts, and a report template as such a list."""
import io
import sys
import zipfile
from pathlib import Path

import openpyxl


def listed(archive):
    with zipfile.ZipFile(archive) as parts:
        names = [name for name in parts.namelist() if not any(word in name for word in ('theme', 'docProps', 'styles'))]
        return b''.join(b'\f' + name.encode() + b'\n' + parts.read(name) for name in names)


book = openpyxl.Workbook()
sheet = book.active
sheet.append(['里程', 1.5, True, '=B1*2', '_x000D_'])
sheet.merge_cells('A2:C3')
sheet.row_dimensions[2].height = 30
sheet.column_dimensions['B'].number_format = '0.0'
sheet.print_area = 'A1:E3'
book.create_sheet('第二页')['XFD1048576'] = 1
small = io.BytesIO()
book.save(small)

folder = Path(sys.argv[1])
(folder / 'archive').write_bytes(small.getvalue())
(folder / 'parts').write_bytes(listed(small))
(folder / 'template').write_bytes(listed(min(Path('res/ferrana/excel').glob('*.xlsx'), key=lambda f: f.stat().st_size)))
