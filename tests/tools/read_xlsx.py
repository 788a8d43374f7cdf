"""Prints what an .xlsx holds, as JSON, read with openpyxl: sheet names, and for the first
sheet its dimension, every cell's value, number format, boldness and wrapping, the column
widths, the row heights set and the selected cell."""
import json
import re
import sys
import zipfile

import openpyxl

wb = openpyxl.load_workbook(sys.argv[1])
ws = wb.worksheets[0]
types = zipfile.ZipFile(sys.argv[1]).read("[Content_Types].xml").decode()
main = re.search(r'PartName="/xl/workbook.xml" ContentType="([^"]+)"', types)
out = {"contentType": main.group(1) if main else "",
       "sheets": wb.sheetnames, "dimension": ws.dimensions, "values": [], "formats": [], "bold": []}
formats, bold, wrapped = set(), [], []
for row in ws.iter_rows():
    out["values"].append([c.value for c in row])
    for c in row:
        formats.add(c.number_format)
        if c.font is not None and c.font.b:
            bold.append(c.coordinate)
        if c.alignment is not None and c.alignment.wrap_text:
            wrapped.append(c.coordinate)
out["formats"] = sorted(formats)
out["bold"] = bold
out["wrapped"] = wrapped
out["widths"] = {k: v.width for k, v in ws.column_dimensions.items() if v.customWidth}
out["heights"] = {str(k): v.height for k, v in ws.row_dimensions.items() if v.height is not None}
out["selection"] = ws.sheet_view.selection[0].activeCell if ws.sheet_view.selection else None
out["active"] = wb.active.title
json.dump(out, sys.stdout, ensure_ascii=False)
