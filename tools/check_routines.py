#!/usr/bin/env python3
"""Finds a lambda that captures by copy, or a braced temporary, written inside a co_await's operand:
g++ 12 destroys such a temporary twice (a captured Ref or shared_ptr lets go of its count once too
often). Lambdas that capture nothing, `this` or references only are left alone: their closures own
nothing. Name the temporary in a local first.
Run from anywhere: tools/check_routines.py [folders]  (exit 1 on any find)."""
import os, re, sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..')
FOLDERS = ['engine', 'game', 'scene', 'app', 'tests', 'bench']
# Comments and literals hide braces that are not code.
NOISE = re.compile(r'//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'', re.S)
AWAIT = re.compile(r'(?<!operator )\bco_await\b')


def blank(match):
    text = match.group(0)
    return re.sub(r'[^\n]', ' ', text)


def operand(code, start):
    """The text from start to the end of the co_await's expression."""
    depth = 0
    for i in range(start, len(code)):
        c = code[i]
        if c in '([{':
            depth += 1
        elif c in ')]}':
            if depth == 0:
                return code[start:i]
            depth -= 1
        elif c in ';,' and depth == 0:
            return code[start:i]
    return code[start:]


def skip_balanced(text, i):
    """Index just past the bracket group opening at text[i]."""
    opening = text[i]
    closing = {'(': ')', '[': ']', '{': '}'}[opening]
    depth = 0
    for j in range(i, len(text)):
        if text[j] == opening:
            depth += 1
        elif text[j] == closing:
            depth -= 1
            if depth == 0:
                return j + 1
    return len(text)


def owns_nothing(captures):
    for capture in (c.strip() for c in captures.split(',')):
        if capture in ('', 'this', '&') or (capture.startswith('&') and '=' not in capture):
            continue
        return False
    return True


# The standard's empty awaiters own nothing.
HARMLESS = re.compile(r'std::suspend_(always|never)\s*\{\s*\}')


def is_risky(text):
    """True when the operand holds a copying lambda or a braced temporary."""
    text = HARMLESS.sub('', text)
    i = 0
    while i < len(text):
        c = text[i]
        if c == '[':
            before = text[:i].rstrip()
            if before and (before[-1].isalnum() or before[-1] in '_)]'):
                i = skip_balanced(text, i)  # a subscript
                continue
            end = skip_balanced(text, i)
            captures = text[i + 1:end - 1]
            body = text.find('{', end)
            if body < 0:
                return False
            if not owns_nothing(captures):
                return True
            i = skip_balanced(text, body)
            continue
        if c == '{':
            return True
        i += 1
    return False


def check(path):
    with open(path, encoding='utf-8', errors='replace') as f:
        code = NOISE.sub(blank, f.read())
    finds = []
    for m in AWAIT.finditer(code):
        text = operand(code, m.end())
        if is_risky(text):
            line = code.count('\n', 0, m.start()) + 1
            finds.append((line, ' '.join(text.split())[:100]))
    return finds


def main():
    folders = sys.argv[1:] or [os.path.join(ROOT, f) for f in FOLDERS]
    count = 0
    for folder in folders:
        for dirpath, _, files in os.walk(folder):
            for name in sorted(files):
                if not name.endswith(('.cpp', '.h')):
                    continue
                path = os.path.join(dirpath, name)
                for line, text in check(path):
                    print(f'{os.path.relpath(path, ROOT)}:{line}: copying temporary inside co_await: {text}')
                    count += 1
    if count:
        print(f'{count} co_await operand(s) hold a copying lambda or a braced temporary; name it in a local first')
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main())
