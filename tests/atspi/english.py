"""The program under an English locale as a screen reader hears it: every
object of the main window, the palette and the contrast check has an English
name and description, with no Japanese character in any."""
import re
import sys

import pigmora_atspi as pa

# Kana, kanji, CJK punctuation, full-width and half-width forms.
JAPANESE = re.compile("[\u3000-\u30ff\u3400-\u4dbf\u4e00-\u9fff\uf900-\ufaff\uff00-\uffef]")

app = pa.application()
main = pa.window(app, "Pigmora")
problems = []


def check(title, root):
    count = 0
    for n in pa.nodes(root, hidden=True):
        count += 1
        for what in (n.name or "", n.description or ""):
            if JAPANESE.search(what):
                problems.append(f"{title}: {n.getRoleName()} '{what}'")
    print(f"english: {title}: {count} objects")


check("main window", main)
pa.named(main, "R (red) 10", "scroll bar")

pa.press(pa.named(main, "Show palette"), "Toggle")
check("palette window", pa.window(app, "Palette"))

pa.keys("ctrl+shift+d")  # a dark variant: the title, the preview's marker, the check's line
pa.window(app, "Pigmora - Dark")
check("main window, dark variant", main)
pa.keys("ctrl+k")
check("contrast window", pa.window(app, "Contrast Check"))

if problems:
    print("english: Japanese a screen reader would read:", *problems, sep="\n  ")
    sys.exit(1)
print("english: ok")
