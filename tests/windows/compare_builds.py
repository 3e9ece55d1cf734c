#!/usr/bin/env python3
"""newton.exe under wine against the Linux build, on generated whole sessions.

Each session (main menu answers with refusals, a function entered token by token with
refused tokens among them, integrations by both methods with refused limits and numbers
of parts, calculation errors, the end by choice 4 or by the end of the input) is run by
both programs twice: standard output alone, and standard output with standard error
merged (2>&1). The texts must be the same byte for byte; where only numbers differ (every
run of digits compared as such), the session is counted and listed. Fails on any text
difference, on a different exit status, or when more than one session in 1,000 has a
number that differs. Then some of the sessions that agreed are given to newton.exe as
Windows editors save a script (with the UTF-8 byte-order mark, in UTF-16LE and UTF-16BE
with theirs): each must give the Linux build's bytes for the plain script.

compare_builds.py LINUX_PROGRAM WINDOWS_PROGRAM WINE_PREFIX [--sessions N] [--seed S]
"""
import argparse
import concurrent.futures
import os
import random
import re
import subprocess
import sys

DIGITS = {d: str(d) for d in range(1, 10)}
DIGITS[10] = "0"
OPERATORS = [12, 12, 13, 13, 14, 14, 15, 16]  # + - * / ^, the safer ones more often
FUNCTIONS = [17, 18, 19, 20, 23]  # sen( cos( tan( rad( ln(
X, OPEN, CLOSE, FINISH = 11, 21, 22, 24
NUMBER = re.compile(rb"[0-9]+(?:\.[0-9]+)?(?:e[-+][0-9]+)?")


def number(rng):
    codes = [rng.randint(1, 9)]
    for _ in range(rng.choice([0, 0, 0, 1, 2])):
        codes.append(rng.randint(1, 10))
    return codes


def term(rng, depth):
    kind = rng.random()
    if kind < 0.35:
        return [X]
    if kind < 0.6 or depth > 2:
        return number(rng)
    if kind < 0.85:
        return [rng.choice(FUNCTIONS)] + expression(rng, depth + 1) + [CLOSE]
    return [OPEN] + expression(rng, depth + 1) + [CLOSE]


def expression(rng, depth):
    codes = term(rng, depth)
    for _ in range(rng.choice([0, 1, 1, 2, 3])):
        operator = rng.choice(OPERATORS)
        # Powers mostly small, so that most integrals are numbers rather than overflows.
        right = [rng.choice([2, 2, 3])] if operator == 16 and rng.random() < 0.8 else term(rng, depth)
        codes += [operator] + right
    return codes


def formula(rng):
    """The token codes of a formula, with refusals: tokens that may not follow, a finish
    too early, a code out of range, a word that is no number."""
    codes = [str(c) for c in expression(rng, 0)]
    for _ in range(rng.choice([0, 0, 1, 2, 3])):
        wrong = rng.choice([str(rng.randint(1, 23)), "24", "25", "0", "abc", "-3", "7.5"])
        codes.insert(rng.randint(0, len(codes)), wrong)
    if rng.random() < 0.1:
        codes.append(str(FINISH))  # may be refused: the entry goes on
        codes += ["12", "11"]
    return codes + [str(FINISH)]


def value(rng, large=False):
    """A limit or a theoretical value as a student types it: mostly small, now and then
    a wide one, and for the lower limit sometimes one of 10^4 to 10^9 (large angles)."""
    if large and rng.random() < 0.06:
        return str(rng.choice([1, -1]) * rng.randint(10**4, 10**9))
    shape = rng.random()
    if shape < 0.4:
        return str(rng.randint(-10, 10))
    if shape < 0.9:
        return "%.*f" % (rng.randint(1, 4), rng.uniform(-10, 10))
    return "%.*f" % (rng.randint(0, 3), rng.uniform(-10**5, 10**5) * 10 ** rng.randint(-6, 0))


def integration(rng):
    answers = [rng.choice(["2", "3"])]
    a = value(rng, large=True)
    for _ in range(rng.choice([0, 0, 1])):
        answers.append(rng.choice(["abc", "1e5", "--1"]))  # refused limits
    answers.append(a)
    if rng.random() < 0.15:
        answers.append(a)  # b not above a: refused
    b = str(float(a) + rng.choice([0.5, 1, 2.5, 10, 100, rng.uniform(0.001, 50)]))
    answers.append(b)
    for _ in range(rng.choice([0, 0, 1])):
        answers.append(rng.choice(["0", "-5", "x"]))  # refused numbers of parts
    shape = rng.random()
    if shape < 0.5:
        answers.append(str(rng.randint(1, 50)))
    elif shape < 0.8:
        answers.append("%.2f" % rng.uniform(1, 300))
    else:
        answers.append(str(rng.randint(50, 2000)))
    if rng.random() < 0.4:
        answers += ["1", value(rng)]
    else:
        answers.append(rng.choice(["2", "2", "2", "3"]))
        if answers[-1] == "3":
            answers.append("2")
    return answers


def session(rng):
    answers = []
    for _ in range(rng.choice([0, 0, 1, 2])):
        answers.append(rng.choice(["abc", "0", "5", "2", "3", "-1", "1.5x"]))
    for _ in range(rng.randint(1, 3)):
        answers += ["1"] + formula(rng)
        for _ in range(rng.randint(1, 3)):
            answers += integration(rng)
    if rng.random() < 0.8:
        answers.append("4")
    separator = rng.choice([" ", "\n", "\r\n"])
    return (separator.join(answers) + rng.choice(["\n", "\r\n", ""])).encode()


# A refused answer shifts the ones after it, and an early finish that the entry accepts
# turns the rest of the formula into menu answers: now and then a limit of 10^9 becomes the
# number of parts. Such a session, which would run for minutes, is left out.
LINUX_SECONDS = 10


def run(command, data, merge, env=None, seconds=600):
    result = subprocess.run(command, input=data, stdout=subprocess.PIPE,
                            stderr=subprocess.STDOUT if merge else subprocess.DEVNULL, env=env, timeout=seconds)
    return result.returncode, result.stdout


def compare(args, index, data, wine_env, windows_data=None):
    """Both builds on the session, newton.exe on windows_data if given."""
    windows_data = data if windows_data is None else windows_data
    outcome = []
    for merge in (False, True):
        try:
            expected = run([args.linux], data, merge, seconds=LINUX_SECONDS)
        except subprocess.TimeoutExpired:
            return index, "long", merge, None, None
        got = run(["wine", args.windows], windows_data, merge, wine_env)
        # wine's own start-up fails now and then, before the program runs: once more.
        if got != expected and (got[0] != 0 or got[1].startswith(b"wine")):
            got = run(["wine", args.windows], windows_data, merge, wine_env)
        if got == expected:
            continue
        if got[0] != expected[0]:
            return index, "status", merge, expected, got
        texts_same = NUMBER.sub(b"#", got[1]) == NUMBER.sub(b"#", expected[1])
        outcome = [index, "numbers" if texts_same else "text", merge, expected, got]
        if not texts_same:
            return tuple(outcome)
    return tuple(outcome) if outcome else None


def first_difference(a, b):
    """The first line that differs in each output, and the function integrated there."""
    at = next((k for k in range(min(len(a), len(b))) if a[k] != b[k]), min(len(a), len(b)))
    start = a.rfind(b" di\n\n ", 0, at)
    function = a[start + 6:a.find(b"\n", start + 6)].decode("cp437") if start >= 0 else ""
    line_start = a.rfind(b"\n", 0, at) + 1
    ends = [s.find(b"\n", at) for s in (a, b)]
    lines = [s[line_start:e if e >= 0 else len(s)].decode("cp437") for s, e in zip((a, b), ends)]
    return function, lines[0], lines[1]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("linux")
    parser.add_argument("windows")
    parser.add_argument("prefix")
    parser.add_argument("--sessions", type=int, default=2000)
    parser.add_argument("--seed", type=int, default=11)
    args = parser.parse_args()
    wine_env = dict(os.environ, WINEPREFIX=args.prefix, WINEDEBUG="-all")
    rng = random.Random(args.seed)
    # A few more than asked for, for the long ones left out.
    sessions = [session(rng) for _ in range(args.sessions + args.sessions // 20)]
    with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count() or 2) as pool:
        results = list(pool.map(lambda k: compare(args, k, sessions[k], wine_env), range(len(sessions))))
    long_ones = {r[0] for r in results if r is not None and r[1] == "long"}
    compared = [k for k in range(len(sessions)) if k not in long_ones][:args.sessions]
    if len(compared) < args.sessions:
        print("only %d sessions ran in time" % len(compared))
        return 1
    differing = [results[k] for k in compared if results[k] is not None]
    failed = False
    numbers = 0
    for index, kind, merge, expected, got in differing:
        function, linux, windows = first_difference(expected[1], got[1])
        stream = "2>&1" if merge else "stdout"
        print("session %d (%s), %s differ, function %s: %r" % (index, stream, kind, function, sessions[index].decode()))
        print("    linux:   %r\n    windows: %r" % (linux[-160:], windows[-160:]))
        if kind == "numbers":
            numbers += 1
        else:
            failed = True
    allowed = len(sessions) // 1000
    print("%d sessions, each run twice (stdout, 2>&1; %d long ones left out): %d with a text or status "
          "difference, %d with numbers that differ (at most %d allowed)" %
          (len(compared), len(long_ones), len(differing) - numbers, numbers, allowed))
    marked_failed = compare_marked(args, sessions, [k for k in compared if results[k] is None][:MARKED], wine_env)
    return 1 if failed or numbers > allowed or marked_failed else 0


MARKED = 20
MARKS = {
    "UTF-8 with its mark": lambda text: b"\xef\xbb\xbf" + text,
    "UTF-16LE": lambda text: "\ufeff".encode("utf-16-le") + text.decode("ascii").encode("utf-16-le"),
    "UTF-16BE": lambda text: "\ufeff".encode("utf-16-be") + text.decode("ascii").encode("utf-16-be"),
}


def compare_marked(args, sessions, agreeing, wine_env):
    """newton.exe on sessions that both builds agree on, saved with each byte-order mark:
    any difference from the Linux build on the plain session fails."""
    runs = [(k, name, mark(sessions[k])) for k in agreeing for name, mark in MARKS.items()]
    with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count() or 2) as pool:
        results = list(pool.map(lambda r: (r[1], compare(args, r[0], sessions[r[0]], wine_env, r[2])), runs))
    failed = [(name, r) for name, r in results if r is not None]
    for name, (index, kind, merge, expected, got) in failed:
        print("session %d saved as %s (%s): %s differ" % (index, name, "2>&1" if merge else "stdout", kind))
    print("%d sessions saved with each of %d byte-order marks: %d differ from the plain session on Linux" %
          (len(agreeing), len(MARKS), len(failed)))
    return bool(failed) or len(agreeing) < MARKED


if __name__ == "__main__":
    sys.exit(main())
