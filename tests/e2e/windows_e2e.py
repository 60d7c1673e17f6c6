#!/usr/bin/python3
"""End-to-end checks of windows, menus, the status line and the shell escape in tmux.

Usage: windows_e2e.py APP CHECK TERM-KIND

Runs APP (windows_e2e_app) in a private tmux server, as terminal_e2e.py does, and
uses it as a person would: opens menus with their Alt-letters, drags a window by its
title and its corner, moves it with Ctrl-F5 and the arrows, and escapes to a shell
and back. TERM-KIND picks the terminal: 256 (tmux-256color), 8 (xterm) or mono
(xterm-mono). Every check waits for what it looks at (tmux_driver.py bounds each
wait), and the tmux server is always killed.
"""

import contextlib
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from terminal_e2e import Pane, sgr  # noqa: E402
from tmux_driver import run_check, wait_until_right  # noqa: E402

TERMS = {"256": "tmux-256color", "8": "xterm", "mono": "xterm-mono"}

# Window 1 starts at desktop (5, 3): its top-left corner is screen cell (5, 4), and
# the SGR mouse reports count cells from 1.
TOP, LEFT = 4, 5


def cell(rows, x, y):
    return rows[y][x] if y < len(rows) and x < len(rows[y]) else ""


@contextlib.contextmanager
def start(app, check, kind, shell=None):
    """The test program with its first window on the screen; the server goes afterwards."""
    with Pane(app, "win-%s-%s" % (check, kind), TERMS[kind], shell_command=shell) as pane:
        pane.shows(lambda rows: "Window 1" in rows[TOP] and cell(rows, LEFT, TOP) == "╔", "the first window")
        yield pane


def logs(pane, line, what):
    """Waits until the program has logged `line` (it logs after it has drawn)."""
    pane.wait_for(lambda lines: line in lines, what)


def drag(pane, start_cell, end_cell):
    """Presses the left button on start_cell, moves in two steps to end_cell, releases (0-based cells)."""
    (x0, y0), (x1, y1) = start_cell, end_cell
    middle = ((x0 + x1) // 2, (y0 + y1) // 2)
    pane.raw(sgr(0, x0 + 1, y0 + 1) + sgr(32, middle[0] + 1, middle[1] + 1) + sgr(32, x1 + 1, y1 + 1) +
             sgr(0, x1 + 1, y1 + 1, release=True))


def check_menu(app, kind):
    with start(app, "menu", kind) as pane:
        pane.keys("M-f")
        rows = pane.shows(lambda rows: "New window" in rows[2] and "DOS shell" in rows[3], "the File menu")
        column = rows[2].index("New window") + 4  # the "w": no shortcut letter on either row
        wait_until_right(pane.styled_screen, lambda styled: [] if styled[2][column][1:] != styled[3][column][1:] else [
            "the highlighted item looks like the next one: %r vs %r" % (styled[2][column], styled[3][column])],
            "the highlighted item")
        pane.keys("n")
        pane.shows(lambda rows: any("Window 2" in row for row in rows), "the new window")
        pane.keys("M-w")
        pane.shows(lambda rows: any("Tile" in row for row in rows), "the Window menu")
        pane.keys("t")
        # Two windows tiled: one above the other, the first passive at the top.
        pane.shows(lambda rows: cell(rows, 0, 1) == "┌" and cell(rows, 0, 12) == "╔"
                     and "Window 2" in rows[12], "the tiled windows")
        logs(pane, "CMD 1000", "the new window command in the log")
        logs(pane, "CMD 1002", "the tile command in the log")
        pane.finish()


def check_drag(app, kind):
    with start(app, "drag", kind) as pane:
        drag(pane, (LEFT + 15, TOP), (LEFT + 25, TOP + 4))  # by the title bar
        pane.shows(lambda rows: cell(rows, LEFT + 10, TOP + 4) == "╔" and "Window 1" in rows[TOP + 4],
                     "the window moved by its title")
        # Its resize corner is now at (54, 17): pull it 6 right and 3 down.
        drag(pane, (54, 17), (60, 20))
        pane.shows(lambda rows: cell(rows, 60, 20) == "┘" and cell(rows, 60, 8) == "╗"
                     and cell(rows, 15, 8) == "╔", "the window resized by its corner")
        pane.finish()


def check_keys(app, kind):
    with start(app, "keys", kind) as pane:
        pane.keys("C-F5", "Right", "Right", "Right", "Down", "Down", "S-Right", "S-Right", "Enter")
        pane.shows(lambda rows: cell(rows, LEFT + 3, TOP + 2) == "╔" and cell(rows, LEFT + 44, TOP + 2) == "╗"
                     and cell(rows, LEFT, TOP) != "╔", "the window moved and widened by keys, its old place cleared")
        pane.finish()


def check_shell(app, kind):
    with start(app, "shell", kind, shell="/bin/sh") as pane:
        pane.keys("M-f")
        pane.shows(lambda rows: "DOS shell" in rows[3], "the File menu")
        pane.keys("o")
        pane.shows(lambda rows: any("Type exit to return." in row for row in rows), "the shell's hint")
        pane.literal("echo SHELL-$((6*7))")
        pane.keys("Enter")
        pane.shows(lambda rows: any(row.startswith("SHELL-42") for row in rows), "the command's output")
        pane.literal("exit")
        pane.keys("Enter")
        pane.shows(lambda rows: "File" in rows[0] and "Window 1" in rows[TOP] and rows[10].startswith("░"),
                     "the desktop redrawn")
        logs(pane, "CMD 1001", "the shell command in the log")
        drag(pane, (LEFT + 15, TOP), (LEFT + 20, TOP + 2))  # the mouse still works
        pane.shows(lambda rows: cell(rows, LEFT + 5, TOP + 2) == "╔", "the window dragged after the shell")
        pane.finish()


CHECKS = {"menu": check_menu, "drag": check_drag, "keys": check_keys, "shell": check_shell}


def main():
    if len(sys.argv) != 4 or sys.argv[2] not in CHECKS or sys.argv[3] not in TERMS:
        print("usage: windows_e2e.py APP {%s} {%s}" % (",".join(CHECKS), ",".join(TERMS)), file=sys.stderr)
        return 2
    return run_check(CHECKS[sys.argv[2]], os.path.abspath(sys.argv[1]), sys.argv[3])


if __name__ == "__main__":
    sys.exit(main())
