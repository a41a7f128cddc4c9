#!/usr/bin/env python3
"""Prints the figures of game/'s house: the biggest folder and class, the hand-written interfaces,
the ways a service is looked up, and the test doubles in the library.  Counts only, no targets.
Run from anywhere: tools/house_figures.py  (--list names every interface and setter found)."""
import os, re, sys
from collections import Counter, defaultdict

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_layout  # noqa: E402  (its folder rule and its test-double rule)

ROOT = os.path.normpath(check_layout.ROOT)
PURE = re.compile(r'^virtual\b.*\)\s*(?:const\s*)?(?:noexcept\s*)?(?:override\s*)?=\s*0$')
CLASS_HEAD = re.compile(r'(?<!enum\s)\b(class|struct)\s+(\w+)\s*(?:final\s*)?(?::[^;{()]*)?\{')


SCENE = os.path.join(os.path.dirname(ROOT), 'scene')


def sources():
    return sources_under(ROOT)


def sources_under(top):
    for dirpath, _, files in os.walk(top):
        for f in sorted(files):
            if f.endswith(('.h', '.cpp')):
                path = os.path.join(dirpath, f)
                yield os.path.relpath(path, top), open(path, encoding='utf-8').read()


def strip_comments_and_strings(text):
    text = re.sub(r'/\*.*?\*/', ' ', text, flags=re.S)
    text = re.sub(r'//[^\n]*', '', text)
    text = re.sub(r'"(?:\\.|[^"\\])*"', '""', text)
    return re.sub(r"'(?:\\.|[^'\\])*'", "''", text)


def body_at(text, open_brace):
    """The text between the brace at open_brace and its match."""
    depth = 0
    for i in range(open_brace, len(text)):
        if text[i] == '{':
            depth += 1
        elif text[i] == '}':
            depth -= 1
            if depth == 0:
                return text[open_brace + 1:i]
    return text[open_brace + 1:]


def flatten(body):
    """The body with every nested brace block turned into one ';' (inline bodies, initialisers, types)."""
    out, depth = [], 0
    for c in body:
        if c == '{':
            if depth == 0:
                out.append(';')
            depth += 1
        elif c == '}':
            depth -= 1
        elif depth == 0:
            out.append(c)
    return ''.join(out)


def members(body):
    """The declarations at the class's own level: operations and fields (one per statement)."""
    found = []
    for stmt in flatten(body).split(';'):
        stmt = re.sub(r'\b(public|protected|private)\s*:', '', stmt).strip()
        if not stmt or re.match(r'(using|friend|typedef|static_assert|enum|class|struct|union)\b', stmt):
            continue
        if re.match(r'\)\s*(const)?\s*$', stmt) or stmt in (')', '= default', '= delete'):
            continue
        found.append(' '.join(stmt.split()))
    return found


def classes(files):
    """Every class or struct defined in game/'s headers: name -> (file, members)."""
    out = {}
    for rel, text in files:
        if not rel.endswith('.h'):
            continue
        clean = strip_comments_and_strings(text)
        for m in CLASS_HEAD.finditer(clean):
            if re.search(r'\benum\s+$', clean[max(0, m.start() - 6):m.start()]):
                continue
            out.setdefault(m.group(2), (rel, members(body_at(clean, m.end() - 1))))
    return out


def is_operation(decl):
    return '(' in decl and not re.match(r'[\w:<>,\s*&]+\s+\w+\s*=', decl.split('(')[0] + ' ')


def main():
    files = list(sources())
    listing = '--list' in sys.argv

    # Folders, as check_layout counts them (a directory), and whole subsystems.
    folder_lines, top_lines = Counter(), Counter()
    for rel, text in files:
        folder_lines[check_layout.folder_of(rel)] += text.count('\n')
        top_lines[check_layout.subsystem(check_layout.folder_of(rel))] += text.count('\n')
    folder, n = folder_lines.most_common(1)[0]
    print('biggest folder: game/%s, %d lines' % (folder, n))
    top, n = top_lines.most_common(1)[0]
    print('biggest subsystem (with its subfolders): game/%s, %d lines' % (top, n))

    # Classes: a class per file, so its lines are those of Name.h and Name.cpp.
    pair_lines = Counter()
    for rel, text in files:
        pair_lines[os.path.splitext(rel)[0]] += text.count('\n')
    found = classes(files)
    stem, n = pair_lines.most_common(1)[0]
    name = os.path.basename(stem)
    decls = found.get(name, (None, []))[1]
    ops = [d for d in decls if is_operation(d)]
    print('biggest class: %s (game/%s.h+.cpp), %d lines, %d members declared in its header '
          '(%d operations, %d fields)' % (name, stem, n, len(decls), len(ops), len(decls) - len(ops)))
    by_members = sorted(((len(m), c, f) for c, (f, m) in found.items()), reverse=True)[:3]
    print('most members: ' + ', '.join('%s %d' % (c, k) for k, c, _ in by_members))

    # Hand-written interfaces: classes with pure virtual operations.
    pure_only, any_pure, pure_ops = [], [], 0
    for cls, (rel, decls) in sorted(found.items()):
        pure = [d for d in decls if PURE.search(d)]
        if not pure:
            continue
        any_pure.append((cls, rel, len(pure)))
        pure_ops += len(pure)
        rest = [d for d in decls if d not in pure and not d.startswith('virtual ~') and not d.startswith('~')
                and not d.startswith('static ')]
        if not rest:
            pure_only.append(cls)
    print('interfaces: %d classes with a pure virtual operation (%d pure operations), '
          '%d of them all pure virtual (no fields, no other operations but static ones)'
          % (len(any_pure), pure_ops, len(pure_only)))
    if listing:
        for cls, rel, k in any_pure:
            print('    %-32s %3d pure%s  game/%s' % (cls, k, ', all' if cls in pure_only else '', rel))

    # Lookup styles: each way game code finds a service, with its count of uses.
    services = {c for c, (_, decls) in found.items() if any(re.match(r'static \w+\s*\*\s*Instance\(\)$', d)
                                                            for d in decls)}
    ports = {c for c, _, _ in any_pure}
    styles = Counter()
    current = Counter()
    setters = defaultdict(int)
    setter_decl = re.compile(r'\bvoid\s+(Set\w+)\(\s*(?:const\s+)?(?:std::shared_ptr<(\w+)>|(\w+)\s*\*)')
    for rel, text in files:
        clean = strip_comments_and_strings(text)
        styles['X::Instance()'] += len(re.findall(r'\b\w+::Instance\(\)', clean)) - \
            len(re.findall(r'\w+\s*\*\s*\w+::Instance\(\)\s*(?:const\s*)?\{', clean))
        styles['table Find<...>()'] += len(re.findall(r'\bFind<', clean))
        styles['FindPort<...>'] += len(re.findall(r'\bFindPort<', clean))
        for who in re.findall(r'\b(\w+)::Current\(\)', clean):
            current[who] += 1
        for who in re.findall(r'\w+\s*\*\s*(\w+)::Current\(\)\s*\{', clean):
            current[who] -= 1
        styles['IX::Get()'] += len(re.findall(r'\bI[A-Z]\w*::Get\(\)', clean))
        styles['Install(...)'] += len(re.findall(r'\b(?:\w+::)?Install\w*\(', clean))
        styles['InstalledSlot<...>'] += len(re.findall(r'\bInstalledSlot<', clean))
        styles['scene FindObjectOfType<...>()'] += len(re.findall(r'\bFindObjectOfType<', clean))
        for m in setter_decl.finditer(clean):
            if rel.endswith('.h') and (m.group(2) or m.group(3)) in services | ports:
                setters[m.group(1)] += 0
    styles['X::Current()'] = sum(current.values())
    # The setters are declared here but called by the scene's builder too.
    callers = list(files) + list(sources_under(SCENE))
    for rel, text in callers:
        clean = strip_comments_and_strings(text)
        for setter in setters:
            setters[setter] += len(re.findall(r'(?:->|\.)%s\(' % setter, clean))
    # Each setter's count is its calls in game/ and scene/.
    styles['setters of service pointers'] = sum(setters.values())
    used = [(s, k) for s, k in styles.items() if k > 0]
    print('lookup styles: %d in use' % len(used))
    for s, k in styles.items():
        detail = ''
        if s == 'X::Current()':
            detail = '  (' + ', '.join('%s %d' % kv for kv in sorted(current.items()) if kv[1]) + ')'
        elif s == 'setters of service pointers':
            detail = '  (' + ', '.join('%s %d' % kv for kv in sorted(setters.items())) + ')'
        print('    %-32s %4d%s' % (s, k, detail))

    # Test doubles compiled into the library, by check_layout's rule.
    doubles = [rel for rel, _ in files if check_layout.DOUBLE.search(os.path.basename(rel))]
    print('test doubles in game/: %d' % len(doubles))
    for d in doubles:
        print('    game/' + d)
    return 0


if __name__ == '__main__':
    sys.exit(main())
