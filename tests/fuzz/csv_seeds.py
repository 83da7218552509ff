"""Writes a small file for each keyword in the table of kinds, in two encodings, into the folder that is given."""
import re
import sys
from pathlib import Path

HEADINGS = '里程,里程标识,起点里程,中心里程,断前里程,名称,标高'
ROWS = ['1200.5,0,1300,1,岛式,双线,9,50,250,20,5,5,1,1,1,1,1,1,1,1', '1e300,-1,2147483648,1e-9,,左线,nan,0x10,1e9,-0']

kinds = Path('ferrana/elements/list/element_kinds.cpp').read_text(encoding='utf-8')
for keyword in re.findall(r'"([A-Z]+)"', kinds):
    for row, encoding in zip(ROWS, ['gb18030', 'utf-8-sig']):
        text = f'Type,{keyword},Ver,1,DateTime,,Name,,Note,\r\n{HEADINGS}\r\n{row}\r\n'
        Path(sys.argv[1], f'{keyword}-{encoding}').write_bytes(text.encode(encoding))
