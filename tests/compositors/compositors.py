"""Real Wayland compositors for end-to-end tests, headless, started and ended by the test.

A Run is a folder of the test's own and every process started for it: each is ended by its
process id when the run closes, and so are the helpers a compositor started itself (this
process adopts orphans of its children as a subreaper), so a run leaves nothing behind. Every
wait is bounded.

Sway runs as an unprivileged user (it refuses root) in a runtime folder owned by that user
with mode 700; clients connect as root. Its seat starts with no input device: a virtual
pointer of our own (qvwlpointer) gives it one, keys come from wtype, windows and their
rectangles from swaymsg's tree, screenshots from grim. Weston runs as root on its headless
backend with the pixman renderer and offers neither input nor window rectangles from outside:
what a test sees there is its screenshots (weston-screenshooter, allowed by --debug), on a
solid background so that a window can be found on them.

A compositor that cannot start raises Unavailable, which the tests turn into a skip with the
reason.
"""
import ctypes
import glob
import json
import os
import select
import shutil
import signal
import subprocess
import tempfile
import time

PR_SET_PDEATHSIG = 1
PR_SET_CHILD_SUBREAPER = 36
NOBODY = 65534
START_LIMIT = 10.0  # seconds for a compositor to come up
COMMAND_LIMIT = 10.0  # seconds for one command (swaymsg, grim, wtype...)
SKIP = 77  # the exit code ctest counts as a skip

_libc = ctypes.CDLL("libc.so.6", use_errno=True)


class Unavailable(Exception):
    """The compositor cannot run here; the message says why."""


def _die_with_parent():
    _libc.prctl(PR_SET_PDEATHSIG, signal.SIGKILL)


def wait_for(probe, seconds, step=0.02):
    """probe() until it returns something true; that value, or None once the time is up."""
    end = time.monotonic() + seconds
    while True:
        value = probe()
        if value:
            return value
        if time.monotonic() > end:
            return None
        time.sleep(step)


class Run:
    """A folder and the processes of one test run; a context manager that ends them all."""

    def __init__(self, prefix="qv-wayland-"):
        self.folder = tempfile.mkdtemp(prefix=prefix)
        os.chmod(self.folder, 0o711)  # an unprivileged compositor reaches its own folder inside
        self.children = []
        _libc.prctl(PR_SET_CHILD_SUBREAPER, 1)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def start(self, argv, env=None, **kw):
        """Starts a process that dies with this one; its output is dropped unless asked for."""
        kw.setdefault("stdin", subprocess.DEVNULL)
        kw.setdefault("stdout", subprocess.DEVNULL)
        kw.setdefault("stderr", subprocess.DEVNULL)
        kw.setdefault("cwd", self.folder)  # whatever a program writes stays in the run's folder
        child = subprocess.Popen(argv, env=env, preexec_fn=_die_with_parent, **kw)
        self.children.append(child)
        return child

    @staticmethod
    def end(child, grace=3.0):
        """Ends one process by its id: asked first, then killed."""
        if child.poll() is None:
            child.send_signal(signal.SIGCONT)  # a stopped process ends only once it runs
            child.terminate()
            try:
                child.wait(grace)
            except subprocess.TimeoutExpired:
                child.kill()
                child.wait()

    def close(self):
        for child in reversed(self.children):
            self.end(child)
        self.children.clear()
        self._end_orphans()
        shutil.rmtree(self.folder, ignore_errors=True)

    def _end_orphans(self):
        """The helpers a compositor started (weston's shell and keyboard) may outlive it; as
        the subreaper this process has them now: each is ended by its id and reaped."""
        me = str(os.getpid())
        for _ in range(50):
            orphans = []
            for stat in glob.glob("/proc/[0-9]*/stat"):
                try:
                    with open(stat) as f:
                        fields = f.read().rsplit(")", 1)[1].split()
                except OSError:
                    continue
                if fields[1] == me:
                    orphans.append(int(stat.split("/")[2]))
            for pid in orphans:
                try:
                    os.kill(pid, signal.SIGTERM if _ < 25 else signal.SIGKILL)
                except ProcessLookupError:
                    pass
            while True:
                try:
                    pid, _status = os.waitpid(-1, os.WNOHANG)
                except ChildProcessError:
                    return
                if pid == 0:
                    break
            if not orphans:
                return
            time.sleep(0.02)


def run_command(argv, env, limit=COMMAND_LIMIT, **kw):
    """A short command that must succeed in time; its standard output."""
    done = subprocess.run(argv, env=env, capture_output=True, timeout=limit,
                          preexec_fn=_die_with_parent, **kw)
    if done.returncode != 0:
        raise RuntimeError("%s failed (%d): %s" % (" ".join(argv), done.returncode,
                                                    done.stderr.decode(errors="replace").strip()))
    return done.stdout


def _client_env(runtime, display):
    """The environment a Wayland client of the run gets: no X server to fall back on."""
    env = dict(os.environ, XDG_RUNTIME_DIR=runtime, WAYLAND_DISPLAY=display)
    for name in ("DISPLAY", "QV_BACKEND", "QV_SCALE", "WAYLAND_SOCKET"):
        env.pop(name, None)
    env["ASAN_OPTIONS"] = env.get("ASAN_OPTIONS", "") + ":detect_leaks=0"
    return env


def _prepare(compositor, run, width, height, scale, programs):
    """What every compositor of a run needs first: its programs, its output's size and scale,
    and a runtime folder of its own (mode 700); that folder."""
    for program in programs:
        if not shutil.which(program):
            raise Unavailable(program + " is not installed")
    compositor.run, compositor.width, compositor.height = run, width, height
    compositor.scale = scale
    return tempfile.mkdtemp(prefix=programs[0] + "-", dir=run.folder)


class Sway:
    """sway headless on one output of width x height logical pixels at a whole scale."""

    def __init__(self, run, width=1280, height=800, scale=1, pointer_program=None):
        self.runtime = _prepare(self, run, width, height, scale,
                                ("sway", "swaymsg", "grim", "wtype", "setpriv"))
        config = os.path.join(self.runtime, "config")
        with open(config, "w") as f:
            f.write("xwayland disable\n"
                    "default_border none\n"
                    "default_floating_border none\n"
                    "focus_follows_mouse no\n"
                    "output HEADLESS-1 mode %dx%d scale %s\n" %
                    (width * scale, height * scale, scale))
        for path in (self.runtime, config):
            os.chown(path, NOBODY, NOBODY)
        env = {"HOME": self.runtime, "XDG_RUNTIME_DIR": self.runtime,
               "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
               "WLR_BACKENDS": "headless", "WLR_RENDERER": "pixman",
               "WLR_LIBINPUT_NO_DEVICES": "1"}
        self.log = open(os.path.join(self.runtime, "log"), "wb")
        self.process = run.start(["setpriv", "--reuid=%d" % NOBODY, "--regid=%d" % NOBODY,
                                  "--clear-groups", "sway", "-c", config], env=env,
                                 stdout=self.log, stderr=subprocess.STDOUT)
        found = wait_for(self._sockets, START_LIMIT)
        if not found:
            raise Unavailable("sway did not start: " + self.log_tail())
        self.display, self.ipc = found
        self.env = _client_env(self.runtime, self.display)
        self.env["SWAYSOCK"] = self.ipc
        if not wait_for(self._outputs_ready, START_LIMIT):
            raise Unavailable("sway's output did not come up: " + self.log_tail())
        self._pointer = None
        self._pointer_program = pointer_program
        self.pointer_at = None  # where the last move left the pointer
        if pointer_program:
            # Before any client comes: one that binds the seat's pointer only once the pointer
            # appears misses what is played on it meanwhile.
            self.pointer("move %d %d" % (width - 1, height - 1))

    def cursor_box(self, origin=(0, 0)):
        """Where the cursor's image may lie, relative to origin; an empty box before any move."""
        if self.pointer_at is None:
            return (0, 0, 0, 0)
        return (self.pointer_at[0] - origin[0] - 8, self.pointer_at[1] - origin[1] - 8, 48, 48)

    def _sockets(self):
        if self.process.poll() is not None:
            raise Unavailable("sway ended at once: " + self.log_tail())
        ipc = glob.glob(os.path.join(self.runtime, "sway-ipc.*.sock"))
        display = [os.path.basename(p) for p in glob.glob(os.path.join(self.runtime, "wayland-*"))
                   if not p.endswith(".lock")]
        return (display[0], ipc[0]) if ipc and display else None

    def _outputs_ready(self):
        try:
            outputs = json.loads(self.msg("-t", "get_outputs"))
        except (RuntimeError, subprocess.TimeoutExpired, ValueError):
            return False
        return any(o.get("active") for o in outputs)

    def log_tail(self):
        self.log.flush()
        with open(self.log.name, "rb") as f:
            lines = f.read().decode(errors="replace").strip().splitlines()
        return " / ".join(lines[-3:]) or "no message"

    def alive(self):
        return self.process.poll() is None

    def msg(self, *args):
        """swaymsg with the arguments; its answer as text."""
        return run_command(["swaymsg"] + list(args), self.env).decode()

    def set_scale(self, scale):
        self.msg("output HEADLESS-1 scale %s" % scale)
        self.scale = scale

    def windows(self):
        """Every application window in the tree, as swaymsg describes it."""
        found, todo = [], [json.loads(self.msg("-t", "get_tree"))]
        while todo:
            node = todo.pop()
            if node.get("pid"):
                found.append(node)
            todo.extend(node.get("nodes", []) + node.get("floating_nodes", []))
        return found

    def wait_window(self, title=None, pid=None, seconds=10.0, gone=False, process=None):
        """The window with that title (or of that process) once it is there, or True once it
        is gone; None when the time is up, or at once when process has ended meanwhile."""
        def probe():
            if process is not None and process.poll() is not None and not gone:
                return "ended"
            match = [w for w in self.windows()
                     if (title is None or w.get("name") == title) and
                     (pid is None or w.get("pid") == pid)]
            if gone:
                return not match
            return match[0] if match and match[0]["rect"]["width"] > 0 else None
        found = wait_for(probe, seconds, 0.05)
        return None if found == "ended" else found

    def screenshot(self, path, rect=None):
        """The output, or rect (logical x, y, width, height) of it, at the output's scale."""
        args = ["grim"]
        if rect:
            args += ["-g", "%d,%d %dx%d" % tuple(rect)]
        run_command(args + [path], self.env)
        return read_png(path)

    def client_shot(self, window, path):
        """The client area of a window from the tree, in device pixels."""
        r, w = window["rect"], window["window_rect"]
        return self.screenshot(path, (r["x"] + w["x"], r["y"] + w["y"], w["width"], w["height"]))

    def pointer(self, command):
        """move X Y, press|release left|right|middle, wheel N: played through the seat's
        virtual pointer, done once the compositor has handled it."""
        if command.startswith("move "):
            self.pointer_at = tuple(int(v) for v in command.split()[1:3])
        if self._pointer is None:
            if not self._pointer_program:
                raise RuntimeError("this run has no virtual pointer program")
            self._pointer = self.run.start([self._pointer_program, str(self.width),
                                            str(self.height)], env=self.env,
                                           stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                           text=True, bufsize=1)
            self._answer("start")
        self._pointer.stdin.write(command + "\n")
        self._pointer.stdin.flush()
        self._answer(command)

    def _answer(self, command):
        line = self._pointer.stdout.readline().strip()  # bounded: the program roundtrips
        if line != "ok":
            raise RuntimeError("the virtual pointer refused %r: %s" % (command, line or "ended"))

    def click(self, x, y, button="left", hold=0.05):
        """A click as a hand makes it: the button held a moment, so that a program that
        answers the press late (a loaded machine) still finds it down."""
        self.pointer("move %d %d" % (x, y))
        self.pointer("press " + button)
        time.sleep(hold)
        self.pointer("release " + button)

    def keys(self, *args):
        """wtype with the arguments (text, or -M ctrl -k Tab -m ctrl). It gives the seat a
        keyboard of its own for each call: the pause lets the focused client take the new
        keyboard's keymap before the first key comes, on a loaded machine too."""
        run_command(["wtype", "-s", "300"] + list(args), self.env)

    def close_window(self, title):
        """The compositor's close request, as the user's keyboard shortcut sends it."""
        self.msg('[title="%s"] kill' % title)


class Weston:
    """weston's headless backend with its desktop shell, on a solid background."""

    BACKGROUND = (0x33, 0x66, 0x99)

    def __init__(self, run, width=1024, height=768, scale=1):
        self.runtime = _prepare(self, run, width, height, scale,
                                ("weston", "weston-screenshooter"))
        ini = os.path.join(self.runtime, "weston.ini")
        with open(ini, "w") as f:
            f.write("[core]\nidle-time=0\n[shell]\npanel-position=none\n"
                    "background-color=0xff%02x%02x%02x\n" % self.BACKGROUND)
        self.display = "qv-weston"
        self.log = os.path.join(self.runtime, "log")
        env = dict(os.environ, XDG_RUNTIME_DIR=self.runtime)
        env.pop("WAYLAND_DISPLAY", None)
        env.pop("DISPLAY", None)
        self.process = run.start(["weston", "--backend=headless-backend.so", "--use-pixman",
                                  "--socket=" + self.display, "--width=%d" % width,
                                  "--height=%d" % height, "--scale=%d" % scale, "--debug",
                                  "--config=" + ini, "--log=" + self.log], env=env)
        self.env = _client_env(self.runtime, self.display)
        self.shots = tempfile.mkdtemp(prefix="shots-", dir=run.folder)
        if not wait_for(self._background_drawn, START_LIMIT, 0.1):
            raise Unavailable("weston did not start: " + self.log_tail())

    def log_tail(self):
        try:
            with open(self.log, errors="replace") as f:
                lines = f.read().strip().splitlines()
        except OSError:
            return "no log"
        return " / ".join(lines[-3:])

    def alive(self):
        return self.process.poll() is None

    def _background_drawn(self):
        if not self.alive():
            raise Unavailable("weston ended at once: " + self.log_tail())
        if not os.path.exists(os.path.join(self.runtime, self.display)):
            return False
        try:
            shot = self.screenshot()
        except (RuntimeError, subprocess.TimeoutExpired):
            return False
        return shot.pixel(0, 0) == self.BACKGROUND

    def screenshot(self):
        """The whole output, in device pixels."""
        for old in glob.glob(os.path.join(self.shots, "*.png")):
            os.remove(old)
        run_command(["weston-screenshooter"], self.env, cwd=self.shots)
        taken = glob.glob(os.path.join(self.shots, "*.png"))
        if not taken:
            raise RuntimeError("weston-screenshooter wrote no picture")
        return read_png(taken[0])

    def window_box(self, shot):
        """The bounding box (x, y, width, height) of everything that is not background."""
        return shot.bounding_box(self.BACKGROUND)


class Xvfb:
    """An X server on a display it picks itself (-displayfd), for the choice of backend and the
    comparisons with X11."""

    def __init__(self, run, screen="1280x1024x24"):
        if not shutil.which("Xvfb"):
            raise Unavailable("Xvfb is not installed")
        read, write = os.pipe()
        # -noreset: a server that resets as its last client leaves refuses the next one a
        # moment later.
        self.process = run.start(["Xvfb", "-displayfd", str(write), "-screen", "0", screen,
                                  "-nolisten", "tcp", "-noreset"], pass_fds=[write])
        os.close(write)
        number = b""
        end = time.monotonic() + START_LIMIT
        while not number.endswith(b"\n") and time.monotonic() < end:
            ready, _, _ = select.select([read], [], [], 0.1)
            chunk = os.read(read, 16) if ready else b""
            if ready and not chunk:
                break
            number += chunk
        os.close(read)
        if not number.strip():
            raise Unavailable("Xvfb did not start")
        self.display = ":" + number.decode().strip()

    def window(self, name, seconds=10.0):
        """The id of a visible window of that name once there is one, or None."""
        env = dict(os.environ, DISPLAY=self.display)
        def probe():
            found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^%s$" % name],
                                   env=env, capture_output=True, text=True, timeout=COMMAND_LIMIT)
            return found.stdout.split()[0] if found.stdout.split() else None
        return wait_for(probe, seconds, 0.05)


class Image:
    """An RGB picture: rows of bytes, three to a pixel."""

    def __init__(self, width, height, rows):
        self.width, self.height, self.rows = width, height, rows

    def pixel(self, x, y):
        i = 3 * x
        return tuple(self.rows[y][i:i + 3])

    def blank(self, box):
        """A copy with box (x, y, width, height) painted black, where the pointer's arrow may
        be: the compositor draws the cursor into the output that grim takes."""
        x0, y0 = max(box[0], 0), max(box[1], 0)
        x1, y1 = min(box[0] + box[2], self.width), min(box[1] + box[3], self.height)
        rows = list(self.rows)
        for y in range(y0, y1):
            rows[y] = rows[y][:3 * x0] + bytes(3 * (x1 - x0)) + rows[y][3 * x1:]
        return Image(self.width, self.height, rows)

    def crop(self, x, y, width, height):
        return Image(width, height, [r[3 * x:3 * (x + width)] for r in self.rows[y:y + height]])

    def differences(self, other):
        """How many pixels differ (every pixel when the sizes differ)."""
        if (self.width, self.height) != (other.width, other.height):
            return max(self.width * self.height, other.width * other.height)
        count = 0
        for a, b in zip(self.rows, other.rows):
            if a != b:
                count += sum(1 for i in range(0, len(a), 3) if a[i:i + 3] != b[i:i + 3])
        return count

    def diff_box(self, other, x_from=0):
        """The box (x, y, width, height) of the pixels that differ from other's at x_from and
        right of it, or None."""
        xs, ys = [], []
        for y in range(min(self.height, other.height)):
            a, b = self.rows[y][3 * x_from:], other.rows[y][3 * x_from:]
            if a == b:
                continue
            cols = [x for x in range(0, min(len(a), len(b)), 3) if a[x:x + 3] != b[x:x + 3]]
            xs += [cols[0] // 3 + x_from, cols[-1] // 3 + x_from]
            ys.append(y)
        if not ys:
            return None
        return min(xs), ys[0], max(xs) - min(xs) + 1, ys[-1] - ys[0] + 1

    def find(self, part, limit_x=None, limit_y=None):
        """Where part appears in this picture pixel for pixel, as (x, y), or None; searched
        with its top-left corner up to limit_x, limit_y."""
        max_x = self.width - part.width if limit_x is None else min(limit_x, self.width - part.width)
        max_y = self.height - part.height if limit_y is None else min(limit_y, self.height - part.height)
        first = part.rows[0]
        for y in range(0, max_y + 1):
            row = self.rows[y]
            x = row.find(first)
            while 0 <= x <= 3 * max_x:
                if x % 3 == 0 and all(self.rows[y + i][x:x + len(first)] == part.rows[i]
                                      for i in range(part.height)):
                    return x // 3, y
                x = row.find(first, x + 1)
        return None

    def bounding_box(self, background):
        """The box (x, y, width, height) of every pixel that is not the background colour."""
        plain = bytes(background) * self.width
        xs, ys = [], []
        for y, row in enumerate(self.rows):
            if row == plain:
                continue
            first = len(os.path.commonprefix([row, plain])) // 3
            last = self.width - 1 - len(os.path.commonprefix([row[::-1], plain[::-1]])) // 3
            xs += [first, last]
            ys.append(y)
        if not ys:
            return None
        return min(xs), ys[0], max(xs) - min(xs) + 1, ys[-1] - ys[0] + 1

    def count(self, colour, box=None):
        x0, y0, w, h = box or (0, 0, self.width, self.height)
        return sum(1 for y in range(y0, y0 + h) for x in range(x0, x0 + w)
                   if self.pixel(x, y) == colour)


def read_png(path):
    """A picture file as an RGB Image, through ImageMagick (whatever depth and colour type)."""
    data = run_command(["convert", path, "-depth", "8", "ppm:-"], None)
    fields, pos = [], 0
    while len(fields) < 4:  # P6, width, height, maximum, each followed by one white space
        end = pos
        while data[end] not in b" \t\n\r":
            end += 1
        fields.append(data[pos:end])
        pos = end + 1
    if fields[0] != b"P6" or fields[3] != b"255":
        raise ValueError(path + ": ImageMagick did not give an 8-bit picture")
    width, height = int(fields[1]), int(fields[2])
    stride = 3 * width
    return Image(width, height, [data[pos + y * stride:pos + (y + 1) * stride]
                                 for y in range(height)])


class Checks:
    """ok/FAIL lines as the test goes; the exit code at the end."""

    def __init__(self):
        self.failures = []

    def __call__(self, ok, what):
        print(("ok   " if ok else "FAIL ") + what, flush=True)
        if not ok:
            self.failures.append(what)
        return ok

    def exit_code(self):
        for what in self.failures:
            print("failed: " + what, flush=True)
        return 1 if self.failures else 0


def main(test):
    """Runs test(args, run, check) with the paths the build passes (--showcase, --qvshot,
    --pointer, --program) and exits with its verdict; a compositor that cannot run here is a
    skip, said in one line."""
    import argparse
    import sys
    parser = argparse.ArgumentParser()
    for name in ("showcase", "qvshot", "pointer", "program"):
        parser.add_argument("--" + name)
    args = parser.parse_args()
    for name in ("showcase", "qvshot", "pointer", "program"):  # programs run in the run's folder
        if getattr(args, name):
            setattr(args, name, os.path.abspath(getattr(args, name)))
    check = Checks()
    # A run ended from outside (ctest's time limit) still ends its processes and takes its
    # folder away on the way out.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit("ended from outside"))
    try:
        with Run() as run:
            test(args, run, check)
    except Unavailable as why:
        print("skipped: %s" % why, flush=True)
        sys.exit(SKIP)
    sys.exit(check.exit_code())


def qvshot_picture(args, run, name, *options):
    """qvshot's picture of the showcase with the options, read."""
    path = os.path.join(run.folder, name + ".png")
    run_command([args.qvshot] + list(options) + ["--", path], None, limit=30)
    return read_png(path)


def same_picture(take, expected, seconds=8.0):
    """take() until its picture equals expected: the memo's caret blinks, and within a blink
    period one picture shows it as qvshot does; a loaded machine may take a while to draw.
    The differing pixels of the last try."""
    end = time.monotonic() + seconds
    while True:
        differing = take().differences(expected)
        if differing == 0 or time.monotonic() > end:
            return differing
        time.sleep(0.1)


def _self_check(pointer_program):
    """The harness against Debian's own demo clients: a window on each compositor, and on sway
    the pointer and the keys reaching it. Run by hand: compositors.py PATH-TO-QVWLPOINTER."""
    failures = []

    def check(ok, what):
        print(("ok   " if ok else "FAIL ") + what, flush=True)
        if not ok:
            failures.append(what)

    with Run() as run:
        sway = Sway(run, pointer_program=pointer_program)
        log = os.path.join(run.folder, "events.log")
        with open(log, "w") as out:
            demo = run.start(["stdbuf", "-oL", "weston-eventdemo", "--log-button", "--log-key"],
                             env=sway.env, stdout=out)
        window = sway.wait_window(pid=demo.pid)
        check(window is not None, "sway: the demo's window is in the tree")
        if window:
            r = window["rect"]
            sway.click(r["x"] + r["width"] // 2, r["y"] + r["height"] // 2)
            sway.keys("q")
            heard = wait_for(lambda: "button: 272, state: released" in open(log).read() and
                             "unicode: 113, state: released" in open(log).read(), 5)
            check(bool(heard), "sway: the demo heard the click and the key")
            shot = sway.client_shot(window, os.path.join(run.folder, "sway.png"))
            check((shot.width, shot.height) == (r["width"], r["height"]),
                  "sway: grim took the window's rectangle")
        sway.close_window(window["name"] if window else "")
        check(sway.wait_window(pid=demo.pid, gone=True) is True, "sway: the demo closed")
        weston = Weston(run)
        run.start(["weston-flower"], env=weston.env)
        box = wait_for(lambda: weston.window_box(weston.screenshot()), 10, 0.1)
        check(box is not None, "weston: the demo's window is on the screenshot")
    return 1 if failures else 0


if __name__ == "__main__":
    import sys
    sys.exit(_self_check(os.path.abspath(sys.argv[1]) if len(sys.argv) > 1 else None))
