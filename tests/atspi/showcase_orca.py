#!/usr/bin/python3
"""The showcase with a real screen reader: Orca from Debian, with no speech server and braille off, on a
private X server, session bus and accessibility bus, driven by keys typed with xdotool. What
Orca says is read back from its debug log (each utterance is a "SPEECH OUTPUT:" line). Run
inside dbus-run-session, like showcase_reader.py, whose helpers it uses. Usage:
showcase_orca.py PATH-TO-QVSHOWCASE; exits 77 (skipped) when Orca is not installed.
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import showcase_reader as reader  # noqa: E402
from showcase_reader import check, start  # noqa: E402

ORCA = "/usr/bin/orca"
SKIP = 77


def launcher_copy(folder):
    """Orca's launcher, changed in two ways for a test: its debug log is written line by line
    (the stock one buffers it whole), Orca run by someone else on the machine (another test, a
    user's own) does not keep this one from starting, and speech goes to the log alone."""
    with open(ORCA) as f:
        text = f.read()
    text = text.replace("open(args.debug_file, 'w')", "open(args.debug_file, 'w', buffering=1)")
    text = text.replace("def otherOrcas():", "def otherOrcas():\n    return []\n\ndef _unused():")
    # Speech on, but with no speech server: every utterance is logged, none is spoken, and no
    # speech daemon is started.
    text = text.replace("    from orca import orca\n",
                        "    from orca import orca\n    from orca import speech\n"
                        "    speech.init = lambda: None\n")
    path = os.path.join(folder, "orca")
    with open(path, "w") as f:
        f.write(text)
    return path


class Speech:
    """What Orca said, read from its debug log as it grows."""

    def __init__(self, path):
        self.path, self.said = path, []

    def read(self):
        try:
            with open(self.path, errors="replace") as f:
                log = f.read()
        except OSError:
            return self.said
        # An utterance may hold line breaks; its voice follows it in braces.
        self.said = [u.strip() for u in re.findall(r"SPEECH OUTPUT: '(.*?)'\s*\[?\{", log, re.S)]
        return self.said

    def mark(self):
        return len(self.read())

    def wait(self, what, since, predicate, seconds=8.0):
        """Waits until predicate holds for the utterances after since."""
        end = time.monotonic() + seconds
        while True:
            new = self.read()[since:]
            if predicate(new):
                return check(True, what + ": " + " | ".join(new)[:300])
            if time.monotonic() > end:
                return check(False, "in time: " + what + "; Orca said: " + " | ".join(new)[:600])
            time.sleep(0.1)


def said(*parts):
    return lambda new: all(any(p in u for u in new) for p in parts)


def main():
    if not os.path.exists(ORCA):
        print("SKIP: Orca is not installed (scripts/setup installs the orca package)")
        sys.exit(SKIP)
    program_path = sys.argv[1]
    children = []
    runtime = reader.private_runtime_dir()
    home = tempfile.TemporaryDirectory(prefix="qv-orca-")
    try:
        quiet = dict(os.environ, GSETTINGS_BACKEND="memory", HOME=home.name,
                     XDG_CONFIG_HOME=os.path.join(home.name, ".config"),
                     XDG_DATA_HOME=os.path.join(home.name, ".local", "share"))
        children.append(start([reader.LAUNCHER, "--launch-immediately"], env=quiet,
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        if not reader.wait_for("the accessibility bus", reader.launcher_up):
            return
        for prop in ("IsEnabled", "ScreenReaderEnabled"):
            reader.session_call("org.freedesktop.DBus.Properties.Set", "string:org.a11y.Status",
                                "string:" + prop, "variant:boolean:true")
        program, env = reader.start_program(program_path, children)
        xwin = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", "^Form2$"],
                              env=env, capture_output=True, text=True, timeout=15).stdout.split()
        if not check(bool(xwin), "the window on the X server"):
            return

        log = os.path.join(home.name, "orca.log")
        speech = Speech(log)
        orca_env = dict(quiet, DISPLAY=env["DISPLAY"])
        children.append(start(["/usr/bin/python3", launcher_copy(home.name), "--debug-file", log,
                               "-d", "braille"], env=orca_env,
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))

        def key(*keys):
            subprocess.run(["xdotool", "windowfocus", "--sync", xwin[0], "key", "--delay", "60"] +
                           list(keys), env=env, timeout=10, check=False)

        # Orca names the window once it sees it active and focused.
        at = speech.mark()
        key("shift")
        if not speech.wait("Orca names the window", at, said("Form2"), 20):
            return

        at = speech.mark()
        key("x")
        speech.wait("Orca echoes a typed key", at, lambda new: "x" in new)

        at = speech.mark()
        key("ctrl+Tab")
        speech.wait("Ctrl+Tab announces the next page by name", at, said("Standard features"))

        for _ in range(3):  # to the Introduction page
            key("ctrl+Tab")
        at = speech.mark()
        key("ctrl+Tab")
        speech.wait("the Introduction page is announced", at, said("Introduction"))
        at = speech.mark()
        key("Tab", "Tab")
        speech.wait("Tab through the Introduction page's buttons, by name and role", at,
                    said("ever seen an ultraflat button? push button",
                         "...or a golden one? push button"))

        # Back to the first page, whose memo takes the focus; Orca's review keys read its line.
        at = speech.mark()
        key("ctrl+Next")  # Introduction is the column's last page
        speech.wait("Ctrl+PageDown wraps round to the first page, whose memo takes the focus",
                    at, said("Why I made it read only text", "I wrote QvSpeedButton because the stock"))
        at = speech.mark()
        key("KP_Up")  # flat review: the current line
        speech.wait("Orca's flat review reads the memo's line", at,
                    lambda new: "I wrote QvSpeedButton because the stock" in new)
        # The caret moves down the memo's lines, and Orca reads each line it comes to.
        at = speech.mark()
        key("Down")
        speech.wait("Down moves the memo's caret and Orca reads the next line", at,
                    said("speed button of the class library, which"))
        at = speech.mark()
        key("Down")
        speech.wait("and the one after", at, said("you see in the column on the right, fell"))
        program.terminate()
        program.wait(10)
    finally:
        reader.stop(children)
        runtime.cleanup()
        home.cleanup()


if __name__ == "__main__":
    main()
    print("%d failed" % len(reader.failures))
    sys.exit(1 if reader.failures else 0)
