#!/usr/bin/env python3
"""Writes small workbooks that claim far more than they hold, into a folder:
a row repeated a million times, megabyte cells repeated, millions of empty
shared strings, one long shared string used by 30,000 cells, and a cell of a
hundred million nested elements; and CSV files of one row of 500,001 and of
1,000,001 fields. Used to measure the readers' peak memory and
time with /usr/bin/time -v (see BENCHMARKS.md).

    bench/hostile_workbooks.py FOLDER
"""
import os
import sys
import zipfile

ODS_HEAD = ('<?xml version="1.0" encoding="UTF-8"?><office:document-content '
            'xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" '
            'xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" '
            'xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"><office:body><office:spreadsheet>'
            '<table:table table:name="Elenco">')
ODS_TAIL = '</table:table></office:spreadsheet></office:body></office:document-content>'
MAIN = 'http://schemas.openxmlformats.org/spreadsheetml/2006/main'
RELATIONS = 'http://schemas.openxmlformats.org/officeDocument/2006/relationships'


def ods(path, content):
    with zipfile.ZipFile(path, 'w') as book:
        book.writestr(zipfile.ZipInfo('mimetype'), 'application/vnd.oasis.opendocument.spreadsheet')
        book.writestr('content.xml', ODS_HEAD + content + ODS_TAIL, zipfile.ZIP_DEFLATED, 9)


def xlsx(path, sheet, strings=None):
    with zipfile.ZipFile(path, 'w', zipfile.ZIP_DEFLATED, compresslevel=9) as book:
        book.writestr('[Content_Types].xml', '<Types/>')
        book.writestr('xl/workbook.xml', f'<workbook xmlns="{MAIN}" xmlns:r="{RELATIONS}"><sheets>'
                      '<sheet name="Elenco" sheetId="1" r:id="rId1"/></sheets></workbook>')
        book.writestr('xl/_rels/workbook.xml.rels',
                      '<Relationships><Relationship Id="rId1" Type="x/worksheet" Target="worksheets/sheet1.xml"/>'
                      '<Relationship Id="rId2" Type="x/sharedStrings" Target="sharedStrings.xml"/></Relationships>')
        book.writestr('xl/worksheets/sheet1.xml', f'<worksheet xmlns="{MAIN}"><sheetData>{sheet}</sheetData></worksheet>')
        if strings is not None:
            with book.open('xl/sharedStrings.xml', 'w') as part:
                for piece in strings:
                    part.write(piece.encode())


def cell(text):
    return f'<table:table-cell office:value-type="string"><text:p>{text}</text:p></table:table-cell>'


def main():
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    header = '<table:table-row>' + cell('Codice Fiscale') + '</table:table-row>'
    # One row of a code, repeated to the last row a sheet has.
    ods(os.path.join(folder, 'row-repeated.ods'), header + '<table:table-row table:number-rows-repeated="1048574">'
        + cell('RSSMRA85T10A562S') + '</table:table-row>')
    # Fifteen cells of a megabyte, the row repeated.
    ods(os.path.join(folder, 'megabyte-cells.ods'), header + '<table:table-row table:number-rows-repeated="1000000">'
        '<table:table-cell table:number-columns-repeated="15" office:value-type="string"><text:p>'
        + 'A' * (1 << 20) + '</text:p></table:table-cell></table:table-row>')
    row = '<row r="1"><c r="A1" t="inlineStr"><is><t>Codice Fiscale</t></is></c></row>'
    # 255 MiB of empty shared strings.
    count = (255 << 20) // len('<si/>')
    xlsx(os.path.join(folder, 'empty-strings.xlsx'), row + '<row r="2"><c r="A2" t="s"><v>0</v></c></row>',
         [f'<sst xmlns="{MAIN}">'] + ['<si/>' * 4096] * (count // 4096) + ['</sst>'])
    # One shared string of a megabyte, shown by 30,000 cells.
    cells = ''.join(f'<row r="{r}">' + ''.join(f'<c r="{c}{r}" t="s"><v>0</v></c>' for c in 'BCDEFGHIJK') + '</row>'
                    for r in range(2, 3002))
    xlsx(os.path.join(folder, 'long-string.xlsx'), row + cells,
         [f'<sst xmlns="{MAIN}"><si><t>' + 'B' * (1 << 20) + '</t></si></sst>'])
    # A cell of a hundred million nested elements.
    depth = 100_000_000
    with zipfile.ZipFile(os.path.join(folder, 'nested.xlsx'), 'w', zipfile.ZIP_DEFLATED, compresslevel=9) as book:
        book.writestr('[Content_Types].xml', '<Types/>')
        book.writestr('xl/workbook.xml', f'<workbook xmlns="{MAIN}" xmlns:r="{RELATIONS}"><sheets>'
                      '<sheet name="Elenco" sheetId="1" r:id="rId1"/></sheets></workbook>')
        book.writestr('xl/_rels/workbook.xml.rels',
                      '<Relationships><Relationship Id="rId1" Type="x/worksheet" '
                      'Target="worksheets/sheet1.xml"/></Relationships>')
        with book.open('xl/worksheets/sheet1.xml', 'w') as part:
            part.write(f'<worksheet xmlns="{MAIN}"><sheetData>{row}<row r="2"><c r="A2" t="inlineStr"><is>'.encode())
            for _ in range(depth // 1_000_000):
                part.write(b'<r>' * 1_000_000)
            for _ in range(depth // 1_000_000):
                part.write(b'</r>' * 1_000_000)
            part.write(b'</is></c></row></sheetData></worksheet>')
    # A megabyte of one row: a code, then 500,000 one-letter fields.
    with open(os.path.join(folder, 'wide.csv'), 'w') as wide:
        wide.write('Codice Fiscale\nRSSMRA85T10A562S' + ',a' * 500_000 + '\n')
    # A megabyte of one row of a million empty fields after the code.
    with open(os.path.join(folder, 'million.csv'), 'w') as wide:
        wide.write('Codice Fiscale\nRSSMRA85T10A562S' + ',' * 1_000_000 + '\n')


if __name__ == '__main__':
    main()
