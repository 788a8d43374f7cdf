"""The baseline: openpyxl in write-only mode writes the grid the benchmark writes (same
texts, "@" format, bold titles, column widths) and prints its time and extra peak memory."""
import json
import sys
import time

import openpyxl
from openpyxl.cell import WriteOnlyCell
from openpyxl.styles import Font
from openpyxl.utils import get_column_letter


def vm(field):
    with open("/proc/self/status") as f:
        for line in f:
            if line.startswith(field):
                return int(line.split()[1]) * 1024
    return 0


def cell_text(r, c):
    if r == 0:
        return "" if c == 0 else " Colonna %d" % c
    if c == 0:
        return str(r)
    if c == 3:
        return "%05d" % (r % 100000)
    return "Valore %d-%d testo" % (r, c)


rows, columns, path = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3]
grid = [[cell_text(r, c) for c in range(columns)] for r in range(rows)]

with open("/proc/self/clear_refs", "w") as f:
    f.write("5")
before = vm("VmRSS:")
start = time.perf_counter()
wb = openpyxl.Workbook(write_only=True)
ws = wb.create_sheet("Tutte le partenze")
for c in range(columns):
    longest = max(len(grid[r][c].strip()) for r in range(rows))
    ws.column_dimensions[get_column_letter(c + 1)].width = longest + 1
bold = Font(bold=True)
for r, row in enumerate(grid):
    out = []
    for c, text in enumerate(row):
        cell = WriteOnlyCell(ws, value=text.strip() or None)
        cell.number_format = "@"
        if r == 0 and c >= 1:
            cell.font = bold
        out.append(cell)
    ws.append(out)
wb.save(path)
seconds = time.perf_counter() - start
json.dump({"seconds": seconds, "peak_extra_bytes": vm("VmHWM:") - before}, sys.stdout)
