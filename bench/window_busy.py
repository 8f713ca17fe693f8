#!/usr/bin/env python3
# window_busy.py: the window build as a player's process on an X display: CPU, memory, SIGTERM
#
#   bench/window_busy.py MARIVELLE_BINARY        (on $DISPLAY; scripts/bench lends it Xvfb)
# A 720x1280 window on a fresh save (the real-name panel answered): the share of a core it
# takes and its resident memory over five seconds on the still sign-in panel, then in the tea
# shop as its customers come in, reached by clicks through XTest; last, how long
# a SIGTERM takes to end it. Prints one line each.
import ctypes
import os
import signal
import subprocess
import sys
import tempfile
import time

# Where the buttons are in a 720x1280 window: the sign-in stand-in's 登录, then 开始游戏.
SIGN_IN = (479, 811)
START = (360, 980)


def clicker():
    x11 = ctypes.CDLL("libX11.so.6")
    xtest = ctypes.CDLL("libXtst.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    display = ctypes.c_void_p(x11.XOpenDisplay(None))
    if not display.value:
        sys.exit("window_busy: no X display (run it under xvfb-run -a)")
    screen = x11.XDefaultScreen(display)
    width, height = x11.XDisplayWidth(display, screen), x11.XDisplayHeight(display, screen)

    def click(x, y):
        # SDL centres the window on the screen.
        sx, sy = (width - 720) // 2 + x, (height - 1280) // 2 + y
        xtest.XTestFakeMotionEvent(display, -1, sx, sy, 0)
        x11.XFlush(display)
        time.sleep(0.1)
        for down in (1, 0):
            xtest.XTestFakeButtonEvent(display, 1, down, 0)
            x11.XFlush(display)
            time.sleep(0.08)
    return click


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def rss_mb(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1]) / 1024
    return 0


def measure(pid, what, seconds=5):
    before, start = cpu_seconds(pid), time.monotonic()
    time.sleep(seconds)
    share = (cpu_seconds(pid) - before) / (time.monotonic() - start)
    print(f"window_busy: {what}: {share * 100:.1f} % of a core, {rss_mb(pid):.0f} MB resident")


def main():
    binary = sys.argv[1]
    click = clicker()
    with tempfile.TemporaryDirectory() as prefs:
        with open(os.path.join(prefs, "prepare.txt"), "w") as script:
            script.write("prefs clear\npref set realNameKey int 10000\n")
        subprocess.run([binary, "--headless", "--script", script.name, "--prefs", prefs],
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        game = subprocess.Popen([binary, "--size", "720x1280", "--prefs", prefs, "--log", os.path.join(prefs, "log")],
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            time.sleep(3)
            measure(game.pid, "still screen (sign-in panel)")
            click(*SIGN_IN)
            time.sleep(1.5)
            click(*START)
            time.sleep(3)
            measure(game.pid, "tea shop (customers in)")
            start = time.monotonic()
            game.send_signal(signal.SIGTERM)
            code = game.wait(timeout=30)
            print(f"window_busy: SIGTERM: ended in {(time.monotonic() - start) * 1000:.0f} ms with status {code}")
        finally:
            if game.poll() is None:
                game.kill()
        with open(os.path.join(prefs, "log")) as log:
            for line in log:
                if "window: drawing with" in line:
                    print("window_busy: " + line.split("] ", 1)[-1].strip())


main()
