#!/usr/bin/env python3
"""The Windows installer under wine, in a wine prefix of its own made anew.

Plan: the installer script that cpack generated has its pages in Italian, no licence page,
no page of options and no placeholder contact. A silent install (/S) puts newton.exe and
LEGGIMI.txt in Program Files\\newton, the Start-menu entries (the program starting in the
user's Documents) and the entry of "Programs and Features" with its size; the installed
program, run on scripts of the dialog and on the command-line mode, matches the Linux
build byte for byte and status for status. Then the silent uninstall, as LEGGIMI.txt
writes it: once its commands have returned, nothing of newton is left anywhere in the
prefix, neither a file nor a registry key that was not there before the install.

installer_check.py INSTALLER LINUX_PROGRAM WINE_PREFIX
"""
import os
import re
import shutil
import struct
import subprocess
import sys

INSTALLED = r"C:\Program Files\newton"
UNINSTALL_KEY = r"HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\newton"
SHORTCUTS = ("newton.lnk", "Leggimi.lnk", "Disinstalla.lnk")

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


def check_script(script, expect):
    """What the generated installer script asks of makensis."""
    text = open(script, encoding="utf-8-sig").read()
    languages = re.findall(r'^\s*!insertmacro MUI_LANGUAGE "(\w+)"', text, re.M)
    expect(languages == ["Italian"], "the installer's languages are %s, not Italian alone" % languages)
    pages = re.findall(r"^\s*!insertmacro (MUI_(?:UN)?PAGE_\w+)", text, re.M)
    expect("MUI_PAGE_LICENSE" not in pages, "the installer has a licence page")
    for option in ("MUI_PAGE_COMPONENTS", "MUI_PAGE_STARTMENU"):
        expect(option not in pages, "the installer has a page of options, %s" % option)
    expect(not re.search(r"^\s*Page custom", text, re.M), "the installer has a page of its own (options)")
    expect("Desktop" not in text, "the installer speaks of a desktop icon")
    expect("example.org" not in text and "Contact" not in text, "the installer writes a placeholder contact")


def working_folder(shortcut):
    """The folder a shell link starts its program in: the string data after the header,
    the list of item ids and the link information, as the shell link format lays them out."""
    data = open(shortcut, "rb").read()
    flags = struct.unpack_from("<I", data, 20)[0]
    at = 76
    if flags & 0x1:
        at += 2 + struct.unpack_from("<H", data, at)[0]
    if flags & 0x2:
        at += struct.unpack_from("<I", data, at)[0]
    width = 2 if flags & 0x80 else 1
    for bit in (0x4, 0x8, 0x10):
        if not flags & bit:
            continue
        count = struct.unpack_from("<H", data, at)[0]
        text = data[at + 2:at + 2 + count * width].decode("utf-16-le" if width == 2 else "cp1252")
        if bit == 0x10:
            return text.rstrip("\0")  # wine counts the string's terminator too
        at += 2 + count * width
    return None


def documented_uninstall(leggimi):
    """The commands of the silent uninstall as LEGGIMI.txt gives them: the first indented
    lines after the sentence that introduces them."""
    lines = leggimi.splitlines()
    start = next((k for k, line in enumerate(lines) if "per disinstallare allo stesso modo" in line), len(lines))
    commands = []
    for line in lines[start + 1:]:
        if line.startswith("    "):
            commands.append(line.strip())
        elif commands:
            break
    return commands


def snapshot(prefix, env):
    """Every file of the prefix's drive and every registry key, once wine has written them."""
    subprocess.run(["wineserver", "-w"], env=env, check=False)
    drive = os.path.join(prefix, "drive_c")
    files = set()
    for folder, subfolders, names in os.walk(drive):
        files.update(os.path.relpath(os.path.join(folder, n), drive) for n in subfolders + names)
    keys = set()
    for hive in ("system.reg", "user.reg", "userdef.reg"):
        with open(os.path.join(prefix, hive), encoding="utf-8", errors="replace") as f:
            keys.update(hive + ":" + line.split("]")[0] + "]" for line in f if line.startswith("["))
    return files, keys


def main():
    installer, linux, prefix = (os.path.abspath(a) for a in sys.argv[1:4])
    # No menu entries of the host's desktop for the shortcuts: the test leaves nothing
    # outside its prefix.
    env = dict(os.environ, WINEPREFIX=prefix, WINEDEBUG="-all", WINEDLLOVERRIDES="winemenubuilder.exe=d")
    failures = []

    def expect(condition, what):
        if not condition:
            failures.append(what)
        return condition

    check_script(os.path.join(os.path.dirname(installer), "_CPack_Packages", "win64", "NSIS", "project.nsi"), expect)

    if os.path.isdir(prefix):
        subprocess.run(["wineserver", "-k"], env=env, check=False)
        shutil.rmtree(prefix)
    subprocess.run(["wineboot", "-i"], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
    drive = os.path.join(prefix, "drive_c")
    folder = os.path.join(drive, "Program Files", "newton")
    menu = os.path.join(drive, "ProgramData", "Microsoft", "Windows", "Start Menu", "Programs", "newton")
    before = snapshot(prefix, env)

    installed = wine(env, installer, "/S")
    expect(installed.returncode == 0, "the silent install ended with status %d" % installed.returncode)
    for name in ("newton.exe", "LEGGIMI.txt", "Uninstall.exe"):
        expect(os.path.isfile(os.path.join(folder, name)), "no %s in %s" % (name, INSTALLED))
    for name in SHORTCUTS:
        expect(os.path.isfile(os.path.join(menu, name)), "no Start-menu entry %s" % name)
    if os.path.isfile(os.path.join(menu, "newton.lnk")):
        start = working_folder(os.path.join(menu, "newton.lnk"))
        expect(start == r"%USERPROFILE%\Documents", "the Start menu's newton starts in %r" % start)
    entry = wine(env, "reg", "query", UNINSTALL_KEY).stdout.decode("utf-8", "replace")
    for value in ("DisplayName", "UninstallString", "QuietUninstallString", "DisplayIcon", "DisplayVersion"):
        expect(value in entry, "no %s in the entry of Programs and Features" % value)
    for value in ("Contact", "HelpLink", "URLInfoAbout"):
        expect(value not in entry, "a placeholder %s in the entry of Programs and Features" % value)
    size = re.search(r"EstimatedSize\s+REG_DWORD\s+0x([0-9a-f]+)", entry)
    files_size = sum(os.path.getsize(os.path.join(folder, n)) for n in os.listdir(folder)) if os.path.isdir(folder) else 0
    expect(size is not None and abs(int(size.group(1), 16) - files_size // 1024) <= 2,
           "the size in Programs and Features is %s kB, the files %d kB" %
           (int(size.group(1), 16) if size else None, files_size // 1024))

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

    # The uninstall that LEGGIMI.txt gives, in a batch file outside the prefix's drive.
    with open(os.path.join(folder, "LEGGIMI.txt"), encoding="utf-8") as f:
        commands = documented_uninstall(f.read())
    expect(len(commands) > 0 and "Uninstall.exe" in commands[0], "LEGGIMI.txt gives no silent uninstall")
    batch = prefix + "-disinstalla.bat"
    with open(batch, "w", newline="\r\n") as f:
        f.write("@echo off\n" + "\n".join(commands) + "\n")
    uninstalled = wine(env, "cmd", "/c", "Z:" + batch.replace("/", "\\"))
    os.remove(batch)
    expect(uninstalled.returncode == 0, "the silent uninstall ended with status %d: %s" %
           (uninstalled.returncode, uninstalled.stdout.decode(errors="replace")))
    # At once, with no waiting: the commands have returned.
    expect(not os.path.exists(folder), "%s is still there after the uninstall" % INSTALLED)
    expect(not os.path.exists(menu), "the Start-menu folder is still there after the uninstall")
    gone = wine(env, "reg", "query", UNINSTALL_KEY)
    expect(gone.returncode != 0, "the entry of Programs and Features is still there after the uninstall")
    after = snapshot(prefix, env)
    left = sorted(after[0] - before[0]) + sorted(after[1] - before[1])
    expect(not left, "left after the uninstall: %s" % ", ".join(left))

    for f in failures:
        print("FAILED: " + f)
    print("installer check: installed, %d runs compared with the Linux build, uninstalled as LEGGIMI.txt says; "
          "%d failures" % (len(RUNS), len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
