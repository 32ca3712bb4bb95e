#!/usr/bin/env python3
"""The message template and the catalogues against the sources.

  * data/languages/vondrellex.pot is what tools/i18n/extract-messages.py
    makes from the sources now (run it after changing a message);
  * every identifier literal in the sources is in the template, also one
    whose English text the extraction cannot see;
  * each catalogue passes msgfmt --check and translates every identifier of
    the template, with no fuzzy or empty entry and the template's English as
    msgid (msgmerge keeps them so);
  * translations keep the shape the program relies on: descriptors keep
    symbol and unit, leading and trailing spaces stay, file filters keep their
    patterns, at most one "&" and access keys unique where they share a menu
    or a window.

Usage: check-catalogues.py SOURCE_ROOT
"""
import importlib.util
import re
import subprocess
import sys
import tempfile
from pathlib import Path

root = Path(sys.argv[1])
spec = importlib.util.spec_from_file_location("extract", root / "tools/i18n/extract-messages.py")
extract = importlib.util.module_from_spec(spec)
spec.loader.exec_module(extract)

failures = []


def fail(message):
    failures.append(message)


def unquote(s):
    out, i = "", 0
    while i < len(s):
        if s[i] == "\\":
            out += {"n": "\n", "t": "\t", '"': '"', "\\": "\\"}.get(s[i + 1], "\\" + s[i + 1])
            i += 2
        else:
            out += s[i]
            i += 1
    return out


def read_po(path):
    """{msgctxt: (msgid, msgstr, fuzzy)} of the live entries (obsolete "#~" ones left out)."""
    entries, entry, field, fuzzy = {}, {}, None, False

    def finish():
        nonlocal entry, fuzzy
        if "msgctxt" in entry:
            entries[entry["msgctxt"]] = (entry.get("msgid", ""), entry.get("msgstr", ""), fuzzy)
        entry, fuzzy = {}, False

    for line in path.read_text(encoding="utf-8").splitlines():
        if line.startswith("#,") and "fuzzy" in line:
            finish()
            fuzzy = True
        elif line.startswith("#") or not line.strip():
            if "msgstr" in entry:
                finish()
        elif line.startswith('"'):
            entry[field] += unquote(line.strip()[1:-1])
        else:
            keyword, _, rest = line.partition(" ")
            if keyword == "msgctxt" and "msgstr" in entry:
                finish()
            field = keyword
            entry[field] = unquote(rest.strip()[1:-1])
    finish()
    return entries


languages = root / "data/languages"
template_path = languages / "vondrellex.pot"

# The template is up to date.
made = extract.template(extract.extract(root))
if template_path.read_text(encoding="utf-8") != made:
    fail("data/languages/vondrellex.pot is out of date: run tools/i18n/extract-messages.py")
template = {ctx: english for ctx, (english, _, _) in read_po(template_path).items()}

# Every identifier written in the sources is in the template.
literal = re.compile(rf'"({extract.ID})"')
for d in extract.SOURCE_DIRS:
    for path in sorted((root / d).rglob("*")):
        if path.suffix in (".cpp", ".h"):
            for ident in literal.findall(extract.strip_comments(path.read_text(encoding="utf-8"))):
                if ident not in template:
                    fail(f"{path.relative_to(root)}: {ident} is not in the template")
for unit in sorted({m.group(1) for m in re.finditer(r'"(module_\d\d)"', "".join(
        p.read_text(encoding="utf-8") for p in (root / "modules").glob("module_*.cpp")))}):
    if f"{unit}.message01" not in template:
        fail(f"{unit}: no display name in the template")

# Access keys that share a namespace: each menu, the main window (menu bar and
# its check boxes), the Preferences dialog.
GROUPS = [
    ["tform1.menuitem1", "tform1.menuitem16", "tform1.menuitem10", "tform1.menuitem5",
     "tform1.checkbox2", "tform1.checkbox1"],
    ["tform1.menuitem14", "tform1.menuitem9"],
    ["tform1.menuitem17", "tform1.menuitem18"],
    ["tform1.menuitem12", "tform1.menuitem19"],
    ["tform1.menuitem2", "tform1.menuitem15", "tform1.menuitem7", "tform1.menuitem6"],
    ["tform4.button3", "tform4.button2", "tform4.button1"],
]


def access_key(text):
    m = re.search(r"&([^&])", text)
    return m.group(1).lower() if m else None


for po in sorted(languages.glob("*.po")):
    name = po.name
    check = subprocess.run(["msgfmt", "--check", "-o", "/dev/null", str(po)], capture_output=True, text=True)
    if check.returncode != 0:
        fail(f"{name}: msgfmt --check: {check.stderr.strip()}")
    entries = read_po(po)
    for ctx, english in template.items():
        if ctx not in entries:
            fail(f"{name}: {ctx} is missing")
            continue
        msgid, text, fuzzy = entries[ctx]
        if fuzzy or not text:
            fail(f"{name}: {ctx} is {'fuzzy' if fuzzy else 'not translated'}")
            continue
        if msgid != english:
            fail(f"{name}: {ctx} translates {msgid!r}, the program says {english!r}")
        if ctx.startswith("module_") and not ctx.endswith(".message01"):
            if text.split("|")[:2] != english.split("|")[:2] or text.count("|") != 2:
                fail(f"{name}: {ctx}: {text!r} must keep {'|'.join(english.split('|')[:2])}|...")
        if (text[:1] == " ") != (english[:1] == " ") or (text[-1:] == " ") != (english[-1:] == " "):
            fail(f"{name}: {ctx}: {text!r} must keep the spaces around {english!r}")
        if text.count("&") != english.count("&"):
            fail(f"{name}: {ctx}: {text!r} has not the access keys of {english!r}")
        # A file filter ("text files (*.txt)|*.txt|"): its patterns stay.
        if "|" in english and "*" in english and not ctx.startswith("module_"):
            if text.split("|")[1::2] != english.split("|")[1::2]:
                fail(f"{name}: {ctx}: the file patterns of {english!r} changed in {text!r}")
    for ctx in entries:
        if ctx not in template:
            fail(f"{name}: {ctx} is no longer used (msgmerge marks it obsolete)")
    for group in GROUPS:
        keys = [access_key(entries.get(f"{c}.caption", ("", "", False))[1]) for c in group]
        keys = [k for k in keys if k]
        if len(keys) != len(set(keys)):
            fail(f"{name}: access keys repeat among {', '.join(group)}: {keys}")

for f in failures:
    print("FAIL", f)
if failures:
    sys.exit(1)
print(f"template with {len(template)} messages; catalogues complete:",
      ", ".join(p.name for p in sorted(languages.glob("*.po"))))
