#!/usr/bin/env python3
"""Fails when a source file includes a header of a folder above its own layer.

Usage: check_layers.py [ROOT [LAYERS]]
ROOT is the source tree (the folder above scripts/ when not given); LAYERS the
layer list (ROOT/scripts/layers.txt when not given). Prints one line for each
include that points up, naming the file, its line and the header, and exits 1
when there is any; exits 2 when the list itself is unusable.
"""

import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
SOURCE_ENDINGS = ('.h', '.hpp', '.cpp', '.cc', '.cxx', '.inl')
SKIPPED_FOLDERS = {'.git', 'build', 'data'}


class LayerList:
    def __init__(self, path):
        self.layer_of = {}  # folder -> layer index, counted from the bottom
        self.free = set()   # folders that may include anything
        self.apart = set()  # (folder, folder) of one layer that may not include each other
        with open(path, encoding='utf-8') as text:
            for number, line in enumerate(text, 1):
                line = line.split('#', 1)[0].strip()
                if not line:
                    continue
                if line.startswith('any:'):
                    self.free.update(f.strip('/') for f in line[4:].split())
                    continue
                layer = len(set(self.layer_of.values()))
                groups = [[f.strip('/') for f in group.split()] for group in line.split('|')]
                if any(not group for group in groups):
                    raise ValueError(f'{path}:{number}: an empty side of "|"')
                for group in groups:
                    for folder in group:
                        if folder in self.layer_of or folder in self.free:
                            raise ValueError(f'{path}:{number}: {folder} is listed twice')
                        self.layer_of[folder] = layer
                for i, group in enumerate(groups):
                    for other in groups[i + 1:]:
                        for a in group:
                            for b in other:
                                self.apart.update({(a, b), (b, a)})

    def folder_of(self, relative_path):
        """The listed folder that holds a path (the longest that matches), or None."""
        best = None
        for folder in list(self.layer_of) + list(self.free):
            if relative_path.startswith(folder + '/') and (best is None or len(folder) > len(best)):
                best = folder
        return best


def header_path(root, source, name):
    """The header a quoted include names: beside the including file first, then from the root."""
    beside = os.path.normpath(os.path.join(os.path.dirname(source), name))
    if os.path.exists(os.path.join(root, beside)):
        return beside
    return os.path.normpath(name)


def check(root, layers):
    problems = []
    for folder, subfolders, files in os.walk(root):
        subfolders[:] = sorted(d for d in subfolders
                               if d not in SKIPPED_FOLDERS and not d.startswith(('.', 'build')))
        for name in sorted(files):
            if not name.endswith(SOURCE_ENDINGS):
                continue
            source = os.path.relpath(os.path.join(folder, name), root)
            if '/' not in source:
                continue  # the root holds no sources of a layer
            own = layers.folder_of(source)
            if own is None:
                problems.append(f'{source}: its folder is in no layer of the layer list')
                continue
            if own in layers.free:
                continue
            with open(os.path.join(root, source), encoding='utf-8', errors='replace') as text:
                for number, line in enumerate(text, 1):
                    match = INCLUDE.match(line)
                    if not match:
                        continue
                    header = header_path(root, source, match.group(1))
                    target = layers.folder_of(header)
                    if target is None:
                        continue  # not a header of the tree (a generated or system one)
                    if target in layers.free:
                        problems.append(f'{source}:{number}: includes "{match.group(1)}" of {target}/, '
                                        f'which no layer may include')
                    elif layers.layer_of[target] > layers.layer_of[own]:
                        problems.append(f'{source}:{number}: includes "{match.group(1)}": {target}/ is '
                                        f'above {own}/ in the layer list')
                    elif (own, target) in layers.apart:
                        problems.append(f'{source}:{number}: includes "{match.group(1)}": {target}/ stands '
                                        f'beside {own}/ in the layer list, and neither includes the other')
    return problems


def main(argv):
    root = os.path.normpath(argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
    list_path = os.path.normpath(argv[2] if len(argv) > 2 else os.path.join(root, 'scripts', 'layers.txt'))
    try:
        layers = LayerList(list_path)
    except (OSError, ValueError) as error:
        print(f'check_layers: {error}', file=sys.stderr)
        return 2
    problems = check(os.path.abspath(root), layers)
    for problem in problems:
        print(problem)
    if problems:
        print(f'{len(problems)} include(s) against the layer list {list_path}')
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
