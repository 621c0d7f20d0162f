#!/usr/bin/env python3
"""Checks that every derive_*.py script under tests/ still runs and writes its expected files unchanged.

The expected statements, forms and accounts of the golden tests are written by these scripts; a golden
that no script reproduces (the script broken, or the file edited by hand) no longer follows from the
fixtures' inputs. Each script runs from its own folder in a copy of the tree, so nothing in the tree is
written; the copy is then compared with the tree file by file.
    check_derived_goldens.py <tests folder>
"""
import filecmp
import os
import shutil
import subprocess
import sys
import tempfile


def main():
    tests = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '..'))
    failures = []
    with tempfile.TemporaryDirectory() as tmp:
        copy = os.path.join(tmp, 'tests')
        shutil.copytree(tests, copy, ignore=shutil.ignore_patterns('__pycache__'))
        scripts = sorted(os.path.relpath(os.path.join(folder, name), copy)
                         for folder, _, names in os.walk(copy) for name in names
                         if name.startswith('derive_') and name.endswith('.py'))
        if not scripts:
            failures.append('no derive_*.py script under ' + tests)
        for script in scripts:
            run = subprocess.run([sys.executable, os.path.basename(script)], cwd=os.path.join(copy, os.path.dirname(script)),
                                 capture_output=True, text=True, timeout=600)
            if run.returncode != 0:
                failures.append('%s failed:\n%s' % (script, run.stderr.strip()))
        for folder, _, names in os.walk(copy):
            for name in names:
                written = os.path.join(folder, name)
                rel = os.path.relpath(written, copy)
                if '__pycache__' in rel.split(os.sep):
                    continue
                original = os.path.join(tests, rel)
                if not os.path.exists(original):
                    failures.append('%s is written by a script but not in the tree' % rel)
                elif not filecmp.cmp(written, original, shallow=False):
                    failures.append('%s differs from what its script writes' % rel)
        print('%d scripts run' % len(scripts))
    for f in failures:
        print('FAIL ' + f)
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
