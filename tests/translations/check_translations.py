#!/usr/bin/env python3
"""Refreshes a copy of each .ts file from the code with lupdate, as
`update_translations` would, and fails when the copy has a text without a
finished translation, a translation whose text the code no longer has, or a
translation that does not keep its text's placeholders, line breaks and
mnemonic. lupdate's own complaints (tr() in a class without Q_OBJECT, which
the program would look up in the wrong context) fail it too.

    check_translations.py LUPDATE SOURCES_LIST TS_FILE...
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET


def text_of(element):
    """An element's text with lupdate's <byte value="xd"/> put back as characters."""
    if element is None:
        return ""
    out = element.text or ""
    for child in element:
        if child.tag == "byte":
            value = child.get("value")
            out += chr(int(value[1:], 16) if value.startswith("x") else int(value))
        out += child.tail or ""
    return out


def placeholders(text):
    return sorted(re.findall(r"%L?\d+", text))


def mnemonics(text):
    # "&&" is a literal ampersand; "& " and a trailing "&" mark nothing.
    return len(re.findall(r"&[^&\s]", text.replace("&&", "")))


def check(lupdate, sources, ts_file, work):
    problems = []
    copy = os.path.join(work, os.path.basename(ts_file))
    shutil.copyfile(ts_file, copy)
    run = subprocess.run([lupdate, "-locations", "none", "@" + sources, "-ts", copy],
                         capture_output=True, text=True)
    if run.returncode != 0:
        return ["lupdate failed: " + run.stdout + run.stderr]
    for line in (run.stdout + run.stderr).splitlines():
        if re.match(r".+:\d+: ", line):
            problems.append("lupdate: " + line)
    root = ET.parse(copy).getroot()
    for context in root.iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            source = text_of(message.find("source"))
            translation_element = message.find("translation")
            kind = translation_element.get("type") if translation_element is not None else "unfinished"
            translation = text_of(translation_element)
            where = "%s: %r" % (name, source)
            if kind in ("obsolete", "vanished"):
                problems.append("no longer in the code: " + where)
            elif kind == "unfinished" or not translation:
                problems.append("not translated: " + where)
            else:
                if placeholders(source) != placeholders(translation):
                    problems.append("placeholders differ: %s -> %r" % (where, translation))
                if source.count("\r") != translation.count("\r"):
                    problems.append("line breaks differ: %s -> %r" % (where, translation))
                if mnemonics(source) != mnemonics(translation):
                    problems.append("mnemonic differs: %s -> %r" % (where, translation))
    return problems


def main():
    lupdate, sources, ts_files = sys.argv[1], sys.argv[2], sys.argv[3:]
    failed = False
    with tempfile.TemporaryDirectory() as work:
        for ts_file in ts_files:
            problems = check(lupdate, sources, ts_file, work)
            for p in problems:
                print("%s: %s" % (os.path.basename(ts_file), p))
            failed = failed or bool(problems)
            if not problems:
                print("%s: complete" % os.path.basename(ts_file))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
