#!/usr/bin/env python3
"""Window figures of the game under an X display: frames a second, cores busy and peak memory.

Each case runs the program twice in a window, once for a short and once for a long count of frames;
the frame rate is the extra frames over the extra time, so start-up and loading drop out. Cores busy
are the process's CPU time (user + system, all threads, from /proc/<pid>/stat) over a 20 s span of
the long run, and peak memory its VmHWM at the end.

  tools/measure_window.py --raid build/raid --display :77 [--sizes 1280x640,1920x1080]
                          [--renderers software,opengl] [--scenes busy-raid,raid]

'software' is the program's own choice (the software path when GL draws on the CPU); 'opengl' sets
SDL_RENDER_DRIVER=opengl. Scene 'raid' is a real raid, reached through the menus by a script.
Start the X server yourself (Xvfb :77 -screen 0 1920x1080x24 -noreset &).
"""
import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

CLOCK_TICKS = os.sysconf("SC_CLK_TCK")
SPAN_SECONDS = 20.0
WARM_UP_SECONDS = 4.0

# The main menu as a returning player, a normal raid, the level's first dialog closed.
RAID_OPENING = """frames 5
click MainCanvas/LoginPanel/Box/LocalLoginBtn
frames 3
click MainCanvas/MainMenuPanel/TopBar/Right/StartGameBtn
frames 2
click MainCanvas/ChooseWarPanel/WarSetting/NormalWarBtn
click MainCanvas/ChooseWarPanel/WarSetting/StartGameBtn
frames 40
click MainCanvas/ConfirmDialog(Clone)/DialogBackground/CancelBtn
frames 2
"""


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / CLOCK_TICKS  # utime, stime


def peak_kib(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    return 0


def run(args, scene, size, renderer, frames, measure):
    work = tempfile.mkdtemp(prefix="raid-measure-")
    try:
        data = os.path.join(work, "data")
        os.makedirs(data)
        command = [os.path.abspath(args.raid), "--data-dir", data, "--window", size]
        if scene == "raid":
            with open(os.path.join(data, "prefs.json"), "w") as f:
                json.dump({"isDoneNewHandTutor": 1}, f)
            script = os.path.join(work, "raid.script")
            with open(script, "w") as f:
                f.write(RAID_OPENING + f"frames {frames}\nquit\n")
            command += ["--script", script]
        else:
            command += ["--scene", scene, "--frames", str(frames)]
        env = dict(os.environ, DISPLAY=args.display, SDL_AUDIODRIVER="dummy")
        env.pop("SDL_VIDEODRIVER", None)
        env.pop("SDL_RENDER_DRIVER", None)
        if renderer == "opengl":
            env["SDL_RENDER_DRIVER"] = "opengl"
        start = time.monotonic()
        child = subprocess.Popen(command, env=env, cwd=work, stdout=subprocess.DEVNULL,
                                 stderr=subprocess.DEVNULL)
        cores = None
        peak = 0
        span_start = None
        while child.poll() is None:
            now = time.monotonic()
            try:
                peak = max(peak, peak_kib(child.pid))
                if measure and span_start is None and now - start >= WARM_UP_SECONDS:
                    span_start = (now, cpu_seconds(child.pid))
                elif measure and span_start and cores is None and now - span_start[0] >= SPAN_SECONDS:
                    cores = (cpu_seconds(child.pid) - span_start[1]) / (now - span_start[0])
            except (FileNotFoundError, ProcessLookupError, IndexError):
                pass
            time.sleep(0.05)
        wall = time.monotonic() - start
        if child.returncode != 0:
            sys.exit(f"{' '.join(command)} exited with {child.returncode}")
        return wall, cores, peak
    finally:
        shutil.rmtree(work, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--raid", default="build/raid")
    parser.add_argument("--display", default=os.environ.get("DISPLAY", ":0"))
    parser.add_argument("--sizes", default="1280x640,1920x1080")
    parser.add_argument("--renderers", default="software,opengl")
    parser.add_argument("--scenes", default="busy-raid")
    parser.add_argument("--short-frames", type=int, default=120)
    parser.add_argument("--long-frames", type=int, default=1800)
    args = parser.parse_args()
    # CPU per frame (cores / frames a second) holds better than either on a busy machine, where the
    # process waits for a core between frames.
    print(f"load average {os.getloadavg()[0]:.1f} on {os.cpu_count()} cores")
    print("scene      size       renderer  frames/s  cores  CPU ms/frame  peak MiB")
    for scene in args.scenes.split(","):
        for size in args.sizes.split(","):
            for renderer in args.renderers.split(","):
                short_wall, _, _ = run(args, scene, size, renderer, args.short_frames, False)
                long_wall, cores, peak = run(args, scene, size, renderer, args.long_frames, True)
                fps = (args.long_frames - args.short_frames) / max(1e-6, long_wall - short_wall)
                cores_text = f"{cores:5.2f}" if cores is not None else "  n/a"
                per_frame = f"{1000.0 * cores / fps:12.1f}" if cores is not None else "         n/a"
                print(f"{scene:10} {size:10} {renderer:9} {fps:8.1f}  {cores_text}  {per_frame}  {peak / 1024:8.1f}",
                      flush=True)


if __name__ == "__main__":
    main()
