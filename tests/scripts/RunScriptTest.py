#!/usr/bin/env python3
"""scripts/run as a newcomer meets it: with no content service configured it starts the
fixture service, points the application at it and stops it when the application ends; a
configured service is used as it is, and --no-fixture runs with none. A signal to the
script ends the application and the service at once, and the service goes with the
script even when the script is killed outright.

Usage: RunScriptTest.py ROOT BUILD_DIR FIXTURE_SERVICE SCREENS_DIR
"""

import fcntl
import json
import os
import re
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import time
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


def processes_in_group(group):
    """The live processes of a process group: id to the program's path."""
    found = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open("/proc/%s/stat" % entry, encoding="utf-8", errors="replace") as f:
                stat = f.read()
            with open("/proc/%s/cmdline" % entry, "rb") as f:
                program = f.read().split(b"\0")[0].decode(errors="replace")
        except OSError:
            continue
        state, _, process_group = stat[stat.rindex(")") + 2:].split()[:3]
        if int(process_group) == group and state not in "ZX":
            found[int(entry)] = program
    return found


def wait_until(condition, what, seconds=120):
    deadline = time.monotonic() + seconds
    while not condition():
        if time.monotonic() > deadline:
            raise AssertionError("still waiting: " + what)
        time.sleep(0.1)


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


    def start_with_the_fixture(self, env=None):
        """scripts/run with the fixture service, in a process group of its own, once the
        application runs: the script, its group and the service's port."""
        errors = tempfile.TemporaryFile(mode="w+")
        self.addCleanup(errors.close)
        script = subprocess.Popen([os.path.join(ROOT, "scripts", "run"), "--home", self.new_home()],
                                  env=env or environment(), stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                  stderr=errors, text=True, start_new_session=True,
                                  # As a terminal's shell starts it, whatever this process ignores.
                                  preexec_fn=lambda: signal.signal(signal.SIGINT, signal.SIG_DFL))
        group = script.pid
        self.addCleanup(script.stdout.close)
        self.addCleanup(script.wait)
        self.addCleanup(lambda: processes_in_group(group) and os.killpg(group, signal.SIGKILL))
        port = None
        output = ""
        for line in script.stdout:
            output += line
            announced = re.search(r"fixture service answers at http://127\.0\.0\.1:(\d+)", line)
            if announced:
                port = int(announced.group(1))
                break
        if port is None:
            script.wait()
            errors.seek(0)
            self.fail("the script announced no fixture service (exit %s):\n%s%s" % (script.returncode, output,
                                                                                   errors.read()))
        wait_until(lambda: any(path.endswith("/src/Lintrove") for path in processes_in_group(group).values()),
                   "the application to start")
        return script, group, port

    def test_a_signal_to_the_script_ends_the_application_and_the_service_at_once(self):
        for sent, code in ((signal.SIGTERM, 143), (signal.SIGHUP, 129), (signal.SIGINT, 130)):
            with self.subTest(signal=sent.name):
                script, group, _ = self.start_with_the_fixture()
                script.send_signal(sent)
                try:
                    script.wait(timeout=60)
                except subprocess.TimeoutExpired:
                    self.fail("the script went on waiting for the application")
                self.assertEqual(script.returncode, code)
                # Nothing of the run is left; its port is not asked again, since another
                # test running beside this one may already have been given it.
                self.assertEqual(processes_in_group(group), {})

    def test_the_service_and_the_application_end_with_a_script_killed_outright(self):
        # The script's temporary files go to a folder of the test's own, to be looked at.
        temporary = tempfile.mkdtemp(prefix="lintrove-run-tmp-")
        self.addCleanup(shutil.rmtree, temporary, True)
        script, group, _ = self.start_with_the_fixture(env=environment(TMPDIR=temporary))
        script.kill()
        script.wait()
        wait_until(lambda: not any("fixture-service" in path for path in processes_in_group(group).values()),
                   "the fixture service to end")
        wait_until(lambda: not any(path.endswith("/src/Lintrove") for path in processes_in_group(group).values()),
                   "the application to end", seconds=30)
        self.assertEqual([name for name in os.listdir(temporary) if name.startswith("tmp.")], [],
                         "the script left its temporary folder behind")

    def test_two_runs_at_once_build_one_after_the_other(self):
        # Another run holds the build folder: this one waits for it before it builds or
        # starts anything, then goes on once it is free.
        lock = open(os.path.join(BUILD_DIR, ".lintrove-build.lock"), "w")
        self.addCleanup(lock.close)
        fcntl.flock(lock, fcntl.LOCK_EX)
        shot = os.path.join(SCREENS, "run_script_after_another.png")
        if os.path.exists(shot):
            os.remove(shot)
        script = subprocess.Popen([os.path.join(ROOT, "scripts", "run"), "--home", self.new_home(), "--no-fixture",
                                   "--screenshot", shot, "--first-frame"],
                                  env=environment(), stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                  stderr=subprocess.PIPE, text=True, start_new_session=True)
        group = script.pid
        self.addCleanup(script.wait)
        self.addCleanup(lambda: processes_in_group(group) and os.killpg(group, signal.SIGKILL))
        wait_until(lambda: any(os.path.basename(path) == "flock" for path in processes_in_group(group).values()),
                   "the run to wait for the build folder", seconds=60)
        time.sleep(1)
        started = [path for path in processes_in_group(group).values()
                   if os.path.basename(path) in ("cmake", "ninja", "Lintrove")]
        self.assertEqual(started, [], "the run built or started while another run held the build folder")
        fcntl.flock(lock, fcntl.LOCK_UN)
        _, errors = script.communicate(timeout=240)
        self.assertEqual(script.returncode, 0, errors)
        self.assertGreater(os.path.getsize(shot), 0)


if __name__ == "__main__":
    unittest.main(verbosity=2)
