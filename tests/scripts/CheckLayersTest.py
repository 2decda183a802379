#!/usr/bin/env python3
"""scripts/check-layers with the tree's own rules, on small trees that each add one kind of include."""
import pathlib
import subprocess
import sys
import tempfile
import unittest

ROOT = pathlib.Path(__file__).resolve().parents[2]
CHECK = ROOT / "scripts" / "check-layers"

# Includes the rules allow: downward, inside a folder, beside the file, third-party, and in the build folder.
ALLOWED_TREE = {
    "os/Paths.h": "",
    "base/vqJson.h": '#include "os/Paths.h"\n#include <string>\n#include "rapidjson/document.h"\n',
    "ui/common/Scales.h": '#include "engine/core/CCNode.h"\n',
    "ui/widgets/List.h": '#include "ui/common/Scales.h"\n',
    "ui/scene/Screen.h": '#include "ui/widgets/List.h"\n',
    "ui/scene/Screen.cpp": '#include "Screen.h"\n#include "base/vqJson.h"\n',
    "app/public/Face.h": '#include "ui/scene/Screen.h"\n',
    "app/App.h": '#include "app/public/Face.h"\n',
    "features/login/LoginScene.h": '#include "app/public/Face.h"\n',
    "apps/student/main.cpp": '#include "features/login/LoginScene.h"\n',
    "testing/Harness.h": '#include "features/login/LoginScene.h"\n',
    "tests/ui/ScreenTest.cpp": '#include "testing/Harness.h"\n#include "tests/ui/Fixture.h"\n',
    "build/test/Generated.cpp": '#include "apps/student/main.h"\n',
}

CASES = [
    ("allowed includes only", {}, []),
    ("ui/common below ui/layers", {"ui/common/Relay.h": '#include "ui/layers/Box.h"\n'},
     ['ui/common/Relay.h:1: ui/common -> ui/layers ("ui/layers/Box.h")']),
    ("ui below app", {"ui/scene/Home.cpp": '#include "ui/scene/Screen.h"\n#include "app/App.h"\n'},
     ['ui/scene/Home.cpp:2: ui/scene -> app ("app/App.h")']),
    ("a feature beside the face of app, and the face above the rest of app",
     {"features/chat/ChatScene.cpp": '#include "app/public/Face.h"\n#include "app/App.h"\n',
      "app/public/Records.h": '#include "app/App.h"\n'},
     ['app/public/Records.h:1: app/public -> app ("app/App.h")',
      'features/chat/ChatScene.cpp:2: features/chat -> app ("app/App.h")']),
    ("a session store above common, and the rest of app above the stores",
     {"app/common/Host.h": '#include "app/public/Face.h"\n',
      "app/powers/Powers.h": '#include "app/common/Host.h"\n#include "app/App.h"\n',
      "app/zones/Stores.cpp": '#include "app/powers/Powers.h"\n'},
     ['app/powers/Powers.h:2: app/powers -> app ("app/App.h")']),
    ("tools use base and os only",
     {"tools/Packer.cpp": '#include "base/vqJson.h"\n#include "runtime/Codec.h"\n'},
     ['tools/Packer.cpp:2: tools -> runtime ("runtime/Codec.h")']),
    ("a feature from a lower layer or another feature",
     {"runtime/Bus.cpp": '#include "features/login/LoginScene.h"\n',
      "features/chat/ChatScene.h": '#include "features/login/LoginScene.h"\n'},
     ['features/chat/ChatScene.h:1: features/chat -> features/login ("features/login/LoginScene.h")',
      'runtime/Bus.cpp:1: runtime -> features/login ("features/login/LoginScene.h")']),
    ("another feature's public folder, and what that folder may reach",
     {"features/search/public/Search.h": '#include "app/public/Face.h"\n',
      "features/search/SearchScene.cpp": '#include "features/search/public/Search.h"\n',
      "features/chat/ChatSearch.cpp": '#include "features/search/public/Search.h"\n',
      "features/news/public/News.h": '#include "features/search/SearchScene.h"\n'},
     ['features/news/public/News.h:1: features/news/public -> features/search ("features/search/SearchScene.h")']),
    ("apps from test support", {"testing/Program.h": '#include "apps/student/main.h"\n'},
     ['testing/Program.h:1: testing -> apps ("apps/student/main.h")']),
    ("upward by a relative path", {"base/vqText.cpp": '#include "../ui/common/Scales.h"\n'},
     ['base/vqText.cpp:1: base -> ui/common ("../ui/common/Scales.h")']),
    ("a folder without a rule", {"scratch/Tool.cpp": '#include "base/vqJson.h"\n'},
     ["scratch/Tool.cpp: no rule for its folder"]),
]


def write_tree(root, files):
    for path, text in files.items():
        (root / path).parent.mkdir(parents=True, exist_ok=True)
        (root / path).write_text(text)


def run_check(*args):
    return subprocess.run([sys.executable, str(CHECK), *args], capture_output=True, text=True)


class CheckLayersTest(unittest.TestCase):
    def test_lists_each_include_that_breaks_the_rules(self):
        for name, added, expected in CASES:
            with self.subTest(name), tempfile.TemporaryDirectory() as folder:
                write_tree(pathlib.Path(folder), {**ALLOWED_TREE, **added})
                result = run_check(folder)
                self.assertEqual(result.stdout.splitlines(), expected, result.stderr)
                self.assertEqual(result.returncode, 1 if expected else 0)

    def test_rules_that_let_a_folder_reach_itself_are_refused(self):
        with tempfile.TemporaryDirectory() as folder:
            rules = pathlib.Path(folder) / "layers.rules"
            rules.write_text("base: runtime\nruntime: base\n")
            result = run_check("--rules", str(rules), folder)
            self.assertEqual(result.returncode, 2)
            self.assertIn("reaches itself", result.stderr)


if __name__ == "__main__":
    unittest.main()
