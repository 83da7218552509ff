#!/usr/bin/python3
"""Writes the report templates in res/ferrana/excel.

Each sheet is one printed page with blank sample records. The footer rows and the column groups are fixed by
ferrana/reports/workbook/templates.h; everything else is style, which users may change in a spreadsheet program.
"""
from dataclasses import dataclass
from pathlib import Path

from openpyxl import Workbook
from openpyxl.styles import Alignment, Border, Font, PatternFill, Side
from openpyxl.utils import get_column_letter
from openpyxl.worksheet.page import PageMargins

# Column widths, in digits.
COUNT, LENGTH, NORTH, EAST, ANGLE, STAKE, NOTE = 8, 12, 14, 15, 15, 19, 16

BOX = Border(*[Side(style="thin")] * 4)
SHADE = PatternFill("solid", fgColor="F2F2F2")


@dataclass
class Column:
    title: str
    width: int
    group: str = ""
    short: bool = False  # its cells stand between two records


def grouped(group, *columns):
    return [Column(column.title, column.width, group, column.short) for column in columns]


def between(title, width=LENGTH):
    return Column(title, width, short=True)


def position(x="X", y="Y"):
    return Column(x, NORTH), Column(y, EAST)


class Page:
    def __init__(self, sheet, title, columns):
        self.sheet, self.columns = sheet, columns
        sheet.title = title
        sheet.sheet_view.showGridLines = False
        for number, column in enumerate(columns, 1):
            sheet.column_dimensions[get_column_letter(number)].width = column.width
        self.line(1, title, 34, size=16, bold=True)

    def cell(self, top, left, bottom, right, text=None, size=10, bold=False, align="center", border=None, fill=None):
        """One cell, or a merged range. All its cells get the format, as any may be left alone when rows are cut."""
        if (top, left) != (bottom, right):
            self.sheet.merge_cells(start_row=top, start_column=left, end_row=bottom, end_column=right)
        self.sheet.cell(top, left, text)
        for row in self.sheet.iter_rows(top, bottom, left, right):
            for cell in row:
                cell.font = Font(name="宋体", size=size, bold=bold, charset=134)
                cell.alignment = Alignment(horizontal=align, vertical="center", shrink_to_fit=True)
                cell.number_format = "@"
                cell.border = border or Border()
                cell.fill = fill or PatternFill()

    def heights(self, first, last, points):
        for row in range(first, last + 1):
            self.sheet.row_dimensions[row].height = points

    def line(self, row, text, height, **style):
        self.cell(row, 1, row, len(self.columns), text, **style)
        self.heights(row, row, height)

    def header(self, top, left, bottom, right, text):
        self.cell(top, left, bottom, right, text, bold=True, border=BOX, fill=SHADE)

    def label(self):
        self.line(2, "第1页  共1页", 18, align="right")

    def finish(self, footer, paper, orientation):
        self.line(footer, (" " * 20).join(["编制：", "复核：", "审核：", "日期："]), 28, align="left")
        setup = self.sheet.page_setup
        setup.paperSize, setup.orientation, setup.fitToWidth, setup.fitToHeight = paper, orientation, 1, 0
        self.sheet.sheet_properties.pageSetUpPr.fitToPage = True
        self.sheet.print_options.horizontalCentered = True
        self.sheet.page_margins = PageMargins(left=0.6, right=0.6, top=0.5, bottom=0.5, header=0.3, footer=0.3)


def one_row(sheet, title, footer, columns, labelled=True):
    page = Page(sheet, title, columns)
    header = 3 if labelled else 2
    if labelled:
        page.label()
    for number, column in enumerate(columns, 1):
        page.header(header, number, header, number, column.title)
        for row in range(header + 1, footer):
            page.cell(row, number, row, number, border=BOX)
    page.heights(header, footer - 1, 22)
    page.finish(footer, sheet.PAPERSIZE_A4, "portrait")


def two_rows(sheet, title, footer, columns):
    page = Page(sheet, title, columns)
    page.label()
    groups = [column.group for column in columns]
    for number, column in enumerate(columns, 1):
        page.header(4 if column.group else 3, number, 4, number, column.title)
        if column.group and groups.index(column.group) == number - 1:
            page.header(3, number, 3, number + groups.count(column.group) - 1, column.group)
        for row in range(4 if column.short else 5, footer, 2):
            page.cell(max(row, 5), number, min(row + 1, footer - 1), number, border=BOX)
    page.heights(3, 4, 18)
    page.heights(5, footer - 1, 10.5)
    page.finish(footer, sheet.PAPERSIZE_A3, "landscape")


def save(stem, layout, *sheets, **options):
    workbook = Workbook()
    workbook.remove(workbook.active)
    workbook.properties.creator = "Ferrana"
    for title, footer, columns in sheets:
        layout(workbook.create_sheet(), title, footer, columns, **options)
    folder = Path(__file__).resolve().parent.parent / "res/ferrana/excel"
    folder.mkdir(exist_ok=True)
    workbook.save(folder / f"{stem}.xlsx")


def even(width, *titles):
    return [Column(title, width) for title in titles]


TRACK = between("长短链"), between("站间距"), *position("中心坐标X", "中心坐标Y")

save("xjj", one_row, ("线间距及坐标表", 7, [
    Column("正线里程", NOTE), *position("正线X坐标", "正线Y坐标"),
    Column("设计线里程", NOTE), *position("设计线X坐标", "设计线Y坐标"), Column("线间距", 10)]))
save("qxzl", two_rows, ("曲线表", 19, [
    Column("交点号", COUNT), *grouped("交点坐标(m)", *position()), between("方位角", ANGLE),
    *grouped("偏      角", *even(ANGLE, "左 偏", "右 偏")),
    Column("曲线起点里程", STAKE), *grouped("曲线起点坐标", *position()),
    Column("曲线终点里程", STAKE), *grouped("曲线终点坐标", *position()),
    Column("半经(m)", 9), *even(LENGTH, "前缓长l1(m)", "后缓长l2(m)", "切线长T1(m)", "切线长T2(m)", "外矢距E(m)"),
    Column("曲线全长L(m)", 13), between("长短链(m)"), between("夹直线(m)"), between("交点间距(m)")]))
save("zhzb", one_row, ("桩号坐标表", 20, even(21, "里程", "X", "Y", "点类型")), labelled=False)
save("cz", two_rows, ("车站表", 13, [
    Column("序号", COUNT), Column("车站名称", 22), Column("中心里程", STAKE), *grouped("右线", *TRACK),
    *grouped("左线", *TRACK), Column("线间距", 22), Column("车站轨面高程", NOTE)]))
save("qxpd", one_row,
     ("平面特征表", 7, even(21, "项目", "单位", "长度", "占全长百分百")),
     ("曲线统计表", 6, [*even(10, "半径", "个数"), *even(NOTE, "长度(m)", "占曲线百分比", "左偏角", "右偏角")]),
     ("坡度统计表", 14, [Column("坡度（绝对值）范围（‰", 27), *even(19, "坡段数（个）", "坡段长度（m）", "占全长百分比")]))
save("pd", two_rows, ("坡度表", 15, [
    Column("序号", 10), *even(23, "变坡点里程", "竖曲线起点里程", "竖曲线终点里程"),
    *even(15, "半  径(m)", "切线长T(m)", "外矢距E(m)"), between("设计坡度", 15), between("坡长", 15),
    *even(15, "设计高程(m)", "轨面高程(m)")]))
save("zzgc", one_row, ("诸桩高程表", 30, even(21, "里程", "设计高程", "轨面高程", "备注")))
save("tsdgc", one_row, ("特殊点高程表", 20, even(28, "里程", "高程", "类型")), labelled=False)
