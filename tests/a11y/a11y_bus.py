"""The real program on a virtual screen with an accessibility bus of its own,
read as a screen reader reads it: the part every such test shares.

A test calls `run_program(arguments, register, check)`; it exits 77 (skipped)
when Xvfb, dbus-launch, the AT-SPI bus or pyatspi is missing.
"""
import os
import shutil
import socket
import subprocess
import sys
import tempfile
import time

SKIP = 77


def skip(why):
    print("skipped:", why)
    sys.exit(SKIP)


try:
    import pyatspi
except ImportError:
    skip("python3-pyatspi is not installed")

BUS_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"


def encode(codfisc, surname, name, sex, date):
    """A made-up person's code, as codfisc computes it."""
    return subprocess.run([codfisc, "encode", "--surname", surname, "--name", name, "--sex", sex, "--date", date,
                           "--place", "H501"], check=True, capture_output=True, text=True).stdout.split()[0]


def application(name):
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and (app.name or "").lower() == name:
            return app
    return None


def walk(node, depth=0):
    """node and everything under it, depth first."""
    if node is None or depth > 30:
        return
    yield node
    try:
        children = [node.getChildAtIndex(i) for i in range(node.childCount)]
    except Exception:
        return
    for child in children:
        yield from walk(child, depth + 1)


def find(node, predicate):
    """The first node under node, itself included, that predicate holds for."""
    for candidate in walk(node):
        try:
            if predicate(candidate):
                return candidate
        except Exception:
            pass
    return None


def text_of(node):
    try:
        return node.queryText().getText(0, -1)
    except Exception:
        return node.name


def display_taken(number):
    """Xvfb's own choice looks only at lock files in /tmp; a server in another
    mount namespace (a container beside this one) still holds the abstract
    socket, and clients would reach that server instead of ours."""
    if os.path.exists(f"/tmp/.X{number}-lock") or os.path.exists(f"/tmp/.X11-unix/X{number}"):
        return True
    probe = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    try:
        probe.connect(f"\0/tmp/.X11-unix/X{number}")
        return True
    except OSError:
        return False
    finally:
        probe.close()


def start_screen(size="1280x800"):
    """A virtual screen of size (WIDTHxHEIGHT) on a display nobody else
    answers on; returns the process, the display number and the pipe it
    reported on."""
    for number in range(90, 190):
        if display_taken(number):
            continue
        read_end, write_end = os.pipe()
        errors = tempfile.TemporaryFile()
        xvfb = subprocess.Popen(["Xvfb", f":{number}", "-displayfd", str(write_end), "-screen", "0", size + "x24",
                                 "-nolisten", "tcp", "-noreset"], pass_fds=[write_end], stderr=errors)
        os.close(write_end)
        # Xvfb writes the number and the line end apart; closing the pipe
        # between the two would end it.
        display = b""
        while not display.endswith(b"\n"):
            chunk = os.read(read_end, 16)
            if not chunk:
                break
            display += chunk
        if display.endswith(b"\n"):
            return xvfb, display.decode().strip(), read_end
        xvfb.wait(10)
        os.close(read_end)
        errors.seek(0)
        print(f"Xvfb did not start on :{number}:", errors.read().decode(errors="replace")[-400:])
    print("no free display for Xvfb")
    sys.exit(1)


def run_program(arguments, register, check, prepare=None, screen="1280x800", window_manager=False, scale=None):
    """Starts the program with arguments in a scratch home holding the register
    (so that it uses that one), on its own screen and bus, and returns what
    check(program) returns. prepare(home) may write files there first and
    returns the arguments to add. With window_manager, openbox frames and
    places the windows; scale is Qt's QT_SCALE_FACTOR."""
    for tool in ("Xvfb", "dbus-launch"):
        if shutil.which(tool) is None:
            skip(tool + " is not installed")
    if not os.path.exists(BUS_LAUNCHER):
        skip("at-spi2-core is not installed")
    with tempfile.TemporaryDirectory() as home:
        shutil.copy(register, home)
        if prepare is not None:
            arguments = arguments + prepare(home)
        env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, "config"),
                   XDG_DATA_HOME=os.path.join(home, "data"), XDG_RUNTIME_DIR=home,
                   QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1")
        env.pop("QT_QPA_PLATFORM", None)
        env.pop("QT_SCALE_FACTOR", None)
        if scale is not None:
            env["QT_SCALE_FACTOR"] = str(scale)
        if window_manager and shutil.which("openbox") is None:
            skip("openbox is not installed")
        xvfb, display, read_end = start_screen(screen)
        env["DISPLAY"] = ":" + display
        processes = [xvfb]
        try:
            bus = subprocess.run(["dbus-launch", "--sh-syntax"], env=env, capture_output=True, text=True, check=True)
            for line in bus.stdout.splitlines():
                if line.startswith("DBUS_SESSION_BUS_ADDRESS=") or line.startswith("DBUS_SESSION_BUS_PID="):
                    key, value = line.rstrip(";").split("=", 1)
                    env[key] = value.strip("'")
            processes.append(subprocess.Popen([BUS_LAUNCHER, "--launch-immediately"], env=env))
            if window_manager:
                processes.append(subprocess.Popen(["openbox"], env=env, stdout=subprocess.DEVNULL,
                                                  stderr=subprocess.DEVNULL))
            os.environ.update({k: env[k] for k in ("DISPLAY", "DBUS_SESSION_BUS_ADDRESS")})
            time.sleep(1)
            program = subprocess.Popen(arguments, env=env, cwd=home)
            processes.append(program)
            return check(program)
        finally:
            for process in reversed(processes):
                process.terminate()
                process.wait(10)
            if "DBUS_SESSION_BUS_PID" in env:
                os.kill(int(env["DBUS_SESSION_BUS_PID"]), 15)
            os.close(read_end)
