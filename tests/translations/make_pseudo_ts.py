#!/usr/bin/env python3
"""Writes a pseudo-translation of the program's texts: every text of the given
.ts files (all of them, so that a text missing from one still comes in), its
translation the source text between "[!! " and " !!]". Place markers and
& accelerators stay as they are, inside the marks. A text that shows without
the marks in the program never went through the translation lookup.

Usage: make_pseudo_ts.py OUT.ts IN.ts...
"""
import sys
import xml.etree.ElementTree as ET

Open, Close = "[!! ", " !!]"


def main(out, inputs):
    contexts = {}  # name -> {(source, comment): numerus}
    for path in inputs:
        for context in ET.parse(path).getroot().iter("context"):
            messages = contexts.setdefault(context.findtext("name"), {})
            for message in context.iter("message"):
                key = (message.findtext("source"), message.findtext("comment"))
                messages[key] = message.get("numerus") == "yes"

    # English rules: two plural forms.
    root = ET.Element("TS", version="2.1", language="en", sourcelanguage="en")
    for name in sorted(contexts):
        context = ET.SubElement(root, "context")
        ET.SubElement(context, "name").text = name
        for (source, comment), numerus in sorted(contexts[name].items(), key=lambda i: i[0][0]):
            message = ET.SubElement(context, "message")
            ET.SubElement(message, "source").text = source
            if comment is not None:
                ET.SubElement(message, "comment").text = comment
            translation = ET.SubElement(message, "translation")
            if numerus:
                message.set("numerus", "yes")
                for _ in range(2):
                    ET.SubElement(translation, "numerusform").text = Open + source + Close
            else:
                translation.text = Open + source + Close
    ET.ElementTree(root).write(out, encoding="utf-8", xml_declaration=True)


if __name__ == "__main__":
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2:])
