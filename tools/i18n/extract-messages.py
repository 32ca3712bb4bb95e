#!/usr/bin/env python3
"""Writes the message template data/languages/vondrellex.pot from the sources.

Every translatable text of vondrellex has an identifier, which the catalogues
carry as msgctxt, and a built-in English text, their msgid. They are found as:

  * an identifier literal followed by the English literal, in any call:
    T("tform1.caption", "..."), Text(...), translator::Message(...),
    internal::ShowMessage("commonproc.message01", "..."), or the arguments
    of the menu and side builders of the main window;
  * the modules' Definition tables: "module_NN" and its display name
    (message01), and the {"messageNN", "symbol", "unit", "description"}
    parameters of the file, each kept as the descriptor
    "symbol|unit|description"; the attenuators (Definition("module_NN",
    name, resistors, ...)) share the parameters of modules/attenuator.cpp,
    R3 only with three resistors.

Identifiers are "<unit>.messageNN" and "tform<N>.<control>.caption",
"tform<N>.caption", "tform1.grid.columnN", and "result.<part>.<name>" for the
headings and column heads of a calculation's written result. Comments are
skipped.

Usage: extract-messages.py [SOURCE_ROOT [OUTPUT]]   (OUTPUT "-" for stdout)
Then bring the catalogues up to date:
  msgmerge --update --backup=none --no-fuzzy-matching data/languages/hu.po data/languages/vondrellex.pot
  (the same for de.po), translate the new or fuzzy entries, and check with
  msgfmt --check -o /dev/null data/languages/hu.po
"""
import re
import sys
from pathlib import Path

SOURCE_DIRS = ["app", "calculation", "common", "forms", "modules"]
ID = r"(?:[a-z][a-z0-9_]*\.message\d\d|tform\d+(?:\.[a-z0-9]+)*|result\.[a-z]+\.[a-z0-9]+)"
LITERAL = r'"(?:[^"\\\n]|\\.)*"'
LITERALS = rf"(?:{LITERAL}\s*)+"
PAIR = re.compile(rf'"({ID})"\s*,\s*({LITERALS})')
MODULE_PAIR = re.compile(rf'\{{\s*"(message\d\d)"\s*,\s*({LITERAL})\s*,\s*({LITERAL})\s*,\s*({LITERALS})\}}')
MODULE_UNIT = re.compile(rf'"(module_\d\d)"\s*,\s*({LITERALS})')
ATTENUATOR = re.compile(rf'Definition\(\s*"(module_\d\d)"\s*,\s*{LITERALS},\s*(\d+)')


def strip_comments(code):
    """The code with // and /* */ comments blanked (line breaks kept)."""
    out, i, n = [], 0, len(code)
    while i < n:
        c = code[i]
        if c in "\"'":
            j = i + 1
            while j < n and code[j] != c:
                j += 2 if code[j] == "\\" else 1
            out.append(code[i:j + 1])
            i = j + 1
        elif code.startswith("//", i):
            j = code.find("\n", i)
            i = n if j < 0 else j
        elif code.startswith("/*", i):
            j = code.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append("\n" * code.count("\n", i, j))
            i = j
        else:
            out.append(c)
            i += 1
    return "".join(out)


def decode(literals):
    """The text of adjacent C++ string literals."""
    text = ""
    for lit in re.findall(LITERAL, literals):
        body, i = lit[1:-1], 0
        while i < len(body):
            c = body[i]
            if c != "\\":
                text += c
                i += 1
                continue
            e = body[i + 1]
            if e == "u":
                text += chr(int(body[i + 2:i + 6], 16))
                i += 6
            elif e == "U":
                text += chr(int(body[i + 2:i + 10], 16))
                i += 10
            else:
                simple = {"n": "\n", "t": "\t", "\\": "\\", '"': '"', "'": "'", "r": "\r"}
                if e not in simple:
                    raise ValueError(f"escape \\{e} in {lit}")
                text += simple[e]
                i += 2
    return text


def po_string(text):
    escaped = text.replace("\\", "\\\\").replace('"', '\\"').replace("\t", "\\t").replace("\r", "\\r")
    lines = escaped.split("\n")
    if len(lines) == 1:
        return f'"{escaped}"'
    parts = [line + "\\n" for line in lines[:-1]] + ([lines[-1]] if lines[-1] else [])
    return '""\n' + "\n".join(f'"{p}"' for p in parts)


def descriptor(fields):
    """The catalogue's text of a parameter: "symbol|unit|description"."""
    return "|".join(decode(f) for f in fields)


def extract(root):
    """[(identifier, english, file)] in the order of the sources."""
    found, where = {}, {}
    order = []

    def add(ident, english, path):
        if ident in found and found[ident] != english:
            raise SystemExit(f"{ident}: two English texts, {found[ident]!r} ({where[ident]}) and "
                             f"{english!r} ({path})")
        if ident not in found:
            found[ident], where[ident] = english, path
            order.append(ident)

    files = sorted(p for d in SOURCE_DIRS for p in (root / d).rglob("*") if p.suffix in (".cpp", ".h"))
    attenuator = root / "modules" / "attenuator.cpp"
    shared = []  # the attenuators' pairs: (number, english, only with three resistors)
    for line in strip_comments(attenuator.read_text(encoding="utf-8")).splitlines():
        for number, *fields in MODULE_PAIR.findall(line):
            shared.append((number, descriptor(fields), "resistors == 3" in line))

    for path in files:
        rel = path.relative_to(root).as_posix()
        code = strip_comments(path.read_text(encoding="utf-8"))
        for ident, english in PAIR.findall(code):
            add(ident, decode(english), rel)
        if re.fullmatch(r"module_\d\d\.cpp", path.name):
            units = MODULE_UNIT.findall(code)
            if len(units) != 1:
                raise SystemExit(f"{rel}: expected one module unit and its name, found {len(units)}")
            unit, name = units[0][0], decode(units[0][1])
            add(f"{unit}.message01", name, rel)
            pairs = [(n, descriptor(fields)) for n, *fields in MODULE_PAIR.findall(code)]
            for match in ATTENUATOR.finditer(code):
                resistors = int(match.group(2))
                pairs += [(n, e) for n, e, third in shared if resistors == 3 or not third]
            for number, english in sorted(pairs):
                add(f"{unit}.{number}", english, rel)
    return [(i, found[i], where[i]) for i in order]


HEADER = """\
# Message template of vondrellex (Quorvandelistrand).
# Made by tools/i18n/extract-messages.py from the sources: do not edit by hand.
# msgctxt is the message's identifier, msgid its English text.
#, fuzzy
msgid ""
msgstr ""
"Project-Id-Version: vondrellex\\n"
"Report-Msgid-Bugs-To: \\n"
"PO-Revision-Date: YEAR-MO-DA HO:MI+ZONE\\n"
"Last-Translator: FULL NAME <EMAIL@ADDRESS>\\n"
"Language-Team: LANGUAGE <LL@li.org>\\n"
"Language: \\n"
"MIME-Version: 1.0\\n"
"Content-Type: text/plain; charset=UTF-8\\n"
"Content-Transfer-Encoding: 8bit\\n"
"""


def template(entries):
    out = [HEADER]
    for ident, english, path in entries:
        out.append(f"\n#: {path}\nmsgctxt {po_string(ident)}\nmsgid {po_string(english)}\nmsgstr \"\"\n")
    return "".join(out)


def main():
    root = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parents[2]
    output = sys.argv[2] if len(sys.argv) > 2 else str(root / "data" / "languages" / "vondrellex.pot")
    text = template(extract(root))
    if output == "-":
        sys.stdout.write(text)
    else:
        Path(output).write_text(text, encoding="utf-8")


if __name__ == "__main__":
    main()
