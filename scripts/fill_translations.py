#!/usr/bin/env python3
"""Fills the translations of a .ts file from a glossary (source<TAB>translation per line).

With "--identity" instead of a glossary every text translates to itself: the
English file then holds real entries, so loading it is a real language switch.
"""
import sys
import xml.etree.ElementTree as ET


def load_glossary(path):
    glossary = {}
    with open(path, encoding="utf-8") as handle:
        for line in handle:
            line = line.rstrip("\n")
            if not line or line.startswith("#") or "\t" not in line:
                continue
            source, translation = line.split("\t", 1)
            glossary[source.replace("\\n", "\n")] = translation.replace("\\n", "\n")
    return glossary


def main(ts_path, glossary_path):
    identity = glossary_path == "--identity"
    glossary = {} if identity else load_glossary(glossary_path)
    tree = ET.parse(ts_path)
    missing = []
    for message in tree.iter("message"):
        source = message.findtext("source")
        translation = message.find("translation")
        if identity:
            translation.text = source
            translation.attrib.pop("type", None)
        elif source in glossary:
            translation.text = glossary[source]
            translation.attrib.pop("type", None)
        elif translation.attrib.get("type") == "unfinished":
            missing.append(source)
    with open(ts_path, "w", encoding="utf-8") as out:
        out.write('<?xml version="1.0" encoding="utf-8"?>\n<!DOCTYPE TS>\n')
        out.write(ET.tostring(tree.getroot(), encoding="unicode"))
        out.write("\n")
    for source in missing:
        print(f"{ts_path}: no translation for {source!r}", file=sys.stderr)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
