#!/usr/bin/env python3
"""scripts/run as a newcomer meets it: with no content service configured it starts the
fixture service, points the application at it and stops it when the application ends; a
configured service is used as it is, and --no-fixture runs with none.

Usage: RunScriptTest.py ROOT BUILD_DIR FIXTURE_SERVICE SCREENS_DIR
"""

import json
import os
import re
import shutil
import socket
import subprocess
import sys
import tempfile
import unittest

ROOT, BUILD_DIR, FIXTURE_SERVICE, SCREENS = sys.argv[1:5]
del sys.argv[1:5]
os.makedirs(SCREENS, exist_ok=True)

ANNOUNCEMENT = re.compile(
    r"fixture service answers at (http://127\.0\.0\.1:(\d+)) \(sign in as fixture / fixture-pass\)")


def environment(**extra):
    env = {k: v for k, v in os.environ.items() if not k.startswith("LINTROVE_API_")}
    env.update(LINTROVE_BUILD_DIR=BUILD_DIR, QT_QPA_PLATFORM="offscreen")
    env.update(extra)
    return env


def accepts_connections(port):
    try:
        with socket.create_connection(("127.0.0.1", port), timeout=2):
            return True
    except OSError:
        return False


class RunScript(unittest.TestCase):
    def new_home(self):
        home = tempfile.mkdtemp(prefix="lintrove-run-")
        self.addCleanup(shutil.rmtree, home, True)
        return home

    def run_script(self, shot, *arguments, env=None, home=None):
        shot_path = os.path.join(SCREENS, shot)
        if os.path.exists(shot_path):
            os.remove(shot_path)
        done = subprocess.run(
            [os.path.join(ROOT, "scripts", "run"), "--home", home or self.new_home(), *arguments, "--screenshot", shot_path],
            env=env or environment(), capture_output=True, text=True, timeout=240)
        self.assertEqual(done.returncode, 0, done.stdout + done.stderr)
        self.assertGreater(os.path.getsize(shot_path), 0)
        self.assertNotIn("had not settled", done.stderr)
        return done.stdout, os.path.getsize(shot_path)

    def test_with_no_service_configured_the_fixture_answers_and_ends_with_the_application(self):
        for form, flags in (("phone", ()), ("tablet", ("--tablet",))):
            with self.subTest(form=form):
                output, size = self.run_script("run_script_fixture_%s.png" % form, *flags)
                announced = ANNOUNCEMENT.findall(output)
                self.assertEqual(len(announced), 1, output)
                self.assertFalse(accepts_connections(int(announced[0][1])))
                # The settled store front holds the catalogue's covers and banners: its
                # picture is far richer than the empty one shown with no service at all.
                output, empty = self.run_script("run_script_no_service_%s.png" % form, "--no-fixture", *flags)
                self.assertNotIn("fixture service", output)
                self.assertGreater(size, 1.5 * empty)

    def test_a_configured_service_is_kept(self):
        service = subprocess.Popen([FIXTURE_SERVICE, "--port", "0"], stdout=subprocess.PIPE,
                                   stderr=subprocess.DEVNULL, text=True, env=environment())
        self.addCleanup(service.stdout.close)
        self.addCleanup(service.wait)
        self.addCleanup(service.kill)
        base = service.stdout.readline().strip()
        self.assertTrue(base.startswith("http://127.0.0.1:"), base)

        home = self.new_home()
        preferences = os.path.join(home, "Library", "Preferences")
        os.makedirs(preferences)
        settings = os.path.join(preferences, "api.json")
        for how in ("environment", "settings file"):
            with self.subTest(how=how):
                if how == "environment":
                    env = environment(LINTROVE_API_BASE=base)
                else:
                    env = environment()
                    with open(settings, "w", encoding="utf-8") as f:
                        json.dump({"baseUrl": base}, f)
                output, size = self.run_script("run_script_configured.png", env=env, home=home)
                self.assertNotIn("fixture service", output)
                self.assertIsNone(service.poll())


if __name__ == "__main__":
    unittest.main(verbosity=2)
