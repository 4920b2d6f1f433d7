"""Walks every window of the program as a screen reader does and lists the
controls without a usable name. Windows are opened through AT-SPI actions,
and with keys (xdotool) where only a shortcut leads to them."""
import atexit
import sys

import pigmora_atspi as pa

app = pa.application()
main = pa.window(app, "Pigmora")
problems = []


def report():
    if problems:
        print("walk: controls a screen reader cannot name:", *problems, sep="\n  ")


atexit.register(report)


def check(title, root):
    found = pa.unnamed(root)
    print(f"walk: {title}: {sum(1 for _ in pa.nodes(root))} objects, {len(found)} without a name")
    problems.extend(f"{title}: {p}" for p in found)


check("main window", main)
# Names that say what a control holds, not only what it is.
pa.named(main, "R（赤） 10", "scroll bar")
pa.named(main, "TEXT の G（緑）", "text")

pa.press(pa.named(main, "パレットの表示"), "Toggle")
palette = pa.window(app, "パレット")
check("palette window", palette)
pa.named(palette, "パレット 16 #000000")

pa.keys("ctrl+k")
contrast = pa.window(app, "配色チェック")
check("contrast window", contrast)
pa.named(contrast, "本文／背景、コントラスト比 18.55", "table cell")
pa.named(contrast, "本文／背景、AAA 通常文字 合格", "table cell")

pa.keys("ctrl+l")
editor = pa.window(app, "色空間エディタ")
check("colour space editor", editor)
pa.named(editor, "OKLCH の彩度 C", "slider")
pa.named(editor, "OKLCH の彩度 C の値", "spin button")

modals = [("設定(S)", "設定", "キャンセル"), ("ﾊﾞｰｼﾞｮﾝ(A)", "バージョン情報", "OK"),
          ("拡張１ をコピー", "クリップボードへのコピー", "キャンセル")]
for button, title, leave in modals:
    pa.press_into_modal(pa.named(main, button))
    dialog = pa.window(app, title)
    tabs = [n for n in pa.nodes(dialog) if n.getRoleName() == "page tab"]
    for tab in tabs or [None]:
        if tab is not None:
            pa.press(tab)
        check(title + (" / " + tab.name if tab is not None else ""), dialog)
    pa.press(pa.named(dialog, leave, "push button"))
    pa.gone(app, title)

# The code input opens from the working colour's fields, the defined colours
# from the code input.
pa.act(pa.named(main, "作業色の R（赤）"), "SetFocus")
pa.keys("Return")
code = pa.window(app, "カラーコード入力")
check("カラーコード入力", code)
pa.press(pa.named(code, "ＨＴＭＬ形式"), "Toggle")  # the defined colours are HTML codes
pa.press_into_modal(pa.named(code, "定義色"))
defined = pa.window(app, "定義色選択")
check("定義色選択", defined)
pa.press(pa.named(defined, "キャンセル", "push button"))
pa.gone(app, "定義色選択")
pa.press(pa.named(code, "キャンセル", "push button"))

if problems:
    sys.exit(1)
print("walk: ok")
