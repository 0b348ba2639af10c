"""scripts/include-loops on small trees made for each case: a loop between folders fails and
names its include lines; includes inside one folder, one-way arrows and library headers pass."""
import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "include-loops")


def make_tree(root, files):
    for path, includes in files.items():
        full = os.path.join(root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8") as out:
            out.write("#pragma once\n")
            for name in includes:
                out.write(f"#include {name}\n" if name.startswith("<") else f'#include "{name}"\n')


def run(files, *options):
    with tempfile.TemporaryDirectory() as root:
        make_tree(root, files)
        done = subprocess.run([sys.executable, SCRIPT, *options, root], capture_output=True, text=True)
        return done.returncode, done.stdout


# A layered tree without loops: the shell on the scenes, the scenes on the hall and the games,
# the games on the hall and the tile face, everything on the engine.
CLEAN = {
    "engine/scene/Node.h": ["<memory>", "engine/core/Types.h"],
    "engine/core/Types.h": ["engine/scene/Node.h"],  # a loop inside one folder is no loop between folders
    "app/common/Log.h": ["engine/core/Types.h"],
    "app/games/common/mj/MjFace.h": ["app/common/Log.h", "engine/scene/Node.h"],
    "app/hall/playerInfo/MjRecordTile.cpp": ["app/games/common/mj/MjFace.h", "app/hall/common/UIManager.h"],
    "app/hall/common/UIManager.h": ["app/common/Log.h"],
    "app/games/rizirave/model/Mj.h": ["app/games/common/mj/MjFace.h", "app/hall/common/UIManager.h"],
    "app/games/rizirave/model/Mj.cpp": ["Mj.h", "nowhere/Missing.h"],
    "app/scenes/MainScene.cpp": ["app/hall/common/UIManager.h", "app/games/rizirave/model/Mj.h"],
    "app/MyApp.cpp": ["app/scenes/MainScene.cpp"],
    "main.cpp": ["app/MyApp.cpp"],
}


class IncludeLoopsTest(unittest.TestCase):
    def test_a_layered_tree_passes(self):
        code, out = run(CLEAN)
        self.assertEqual(code, 0, out)
        self.assertIn("no include loop", out)

    def test_a_loop_between_two_folders_fails_naming_both_include_lines(self):
        tree = dict(CLEAN)
        tree["app/hall/common/UIManager.h"] = ["app/common/Log.h", "app/games/rizirave/model/Mj.h"]
        code, out = run(tree)
        self.assertEqual(code, 1, out)
        self.assertIn("include loop between folders: app/games/rizirave, app/hall", out)
        self.assertIn("app/hall/common/UIManager.h -> app/games/rizirave/model/Mj.h", out)
        self.assertIn("app/games/rizirave/model/Mj.h -> app/hall/common/UIManager.h", out)
        self.assertNotIn("MjFace.h", out)  # a one-way arrow out of the loop is not named

    def test_a_loop_through_three_folders_and_a_relative_include_fails(self):
        tree = dict(CLEAN)
        tree["app/games/common/mj/MjFace.h"] = ["app/common/Log.h", "../../../scenes/MainScene.cpp"]
        code, out = run(tree)
        self.assertEqual(code, 1, out)
        self.assertIn("app/games/common/mj, app/games/rizirave, app/hall, app/scenes", out)
        self.assertIn("app/games/common/mj/MjFace.h -> app/scenes/MainScene.cpp", out)

    def test_the_folders_of_the_games_common_folder_are_apart(self):
        # The lobby may stand on the tile face while the in-room windows stand on the lobby.
        tree = dict(CLEAN)
        tree["app/games/common/wnd/FriendOverView.cpp"] = ["app/hall/common/UIManager.h", "app/games/common/mj/MjFace.h"]
        code, out = run(tree)
        self.assertEqual(code, 0, out)
        tree["app/games/common/mj/MjFace.h"] = ["app/games/common/wnd/FriendOverView.cpp"]
        code, out = run(tree)
        self.assertEqual(code, 1, out)
        self.assertIn("include loop between folders: app/games/common/mj, app/games/common/wnd, app/hall", out)

    def test_the_report_counts_arrows_that_climb_the_layer_order(self):
        tree = dict(CLEAN)
        tree["app/games/rerovazizid/Rules.h"] = ["<array>"]
        tree["app/games/common/wnd/Frame.h"] = []
        tree["app/hall/main/HallLogin.cpp"] = ["app/games/rerovazizid/Rules.h", "app/common/Log.h"]
        tree["app/common/Frames.cpp"] = ["app/games/common/wnd/Frame.h"]
        code, out = run(tree, "--report")
        self.assertEqual(code, 0, out)  # an arrow against the order without a loop only counts
        self.assertIn("include arrows from a lower folder to a higher one: 2 include lines, 2 folder pairs", out)
        self.assertIn("app/hall/main/HallLogin.cpp -> app/games/rerovazizid/Rules.h", out)
        code, out = run(CLEAN, "--report")
        self.assertIn("0 include lines, 0 folder pairs", out)


if __name__ == "__main__":
    unittest.main()
