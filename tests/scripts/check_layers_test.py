#!/usr/bin/env python3
"""scripts/check-layers on tiny trees: each case is one file with one include, and whether the
check must refuse it."""

import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts",
                      "check-layers")

# Headers every tree has, so that includes of them resolve to real files.
HEADERS = [
    "src/engine/core/object.h",
    "src/engine/input/keys.h",
    "src/engine/gl/window.h",
    "src/platform/prefs/store.h",
    "src/kits/bike/bike.h",
    "src/progress/game_data.h",
    "src/services/ads/bridge.h",
    "src/monetisation/ad_manager.h",
    "src/engagement/rating/rate_page.h",
    "src/frontend/loading/loading.h",
    "src/frontend/menu/menu.h",
    "src/race/game_manager.h",
    "src/samples/sample.h",
    "src/scenes/race_scene.h",
    "tests/race/race_fixture.h",
]

# (file, its include line, refused?)
CASES = [
    # down the layers, and within one folder of LAYERS
    ("src/race/a.cpp", '#include "engine/core/object.h"', False),
    ("src/race/a.cpp", '#include "frontend/loading/loading.h"', False),
    ("src/frontend/menu/a.cpp", '#include "frontend/loading/loading.h"', False),
    ("src/monetisation/a.cpp", '#include "services/ads/bridge.h"', False),
    ("src/kits/bike/a.cpp", '#include "platform/prefs/store.h"', False),
    ("src/app/a.cpp", '#include "scenes/race_scene.h"', False),
    ("src/engine/gl/a.cpp", '#include "engine/input/keys.h"', False),
    ("src/race/a.cpp", "#include <vector>", False),
    # up the layers
    ("src/engine/core/a.h", '#include "race/game_manager.h"', True),
    ("src/services/ads/a.cpp", '#include "monetisation/ad_manager.h"', True),
    ("src/monetisation/a.cpp", '#include "engagement/rating/rate_page.h"', True),
    ("src/platform/prefs/a.cpp", '#include "progress/game_data.h"', True),
    ("src/kits/bike/a.cpp", '#include "progress/game_data.h"', True),
    ("src/engine/input/a.cpp", '#include "engine/gl/window.h"', True),
    ("src/frontend/menu/a.cpp", '#include "race/game_manager.h"', True),
    ("src/scenes/a.cpp", '#include "app/main.h"', True),
    # sideways
    ("src/race/a.cpp", '#include "samples/sample.h"', True),
    ("src/engine/audio/a.cpp", '#include "engine/input/keys.h"', True),
    # the same, spelled another way
    ("src/engine/core/a.h", '#include "../../race/game_manager.h"', True),
    ("src/engine/core/a.h", "#include <race/game_manager.h>", True),
    ("src/engine/core/a.h", '#  include   "race/game_manager.h"', True),
    # a header generated into the build folder counts by its path
    ("src/race/a.cpp", '#include "progress/generated.h"', False),
    ("src/engine/core/a.cpp", '#include "progress/generated.h"', True),
    # the game's code never reaches into the tests
    ("src/race/a.cpp", '#include "race/race_fixture.h"', True),
    # outside libraries, each from its one folder
    ("src/engine/gl/a.cpp", "#include <SDL.h>", False),
    ("src/engine/gl/a.cpp", "#include <GL/glcorearb.h>", False),
    ("src/engine/physics/bullet/a.cpp", "#include <btBulletDynamicsCommon.h>", False),
    ("src/platform/prefs/a.cpp", "#include <sqlite3.h>", False),
    ("src/platform/http/a.cpp", "#include <curl/curl.h>", False),
    ("src/race/a.cpp", "#include <SDL.h>", True),
    ("src/engine/render/a.cpp", "#include <GL/glcorearb.h>", True),
    ("src/kits/bike/a.cpp", "#include <LinearMath/btVector3.h>", True),
    ("src/progress/a.cpp", "#include <sqlite3.h>", True),
    ("src/monetisation/a.cpp", "#include <pugixml.hpp>", True),
    ("src/services/ads/a.cpp", '#include "curl/curl.h"', True),
    ("src/app/a.cpp", "#include <toml++/toml.h>", True),
    # tests: any of the game's headers, outside libraries only where their folder owns them
    ("tests/engine/a_test.cpp", '#include "race/game_manager.h"', False),
    ("tests/race/a_test.cpp", '#include "race_fixture.h"', False),
    ("tests/window/a_test.cpp", "#include <SDL.h>", False),
    ("tests/platform/a_test.cpp", "#include <sqlite3.h>", False),
    ("tests/platform_ads/a_test.cpp", "#include <sqlite3.h>", False),
    ("tests/engine_physics/a_test.cpp", "#include <btBulletDynamicsCommon.h>", False),
    ("tests/race/a_test.cpp", "#include <sqlite3.h>", True),
    ("tests/app/a_test.cpp", "#include <sqlite3.h>", False),
    ("tests/app/a_test.cpp", "#include <SDL.h>", True),
    ("tests/engine_render/a_test.cpp", "#include <SDL.h>", True),
    ("bench/a_bench.cpp", "#include <curl/curl.h>", True),
    ("bench/a_bench.cpp", '#include "race/game_manager.h"', False),
    # fixture documents are not code
    ("tests/fixtures/scene/a.cpp", "#include <SDL.h>", False),
    # a folder in no row of LAYERS is refused until it is given one
    ("src/misc/a.h", "#include <vector>", True),
]


def run_check(root):
    return subprocess.run([sys.executable, SCRIPT, root], capture_output=True, text=True)


def make_tree(root, files):
    for path, text in files.items():
        full = os.path.join(root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8") as out:
            out.write(text)


class CheckLayersTest(unittest.TestCase):
    def test_each_include_is_refused_exactly_when_it_breaks_the_layers(self):
        for path, include, refused in CASES:
            with self.subTest(path=path, include=include), tempfile.TemporaryDirectory() as root:
                make_tree(root, {h: "#pragma once\n" for h in HEADERS})
                make_tree(root, {path: f"#pragma once\n// the case\n{include}\n"})
                result = run_check(root)
                self.assertEqual(result.returncode, 1 if refused else 0, result.stdout)
                if refused:
                    # The refusal names the file and, for an include, its line.
                    expected = f"{path}:3:" if not path.startswith("src/misc") else f"{path}:"
                    self.assertIn(expected, result.stdout)

    def test_every_bad_include_of_a_tree_is_listed_and_good_ones_are_not(self):
        with tempfile.TemporaryDirectory() as root:
            make_tree(root, {h: "#pragma once\n" for h in HEADERS})
            make_tree(root, {
                "src/engine/core/bad.cpp": '#include "engine/core/object.h"\n'
                                           '#include "race/game_manager.h"\n'
                                           "#include <sqlite3.h>\n",
                "src/race/good.cpp": '#include "engine/core/object.h"\n'
                                     '#include "progress/game_data.h"\n',
            })
            result = run_check(root)
            self.assertEqual(result.returncode, 1)
            refused = [line for line in result.stdout.splitlines() if line.startswith("src/")]
            self.assertEqual(refused, [
                'src/engine/core/bad.cpp:2: #include "race/game_manager.h": engine/core is below '
                "race and may not include it",
                "src/engine/core/bad.cpp:3: #include <sqlite3.h>: only src/platform (and its "
                "tests) may include SQLite",
            ])


if __name__ == "__main__":
    unittest.main()
