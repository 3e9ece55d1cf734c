#!/usr/bin/python3
"""The trapezoid rule on (cos(x)^2)+(sin(x)^2) over [0, 1] in N parts (default 10^8),
vectorised with numpy and SciPy: the yardstick the README times newton against, as a whole
process. Debian's python3-numpy and python3-scipy; run with OPENBLAS_NUM_THREADS=1, its
fastest setting on the machine measured.

    OPENBLAS_NUM_THREADS=1 bench/numpy_trapezoid.py 100000000
"""
import sys

import numpy as np
from scipy.integrate import trapezoid


def main():
    parts = int(sys.argv[1]) if len(sys.argv) > 1 else 100_000_000
    x = np.linspace(0.0, 1.0, parts + 1)
    y = np.cos(x) ** 2 + np.sin(x) ** 2
    print(trapezoid(y, x))


if __name__ == "__main__":
    main()
