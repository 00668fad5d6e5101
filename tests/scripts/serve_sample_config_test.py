#!/usr/bin/env python3
"""scripts/serve-sample-config: the site it serves on loopback points at itself, byte for byte
otherwise, and the settings it prints name that server."""

import os
import re
import subprocess
import sys
import tempfile
import unittest
import urllib.request

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
SCRIPT = os.path.join(ROOT, "scripts", "serve-sample-config")
SITE = os.path.join(ROOT, "tests", "fixtures", "site")


def fetch(url):
    with urllib.request.urlopen(url, timeout=10) as answer:
        return answer.read()


class ServeSampleConfig(unittest.TestCase):
    def setUp(self):
        self.server = subprocess.Popen([sys.executable, SCRIPT], stdout=subprocess.PIPE,
                                       stderr=subprocess.DEVNULL, text=True)
        self.lines = [self.server.stdout.readline() for _ in range(7)]

    def tearDown(self):
        self.server.terminate()
        self.server.wait(timeout=10)

    def test_the_documents_name_the_server_and_the_settings_point_at_it(self):
        host = re.search(r"at (http://127\.0\.0\.1:\d+) ", self.lines[0]).group(1)
        settings = re.search(r"--settings (\S+), which", self.lines[1]).group(1)
        with open(settings, encoding="utf-8") as f:
            text = f.read()
        self.assertIn('reachability = "online"', text)
        self.assertIn(f'common_host = "{host}"', text)
        self.assertIn(f'category_host = "{host}"', text)
        self.assertEqual("".join(self.lines[2:]), text)

        for document in ("ads2018/allcomman.xml", "pelundra/categoryxmls/Driving.xml"):
            served = fetch(f"{host}/{document}").decode("utf-8")
            with open(os.path.join(SITE, document), encoding="utf-8") as f:
                original = f.read()
            self.assertIn("@HOST@", original)
            self.assertNotIn("@HOST@", served)
            self.assertEqual(served, original.replace("@HOST@", host))
        # The pictures the documents link to are there, unchanged.
        common = fetch(f"{host}/ads2018/allcomman.xml").decode("utf-8")
        pictures = re.findall(r'mgImgLink\d+="([^"]+)"', common)
        self.assertEqual(len(pictures), 10)
        with open(os.path.join(SITE, "promo", "mg10.png"), "rb") as f:
            self.assertEqual(fetch(pictures[-1]), f.read())

    def test_it_listens_on_loopback_only(self):
        port = int(re.search(r"127\.0\.0\.1:(\d+)", self.lines[0]).group(1))
        listening = subprocess.run(["ss", "-ltnH", f"sport = :{port}"], capture_output=True,
                                   text=True, check=False).stdout
        if not listening.strip():
            self.skipTest("ss cannot list the listening sockets here")
        for line in listening.splitlines():
            self.assertIn(f"127.0.0.1:{port}", line)


class RefusedSite(unittest.TestCase):
    def test_a_folder_without_the_common_document_is_refused(self):
        with tempfile.TemporaryDirectory() as empty:
            result = subprocess.run([sys.executable, SCRIPT, "--site", empty],
                                    capture_output=True, text=True, timeout=30, check=False)
        self.assertEqual(result.returncode, 2)
        self.assertIn("has no ads2018/allcomman.xml", result.stderr)


if __name__ == "__main__":
    unittest.main()
