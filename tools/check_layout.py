#!/usr/bin/env python3
"""Checks the layout of game/: lines per folder, include direction between folders, no test
doubles in the library.  Run from anywhere: tools/check_layout.py  (exit 1 on any breach)."""
import os, re, sys
from collections import defaultdict

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'game')
LIMIT = 4000
# Top to bottom; a folder may include its own level and those below it, never above.
LEVELS = [
    ['Test'],
    ['UI'],
    ['Raid'],
    ['Map'],
    ['Battle'],
    ['Online'],
    ['Role', 'Weapon', 'Projectile', 'SpecialEffect', 'Skeleton', 'View', 'Camera'],
    ['Inventory'],
    ['Save'],
    ['Grid'],
    ['Services'],
    ['DataConfig'],
    ['Tools', 'CellSystem'],
]
LEVEL = {name: i for i, names in enumerate(LEVELS) for name in names}
DOUBLE = re.compile(r'(StandIn|Recorder|Fake|Stub|Mock)\.(h|cpp)$')
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def folder_of(rel):
    """The folder a file belongs to: its directory under game/ (UI/<Screen> counts as UI)."""
    return os.path.dirname(rel)


def subsystem(folder):
    return folder.split('/')[0]


def main():
    lines = defaultdict(int)
    edges = defaultdict(set)  # subsystem -> subsystems it includes, with an example
    examples = {}
    doubles = []
    for dirpath, _, files in os.walk(ROOT):
        for f in files:
            if not f.endswith(('.h', '.cpp')):
                continue
            path = os.path.join(dirpath, f)
            rel = os.path.relpath(path, ROOT)
            text = open(path, encoding='utf-8').read()
            lines[folder_of(rel)] += text.count('\n')
            if DOUBLE.search(f):
                doubles.append(rel)
            for inc in INCLUDE.findall(text):
                top = inc.split('/')[0]
                if '/' in inc and os.path.exists(os.path.join(ROOT, inc)):
                    a, b = subsystem(folder_of(rel)), top
                    if a != b:
                        edges[a].add(b)
                        examples.setdefault((a, b), rel + ' -> ' + inc)
    bad = 0
    for folder, n in sorted(lines.items(), key=lambda kv: -kv[1]):
        mark = ''
        if n > LIMIT:
            mark = '  OVER %d' % LIMIT
            bad += 1
        print('%6d  game/%s%s' % (n, folder or '.', mark))
    for a in sorted(edges):
        for b in sorted(edges[a]):
            if a not in LEVEL or b not in LEVEL:
                print('unknown folder in', examples[(a, b)])
                bad += 1
            elif LEVEL[b] < LEVEL[a]:
                print('upward include:', examples[(a, b)])
                bad += 1
    if 'DataConfig' in edges and edges['DataConfig'] - {'Tools'}:
        print('DataConfig includes more than Tools:', sorted(edges['DataConfig']))
        bad += 1
    for d in doubles:
        print('test double in the library: game/' + d)
        bad += 1
    print('OK' if not bad else '%d breaches' % bad)
    return 1 if bad else 0


if __name__ == '__main__':
    sys.exit(main())
