"""Shared helpers of the resource build: command line, data tables, manifest parts, parallel work."""

import argparse
import json
import os
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

ASSETS_DIR = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DATA_DIR = os.path.join(ASSETS_DIR, "data")


def parse_args(description, extra=None):
    """Every step takes the resources folder (--out) and a work folder of its own (--work)."""
    parser = argparse.ArgumentParser(description=description)
    parser.add_argument("--out", required=True, help="the game's resources folder")
    parser.add_argument("--work", required=True, help="scratch folder of the resource build")
    if extra:
        extra(parser)
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    os.makedirs(args.work, exist_ok=True)
    return args


def read_table(name):
    """Rows of a tab-separated table in assets/data as dicts keyed by the header line.

    Lines starting with '#' and empty lines are skipped. Cells are kept exactly (no stripping), since
    some keys start with a space."""
    path = os.path.join(DATA_DIR, name)
    rows = []
    header = None
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            cells = line.split("\t")
            if header is None:
                header = cells
                continue
            if len(cells) != len(header):
                fail(f"{name}:{number}: {len(cells)} cells, the header has {len(header)}")
            row = dict(zip(header, cells))
            row["_line"] = number
            rows.append(row)
    return rows


def write_manifest_part(work, step, part):
    """Each step records what it built; the manifest step merges the parts."""
    folder = os.path.join(os.path.dirname(os.path.abspath(work)), "manifest-parts")
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, step + ".json"), "w", encoding="utf-8") as f:
        json.dump(part, f, indent=1, ensure_ascii=False, sort_keys=True)


def run(cmd, **kw):
    result = subprocess.run(cmd, capture_output=True, text=True, **kw)
    if result.returncode != 0:
        fail(f"command failed ({result.returncode}): {' '.join(cmd)}\n{result.stderr.strip()}")
    return result.stdout


def parallel(fn, items):
    """Runs fn over items on all cores (the work is mostly subprocesses and Cairo, which release the GIL)."""
    with ThreadPoolExecutor(max_workers=os.cpu_count() or 4) as pool:
        return list(pool.map(fn, items))


def write_if_changed(path, data):
    """Keeps a file's time stamp when its bytes are the same, so later steps stay up to date."""
    if isinstance(data, str):
        data = data.encode("utf-8")
    try:
        with open(path, "rb") as f:
            if f.read() == data:
                return
    except OSError:
        pass
    os.makedirs(os.path.dirname(path) or ".", exist_ok=True)
    tmp = path + ".tmp"
    with open(tmp, "wb") as f:
        f.write(data)
    os.replace(tmp, path)


def fail(message):
    print(f"resources: {message}", file=sys.stderr)
    sys.exit(1)


def run_bytes(cmd, data):
    """Runs cmd with data on stdin and returns its stdout bytes."""
    result = subprocess.run(cmd, input=data, capture_output=True)
    if result.returncode != 0:
        fail(f"command failed ({result.returncode}): {' '.join(cmd)}\n{result.stderr.decode(errors='replace')}")
    return result.stdout
