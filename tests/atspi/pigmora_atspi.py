"""The program as a screen reader sees it, over AT-SPI: finding its windows
and controls by their accessible names, and pressing, toggling and setting
them as a reader's user does."""
import subprocess
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402
import pyatspi  # noqa: E402

# Roles that only hold other objects; they need no name of their own unless
# they take the focus.
CONTAINERS = {"filler", "panel", "redundant object", "unknown", "separator",
              "scroll pane", "viewport", "layered pane", "frame", "window",
              "tool bar", "menu bar", "header", "table column header",
              "page tab list"}


class Failure(Exception):
    pass


def keys(*sequence, title="^Pigmora"):
    """Key presses into the main window (xdotool), for what only a shortcut opens."""
    wid = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", title],
                         capture_output=True, text=True, check=True).stdout.split()[0]
    subprocess.run(["xdotool", "windowfocus", "--sync", wid, "key", *sequence], check=True)


def wait(what, probe, seconds=20):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        found = probe()
        if found:
            return found
        time.sleep(0.1)
    raise Failure("no " + what)


def application(name="Pigmora"):
    desktop = pyatspi.Registry.getDesktop(0)
    return wait("application " + name,
                lambda: next((a for a in desktop if a is not None and a.name == name), None))


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def nodes(root, hidden=False):
    """Every object under root, depth first; hidden ones only when asked."""
    try:
        if not hidden and not showing(root) and root.getRoleName() != "application":
            return
        yield root
        children = list(root)
    except GLib.Error:
        return  # gone while walking (a window closed)
    for child in children:
        if child is not None:
            yield from nodes(child, hidden)


def window(app, title, seconds=20):
    def probe():
        for top in app:
            if top is not None and top.name == title and showing(top):
                return top
        return None
    return wait("window " + title, probe, seconds)


def gone(app, title):
    wait("end of window " + title,
         lambda: not any(t is not None and t.name == title and showing(t) for t in app))


def named(root, name, role=None):
    return wait("control " + name, lambda: next(
        (n for n in nodes(root) if n.name == name and (role is None or n.getRoleName() == role)), None))


def act(node, action):
    a = node.queryAction()
    for i in range(a.nActions):
        if a.getName(i) == action:
            return a.doAction(i)
    raise Failure(f"{node.name}: no action {action}")


def press(node, action="Press"):
    act(node, action)


def press_into_modal(node, action="Press"):
    """A button that opens a modal dialog answers only once the dialog ends;
    the press has happened all the same."""
    Atspi.set_timeout(1500, -1)
    try:
        act(node, action)
    except GLib.Error:
        pass
    finally:
        Atspi.set_timeout(25000, -1)


def set_value(node, value):
    node.queryValue().currentValue = value


def text_of(node):
    t = node.queryText()
    return t.getText(0, t.characterCount)


def unnamed(root):
    """The controls under root that a reader could not tell apart: no name,
    or a name of one character."""
    bad = []
    for n in nodes(root):
        role = n.getRoleName()
        if role in CONTAINERS and not n.getState().contains(pyatspi.STATE_FOCUSABLE):
            continue
        name = (n.name or "").strip()
        if len(name) <= 1:
            path = []
            p = n
            while p is not None and p.getRoleName() != "application":
                path.append(f"{p.getRoleName()} '{p.name}'")
                p = p.parent
            bad.append(" < ".join(path))
    return bad
