#!/usr/bin/env python3
"""The layer check on small trees made for each case: it must fail on an
include that points up and name the file, the line and the header."""

import os
import subprocess
import sys
import tempfile
import unittest

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'scripts', 'check_layers.py')

LAYERS = """# lowest first
low
mid mid2
mid/kernel
high
any: tools
"""


def run_check(files, layers=LAYERS):
    with tempfile.TemporaryDirectory() as root:
        os.makedirs(os.path.join(root, 'scripts'))
        with open(os.path.join(root, 'scripts', 'layers.txt'), 'w') as out:
            out.write(layers)
        for path, text in files.items():
            os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
            with open(os.path.join(root, path), 'w') as out:
                out.write(text)
        done = subprocess.run([sys.executable, CHECK, root], capture_output=True, text=True)
        return done.returncode, done.stdout + done.stderr


class CheckLayersTest(unittest.TestCase):
    def test_downward_and_same_layer_includes_pass(self):
        code, output = run_check({
            'low/a.h': '#pragma once\n',
            'mid/b.h': '#include "low/a.h"\n#include "mid2/c.h"\n',
            'mid2/c.h': '#include "mid/b.h"\n#include <vector>\n',
            'high/d.cpp': '#include "mid/b.h"\n#include "mid/kernel/k.h"\n#include "e.h"\n',
            'high/e.h': '#pragma once\n',
            'tools/t.cpp': '#include "high/d.h"\n',
        })
        self.assertEqual(code, 0, output)

    def test_upward_include_fails_naming_file_line_and_header(self):
        code, output = run_check({
            'low/a.cpp': '#include "low/a.h"\n\n  #  include "high/h.h"\n',
            'low/a.h': '#pragma once\n',
            'high/h.h': '#pragma once\n',
        })
        self.assertEqual(code, 1, output)
        self.assertIn('low/a.cpp:3: includes "high/h.h": high/ is above low/', output)
        self.assertNotIn('low/a.cpp:1', output)

    def test_include_beside_the_file_is_resolved_to_its_folder(self):
        # "h.h" from mid/kernel/ is mid/kernel/h.h, a layer above mid/.
        code, output = run_check({
            'mid/kernel/h.h': '#pragma once\n',
            'mid/m.cpp': '#include "kernel/h.h"\n',
        })
        self.assertEqual(code, 1, output)
        self.assertIn('mid/m.cpp:1: includes "kernel/h.h": mid/kernel/ is above mid/', output)

    def test_a_sub_folder_above_its_parent_includes_the_parent(self):
        code, output = run_check({
            'mid/kernel/h.h': '#include "mid/m.h"\n',
            'mid/m.h': '#pragma once\n',
        })
        self.assertEqual(code, 0, output)

    def test_no_layer_includes_a_free_folder(self):
        code, output = run_check({'high/h.cpp': '#include "tools/t.h"\n', 'tools/t.h': ''})
        self.assertEqual(code, 1, output)
        self.assertIn('high/h.cpp:1: includes "tools/t.h" of tools/', output)

    def test_a_folder_missing_from_the_list_fails(self):
        code, output = run_check({'column/c.cpp': '#include "low/a.h"\n'})
        self.assertEqual(code, 1, output)
        self.assertIn('column/c.cpp: its folder is in no layer', output)

    def test_a_folder_listed_twice_is_refused(self):
        code, output = run_check({'low/a.h': ''}, layers='low\nhigh low\n')
        self.assertEqual(code, 2, output)
        self.assertIn('low is listed twice', output)

    def test_folders_side_by_side_include_the_layer_below_but_not_each_other(self):
        layers = 'low\nleft | right other\nhigh\n'
        code, output = run_check({
            'low/a.h': '#pragma once\n',
            'left/l.h': '#include "low/a.h"\n',
            'right/r.h': '#include "other/o.h"\n#include "low/a.h"\n',
            'other/o.h': '#include "right/r.h"\n',
            'high/h.cpp': '#include "left/l.h"\n#include "right/r.h"\n',
        }, layers=layers)
        self.assertEqual(code, 0, output)
        code, output = run_check({
            'left/l.cpp': '#include "left/l.h"\n#include "other/o.h"\n',
            'left/l.h': '',
            'other/o.h': '',
            'right/r.cpp': '#include "left/l.h"\n',
        }, layers=layers)
        self.assertEqual(code, 1, output)
        self.assertIn('left/l.cpp:2: includes "other/o.h": other/ stands beside left/', output)
        self.assertIn('right/r.cpp:1: includes "left/l.h": left/ stands beside right/', output)
        self.assertNotIn('left/l.cpp:1', output)

    def test_an_empty_side_of_a_bar_is_refused(self):
        code, output = run_check({'low/a.h': ''}, layers='low |\n')
        self.assertEqual(code, 2, output)
        self.assertIn('an empty side of "|"', output)


if __name__ == '__main__':
    unittest.main()
