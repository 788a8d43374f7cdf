"""Prints what a .docx holds, as JSON, read with python-docx: paragraphs outside tables
(text, alignment, bold), tables (cell texts) and inline pictures (size, bytes' type)."""
import hashlib
import json
import sys

import docx
from docx.table import Table
from docx.text.paragraph import Paragraph
from docx.enum.text import WD_ALIGN_PARAGRAPH

ALIGN = {None: "left", WD_ALIGN_PARAGRAPH.LEFT: "left", WD_ALIGN_PARAGRAPH.CENTER: "center",
         WD_ALIGN_PARAGRAPH.JUSTIFY: "justify", WD_ALIGN_PARAGRAPH.RIGHT: "right"}

# The exports are templates, which docx.Document() refuses: their main part is read as a document.
from docx.opc.package import OpcPackage
from docx.opc.part import PartFactory
from docx.parts.document import DocumentPart

WML_TEMPLATE_MAIN = "application/vnd.openxmlformats-officedocument.wordprocessingml.template.main+xml"
PartFactory.part_type_for[WML_TEMPLATE_MAIN] = DocumentPart
part = OpcPackage.open(sys.argv[1]).main_document_part
d = part.document
body = d.element.body
out = {"blocks": [], "tables": [], "pictures": [], "contentType": part.content_type}
for child in body.iterchildren():
    tag = child.tag.rsplit("}", 1)[-1]
    if tag == "p":
        p = Paragraph(child, d)
        has_picture = bool(child.xpath(".//pic:pic"))
        out["blocks"].append({"kind": "picture" if has_picture else "paragraph", "text": p.text,
                              "align": ALIGN.get(p.alignment, str(p.alignment)),
                              "bold": all(r.bold for r in p.runs) if p.runs else None})
    elif tag == "tbl":
        t = Table(child, d)
        out["blocks"].append({"kind": "table"})
        cells = [[c.text for c in row.cells] for row in t.rows]
        aligns = sorted({ALIGN.get(p.alignment, str(p.alignment)) for row in t.rows for c in row.cells
                         for p in c.paragraphs})
        out["tables"].append({"rows": len(t.rows), "columns": len(t.columns), "cells": cells, "aligns": aligns})
for shape in d.inline_shapes:
    blip = shape._inline.graphic.graphicData.pic.blipFill.blip
    part = d.part.related_parts[blip.embed]
    out["pictures"].append({"width": shape.width, "height": shape.height, "content_type": part.content_type,
                            "sha1": hashlib.sha1(part.blob).hexdigest()})
out["section"] = {"width": d.sections[0].page_width, "left": d.sections[0].left_margin,
                  "right": d.sections[0].right_margin}
json.dump(out, sys.stdout, ensure_ascii=False)
