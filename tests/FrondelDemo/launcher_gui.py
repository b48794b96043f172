#!/usr/bin/python3
# Runs FrondelDemo as a user would, under a virtual X server and a private
# session bus: controls are found by their captions through the
# accessibility bus, pressed with the pointer and keys of the X server, and
# a script standing for the demonstration records how it was started.
# Usage: launcher_gui.py SCENARIO FRONDELDEMO [DEMO_DIR]
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

TITLE = "QOR Frondel Demo"
HIDDEN = "GL_NV_blend_square GL_ARB_occlusion_query WGL_EXT_swap_control"
RECORDER = """#!/bin/sh
# Stands for the demonstration: records its folder and arguments.
out="$FRONDELDEMO_TEST_RECORD/run.$$"
{ pwd -P; printf '%s\\n' "$@"; } > "$out.part" && mv "$out.part" "$out"
"""

# The screen of run-under-xvfb.sh is 1280 x 1024 at depth 24 (32 bits per
# pixel), so the form starts at 1280 x 960 and keeps the display mode.
START = ("-var -1280 -noreschange -32bit -fog -lowind -lod -cinemawide2 -spring -cam2 -windybranches "
         "-mech full -church full animated")
NIGHT = ("-1280 -noreschange -32bit -fog -lowind -lod -cinemawide2 -night -cam2 -windybranches "
         "-mech full -church none static")
BOTH_DISABLED = ("-var -1280 -noreschange -32bit -fog -lowind -lod -cinemawide2 -spring -cam2 -windybranches "
                 "-mech none -church none animated -noshadows")


class Failure(Exception):
    pass


def check(condition, what):
    if not condition:
        raise Failure(what)


# Every wait has a deadline of its own, far beyond what a loaded machine needs.
WAIT_SECONDS = float(os.environ.get("QOR_WAIT_SECONDS", "60"))
# Calls to a program busy on a loaded machine get as long as any wait (also
# for the scripts that import this one).
Atspi.set_timeout(int(WAIT_SECONDS * 1000), int(WAIT_SECONDS * 1000))


def wait_for(condition, what, seconds=WAIT_SECONDS):
    end = time.monotonic() + seconds
    error = None
    while time.monotonic() < end:
        # A program busy on a loaded machine can let one accessibility
        # call time out: the condition is asked again.
        try:
            value = condition()
        except GLib.GError as failed:
            error = failed
            value = None
        if value:
            return value
        time.sleep(0.05)
    raise Failure("waited %g s for %s%s" % (seconds, what, "; the last call failed: %s" % error if error else ""))


def xdotool(*args):
    return subprocess.run(["xdotool", *args], capture_output=True, text=True).stdout


# Windows are found by title with the scripts' shared lookup, which reads a
# title whatever locale its program wrote it in.
SUPPORT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support")
X_WINDOWS = os.path.join(SUPPORT, "x-windows.sh")


def settled(pid, what):
    """Waits until the program has handled all it was sent
    (program-settled.sh): a window it has just shown is whole then, laid out
    with its focus set, and takes a click where it shows its controls."""
    run = subprocess.run([os.path.join(SUPPORT, "program-settled.sh"), str(pid), "%g" % WAIT_SECONDS],
                         capture_output=True, text=True)
    check(run.returncode == 0, "%s: %s" % (what, run.stderr.strip()))


def windows_titled(pattern, shown=False):
    """The ids of the windows whose title matches the extended regular
    expression; None when the server could not be asked."""
    command = [X_WINDOWS, "--shown", pattern] if shown else [X_WINDOWS, pattern]
    run = subprocess.run(command, capture_output=True, text=True)
    return run.stdout.split() if run.returncode in (0, 1) else None


def states(accessible):
    return accessible.get_state_set()


def enabled(accessible):
    return states(accessible).contains(Atspi.StateType.ENABLED)


def checked(accessible):
    return states(accessible).contains(Atspi.StateType.CHECKED)


def usable(accessible):
    held = states(accessible)
    return all(held.contains(state) for state in
               (Atspi.StateType.SHOWING, Atspi.StateType.VISIBLE, Atspi.StateType.ENABLED))


def walk(accessible):
    yield accessible
    for index in range(max(accessible.get_child_count(), 0)):
        child = accessible.get_child_at_index(index)
        if child is not None:
            yield from walk(child)


def children_of(pid):
    found = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open("/proc/%s/stat" % entry) as stat:
                fields = stat.read().rsplit(")", 1)[1].split()
        except OSError:
            continue
        if int(fields[1]) == pid:
            found.append((int(entry), fields[0]))
    return found


class Launcher:
    """One FrondelDemo process and its window, found through the accessibility bus."""

    def __init__(self, program, folder, extra_env=None, only_launcher=True):
        self.folder = folder
        self.only_launcher = only_launcher
        self.record = os.path.join(folder, "record")
        os.makedirs(self.record, exist_ok=True)
        env = dict(os.environ)
        env.pop("FRONDELDEMO_PROGRAM_PATH", None)
        env.pop("QOR_GL_HIDE_EXTENSIONS", None)
        env["XDG_CONFIG_HOME"] = os.path.join(folder, "config")
        env["FRONDELDEMO_TEST_RECORD"] = self.record
        env.update(extra_env or {})
        self.last_press = None
        self.stderr_path = os.path.join(folder, "launcher.err")
        self.stderr = open(self.stderr_path, "w")
        self.process = subprocess.Popen([program], env=env, cwd=folder, stdout=self.stderr, stderr=self.stderr)
        self.app = wait_for(self._application, "the launcher on the accessibility bus")
        self.frame = wait_for(lambda: self.find("frame", TITLE, wait=False), "the frame " + TITLE)

    def _application(self):
        check(self.process.poll() is None, "the launcher ended early: " + self.errors())
        desktop = Atspi.get_desktop(0)
        for index in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(index)
            if app is not None and app.get_process_id() == self.process.pid:
                return app
        return None

    def errors(self):
        if not self.stderr.closed:
            self.stderr.flush()
        with open(self.stderr_path) as text:
            return text.read()

    def find(self, role, name, wait=True):
        def look():
            self.app.clear_cache()
            for accessible in walk(self.app):
                if accessible.get_role_name() == role and accessible.get_name() == name:
                    return accessible
            return None
        return wait_for(look, "%s '%s'" % (role, name)) if wait else look()

    def all(self, role):
        return [a for a in walk(self.app) if a.get_role_name() == role]

    def click(self, role, name):
        # Pointer clicks go through the X server like a user's, so a modal box
        # they open never runs inside an accessibility call. A control not yet
        # shown or enabled would leave the press to whatever lies beneath.
        target = self.find(role, name)
        wait_for(lambda: usable(target), "%s '%s' shown and enabled" % (role, name))
        self.click_in(target.get_extents(Atspi.CoordType.SCREEN))

    def click_in(self, box):
        # Two presses within 500 ms and 2 px are a double click to the window
        # layer, within 400 ms and 5 px to the toolkit, judged by the server's
        # times: a quick launcher answers a click before the next is sent. So
        # a click near the last press lands a quarter of the control aside, or
        # where the control is too narrow, once the double-click time is over.
        middle = box.y + box.height // 2
        points = [(box.x + box.width // 2, middle), (box.x + box.width // 4, middle),
                  (box.x + box.width - box.width // 4, middle)]
        if self.last_press:
            last_x, last_y, last_time = self.last_press
            apart = [(x, y) for x, y in points if abs(x - last_x) > 5 or abs(y - last_y) > 5]
            if apart:
                points = apart
            else:
                time.sleep(max(0.0, last_time + 0.5 - time.monotonic()))
        x, y = points[0]
        settled(self.process.pid, "the launcher before a click")
        self.last_press = (x, y, time.monotonic())
        xdotool("mousemove", str(x), str(y), "click", "1")

    def combo(self, index):
        return self.all("combo box")[index]

    def select(self, index, item):
        self.combo(index).get_selection_iface().select_child(item)

    def records(self):
        return sorted((name for name in os.listdir(self.record) if not name.endswith(".part")),
                      key=lambda name: os.path.getmtime(os.path.join(self.record, name)))

    def execute(self, keys=()):
        before = len(self.records())
        for key in keys:
            xdotool("keydown", key)
        try:
            self.click("push button", "Execute Frondel Demo")
            wait_for(lambda: len(self.records()) > before, "the demonstration to start")
        finally:
            for key in keys:
                xdotool("keyup", key)
        with open(os.path.join(self.record, self.records()[-1])) as text:
            lines = text.read().splitlines()
        return lines[0], " ".join(lines[1:])

    def alive(self):
        return self.process.poll() is None

    def close(self):
        if self.alive():
            self.process.terminate()
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        self.stderr.close()
        # Reports of the launcher itself; started programs write to the same stream.
        errors = self.errors()
        check("==%d==" % self.process.pid not in errors, "sanitizer report:\n" + errors)
        check(not self.only_launcher or "runtime error:" not in errors, "sanitizer report:\n" + errors)


def data_set(folder, with_exe=True, with_program=True):
    """A launcher path with Exe/FrondelRTDemo as the recording script."""
    if with_exe:
        os.makedirs(os.path.join(folder, "Exe"), exist_ok=True)
    if with_exe and with_program:
        script = os.path.join(folder, "Exe", "FrondelRTDemo")
        with open(script, "w") as out:
            out.write(RECORDER)
        os.chmod(script, 0o755)
    return os.path.join(folder, "FrondelDemo")


def expect_values(launcher, radios, boxes):
    for name in radios:
        check(checked(launcher.find("radio button", name)), name + " is chosen")
    for name, (on, usable) in boxes.items():
        box = launcher.find("check box", name)
        check(checked(box) == on, "%s is %s" % (name, "checked" if on else "clear"))
        check(enabled(box) == usable, "%s is %s" % (name, "enabled" if usable else "disabled"))


def scenario_form(program, folder):
    launcher = Launcher(program, folder, {"FRONDELDEMO_PROGRAM_PATH": data_set(folder)})
    try:
        expect_values(launcher, ["1280 x 960", "CinemaScope (2.35:1)", "Spring", "Multiple paths (daylight scenes)"],
                      {"Enabled": (True, True), "Animated": (True, True), "Vertex arrays": (True, True),
                       "Sound": (True, True), "Invert mouse": (False, True), "Low wind": (True, True),
                       "Level of detail": (True, True), "16 bit color": (False, False),
                       "Windy branches": (True, True), "Fog": (True, True)})
        check([c.get_name() for c in launcher.all("combo box")] == ["Full", "Full"], "both lists start at Full")
        # A fixed frame shrunk to the form: every control inside, little room to spare.
        check(not states(launcher.frame).contains(Atspi.StateType.RESIZABLE), "the frame has a fixed size")
        frame = launcher.frame.get_extents(Atspi.CoordType.SCREEN)
        boxes = [a.get_extents(Atspi.CoordType.SCREEN) for a in walk(launcher.frame)
                 if a.get_role_name() in ("push button", "check box", "radio button", "combo box")]
        right = max(b.x + b.width for b in boxes)
        bottom = max(b.y + b.height for b in boxes)
        check(frame.x + frame.width >= right and frame.y + frame.height >= bottom, "the frame holds every control")
        check(frame.x + frame.width - right < 40 and frame.y + frame.height - bottom < 40,
              "the frame fits the form: %dx%d" % (frame.width, frame.height))
        for name in ("Full", "Half", "Quarter", "Disabled"):
            launcher.find("menu item", name)
        launcher.find("push button", "https://www.example.com/cg/")
        launcher.find("push button", "https://www.example.com/frondel-rt/")

        # Night: shadows forced on, the rest off and disabled, no Disabled in list 1.
        launcher.select(0, 3)
        wait_for(lambda: launcher.combo(0).get_name() == "Disabled", "list 1 at Disabled")
        launcher.click("radio button", "Night")
        wait_for(lambda: not enabled(launcher.find("check box", "Enabled")), "the night rule")
        expect_values(launcher, ["Night"], {"Enabled": (True, False), "Vertex arrays": (False, False),
                                            "Animated": (False, False), "Fog": (True, True)})
        check(launcher.combo(0).get_name() == "Full", "a disabled buffer 1 becomes Full at night")
        check(launcher.combo(0).get_child_at_index(0).get_child_count() == 3, "list 1 offers three sizes at night")
        check(launcher.combo(1).get_name() == "Disabled" and not enabled(launcher.combo(1)),
              "buffer 2 is disabled and its list too")

        # Back in daylight the controls come back; the values stay as Night left them.
        launcher.click("radio button", "Spring")
        wait_for(lambda: enabled(launcher.find("check box", "Vertex arrays")), "the controls enabled again")
        expect_values(launcher, ["Spring"], {"Enabled": (True, True), "Vertex arrays": (False, True),
                                             "Animated": (False, False)})
        check(enabled(launcher.combo(1)), "list 2 enabled again")
        check(launcher.combo(0).get_child_at_index(0).get_child_count() == 4, "list 1 offers Disabled again")
        launcher.select(1, 1)
        wait_for(lambda: enabled(launcher.find("check box", "Animated")), "Animated enabled by a buffer 2 size")
        check(launcher.alive(), "the launcher still runs")
    finally:
        launcher.close()

    # The page addresses come from the profile; the pages open with xdg-open,
    # here a stand-in on PATH that records its arguments.
    config = os.path.join(folder, "config")
    os.makedirs(config, exist_ok=True)
    with open(os.path.join(config, TITLE + ".ini"), "w") as ini:
        ini.write("[Pages]\nHome=https://home.example.org/a b\nCg=https://cg.example.org/\n"
                  "Product=https://trees.example.org/rt;touch x\n")
    tools = os.path.join(folder, "tools")
    os.makedirs(tools)
    opener = os.path.join(tools, "xdg-open")
    with open(opener, "w") as out:
        out.write('#!/bin/sh\nprintf "%s|" "$#" "$@" > "$FRONDELDEMO_TEST_RECORD/open.$$"\n')
    os.chmod(opener, 0o755)
    launcher = Launcher(program, folder, {"FRONDELDEMO_PROGRAM_PATH": data_set(folder),
                                          "PATH": tools + os.pathsep + os.environ.get("PATH", "")})
    try:
        pages = [("push button", "https://cg.example.org/"),
                 ("push button", "https://trees.example.org/rt;touch x")]
        for role, name in pages:
            launcher.click(role, name)
        # The picture beside the options opens the home page.
        picture = [a for a in launcher.all("panel") if a.get_extents(Atspi.CoordType.WINDOW).width > 200
                   and a.get_child_count() == 0]
        check(picture, "the picture beside the options")
        launcher.click_in(picture[0].get_extents(Atspi.CoordType.SCREEN))
        expected = sorted(["1|https://cg.example.org/|", "1|https://trees.example.org/rt;touch x|",
                           "1|https://home.example.org/a b|"])

        def opened():
            names = [n for n in os.listdir(launcher.record) if n.startswith("open.")]
            texts = []
            for name in names:
                with open(os.path.join(launcher.record, name)) as text:
                    texts.append(text.read())
            return sorted(texts) if len(texts) == 3 else None
        texts = wait_for(opened, "three pages opened")
        check(texts == expected, "each address is xdg-open's one argument: %r" % texts)
        check(not os.path.exists(os.path.join(folder, "x")), "no shell ran the address")

        # The about box: modal, with the product page and Close.
        launcher.click("push button", "About Frondel ...")
        about = launcher.find("frame", "About FrondelDemo")
        check(any(a.get_name() == "https://trees.example.org/rt;touch x" for a in walk(about)),
              "the about box shows the product page")
        launcher.click("push button", "Close")
        wait_for(lambda: launcher.find("frame", "About FrondelDemo", wait=False) is None, "the about box to close")
        check(launcher.alive(), "the launcher still runs")
    finally:
        launcher.close()


# The box by its role and its one button, whatever language the toolkit
# names them in.
def page_alert(launcher):
    launcher.app.clear_cache()
    return next((a for a in walk(launcher.app) if a.get_role_name() == "alert"), None)


def page_box_answered(launcher, owner, page):
    """The box that a page could not be opened names the page and the
    opener; its one button closes it."""
    box = wait_for(lambda: page_alert(launcher), owner + ": a box")
    texts = [a.get_name() for a in walk(box) if a.get_role_name() == "label" and a.get_name()]
    check(any(page in text and "xdg-open" in text for text in texts),
          "%s: the box names the page and the opener: %r" % (owner, texts))
    buttons = [a for a in walk(box) if a.get_role_name() == "push button"]
    check(len(buttons) == 1, "%s: the box has one button" % owner)
    wait_for(lambda: usable(buttons[0]), owner + ": the box's button shown and enabled")
    launcher.click_in(buttons[0].get_extents(Atspi.CoordType.SCREEN))
    wait_for(lambda: page_alert(launcher) is None, owner + ": the box to close")


def scenario_no_opener(program, folder):
    # Without xdg-open a page button says so in a box owned by the form (and
    # by the about box), which then goes on as before.
    tools = os.path.join(folder, "tools")
    os.makedirs(tools)
    launcher = Launcher(program, folder, {"FRONDELDEMO_PROGRAM_PATH": data_set(folder), "PATH": tools})
    try:
        def answered(owner, page):
            page_box_answered(launcher, owner, page)

        launcher.click("push button", "https://www.example.com/cg/")
        answered("the form", "https://www.example.com/cg/")
        launcher.click("push button", "About Frondel ...")
        about = launcher.find("frame", "About FrondelDemo")
        page = [a for a in walk(about) if a.get_role_name() == "push button"
                and a.get_name() == "https://www.example.com/frondel-rt/"]
        check(page, "the about box's page button")
        wait_for(lambda: usable(page[0]), "the about box's page button shown and enabled")
        launcher.click_in(page[0].get_extents(Atspi.CoordType.SCREEN))
        answered("the about box", "https://www.example.com/frondel-rt/")
        launcher.click("push button", "Close")
        wait_for(lambda: launcher.find("frame", "About FrondelDemo", wait=False) is None, "the about box to close")
        check(launcher.alive(), "the launcher still runs")
    finally:
        launcher.close()


def scenario_failed_opener(program, folder):
    # xdg-open runs but opens nothing: like the real one without a web
    # browser it says so on its error stream and ends with status 3. The
    # stand-in first waits for a file of the test's while the form stays in
    # use; then a box names the page. An opener that succeeds shows none.
    tools = os.path.join(folder, "tools")
    os.makedirs(tools)
    release = os.path.join(folder, "release")
    opener = os.path.join(tools, "xdg-open")
    with open(opener, "w") as out:
        out.write('#!/bin/sh\n'
                  'printf "%s|" "$#" "$@" > "$FRONDELDEMO_TEST_RECORD/open.$$"\n'
                  'case "$1" in */cg/) exit 0 ;; esac\n'
                  'while [ ! -e "' + release + '" ]; do sleep 0.05; done\n'
                  'echo "/usr/bin/xdg-open: 882: x-www-browser: not found" >&2\n'
                  'echo "/usr/bin/xdg-open: 882: firefox: not found" >&2\n'
                  'echo "xdg-open: no method available for opening \'$1\'" >&2\n'
                  'exit 3\n')
    os.chmod(opener, 0o755)
    launcher = Launcher(program, folder, {"FRONDELDEMO_PROGRAM_PATH": data_set(folder),
                                          "PATH": tools + os.pathsep + os.environ.get("PATH", "")})
    try:
        def opened(count):
            names = [n for n in os.listdir(launcher.record) if n.startswith("open.")]
            return len(names) >= count

        launcher.click("push button", "https://www.example.com/cg/")
        wait_for(lambda: opened(1), "the Cg page's opener to start")
        product = "https://www.example.com/frondel-rt/"
        launcher.click("push button", product)
        wait_for(lambda: opened(2), "the product page's opener to start")
        # The form answers while the opener runs.
        launcher.click("check box", "Invert mouse")
        wait_for(lambda: checked(launcher.find("check box", "Invert mouse")), "Invert mouse checked")
        check(page_alert(launcher) is None, "no box while the opener runs")
        with open(release, "w"):
            pass
        # The first box is the failed opener's: the Cg page's ended well.
        page_box_answered(launcher, "the form", product)
        check(launcher.alive(), "the launcher still runs")
    finally:
        launcher.close()


def scenario_execute(program, folder):
    launcher = Launcher(program, folder, {"FRONDELDEMO_PROGRAM_PATH": data_set(folder)})
    exe = os.path.realpath(os.path.join(folder, "Exe"))
    # The check's window must never be shown while it lives.
    shown = set()
    watching = [True]

    def watch():
        while watching[0]:
            shown.update(windows_titled("^Checking System$", shown=True) or [])
    watcher = threading.Thread(target=watch)
    watcher.start()
    try:
        cases = [
            ("start values", (), None, START),
            ("shift", ("shift",), None, "-noreschange " + START),
            ("control", ("ctrl",), None, "-benchmark " + START),
            ("night", (), lambda: launcher.click("radio button", "Night"), NIGHT),
        ]
        for what, keys, prepare, expected in cases:
            if prepare:
                prepare()  # a pointer click, so it lands before the Execute click
            where, words = launcher.execute(keys)
            check(where == exe, "%s: started in %s, not %s" % (what, where, exe))
            check(words == expected, "%s: arguments\n  %s\nnot\n  %s" % (what, words, expected))

        launcher.click("radio button", "Spring")
        wait_for(lambda: enabled(launcher.find("check box", "Vertex arrays")), "Vertex arrays enabled")
        launcher.click("check box", "Vertex arrays")
        wait_for(lambda: checked(launcher.find("check box", "Vertex arrays")), "Vertex arrays checked")
        launcher.select(1, 0)
        wait_for(lambda: enabled(launcher.find("check box", "Animated")), "Animated enabled")
        launcher.click("check box", "Animated")
        # Pointer clicks and list choices travel apart: let the click land first.
        wait_for(lambda: checked(launcher.find("check box", "Animated")), "Animated checked")
        launcher.select(0, 3)
        launcher.select(1, 3)
        wait_for(lambda: launcher.combo(1).get_name() == "Disabled", "list 2 at Disabled")
        where, words = launcher.execute()
        check(words == BOTH_DISABLED, "both disabled: arguments\n  %s\nnot\n  %s" % (words, BOTH_DISABLED))

        # Every started demonstration has ended; none may be left a zombie.
        wait_for(lambda: not any(state == "Z" for _, state in children_of(launcher.process.pid)),
                 "every ended demonstration to be reaped")
        check(len(launcher.records()) == 5, "five demonstrations were started")
        check(launcher.alive(), "the launcher stays open")
        watching[0] = False
        watcher.join()
        check(not shown, "the check's window was never shown")
    finally:
        watching[0] = False
        watcher.join()
        launcher.close()


def scenario_hidden(program, folder):
    launcher = Launcher(program, folder, {"FRONDELDEMO_PROGRAM_PATH": data_set(folder),
                                          "QOR_GL_HIDE_EXTENSIONS": HIDDEN})
    try:
        launcher.click("push button", "Execute Frondel Demo")
        box = launcher.find("alert", "Warning")
        texts = [a.get_name() for a in walk(box) if a.get_role_name() == "label" and a.get_name()]
        expected = ("Missing blend square extension\nMissing occlusion extension\n"
                    "Missing swap control extension\n")
        check(texts == [expected], "the box lists exactly the missing features: %r" % texts)
        # The accessible box can be seen before the server has its title.
        wait_for(lambda: windows_titled("^OpenGL Features Missing$"), "the box's caption")
        launcher.click("push button", "OK")
        wait_for(lambda: launcher.find("alert", "Warning", wait=False) is None, "the box to close")
        # The form takes a click once the box's modal loop has ended, and
        # handles it after Execute's handler has returned: a demonstration
        # started after the box would by then be a child or a record.
        launcher.click("check box", "Invert mouse")
        wait_for(lambda: checked(launcher.find("check box", "Invert mouse")), "Invert mouse checked")
        check(launcher.records() == [] and not children_of(launcher.process.pid), "nothing was started")
        check(launcher.alive(), "the launcher stays open")
    finally:
        launcher.close()


def scenario_missing(program, folder):
    cases = [
        ("no Exe folder", data_set(os.path.join(folder, "a"), with_exe=False), "FrondelDemo: cannot make "),
        ("no program", data_set(os.path.join(folder, "b"), with_program=False), "FrondelDemo: cannot start "),
    ]
    for what, path, message in cases:
        launcher = Launcher(program, os.path.dirname(path), {"FRONDELDEMO_PROGRAM_PATH": path})
        try:
            launcher.click("push button", "Execute Frondel Demo")
            wait_for(lambda: message in launcher.errors(), "%s: the line '%s' on stderr" % (what, message))
            check(launcher.find("alert", "Warning", wait=False) is None, what + ": no box is shown")
            check(launcher.alive(), what + ": the launcher stays open")
        finally:
            launcher.close()


def scenario_long_path(program, folder):
    # The launcher's own file deep in folders of mixed case, found without the seam.
    deep = folder
    while len(deep) < 320:
        deep = os.path.join(deep, "Launcher Folder %d" % len(deep))
    own = data_set(deep)
    shutil.copy2(program, own)
    check(len(own) > 128, "the path is longer than 128 characters")
    launcher = Launcher(own, folder)
    try:
        where, words = launcher.execute()
        check(where == os.path.realpath(os.path.join(deep, "Exe")), "started in %s" % where)
        check(words == START, "arguments %s" % words)
    finally:
        launcher.close()
    # The same through the seam.
    launcher = Launcher(program, folder, {"FRONDELDEMO_PROGRAM_PATH": own})
    try:
        where, _ = launcher.execute()
        check(where == os.path.realpath(os.path.join(deep, "Exe")), "through the seam: started in %s" % where)
    finally:
        launcher.close()


def scenario_no_display(program, folder):
    # Without a reachable X server: a line naming the reason, exit code 1.
    for what, display in (("no DISPLAY", None), ("a display nobody serves", ":4097")):
        env = dict(os.environ, XDG_CONFIG_HOME=os.path.join(folder, "config"))
        env.pop("DISPLAY", None)
        if display:
            env["DISPLAY"] = display
        run = subprocess.run([program], env=env, cwd=folder, capture_output=True, text=True, timeout=60)
        check(run.returncode == 1, "%s: exit code %d, not 1" % (what, run.returncode))
        lines = [line for line in run.stderr.splitlines() if line.startswith("FrondelDemo: ")]
        check(len(lines) == 1, "%s: one line naming the reason, got %r" % (what, run.stderr))


def scenario_demo(program, folder, demo_dir):
    # The launcher of the data set starts the real demonstration.
    own = os.path.join(demo_dir, "FrondelDemo")
    launcher = Launcher(own, folder, {"SDL_AUDIODRIVER": "dummy"}, only_launcher=False)
    try:
        launcher.click("push button", "Execute Frondel Demo")
        window = wait_for(lambda: windows_titled("^OpenGL$"), "the demonstration's window")
        demos = [pid for pid, _ in children_of(launcher.process.pid)]
        check(len(demos) == 1, "one demonstration runs: %s" % demos)
        check(os.path.realpath("/proc/%d/cwd" % demos[0]) == os.path.realpath(os.path.join(demo_dir, "Exe")),
              "the demonstration runs in Exe")
        # Escape from the keyboard once the window holds the focus, once: the
        # demonstration looks for a queued Escape while it loads, so a key
        # that reached the window is never lost, only read late.
        def focused():
            xdotool("windowfocus", window[0])
            return xdotool("getwindowfocus").strip() == window[0]
        wait_for(focused, "the focus on the demonstration's window")
        xdotool("key", "Escape")
        wait_for(lambda: windows_titled("^OpenGL$") == [], "Escape to end the demonstration", 3 * WAIT_SECONDS)
        wait_for(lambda: not children_of(launcher.process.pid), "the ended demonstration to be reaped")
        check(launcher.alive(), "the launcher stays open")
    finally:
        launcher.close()


def main():
    scenario, program = sys.argv[1], os.path.abspath(sys.argv[2])
    folder = tempfile.mkdtemp(prefix="frondeldemo-")
    try:
        if scenario == "demo":
            scenario_demo(program, folder, os.path.abspath(sys.argv[3]))
        else:
            globals()["scenario_" + scenario](program, folder)
    except Failure as failure:
        print("FAILED (%s): %s" % (scenario, failure))
        for root, _, files in os.walk(folder):
            for name in files:
                if name == "launcher.err":
                    with open(os.path.join(root, name)) as text:
                        sys.stdout.write(text.read())
        return 1
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    print("passed:", scenario)
    return 0


if __name__ == "__main__":
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
    sys.exit(main())
