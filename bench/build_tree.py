"""Where a build keeps what the benchmarks run lurovan-cli on."""
import os
import sys


def dictionaries_of(cli):
    """The dictionaries folder of the build that cli belongs to."""
    folder = os.path.dirname(os.path.abspath(cli))
    while True:
        candidate = os.path.join(folder, "dictionaries")
        if os.path.isfile(os.path.join(candidate, "dict1.dat")):
            return candidate
        parent = os.path.dirname(folder)
        if parent == folder:
            sys.exit(f"no dictionaries folder found above {cli}")
        folder = parent
