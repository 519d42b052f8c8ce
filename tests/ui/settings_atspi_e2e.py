#!/usr/bin/python3
"""The settings dialog as a screen reader reads it.

Runs the real program in settings mode on an X server of its own, with a
private session bus and the accessibility bus that Orca uses (AT-SPI), reads
the dialog's accessible tree there and walks its focus chain with real key
presses (xdotool).

    settings_atspi_e2e.py PROGRAM [--entry DESKTOP_FILE] [--tree FILE]
                          [--shots DIR --tag NAME] [--no-check]

--entry is the menu entry that the window must match (its StartupWMClass);

--tree writes the tree and the focus walk as a screen reader reads them;
--shots saves the dialog after each Tab as DIR/settings-NAME-tabN.png;
--no-check only records (for a program that is not expected to pass).
Exits 77 where AT-SPI's packages are missing.
"""

import argparse
import importlib.util
import os
import shutil
import subprocess
import sys
import tempfile
import time

SKIP = 77

BUS_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"
REGISTRY = "/usr/libexec/at-spi2-registryd"

# What the walk must meet, Tab after Tab from the first focus: role and
# name. The colour's words are those of the default colour (0, 255, 0, 50).
FOCUS_CHAIN = [
    ("push button", "Color: green, 20% opaque"),
    ("spin button", "Count:"),
    ("check box", "Rotate"),
    ("check box", "Plasma"),
    ("link", "Recommended tune"),
    ("push button", "OK"),
    ("push button", "About..."),
    ("push button", "Color: green, 20% opaque"),  # round again
]
# Shown but never focused.
OTHERS = [
    ("label", "Color:"),
    ("label", "Count:"),
]


def skip(message):
    print("SKIP: " + message)
    sys.exit(SKIP)


class Failures:
    def __init__(self):
        self.lines = []

    def check(self, ok, message):
        if not ok:
            self.lines.append(message)
            print("FAIL: " + message)


class Session:
    """Xvfb, a session bus, the accessibility bus and its registry."""

    def __init__(self, work):
        self.processes = []
        try:
            self.begin(work)
        except BaseException:
            self.stop()
            raise

    def begin(self, work):
        read, write = os.pipe()
        self.start(["Xvfb", "-displayfd", str(write), "-noreset", "-screen", "0", "1024x768x24",
                    "-nolisten", "tcp"], pass_fds=(write,), stderr=subprocess.DEVNULL)
        os.close(write)
        number = b""
        with os.fdopen(read, "rb") as pipe:
            number = pipe.readline().strip()
        if not number:
            raise RuntimeError("Xvfb did not start")
        runtime = os.path.join(work, "runtime")
        os.mkdir(runtime, 0o700)
        os.mkdir(os.path.join(work, "config"))
        env = {k: v for k, v in os.environ.items()
               if not k.startswith(("AT_SPI", "DBUS_", "WAYLAND", "QT_"))}
        env.update(DISPLAY=":" + number.decode(), XDG_RUNTIME_DIR=runtime,
                   XDG_CONFIG_HOME=os.path.join(work, "config"), QT_QPA_PLATFORM="xcb",
                   NO_AT_BRIDGE="0")
        env.pop("XAUTHORITY", None)
        bus = self.start(["dbus-daemon", "--session", "--nofork", "--print-address"],
                         env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        env["DBUS_SESSION_BUS_ADDRESS"] = bus.stdout.readline().decode().strip()
        self.env = env
        self.start([BUS_LAUNCHER, "--launch-immediately"], env=env, stderr=subprocess.DEVNULL)
        # The launcher tells the session bus where the accessibility bus is.
        address = ""
        for _ in range(50):
            reply = self.run(["dbus-send", "--session", "--print-reply=literal",
                              "--dest=org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus.GetAddress"])
            address = reply.strip()
            if address.startswith("unix:"):
                break
            time.sleep(0.2)
        else:
            raise RuntimeError("at-spi-bus-launcher gave no accessibility bus")
        # The toolkit asks the session bus too, but with the bridge always on
        # it registers the program before that answer comes, and is then
        # never listed: it must find the root window's property, which it
        # reads at once. (Without -noreset, Xvfb resets when its last client
        # leaves, and the property is gone.)
        self.a11y_bus = address
        if "unix:" not in self.run(["xprop", "-root", "AT_SPI_BUS"]):
            self.run(["xprop", "-root", "-f", "AT_SPI_BUS", "8s", "-set", "AT_SPI_BUS", address])
        self.start([REGISTRY], env=env)
        time.sleep(0.5)

    def start(self, args, **kwargs):
        process = subprocess.Popen(args, stdin=subprocess.DEVNULL, **kwargs)
        self.processes.append(process)
        return process

    def run(self, args):
        done = subprocess.run(args, env=self.env, stdout=subprocess.PIPE,
                              stderr=subprocess.DEVNULL, timeout=30)
        return done.stdout.decode(errors="replace")

    def key(self, name):
        self.run(["xdotool", "key", name])
        time.sleep(0.3)

    @staticmethod
    def wait(condition, seconds):
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            if condition():
                return True
            time.sleep(0.2)
        return condition()


    def stop(self):
        for process in reversed(self.processes):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(5)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()


def fresh(node):
    """Drops what pyatspi keeps of `node` and below: without a main loop it
    never learns of changes (new windows, the focus moving)."""
    from gi.repository import GLib
    context = GLib.MainContext.default()
    while context.pending():
        context.iteration(False)
    if node is not None:
        node.clear_cache()
    return node


def describe(pyatspi, node):
    role = node.getRoleName()
    states = node.getState()
    marks = []
    if states.contains(pyatspi.STATE_FOCUSABLE):
        marks.append("focusable")
    if states.contains(pyatspi.STATE_FOCUSED):
        marks.append("focused")
    text = "[%s] \"%s\"" % (role, node.name)
    if node.description:
        text += " (%s)" % node.description
    if marks:
        text += " {" + ", ".join(marks) + "}"
    return text


def nodes(node, depth=0):
    yield node, depth
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from nodes(child, depth + 1)


def find_app(pyatspi, pid):
    desktop = fresh(pyatspi.Registry.getDesktop(0))
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        try:
            if app is not None and app.get_process_id() == pid:
                return app
        except Exception:
            continue
    return None


def window(pyatspi, app, name):
    if app is None:
        return None
    for i in range(app.childCount):
        child = app.getChildAtIndex(i)
        if child is not None and child.name == name:
            return child
    return None


def focused(pyatspi, root):
    # The button box says it is focused too while one of its buttons is.
    found = [node for node, _ in nodes(fresh(root))
             if node.getState().contains(pyatspi.STATE_FOCUSED)
             and node.getState().contains(pyatspi.STATE_FOCUSABLE)]
    return found[-1] if found else None


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("program")
    parser.add_argument("--entry")
    parser.add_argument("--tree")
    parser.add_argument("--shots")
    parser.add_argument("--tag", default="run")
    parser.add_argument("--no-check", action="store_true")
    options = parser.parse_args()

    for path in (BUS_LAUNCHER, REGISTRY):
        if not os.access(path, os.X_OK):
            skip("%s is missing (Debian package at-spi2-core)" % path)
    if importlib.util.find_spec("pyatspi") is None:
        skip("pyatspi is missing (Debian package python3-pyatspi)")
    for tool in ("Xvfb", "dbus-daemon", "dbus-send", "xprop", "xdotool", "import"):
        if shutil.which(tool) is None:
            print("FAIL: %s is not installed" % tool)
            return 1

    failures = Failures()
    report = []
    work = tempfile.mkdtemp(prefix="rivoline-atspi-")
    session = None
    program = None
    try:
        session = Session(work)
        # pyatspi finds the accessibility bus through these, when imported.
        os.environ["DISPLAY"] = session.env["DISPLAY"]
        os.environ["DBUS_SESSION_BUS_ADDRESS"] = session.env["DBUS_SESSION_BUS_ADDRESS"]
        for key in [k for k in os.environ if k.startswith("AT_SPI")]:
            del os.environ[key]

        # A copy of its own: the dialog saves its settings beside it.
        folder = os.path.join(work, "program")
        os.mkdir(folder)
        copy = os.path.join(folder, "Rivoline.scr")
        shutil.copy(options.program, copy)
        env = dict(session.env, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", LANG="C.UTF-8",
                   LANGUAGE="")
        program = subprocess.Popen([copy, "/c"], cwd=folder, env=env, stdin=subprocess.DEVNULL,
                                   stdout=subprocess.DEVNULL)

        def visible(name):
            return session.run(["xdotool", "search", "--onlyvisible", "--name",
                                "^%s$" % name]).split()

        if not session.wait(lambda: visible("Settings") or program.poll() is not None, 30) \
                or program.poll() is not None:
            failures.check(False, "the settings window did not show")
            return 1
        xid = visible("Settings")[0]
        # pyatspi reads the list of programs once, when it is first used,
        # and without a main loop never sees it grow: it is first used once
        # the registry lists the program.
        session.wait(lambda: "struct" in session.run(
            ["dbus-send", "--bus=" + session.a11y_bus, "--print-reply",
             "--dest=org.a11y.atspi.Registry", "/org/a11y/atspi/accessible/root",
             "org.a11y.atspi.Accessible.GetChildren"]), 20)
        import pyatspi
        app = find_app(pyatspi, program.pid)
        frame = window(pyatspi, fresh(app), "Settings")
        if frame is None:
            failures.check(False, "no window named Settings in the accessible tree")
            return 1
        # No window manager: the X focus is given, and the pointer kept off
        # the window so that it cannot take the focus elsewhere.
        session.run(["xdotool", "mousemove", "1020", "760"])
        session.run(["xdotool", "windowfocus", "--sync", xid])
        session.wait(lambda: focused(pyatspi, frame) is not None, 10)

        wm_class = session.run(["xprop", "-id", xid, "WM_CLASS"]).strip()
        icons = [line.strip().rstrip(":") for line in
                 session.run(["xprop", "-id", xid, "_NET_WM_ICON"]).splitlines()
                 if "Icon (" in line]
        report.append(wm_class)
        report.append("_NET_WM_ICON: %s" % (", ".join(icons) if icons else "none"))
        report.append("")
        report.append("Accessible tree of the settings dialog:")
        # What the checks read once the program is gone: role, name, focusable.
        tree = []
        for node, depth in nodes(frame):
            report.append("  " * depth + describe(pyatspi, node))
            tree.append((node.getRoleName(), node.name,
                         node.getState().contains(pyatspi.STATE_FOCUSABLE)))

        # The walk: where the focus is, then after each Tab.
        report.append("")
        report.append("Focus, from the first focus, after each Tab:")
        walk = []
        def focus():
            node = focused(pyatspi, frame)
            return (node.getRoleName(), node.name) if node else ("nothing", "")

        for step in range(len(FOCUS_CHAIN)):
            if step:
                session.key("Tab")
                # On a busy machine the key may take a while; a Tab that
                # moves nothing (or only inside the same control) is seen
                # as such after the wait.
                session.wait(lambda: focus() != walk[-1], 5)
            if options.shots:
                session.run(["import", "-window", xid, os.path.join(
                    options.shots, "settings-%s-tab%d.png" % (options.tag, step))])
            seen = focus()
            walk.append(seen)
            report.append("  %d: [%s] \"%s\"" % (step, seen[0], seen[1]))

        # The keys that open the colour dialog, each from the colour button.
        # The key that closes a window leaves its release to whatever has
        # the focus next; keyup ends a repeat that Xvfb would otherwise start.
        opened = {}
        # Closed with Escape, or accepted with Return: the release of that
        # Return then comes to the colour button, which must not open the
        # dialog again.
        closers = {"space": "Escape", "Return": "Return", "KP_Enter": "Escape"}
        reopened = []
        # Back to the first focus, where a walk with a stop too many ended
        # short of it.
        for _ in range(3):
            if focus() == walk[0]:
                break
            session.key("Tab")
            session.wait(lambda: focus() == walk[0], 5)
        for key in closers if focus() == walk[0] else ():
            session.key(key)
            opened[key] = session.wait(
                lambda: window(pyatspi, fresh(app), "Select Color") is not None, 10)
            count = len(visible("Select Color"))
            report.append("%s on the colour button: colour dialog %s (%d shown)"
                          % (key, "opened" if opened[key] else "not opened", count))
            if opened[key]:
                failures.check(count == 1, "%s showed %d colour dialogs" % (key, count))
                # Released only once the colour dialog has gone, as a hand
                # that is slower than the dialog releases it.
                closer = closers[key]
                session.run(["xdotool", "keydown", closer])
                session.wait(lambda: not visible("Select Color"), 10)
                session.run(["xdotool", "windowfocus", "--sync", xid])
                time.sleep(0.3)
                session.run(["xdotool", "keyup", closer])
                time.sleep(1)
                if visible("Select Color"):
                    reopened.append(closer)
                    report.append("  closed with %s: opened again" % closer)
                    session.key("Escape")
                    session.run(["xdotool", "keyup", "Escape"])
                    session.wait(lambda: not visible("Select Color"), 10)
                    session.run(["xdotool", "windowfocus", "--sync", xid])
                else:
                    report.append("  closed with %s" % closer)

        session.key("Escape")
        session.run(["xdotool", "keyup", "Escape"])
        try:
            program.wait(10)
        except subprocess.TimeoutExpired:
            failures.check(False, "Escape did not close the dialog")

        if options.tree:
            with open(options.tree, "w", encoding="utf-8") as out:
                out.write("\n".join(report) + "\n")
        if options.no_check:
            print("\n".join(report))
            return 0

        failures.check(bool(icons), "the window has no icon (_NET_WM_ICON)")
        if options.entry:
            with open(options.entry, encoding="utf-8") as entry:
                wanted = [line.split("=", 1)[1].strip() for line in entry
                          if line.startswith("StartupWMClass=")]
            failures.check(wanted and wm_class.endswith(', "%s"' % wanted[0]),
                           "%s does not match the entry's StartupWMClass %s" % (wm_class, wanted))
        failures.check(walk == FOCUS_CHAIN, "focus walk %s, expected %s" % (walk, FOCUS_CHAIN))
        failures.check(not reopened, "the colour dialog opened again after closing with %s"
                       % reopened)
        for key in ("space", "Return", "KP_Enter"):
            failures.check(opened.get(key), "%s on the colour button did not open the colour "
                           "dialog" % key)
        seen = [(role, name) for role, name, _ in tree]
        for expected in OTHERS:
            failures.check(expected in seen, "no %s named \"%s\"" % expected)
        previews = [name for _, name, _ in tree if name == "Preview"]
        failures.check(len(previews) == 1, "%d objects named Preview" % len(previews))
        # A control that nothing names takes the title of the group box.
        group = "Rivoline"
        for role, name, focusable in tree:
            if focusable:
                failures.check(name.strip() not in ("", group),
                               "focusable %s named \"%s\"" % (role, name))
        if failures.lines:
            print("\n".join(report))
            return 1
        print("PASS: %d focus stops, names and roles as expected; space, Return and Enter "
              "open the colour dialog" % (len(FOCUS_CHAIN) - 1))
        return 0
    finally:
        if program is not None and program.poll() is None:
            program.kill()
            program.wait()
        if session is not None:
            session.stop()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
