#!/usr/bin/env python3
"""The Windows installer under wine, in a wine prefix of its own made anew: a silent
install (/S); newton.exe and LEGGIMI.txt in Program Files\\newton, the Start-menu entries
and the entry of "Programs and Features" in the registry; the installed program run on
scripts of the dialog and on the command-line mode, byte for byte and status for status
against the Linux build; then a silent uninstall, after which the folder, the Start-menu
folder and the registry entry are gone.

installer_check.py INSTALLER LINUX_PROGRAM WINE_PREFIX
"""
import os
import shutil
import subprocess
import sys
import time

INSTALLED = r"C:\Program Files\newton"
UNINSTALL_KEY = r"HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\newton"

# Standard input, then the arguments: a dialog with both methods, refusals and a
# calculation error; the end of the input without choice 4; the command-line mode with a
# table and with a refused formula.
RUNS = [
    (b"1 11 16 2 24 3 0 1 2 2 2 0 1 10 1 0.3333333 4\n", []),
    (b"5\n1\n23\n11\n13\n2\n22\n24\n2\n0\n4\n4\n2\n", []),
    (b"", ["-f", "x^2", "-a", "0", "-b", "1", "-n", "4,8,100", "-t", "0.333333333333333333"]),
    (b"", ["-f", "sen(x", "-a", "0", "-b", "1", "-n", "4"]),
]


def wine(env, *args, data=b""):
    return subprocess.run(["wine"] + list(args), input=data, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                          env=env, timeout=300)


def main():
    installer, linux, prefix = (os.path.abspath(a) for a in sys.argv[1:4])
    env = dict(os.environ, WINEPREFIX=prefix, WINEDEBUG="-all")
    failures = []

    def expect(condition, what):
        if not condition:
            failures.append(what)
        return condition

    if os.path.isdir(prefix):
        subprocess.run(["wineserver", "-k"], env=env, check=False)
        shutil.rmtree(prefix)
    subprocess.run(["wineboot", "-i"], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
    drive = os.path.join(prefix, "drive_c")
    folder = os.path.join(drive, "Program Files", "newton")
    menu = os.path.join(drive, "ProgramData", "Microsoft", "Windows", "Start Menu", "Programs", "newton")

    installed = wine(env, installer, "/S")
    expect(installed.returncode == 0, "the silent install ended with status %d" % installed.returncode)
    for name in ("newton.exe", "LEGGIMI.txt", "Uninstall.exe"):
        expect(os.path.isfile(os.path.join(folder, name)), "no %s in %s" % (name, INSTALLED))
    for name in ("newton.lnk", "Leggimi.lnk", "Uninstall.lnk"):
        expect(os.path.isfile(os.path.join(menu, name)), "no Start-menu entry %s" % name)
    entry = wine(env, "reg", "query", UNINSTALL_KEY).stdout.decode("utf-8", "replace")
    for value in ("DisplayName", "UninstallString", "DisplayIcon", "DisplayVersion"):
        expect(value in entry, "no %s in the entry of Programs and Features" % value)

    # The dialog writes CP437 bytes whatever the locale; the command-line mode writes UTF-8
    # into a pipe on Windows, as the Linux build does under a UTF-8 locale.
    linux_env = dict(os.environ, LC_ALL="C.UTF-8")
    for data, arguments in RUNS:
        expected = subprocess.run([linux] + arguments, input=data, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                  env=linux_env, timeout=60)
        got = wine(env, INSTALLED + r"\newton.exe", *arguments, data=data)
        what = "the installed program on %r %s" % (data, " ".join(arguments))
        expect(got.returncode == expected.returncode,
               "%s: status %d, on Linux %d" % (what, got.returncode, expected.returncode))
        expect(got.stdout == expected.stdout, "%s: its output differs from the Linux build's" % what)
        expect(got.stderr == expected.stderr, "%s: its standard error differs from the Linux build's" % what)

    uninstalled = wine(env, INSTALLED + r"\Uninstall.exe", "/S")
    expect(uninstalled.returncode == 0, "the silent uninstall ended with status %d" % uninstalled.returncode)
    # The uninstaller runs again from a copy of itself in the temporary folder, so that it
    # can remove its own file, and the first one returns at once: the folder goes a moment
    # later.
    end = time.time() + 60
    while os.path.exists(folder) and time.time() < end:
        time.sleep(0.2)
    expect(not os.path.exists(folder), "%s is still there after the uninstall" % INSTALLED)
    expect(not os.path.exists(menu), "the Start-menu folder is still there after the uninstall")
    gone = wine(env, "reg", "query", UNINSTALL_KEY)
    expect(gone.returncode != 0, "the entry of Programs and Features is still there after the uninstall")
    subprocess.run(["wineserver", "-w"], env=env, check=False)

    for f in failures:
        print("FAILED: " + f)
    print("installer check: installed, %d runs compared with the Linux build, uninstalled; %d failures" %
          (len(RUNS), len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
