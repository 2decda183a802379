#!/usr/bin/env python3
"""scripts/bench-table on a small goals file and the results of a pretend run."""
import json
import pathlib
import subprocess
import sys
import tempfile
import unittest

ROOT = pathlib.Path(__file__).resolve().parents[2]
TABLE = ROOT / "scripts" / "bench-table"

GOALS = """# a comment
Frame (ms) | bench_a | BM_Frame/2000 | longest_frame_ms | < 16 | -
Start (ms) | bench_a | BM_Start.*_median$ | time_ms | < 200 | -
Speed, x curl | bench_b | BM_Gets | speed_vs_curl | >= 0.95 | curl_per_s
Floor ratio | bench_b | BM_Relay | p99/floor | <= 1.2 | floor
Failed run | bench_b | BM_Broken | x | < 1 | -
Missing program | bench_c | BM_Any | x | < 1 | -
"""

RESULTS = {
    "bench_a": [
        {"name": "BM_Frame/500", "longest_frame_ms": 99},
        {"name": "BM_Frame/2000", "longest_frame_ms": 5.5},
        {"name": "BM_Start/repeats:3_mean", "real_time": 1.0, "time_unit": "s"},
        {"name": "BM_Start/repeats:3_median", "real_time": 282000000, "time_unit": "ns"},
    ],
    "bench_b": [
        {"name": "BM_Gets", "speed_vs_curl": 0.944, "curl_per_s": 12000},
        {"name": "BM_Relay", "p99": 7.25, "floor": 5.0},
        {"name": "BM_Broken", "error_occurred": True, "x": 0.5},
    ],
}


class BenchTable(unittest.TestCase):
    def test_each_goal_gets_its_figure_its_peer_and_a_verdict(self):
        with tempfile.TemporaryDirectory() as folder:
            root = pathlib.Path(folder)
            (root / "goals.txt").write_text(GOALS, encoding="utf-8")
            for program, runs in RESULTS.items():
                (root / f"{program}.json").write_text(json.dumps({"benchmarks": runs}), encoding="utf-8")
            run = subprocess.run([sys.executable, str(TABLE), str(root / "goals.txt"), str(root)],
                                 capture_output=True, text=True)
        out = run.stdout
        # A run that stopped with an error is named after the table, and the whole run fails.
        self.assertEqual(run.returncode, 1)
        self.assertIn("could not measure: bench_b BM_Broken", out)
        rows = {line.split("  ")[0]: line.split() for line in out.splitlines()[1:] if "  " in line}
        expected = {
            "Frame (ms)": ("5.5", "met"),
            "Start (ms)": ("282", "met"),
            "Speed, x curl": ("0.944", "not"),
            "Floor ratio": ("1.45", "not"),
            "Failed run": ("-", "not"),
            "Missing program": ("-", "not"),
        }
        for goal, (figure, verdict) in expected.items():
            with self.subTest(goal=goal):
                row = rows[goal]
                self.assertIn(figure, row)
                self.assertIn(verdict, row)
        self.assertIn("12000", rows["Speed, x curl"])  # the peer's figure
        self.assertEqual(sum(1 for row in rows.values() if "measured" in row), 2)
        # After the whole table, the missed goals are counted: three not met and two not measured of six.
        self.assertIn("goals not met or not measured: 5 of 6", out)


if __name__ == "__main__":
    unittest.main()
