#!/usr/bin/env python3
"""The benchmark's eyes (tools/bench-perf.sh): it watches a program's windows on an X server
through libX11 and reports, in milliseconds, when something was painted.

"Painted" is read back from the X server itself, with the same rule for every program: a
window counts as painted once its pixels are no longer all one colour (Xvfb -br shows an
unpainted window black), and a region has changed once any of its pixels differs from what
it held before the click. Clicks are real X input through the XTEST extension, the same path
xdotool takes, sent from here so that the clock starts the moment the click is sent.

  bench_probe.py startup <command...>     start it, time it to its first painted window, end it
  bench_probe.py window <pid> <width>     wait for pid's window of that width: x y width height
  bench_probe.py clicks <pid> <n> <x1> <y1> <x2> <y2> <rx> <ry> <rw> <rh>
      n clicks alternating between two points, each timed until the region changes
      (points and region in the window's coordinates)
"""
import ctypes
import ctypes.util
import os
import signal
import subprocess
import sys
import time

x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
xtst = ctypes.CDLL(ctypes.util.find_library("Xtst") or "libXtst.so.6")

Window = ctypes.c_ulong
Atom = ctypes.c_ulong


class XImage(ctypes.Structure):
    # Only the leading fields are read.
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.POINTER(ctypes.c_char)),
                ("byte_order", ctypes.c_int), ("bitmap_unit", ctypes.c_int),
                ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int),
                ("bits_per_pixel", ctypes.c_int)]


class XWindowAttributes(ctypes.Structure):
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int),
                ("height", ctypes.c_int), ("border_width", ctypes.c_int), ("depth", ctypes.c_int),
                ("visual", ctypes.c_void_p), ("root", Window), ("c_class", ctypes.c_int),
                ("bit_gravity", ctypes.c_int), ("win_gravity", ctypes.c_int),
                ("backing_store", ctypes.c_int), ("backing_planes", ctypes.c_ulong),
                ("backing_pixel", ctypes.c_ulong), ("save_under", ctypes.c_int),
                ("colormap", ctypes.c_ulong), ("map_installed", ctypes.c_int),
                ("map_state", ctypes.c_int), ("all_event_masks", ctypes.c_long),
                ("your_event_mask", ctypes.c_long), ("do_not_propagate_mask", ctypes.c_long),
                ("override_redirect", ctypes.c_int), ("screen", ctypes.c_void_p)]


x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XDefaultRootWindow.restype = Window
x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x11.XInternAtom.restype = Atom
x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x11.XQueryTree.argtypes = [ctypes.c_void_p, Window, ctypes.POINTER(Window), ctypes.POINTER(Window),
                           ctypes.POINTER(ctypes.POINTER(Window)), ctypes.POINTER(ctypes.c_uint)]
x11.XGetWindowProperty.argtypes = [ctypes.c_void_p, Window, Atom, ctypes.c_long, ctypes.c_long,
                                   ctypes.c_int, Atom, ctypes.POINTER(Atom),
                                   ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_ulong),
                                   ctypes.POINTER(ctypes.c_ulong),
                                   ctypes.POINTER(ctypes.POINTER(ctypes.c_ubyte))]
x11.XGetWindowAttributes.argtypes = [ctypes.c_void_p, Window, ctypes.POINTER(XWindowAttributes)]
x11.XGetImage.restype = ctypes.POINTER(XImage)
x11.XGetImage.argtypes = [ctypes.c_void_p, Window, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                          ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
x11.XDestroyImage.argtypes = [ctypes.POINTER(XImage)]
x11.XFree.argtypes = [ctypes.c_void_p]
x11.XFlush.argtypes = [ctypes.c_void_p]
x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
xtst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int,
                                      ctypes.c_ulong]
xtst.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]

# A window that goes away between the look and the read must not end the probe.
ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)(lambda d, e: 0)
x11.XSetErrorHandler(ERROR_HANDLER)

ZPixmap, IsViewable, AllPlanes = 2, 2, ctypes.c_ulong(-1).value

dpy = x11.XOpenDisplay(None)
if not dpy:
    sys.exit("bench_probe: cannot open display %s" % os.environ.get("DISPLAY"))
root = x11.XDefaultRootWindow(dpy)
NET_WM_PID = x11.XInternAtom(dpy, b"_NET_WM_PID", 0)


def top_levels():
    r, p = Window(), Window()
    children, n = ctypes.POINTER(Window)(), ctypes.c_uint()
    if not x11.XQueryTree(dpy, root, ctypes.byref(r), ctypes.byref(p), ctypes.byref(children),
                          ctypes.byref(n)):
        return []
    out = [children[i] for i in range(n.value)]
    if children:
        x11.XFree(children)
    return out


def pid_of(w):
    typ, fmt, n, after = Atom(), ctypes.c_int(), ctypes.c_ulong(), ctypes.c_ulong()
    data = ctypes.POINTER(ctypes.c_ubyte)()
    if x11.XGetWindowProperty(dpy, w, NET_WM_PID, 0, 1, 0, 0, ctypes.byref(typ), ctypes.byref(fmt),
                              ctypes.byref(n), ctypes.byref(after), ctypes.byref(data)) != 0:
        return None
    pid = None
    if data and n.value == 1 and fmt.value == 32:
        pid = ctypes.cast(data, ctypes.POINTER(ctypes.c_ulong))[0]
    if data:
        x11.XFree(data)
    return pid


def attributes(w):
    a = XWindowAttributes()
    if not x11.XGetWindowAttributes(dpy, w, ctypes.byref(a)):
        return None
    return a


def viewable_windows(pid):
    found = []
    for w in top_levels():
        if pid_of(w) != pid:
            continue
        a = attributes(w)
        if a and a.map_state == IsViewable:
            found.append((w, a))
    return found


def pixels(w, x, y, width, height):
    img = x11.XGetImage(dpy, w, x, y, width, height, AllPlanes, ZPixmap)
    if not img:
        return None
    data = ctypes.string_at(img.contents.data, img.contents.bytes_per_line * img.contents.height)
    x11.XDestroyImage(img)
    return data


def one_colour(data):
    return data == data[:4] * (len(data) // 4)


def startup(command):
    start = time.perf_counter()
    child = subprocess.Popen(command)
    try:
        while time.perf_counter() - start < 20:
            for w, a in viewable_windows(child.pid):
                data = pixels(w, 0, 0, a.width, a.height)
                if data and not one_colour(data):
                    print("%.1f" % ((time.perf_counter() - start) * 1000))
                    return 0
            time.sleep(0.0005)
        print("bench_probe: no painted window within 20 s", file=sys.stderr)
        return 1
    finally:
        child.send_signal(signal.SIGTERM)
        child.wait()


def window(pid, width):
    deadline = time.perf_counter() + 30
    while time.perf_counter() < deadline:
        for w, a in viewable_windows(pid):
            if a.width == width:
                print(w, a.x, a.y, a.width, a.height)
                return 0
        time.sleep(0.01)
    print("bench_probe: no window %d pixels wide" % width, file=sys.stderr)
    return 1


def clicks(pid, n, points, region):
    found = [(w, a) for w, a in viewable_windows(pid) if a.width == 549]
    if not found:
        print("bench_probe: no main window", file=sys.stderr)
        return 1
    w, a = found[0]
    rx, ry, rw, rh = region
    for i in range(n):
        px, py = points[i % 2]
        xtst.XTestFakeMotionEvent(dpy, -1, a.x + px, a.y + py, 0)
        x11.XSync(dpy, 0)
        time.sleep(0.25)  # the hover highlight and anything else settle first
        before = pixels(w, rx, ry, rw, rh)
        start = time.perf_counter()
        xtst.XTestFakeButtonEvent(dpy, 1, 1, 0)
        xtst.XTestFakeButtonEvent(dpy, 1, 0, 0)
        x11.XFlush(dpy)
        while True:
            now = pixels(w, rx, ry, rw, rh)
            elapsed = time.perf_counter() - start
            if now != before or elapsed > 5:
                break
            time.sleep(0.0002)
        print("%.2f" % (elapsed * 1000) if now != before else "timeout", flush=True)
        time.sleep(0.1)
    return 0


def main(argv):
    if len(argv) >= 2 and argv[0] == "startup":
        return startup(argv[1:])
    if len(argv) == 3 and argv[0] == "window":
        return window(int(argv[1]), int(argv[2]))
    if len(argv) == 11 and argv[0] == "clicks":
        v = [int(s) for s in argv[1:]]
        return clicks(v[0], v[1], [(v[2], v[3]), (v[4], v[5])], v[6:10])
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
