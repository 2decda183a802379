"""scripts/run-demo on a build folder whose client is a stand-in: the client finds its settings pointing at a
running demo platform, the script ends with the client's status, and the server is gone afterwards, also when
the script is interrupted with Ctrl+C; options after the program reach the server (the live lessons'
design), and a start without them has the seeded design again.

    RunDemoTest.py <quillan-demo-server> <case>
"""
import json
import os
import signal
import sqlite3
import subprocess
import sys
import tempfile
import urllib.request
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]

# The stand-in client: records what it found, asks the login server for "/", then exits or waits.
STAND_IN = """#!/usr/bin/env python3
import json, os, sys, time, urllib.request
home = os.environ["QUILLAN_HOME"]
settings = json.load(open(os.path.join(home, "vqstudent", "share", "ShareSettings.json")))
url = settings["setting"]["LoginServer"]
answer = json.load(urllib.request.urlopen(url + "/", timeout=5))
json.dump({"url": url, "answer": answer}, open(os.path.join(home, "seen.json"), "w"))
if os.environ.get("STAND_IN_WAITS"):
    print("stand-in waiting", flush=True)
    time.sleep(600)
sys.exit(3)
"""


def fail(message):
    print("FAIL:", message)
    sys.exit(1)


def answers(url):
    try:
        urllib.request.urlopen(url + "/", timeout=2)
        return True
    except OSError:
        return False


def prepare(work, server):
    build = work / "build"
    (build / "tools" / "demo-server").mkdir(parents=True)
    (build / "apps" / "student").mkdir(parents=True)
    os.symlink(server, build / "tools" / "demo-server" / "quillan-demo-server")
    client = build / "apps" / "student" / "vqstudentshell"
    client.write_text(STAND_IN)
    client.chmod(0o755)
    env = dict(os.environ, QUILLAN_HOME=str(work / "home"), QUILLAN_DEMO_DIR=str(work / "demo"))
    return build, env


def client_ends(server):
    with tempfile.TemporaryDirectory() as folder:
        work = Path(folder)
        build, env = prepare(work, server)
        done = subprocess.run([str(ROOT / "scripts" / "run-demo"), str(build)], env=env, capture_output=True,
                              text=True, timeout=60)
        if done.returncode != 3:
            fail("run-demo ended with %d, not the client's 3:\n%s%s" % (done.returncode, done.stdout, done.stderr))
        if "pupil01" not in done.stdout:
            fail("the console does not list the demo accounts:\n" + done.stdout)
        seen = json.load(open(work / "home" / "seen.json"))
        if not seen["url"].startswith("http://127.0.0.1:") or seen["answer"].get("result") != 0:
            fail("the client was not pointed at an answering demo platform: %s" % seen)
        if answers(seen["url"]):
            fail("the demo platform still answers after the client ended")
        if not (work / "demo" / "platform.db").exists():
            fail("no database in the demo folder")


def interrupted(server):
    with tempfile.TemporaryDirectory() as folder:
        work = Path(folder)
        build, env = prepare(work, server)
        env["STAND_IN_WAITS"] = "1"
        # A session of its own stands in for the terminal: Ctrl+C reaches the whole group.
        script = subprocess.Popen([str(ROOT / "scripts" / "run-demo"), str(build)], env=env,
                                  stdout=subprocess.PIPE, stderr=subprocess.STDOUT, start_new_session=True,
                                  preexec_fn=lambda: signal.signal(signal.SIGINT, signal.SIG_DFL))
        try:
            for line in script.stdout:
                if line.startswith(b"stand-in waiting"):
                    break
            else:
                fail("the stand-in client never started")
            seen = json.load(open(work / "home" / "seen.json"))
            os.killpg(script.pid, signal.SIGINT)
            script.wait(timeout=30)
        finally:
            if script.poll() is None:
                os.killpg(script.pid, signal.SIGKILL)
        if answers(seen["url"]):
            fail("the demo platform still answers after Ctrl+C")


def live_app_version(work):
    with sqlite3.connect(work / "demo" / "platform.db") as db:
        return db.execute("SELECT version FROM apps WHERE id = 1068").fetchone()[0]


def live_design(server):
    with tempfile.TemporaryDirectory() as folder:
        work = Path(folder)
        build, env = prepare(work, server)
        for options, version in (["--live-design", "first"], 99), ([], 100):
            command = [str(ROOT / "scripts" / "run-demo"), str(build), "student"] + options
            done = subprocess.run(command, env=env, capture_output=True, text=True, timeout=60)
            if done.returncode != 3:
                fail("run-demo %s ended with %d:\n%s%s" % (options, done.returncode, done.stdout, done.stderr))
            if live_app_version(work) != version:
                fail("after run-demo %s the live lessons' app is at version %s, not %d"
                     % (options, live_app_version(work), version))


def main():
    server, case = sys.argv[1], sys.argv[2]
    {"client-ends": client_ends, "interrupted": interrupted, "live-design": live_design}[case](server)
    print("ok")


if __name__ == "__main__":
    main()
