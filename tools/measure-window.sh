#!/usr/bin/env bash
# Measures the game's window on a virtual X display: for a still table (the balloon floating over it),
# for a scripted card drag at 60 moves a second and for a table at rest (the balloon touched and its
# reward panel closed, so nothing moves), the CPU share (of one core) of the program and, apart, of the
# X server drawing what it sends, the frames presented per second (X damage reports), the memory (RSS,
# PSS) and threads, and the time from exec to the first non-blank frame. Every program runs on an X
# display of its own, started afresh for each run, and each figure is given as the median with the
# least and the most of the runs. With --peers, the desktop solitaire games AisleRiot and KPat (when
# installed) are measured the same way in the same runs; they have no balloon, so their rest is
# measured as it is.
#
#   tools/measure-window.sh [--build DIR] [--repeat N] [--still S] [--drag S] [--rest S] [--settle S]
#                           [--peers] [--compare GAME-BINARY] [-- GAME-ARGS]
#
# --compare measures another build of the game (an older one, say, or this one with other arguments:
# --compare "build-rel/app/lucky-klondike --renderer accelerated") in the same runs, and may be given
# more than once; --repeat sets the number of runs of every program (3 unless told), taken in turn so
# that the machine's load falls on all alike.
#
# Needs Xvfb and python3 (it talks to X through libX11, libXdamage and libXtst with ctypes).
set -euo pipefail

export PATH="$PATH:/usr/games"
here="$(cd "$(dirname "$0")/.." && pwd)"
build="$here/build-rel"
still=10
drag=10
rest=10
settle=10
repeat=3
peers=0
compares=()
gameArgs=()
while [[ $# -gt 0 ]]; do
    case "$1" in
    --build) build="$2"; shift 2 ;;
    --repeat) repeat="$2"; shift 2 ;;
    --still) still="$2"; shift 2 ;;
    --drag) drag="$2"; shift 2 ;;
    --rest) rest="$2"; shift 2 ;;
    --settle) settle="$2"; shift 2 ;;
    --peers) peers=1; shift ;;
    --compare) compares+=("$2"); shift 2 ;;
    --) shift; gameArgs=("$@"); break ;;
    -h | --help) sed -n '2,20p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "measure-window: unknown option '$1' (see --help)" >&2; exit 2 ;;
    esac
done
[[ "$repeat" =~ ^[1-9][0-9]*$ ]] || { echo "measure-window: --repeat wants a whole number of runs" >&2; exit 2; }

game="$build/app/lucky-klondike"
if [[ ! -x "$game" ]]; then
    echo "measure-window: no game at '$game'; build it first or pass --build DIR" >&2
    exit 2
fi
command -v Xvfb >/dev/null || { echo "measure-window: Xvfb is not installed" >&2; exit 2; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# The player's store says the privacy notice and the guide were seen, so the window settles on the
# table; the same headless run tells where the top card of the seventh column lies. Every run starts
# from a copy of this store (@DATA@ in a command), so no run finds what an earlier one left.
data="$work/data"
mkdir -p "$data"
cardPoint="$(printf '%s\n' \
    '{"op":"set_store","key":"SO_PrivacyPanel_Key","int":1}' \
    '{"op":"set_store","key":"SO_GuidePanel_Key","int":1}' \
    '{"op":"wait","s":9}' '{"op":"state"}' |
    "$game" --headless --script - --data-dir "$data" 2>/dev/null |
    python3 -c '
import json, sys
lines = sys.stdin.read().splitlines()
state = json.loads(lines[-1])
card = state["table"]["columns"][6][-1]
print(card["screen"][0], card["screen"][1])
')"

targets=("ours|$game --data-dir @DATA@ ${gameArgs[*]:-}|ref:$cardPoint|balloon")
for i in "${!compares[@]}"; do
    targets+=("compared$((i + 1))|${compares[$i]} --data-dir @DATA@ ${gameArgs[*]:-}|ref:$cardPoint|balloon")
done
if [[ "$peers" == 1 ]]; then
    # The peers' own windows: the top card of their seventh column, as a share of the window.
    if command -v sol >/dev/null; then
        targets+=("AisleRiot|sol --variation klondike|share:0.93 0.80|none")
    else
        echo "measure-window: AisleRiot (sol) is not installed; skipped" >&2
    fi
    if command -v kpat >/dev/null; then
        targets+=("KPat|kpat --gametype klondike|share:0.92 0.75|none")
    else
        echo "measure-window: KPat is not installed; skipped" >&2
    fi
fi

export MEASURE_STILL="$still" MEASURE_DRAG="$drag" MEASURE_REST="$rest" MEASURE_SETTLE="$settle"
export MEASURE_REPEAT="$repeat" MEASURE_WORK="$work" MEASURE_DATA="$data"
# KPat will not start without a session bus; every game is measured inside the same one.
runner=()
if command -v dbus-run-session >/dev/null; then runner=(dbus-run-session --); fi
"${runner[@]}" python3 - "${targets[@]}" 2> >(grep -v "^dbus-daemon" >&2) <<'PYTHON'
import ctypes, ctypes.util, math, os, select, shlex, shutil, signal, subprocess, sys, time

x11 = ctypes.CDLL("libX11.so.6")
damage = ctypes.CDLL("libXdamage.so.1")
xtest = ctypes.CDLL("libXtst.so.6")

class XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int),
                ("bitmap_pad", ctypes.c_int), ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int)]

class XWindowAttributes(ctypes.Structure):
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int),
                ("height", ctypes.c_int), ("border_width", ctypes.c_int), ("depth", ctypes.c_int),
                ("visual", ctypes.c_void_p), ("root", ctypes.c_ulong), ("class_", ctypes.c_int),
                ("bit_gravity", ctypes.c_int), ("win_gravity", ctypes.c_int),
                ("backing_store", ctypes.c_int), ("backing_planes", ctypes.c_ulong),
                ("backing_pixel", ctypes.c_ulong), ("save_under", ctypes.c_int),
                ("colormap", ctypes.c_ulong), ("map_installed", ctypes.c_int),
                ("map_state", ctypes.c_int), ("all_event_masks", ctypes.c_long),
                ("your_event_mask", ctypes.c_long), ("do_not_propagate_mask", ctypes.c_long),
                ("override_redirect", ctypes.c_int), ("screen", ctypes.c_void_p)]

class XEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("pad", ctypes.c_long * 24)]

x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
x11.XDefaultRootWindow.restype = ctypes.c_ulong
x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x11.XGetImage.restype = ctypes.POINTER(XImage)
x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                          ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
x11.XDestroyImage = None
x11.XFree.argtypes = [ctypes.c_void_p]
x11.XQueryTree.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                           ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong)),
                           ctypes.POINTER(ctypes.c_uint)]
x11.XGetWindowAttributes.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(XWindowAttributes)]
x11.XConnectionNumber.argtypes = [ctypes.c_void_p]
x11.XPending.argtypes = [ctypes.c_void_p]
x11.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.POINTER(XEvent)]
x11.XFlush.argtypes = [ctypes.c_void_p]
x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
damage.XDamageQueryExtension.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_int),
                                         ctypes.POINTER(ctypes.c_int)]
damage.XDamageCreate.restype = ctypes.c_ulong
damage.XDamageCreate.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int]
damage.XDamageSubtract.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_ulong]
xtest.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int,
                                       ctypes.c_ulong]
xtest.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
xtest.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
x11.XKeysymToKeycode.restype = ctypes.c_ubyte
x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]

ZPixmap = 2
AllPlanes = 0xFFFFFFFF
IsViewable = 2
XDamageReportNonEmpty = 3
XDamageNotify = 0

ticksPerSecond = os.sysconf("SC_CLK_TCK")
still = float(os.environ["MEASURE_STILL"])
drag = float(os.environ["MEASURE_DRAG"])
rest = float(os.environ["MEASURE_REST"])
settle = float(os.environ["MEASURE_SETTLE"])
repeat = int(os.environ["MEASURE_REPEAT"])
work = os.environ["MEASURE_WORK"]
storeTemplate = os.environ["MEASURE_DATA"]
movesPerSecond = 60

# The display of the run being measured: a new X server for every run, so nothing another program
# drew or left is in it, and its CPU is that program's alone.
display = None
root = 0
tracker = 0
damageNotify = 0


def open_display():
    """Starts an X server of its own and connects to it; returns the server's process and its name."""
    global display, root, tracker, damageNotify
    reader, writer = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(writer), "-screen", "0", "1280x1024x24",
                               "-nolisten", "tcp"], pass_fds=(writer,), stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL)
    os.close(writer)
    number = b""
    while not number.endswith(b"\n"):
        ready, _, _ = select.select([reader], [], [], 10)
        chunk = os.read(reader, 16) if ready else b""
        if not chunk:
            server.kill()
            sys.exit("measure-window: Xvfb did not start")
        number += chunk
    os.close(reader)
    name = ":" + number.decode().strip()
    display = x11.XOpenDisplay(name.encode())
    if not display:
        server.kill()
        sys.exit("measure-window: the virtual display cannot be opened")
    root = x11.XDefaultRootWindow(display)
    eventBase, errorBase = ctypes.c_int(), ctypes.c_int()
    if not damage.XDamageQueryExtension(display, ctypes.byref(eventBase), ctypes.byref(errorBase)):
        sys.exit("measure-window: the X server has no DAMAGE extension")
    damageNotify = eventBase.value + XDamageNotify
    tracker = damage.XDamageCreate(display, root, XDamageReportNonEmpty)
    x11.XSync(display, 0)
    return server, name


def close_display(server):
    global display
    x11.XCloseDisplay(display)
    display = None
    server.terminate()
    try:
        server.wait(10)
    except subprocess.TimeoutExpired:
        server.kill()
        server.wait()


def grab(x, y, width, height):
    """The screen's pixels in that rectangle (4 bytes each: blue, green, red, unused) and the row length."""
    image = x11.XGetImage(display, root, x, y, width, height, AllPlanes, ZPixmap)
    if not image:
        return None, 0
    stride = image.contents.bytes_per_line
    data = ctypes.string_at(image.contents.data, stride * image.contents.height)
    # XDestroyImage is a macro; the image's own destroy hook is the first function pointer after the
    # fields above, so free the two allocations directly.
    x11.XFree(image.contents.data)
    x11.XFree(image)
    return data, stride


def screen_has_pixels():
    data, _ = grab(0, 0, 1280, 1024)
    return data is not None and data.strip(b"\0") != b""


def moving_balloon(window):
    """Where the balloon is now: the middle of the red pixels that changed between two looks a tenth of a
    second apart. The red card suits are as red, but they stay where they are."""
    wx, wy, ww, wh = window
    before, stride = grab(wx, wy, ww, wh)
    time.sleep(0.1)
    after, _ = grab(wx, wy, ww, wh)
    if before is None or after is None:
        return None
    xs, ys = [], []
    for row in range(wh):
        start = row * stride
        if before[start:start + ww * 4] == after[start:start + ww * 4]:
            continue
        for column in range(ww):
            at = start + column * 4
            if before[at:at + 3] == after[at:at + 3]:
                continue
            blue, green, red = after[at], after[at + 1], after[at + 2]
            if red > 170 and green < 110 and blue < 110:
                xs.append(column)
                ys.append(row)
    if len(xs) < 20:
        return None
    xs.sort()
    ys.sort()
    return wx + xs[len(xs) // 2], wy + ys[len(ys) // 2]


def click(x, y):
    xtest.XTestFakeMotionEvent(display, -1, int(x), int(y), 0)
    xtest.XTestFakeButtonEvent(display, 1, 1, 0)
    x11.XFlush(display)
    time.sleep(0.05)
    xtest.XTestFakeButtonEvent(display, 1, 0, 0)
    x11.XFlush(display)


def press_escape():
    key = x11.XKeysymToKeycode(display, 0xFF1B)
    xtest.XTestFakeKeyEvent(display, key, 1, 0)
    x11.XFlush(display)
    time.sleep(0.05)
    xtest.XTestFakeKeyEvent(display, key, 0, 0)
    x11.XFlush(display)


def pop_balloon(window):
    """Touches the floating balloon and closes the reward panel it opens (Escape closes the topmost
    panel); true once no balloon floats any more."""
    for _ in range(5):
        point = None
        for _ in range(40):
            point = moving_balloon(window)
            if point:
                break
        if not point:
            return True
        click(*point)
        time.sleep(1.5)
        press_escape()
        time.sleep(1.5)
        if not moving_balloon(window):
            return True
    return False


def cpu_seconds(pid):
    """The CPU time of the process's threads, to the nanosecond where the kernel keeps it per thread."""
    total = 0.0
    try:
        for task in os.listdir(f"/proc/{pid}/task"):
            with open(f"/proc/{pid}/task/{task}/schedstat") as stat:
                total += int(stat.read().split()[0]) / 1e9
        return total
    except (OSError, ValueError, IndexError):
        pass
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / ticksPerSecond


def memory(pid):
    status = {}
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            key, _, value = line.partition(":")
            status[key] = value.strip()
    pss = 0
    try:
        with open(f"/proc/{pid}/smaps_rollup") as f:
            for line in f:
                if line.startswith("Pss:"):
                    pss = int(line.split()[1])
    except OSError:
        pass
    return int(status["VmRSS"].split()[0]) / 1024, pss / 1024, int(status["Threads"])


def largest_window():
    rootReturn, parent = ctypes.c_ulong(), ctypes.c_ulong()
    children, count = ctypes.POINTER(ctypes.c_ulong)(), ctypes.c_uint()
    x11.XQueryTree(display, root, ctypes.byref(rootReturn), ctypes.byref(parent), ctypes.byref(children),
                   ctypes.byref(count))
    best = None
    for i in range(count.value):
        attributes = XWindowAttributes()
        if not x11.XGetWindowAttributes(display, children[i], ctypes.byref(attributes)):
            continue
        if attributes.map_state != IsViewable:
            continue
        area = attributes.width * attributes.height
        if best is None or area > best[0]:
            best = (area, attributes.x, attributes.y, attributes.width, attributes.height)
    if children:
        x11.XFree(children)
    return best[1:] if best else None


def drain_damage(timeout):
    """Counts the damage reports arriving within timeout seconds."""
    count = 0
    fd = x11.XConnectionNumber(display)
    end = time.monotonic() + timeout
    event = XEvent()
    while True:
        while x11.XPending(display):
            x11.XNextEvent(display, ctypes.byref(event))
            if event.type == damageNotify:
                count += 1
                damage.XDamageSubtract(display, tracker, 0, 0)
                x11.XFlush(display)
        left = end - time.monotonic()
        if left <= 0:
            return count
        select.select([fd], [], [], left)


def first_frame(process, start):
    """Seconds from exec to the first damage report after which the screen is no longer blank."""
    fd = x11.XConnectionNumber(display)
    event = XEvent()
    while time.monotonic() - start < 30 and process.poll() is None:
        damaged = None
        while x11.XPending(display):
            x11.XNextEvent(display, ctypes.byref(event))
            if event.type == damageNotify:
                damaged = damaged or time.monotonic()
                damage.XDamageSubtract(display, tracker, 0, 0)
                x11.XFlush(display)
        # A window mapped with a black background reports damage too; it counts once it shows pixels.
        if damaged is not None and screen_has_pixels():
            return damaged - start
        select.select([fd], [], [], 0.05)
    return None


def measure(name, command, point, extra, run):
    server, displayName = open_display()
    folder = os.path.join(work, f"run-{name}-{run}")
    home = os.path.join(folder, "home")
    os.makedirs(os.path.join(home, ".config"))
    if "@DATA@" in command:
        shutil.copytree(storeTemplate, os.path.join(folder, "data"))
        command = command.replace("@DATA@", os.path.join(folder, "data"))
    environment = dict(os.environ, DISPLAY=displayName, HOME=home,
                       XDG_CONFIG_HOME=os.path.join(home, ".config"),
                       XDG_DATA_HOME=os.path.join(home, ".local/share"))
    drain_damage(0)
    start = time.monotonic()
    process = subprocess.Popen(shlex.split(command), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                               env=environment)
    firstFrame = first_frame(process, start)
    if process.poll() is not None:
        print(f"{name}: exited with status {process.returncode} before it was measured", file=sys.stderr)
        close_display(server)
        return None
    # Settles from exec, so every game is measured at the same age.
    time.sleep(max(0.0, settle - (time.monotonic() - start)))
    drain_damage(0)

    def phase(seconds, work=None):
        """The program's and the X server's CPU share and the frames per second over a phase."""
        cpu, serverCpu = cpu_seconds(process.pid), cpu_seconds(server.pid)
        frames = work() if work else drain_damage(seconds)
        return ((cpu_seconds(process.pid) - cpu) / seconds * 100,
                (cpu_seconds(server.pid) - serverCpu) / seconds * 100, frames / seconds)

    result = {"name": name, "first": firstFrame}
    result["stillCpu"], result["stillX"], result["stillFps"] = phase(still)
    result["rss"], result["pss"], result["threads"] = memory(process.pid)

    nan = float("nan")
    result.update(dragCpu=nan, dragX=nan, dragFps=nan, restCpu=nan, restX=nan, restFps=nan)
    window = largest_window()
    if window:
        wx, wy, ww, wh = window
        kind, _, where = point.partition(":")
        px, py = (float(v) for v in where.split())
        if kind == "ref":
            # The game letterboxes a 1080x1920 canvas into its window.
            scale = min(ww / 1080, wh / 1920)
            px = wx + (ww - 1080 * scale) / 2 + px * scale
            py = wy + (wh - 1920 * scale) / 2 + py * scale
        else:
            px, py = wx + px * ww, wy + py * wh
        xtest.XTestFakeMotionEvent(display, -1, int(px), int(py), 0)
        xtest.XTestFakeButtonEvent(display, 1, 1, 0)
        x11.XFlush(display)
        drain_damage(0.2)

        def circle():
            # One turn a second on a fixed schedule, so every program gets the same moves to follow.
            frames = 0
            begin = time.monotonic()
            for i in range(int(drag * movesPerSecond)):
                angle = i * 2 * math.pi / movesPerSecond
                xtest.XTestFakeMotionEvent(display, -1, int(px - 60 + 60 * math.cos(angle)),
                                           int(py + 60 * math.sin(angle)), 0)
                x11.XFlush(display)
                frames += drain_damage(begin + (i + 1) / movesPerSecond - time.monotonic())
            return frames

        result["dragCpu"], result["dragX"], result["dragFps"] = phase(drag, circle)
        xtest.XTestFakeMotionEvent(display, -1, int(px), int(py), 0)
        xtest.XTestFakeButtonEvent(display, 1, 0, 0)
        x11.XFlush(display)
        drain_damage(1.0)

    if window and (extra != "balloon" or pop_balloon(window)):
        # Whatever the closing panel and the released card still had to show has settled.
        drain_damage(2.0)
        result["restCpu"], result["restX"], result["restFps"] = phase(rest)
    elif window:
        print(f"{name}: the balloon could not be found and touched; its rest is not measured", file=sys.stderr)

    process.send_signal(signal.SIGTERM)
    try:
        process.wait(10)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()
    close_display(server)
    return result


names = []
runs = {}
for run in range(repeat):
    for target in sys.argv[1:]:
        name, command, point, extra = target.split("|")
        if name not in runs:
            names.append(name)
            runs[name] = []
        result = measure(name, command, point, extra, run)
        if result:
            runs[name].append(result)

figures = [("first", "exec to first frame, s", "{:.3f}"),
           ("stillCpu", "still table CPU %", "{:.2f}"), ("stillX", "  X server CPU %", "{:.2f}"),
           ("stillFps", "  frames/s", "{:.1f}"),
           ("dragCpu", f"drag ({movesPerSecond} moves/s) CPU %", "{:.2f}"),
           ("dragX", "  X server CPU %", "{:.2f}"), ("dragFps", "  frames/s", "{:.1f}"),
           ("restCpu", "at rest CPU %", "{:.2f}"), ("restX", "  X server CPU %", "{:.2f}"),
           ("restFps", "  frames/s", "{:.2f}"),
           ("rss", "RSS MB", "{:.1f}"), ("pss", "PSS MB", "{:.1f}"), ("threads", "threads", "{:.0f}")]


def values(name, key):
    return sorted(r[key] for r in runs[name] if r[key] is not None and not math.isnan(r[key]))


def median(sample):
    middle = len(sample) // 2
    return sample[middle] if len(sample) % 2 else (sample[middle - 1] + sample[middle]) / 2


# "still" has the balloon floating over the table; "rest" is the table with nothing moving at all.
measured = [n for n in names if runs[n]]
print(f"{len(runs[measured[0]]) if measured else 0} runs each; median [least - most]")
print(f"{'':28}" + "".join(f"{n:>26}" for n in measured))
for key, label, form in figures:
    cells = []
    for n in measured:
        sample = values(n, key)
        cells.append("-" if not sample else
                     f"{form.format(median(sample))} [{form.format(sample[0])} - {form.format(sample[-1])}]")
    print(f"{label:28}" + "".join(f"{c:>26}" for c in cells))
if len(measured) > 1:
    ours = measured[0]
    for peer in measured[1:]:
        parts = []
        for key, label in [("stillCpu", "still CPU"), ("dragCpu", "drag CPU"), ("dragX", "drag X CPU"),
                           ("restCpu", "rest CPU"), ("rss", "RSS"), ("threads", "threads"),
                           ("first", "first frame")]:
            a, b = values(ours, key), values(peer, key)
            if a and b:
                parts.append(f"{label} {median(a) / median(b):.2f}" if median(b) else f"{label} inf")
        print(f"{ours} / {peer} (medians): " + ", ".join(parts))
PYTHON
