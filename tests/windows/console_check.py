#!/usr/bin/env python3
"""newton.exe on a console: wine's console in a tmux pseudo-terminal.

Plan: the menu is drawn on a cleared screen; "Menù" shows its ù (CP437 0x97 written as
Unicode); a refusal's key wait takes one key press without Enter and without echo, and
the page after it starts on a cleared screen; a long integration shows its progress text,
Esc cancels it and the text is gone; an Enter typed during a long integration leaves
its results on the screen until the next key; a key typed ahead (right after "4" Enter)
satisfies the farewell's wait at once, and the program ends with status 0; the notice
that a function must be entered first shows its key wait's hint, and Ctrl-C during that
wait ends the program and erases the hint. The window's title is the program's name while
it runs, and the title it had is back after the end and after Ctrl-C. In the command-line
mode, Esc during a long row ends the run after the finished rows, with the line and the
status 130 of the Linux build, and the progress text is gone; a picture asked for on CON
is written on the console, whole, and the status is 0.

console_check.py WINDOWS_PROGRAM WINE_PREFIX
"""
import os
import shlex
import subprocess
import sys
import time

# One server a run: two checks running at once (two build folders) never meet.
SERVER = "newton-console-check-%d" % os.getpid()
SESSION = "first"


def tmux(*args):
    # A server of its own, so that a tmux the user has running is never touched.
    return subprocess.run(["tmux", "-L", SERVER] + list(args), stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                          check=False).stdout.decode()


def screen():
    return tmux("capture-pane", "-t", SESSION, "-p")


def wait_for(text, seconds=20):
    end = time.time() + seconds
    while time.time() < end:
        if text in screen():
            return True
        time.sleep(0.2)
    return False


def title():
    """The pane's title, which the console's title reaches as an escape sequence."""
    return tmux("display-message", "-p", "-t", SESSION, "#{pane_title}").strip()


def keys(*k):
    tmux("send-keys", "-t", SESSION, *k)


def start(program, prefix, session, arguments=()):
    global SESSION
    SESSION = session
    command = "WINEPREFIX=%s WINEDEBUG=-all wine %s; echo EXIT=$?; sleep 600" % (
        shlex.quote(prefix), " ".join(shlex.quote(word) for word in [program] + list(arguments)))
    tmux("new-session", "-d", "-s", SESSION, "-x", "100", "-y", "40", command)


def answer_first(text, expected):
    """wine's console may take many seconds to pass on the first keys typed into it, on a
    prefix whose services are still starting: the answer is sent with Enter only once the
    menu's prompt shows it, and typed again only if it never does."""
    for _ in range(3):
        keys(text)
        if wait_for("Quale opzione vuoi eseguire:" + text, 60):
            keys("Enter")
            return wait_for(expected, 30)
    return False


def check(program, prefix):
    failures = []

    def expect(condition, what):
        if not condition:
            failures.append("%s; the screen was:\n%s" % (what, screen()))

    start(program, prefix, "first")
    expect(wait_for("Quale opzione vuoi eseguire:"), "no menu")
    expect(title() == "newton", "the window's title is %r, not the program's name" % title())
    expect(answer_first("1", "Men\u00f9 inserimento"), "no entry page with its \u00f9")
    keys("24", "Enter")
    refusal = "La funzione deve essere composta da almeno un elemento.Premere ENTER"
    expect(wait_for(refusal), "no refusal of the empty function")
    keys("k")  # one key, no Enter
    end = time.time() + 10
    while refusal in screen() and time.time() < end:
        time.sleep(0.2)
    time.sleep(0.5)
    page = screen()
    expect(refusal not in page and "Men\u00f9 inserimento" in page, "the key did not end the wait on a cleared page")
    expect("k" not in page.split("Men\u00f9 inserimento")[0] + page.splitlines()[-1], "the key was echoed")
    keys("11", "Enter", "24", "Enter")
    expect(wait_for("Quale opzione vuoi eseguire:"), "no menu after the function")
    # A long integration: its progress text, and Esc, which cancels it and keeps the function.
    keys("2", "Enter", "0", "Enter", "1", "Enter", "900000000", "Enter", "2", "Enter")
    expect(wait_for("Esc annulla)", 30), "no progress text with Esc")
    keys("Escape")
    expect(wait_for("annullata", 30), "Esc did not cancel the integration")
    expect("Esc annulla" not in screen(), "the progress text was left on the screen")
    keys("k")
    expect(wait_for("Quale opzione vuoi eseguire:"), "no menu after the cancelled integration")
    # An Enter typed while an integration runs is no answer: the results stay until a key.
    keys("2", "Enter", "0", "Enter", "1", "Enter", "300000000", "Enter", "2", "Enter")
    expect(wait_for("Esc annulla)", 30), "no progress text")
    keys("Enter")
    expect(wait_for("Integrale Medio =", 120), "no results of the long integration")
    time.sleep(1)
    expect("Quale opzione vuoi eseguire:" not in screen(), "an Enter typed during the integration took the results away")
    keys("k")
    expect(wait_for("Quale opzione vuoi eseguire:"), "no menu after the results")
    keys("4", "Enter", "k")  # the key typed ahead of the farewell's wait
    expect(wait_for("EXIT=0"), "the farewell's wait did not take the key typed ahead, or the status was not 0")
    expect(title() != "newton", "the window's title was not put back at the end")

    start(program, prefix, "second")
    expect(wait_for("Quale opzione vuoi eseguire:"), "no menu")
    expect(answer_first("2", "Devi prima inserire la funzione!!"), "no refusal of choice 2")
    hint = "(premi un tasto per tornare al men\u00f9)"
    expect(wait_for("Devi prima inserire la funzione!! " + hint, 10), "no hint beside the notice's key wait")
    keys("C-c")
    expect(wait_for("EXIT="), "Ctrl-C did not end the program")
    expect(hint not in screen(), "the hint was left on the screen after Ctrl-C")
    expect("EXIT=0" not in screen(), "Ctrl-C ended the program with status 0")
    expect(title() != "newton", "the window's title was not put back after Ctrl-C")
    print("after Ctrl-C: " + next((line.strip() for line in screen().splitlines() if "EXIT=" in line), "no exit"))

    # The command-line mode, which never reads its console: Esc during the second row.
    start(program, prefix, "third", ["-f", "sen(x)", "-a", "0", "-b", "1", "-n", "10,1000000000", "-m", "trapezi"])
    expect(wait_for("Esc annulla)", 60), "no progress text in the command-line mode")
    keys("Escape")
    # wine's console on a terminal may hand on a lone Esc only after some seconds, once it
    # has waited for the rest of a key sequence that begins with Esc.
    expect(wait_for("EXIT=", 60), "Esc did not end the command-line mode")
    shown = screen()
    expect("newton: calcolo interrotto con Esc; righe complete scritte: 1 su 2" in shown, "no line of the Esc")
    expect("EXIT=130" in shown, "the status after Esc was not 130")
    expect("0.459315" in shown, "the finished row is not on the screen")
    expect("Esc annulla" not in shown, "the progress text was left on the screen")

    # The device CON is written into as it is: the picture's last line on the screen.
    start(program, prefix, "fourth", ["-f", "x", "-a", "0", "-b", "1", "-n", "4", "-m", "trapezi", "--svg", "CON"])
    expect(wait_for("EXIT=", 60), "the picture on CON did not end")
    expect("</svg>" in screen() and "EXIT=0" in screen(), "the picture was not written on CON")
    for f in failures:
        print("FAILED: " + f)
    print("console check: %d failures" % len(failures))
    return 1 if failures else 0


if __name__ == "__main__":
    try:
        status = check(os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2]))
    finally:
        tmux("kill-server")
    sys.exit(status)
