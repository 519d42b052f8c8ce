#!/usr/bin/env python3
"""Reads sway's JSON state (swaymsg -r -t get_outputs / get_tree) on standard
input and prints one line per thing:

    sway_state.py outputs   "NAME WxH+X+Y" for each active output
    sway_state.py windows   "OUTPUT WxH+X+Y" for each window of the saver
                            (its app_id is the program's name), with the
                            output it is on
"""
import json
import sys


def rect(node):
    r = node["rect"]
    return f'{r["width"]}x{r["height"]}+{r["x"]}+{r["y"]}'


def windows(node, output=None):
    if node.get("type") == "output":
        output = node["name"]
    if node.get("app_id") == "Rivoline":
        print(output, rect(node))
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        windows(child, output)


def main():
    state = json.load(sys.stdin)
    if sys.argv[1] == "outputs":
        for output in state:
            if output.get("active"):
                print(output["name"], rect(output))
    else:
        windows(state)


if __name__ == "__main__":
    main()
