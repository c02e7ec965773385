#!/usr/bin/env python3
"""Reads the running app through AT-SPI, as a Linux screen reader does, and checks that the main
window's tabs and the Home tab's content are announced with their names.

usage: atspi_check.py APP_NAME SECONDS
Waits up to SECONDS for the app to appear on the accessibility bus (it is starting meanwhile);
prints what it found and exits 1 when something is missing or unnamed.
"""
import sys
import time

import pyatspi

TABS = ["Home", "Search", "News", "Databases", "Settings", "Contact"]
HOME_TEXT = "Explore global radio systems with ease!"


def find_app(name):
    desktop = pyatspi.Registry.getDesktop(0)
    for index in range(desktop.childCount):
        app = desktop.getChildAtIndex(index)
        if app is not None and app.name and name.lower() in app.name.lower():
            return app
    return None


def walk(node, depth=0):
    """Every object under node, with its depth: the tree a screen reader reads."""
    yield node, depth
    for index in range(node.childCount):
        child = node.getChildAtIndex(index)
        if child is not None:
            yield from walk(child, depth + 1)


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    name, seconds = sys.argv[1], float(sys.argv[2])
    deadline = time.monotonic() + seconds
    app = None
    tabs = {}
    home_found = False
    # The app starts while this runs: look again until its window and Home text are there.
    while time.monotonic() < deadline:
        app = find_app(name)
        if app is not None:
            tabs = {}
            home_found = False
            for node, _ in walk(app):
                role = node.getRoleName()
                if role == "page tab":
                    tabs[node.name] = node
                if node.name and HOME_TEXT in node.name:
                    home_found = True
            if all(tab in tabs for tab in TABS) and home_found:
                break
        time.sleep(0.5)

    if app is None:
        print("atspi: the app did not appear on the accessibility bus")
        return 1
    for node, depth in walk(app):
        if node.name or node.getRoleName() in ("page tab", "page tab list", "push button"):
            print("atspi: %s%s %r" % ("  " * depth, node.getRoleName(), node.name))
    missing = [tab for tab in TABS if tab not in tabs]
    if missing:
        print("atspi: tabs missing or unnamed: " + ", ".join(missing))
    if not home_found:
        print("atspi: the Home tab's text was not announced")
    if missing or not home_found:
        return 1
    print("atspi: the tabs and the Home tab are announced with their names")
    return 0


if __name__ == "__main__":
    sys.exit(main())
