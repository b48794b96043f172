#!/usr/bin/python3
# The launcher on a 16-bit screen (a virtual X server of 1024 x 768 at depth
# 16): the check finds every OpenGL feature, no "OpenGL Features Missing"
# box comes up, and the form starts the demonstration with its options.
# Usage: launcher_depth16.py FRONDELDEMO
import os
import shutil
import signal
import subprocess
import sys
import tempfile

import launcher_gui as gui

# The screen is 1024 x 768 at depth 16: the form starts at 1024 x 768 and,
# its "16 bit color" box being clear, asks for 32 bits and so changes the
# display mode (no -noreschange).
START = ("-var -1024 -32bit -fog -lowind -lod -cinemawide2 -spring -cam2 -windybranches "
         "-mech full -church full animated")


def screen_depth():
    info = subprocess.run(["xdpyinfo"], capture_output=True, text=True).stdout
    for line in info.splitlines():
        if "depth of root window" in line:
            return int(line.split(":")[1].split()[0])
    return 0


def scenario_depth16(program, folder):
    gui.check(screen_depth() == 16, "the screen has depth 16")
    launcher = gui.Launcher(program, folder, {"FRONDELDEMO_PROGRAM_PATH": gui.data_set(folder)})
    try:
        before = len(launcher.records())
        launcher.click("push button", "Execute Frondel Demo")

        def outcome():
            if len(launcher.records()) > before:
                return "started"
            if launcher.find("alert", "Warning", wait=False) is not None:
                return "box"
            return None
        what = gui.wait_for(outcome, "the demonstration to start or the features box")
        if what == "box":
            box = launcher.find("alert", "Warning")
            texts = [a.get_name() for a in gui.walk(box) if a.get_role_name() == "label" and a.get_name()]
            raise gui.Failure("the check found features missing: %r" % texts)
        with open(os.path.join(launcher.record, launcher.records()[-1])) as text:
            lines = text.read().splitlines()
        gui.check(lines[0] == os.path.realpath(os.path.join(folder, "Exe")), "started in %s" % lines[0])
        words = " ".join(lines[1:])
        gui.check(words == START, "arguments\n  %s\nnot\n  %s" % (words, START))
        gui.check(launcher.alive(), "the launcher stays open")
    finally:
        launcher.close()


def main():
    program = os.path.abspath(sys.argv[1])
    folder = tempfile.mkdtemp(prefix="frondeldemo16-")
    try:
        scenario_depth16(program, folder)
    except gui.Failure as failure:
        print("FAILED (depth16): %s" % failure)
        errors = os.path.join(folder, "launcher.err")
        if os.path.exists(errors):
            with open(errors) as text:
                sys.stdout.write(text.read())
        return 1
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    print("passed: depth16")
    return 0


if __name__ == "__main__":
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
    sys.exit(main())
