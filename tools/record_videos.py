#!/usr/bin/python3
"""Records the seven tutorial clips from the game itself and encodes them into assets/Videos/.

Each lesson is a driver script in tools/videos/ (NAME.script, named after its clip). The tool runs
the real program headless on a fresh data folder with tools/videos/training_room.script in front of
the lesson (a new player skips the tutorial and walks from the base into the training room), so the
lesson starts in an empty training room; a lesson with the line "# route: own" brings its own start
(the search lesson plays a seeded raid). The lesson's `record start` / `record caption` / `record stop`
lines make the program write a picture every third frame (20 a second) with the keys and pointers
held, and `record pause` / `record resume` cut a stretch out; this tool draws the lesson's keys (lit
while held), the finger on the on-screen controls and the caption over each picture, and encodes the
pictures with ffmpeg as VP9 in WebM at 800 x 400.

    /usr/bin/python3 tools/record_videos.py [--raid build/raid] [--only move,shoot] [--keep DIR]
"""
import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile

from PIL import Image, ImageDraw, ImageFont

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, ".."))
VIDEOS = os.path.join(ROOT, "assets", "Videos")
LESSONS = ["move", "shoot", "barrier", "ammunition", "loadBullet", "recover", "searchAndEvacuation"]
SCREEN = (1280, 640)
CLIP_SIZE = (800, 400)
FPS = 20
KEY_LABELS = {"Space": "空格"}
# The order the key caps are shown in.
KEY_ORDER = ["W", "A", "S", "D", "J", "K", "R", "Space", "L", "1", "2"]
FONT = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"


def font(size):
    try:
        return ImageFont.truetype(FONT, size)
    except OSError:
        return ImageFont.load_default()


def run_lesson(raid, name, work):
    with open(os.path.join(HERE, "videos", name + ".script"), encoding="utf-8") as f:
        lesson = f.read()
    prefix = ""
    # A lesson that needs another start (the heal lesson is hurt by the tutorial itself) says so.
    if "# route: own" not in lesson:
        with open(os.path.join(HERE, "videos", "training_room.script"), encoding="utf-8") as f:
            prefix = f.read()
    script = os.path.join(work, "lesson.script")
    with open(script, "w", encoding="utf-8") as f:
        f.write(prefix + "\n" + lesson + "\nquit\n")
    cmd = [raid, "--headless", "--seed", "7", "--window", "%dx%d" % SCREEN, "--data-dir",
           os.path.join(work, "data"), "--script", script, "--screenshot", os.path.join(work, "last.png")]
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    result = subprocess.run(cmd, cwd=work, env=env, capture_output=True, text=True)
    if result.returncode != 0:
        sys.exit("%s: the game failed (%d):\n%s" % (name, result.returncode, result.stderr[-3000:]))
    frames = os.path.join(work, "rec", "frames.jsonl")
    if not os.path.exists(frames):
        sys.exit("%s: the lesson recorded nothing (no 'record start rec')" % name)
    with open(frames, encoding="utf-8") as f:
        return [json.loads(line) for line in f if line.strip()]


def draw_overlay(picture, frame, lesson_keys):
    draw = ImageDraw.Draw(picture, "RGBA")
    # The finger on the on-screen controls: a ring while held, a flash where it pressed.
    for p in frame["presses"]:
        x, y = p["x"], p["y"]
        draw.ellipse((x - 40, y - 40, x + 40, y + 40), outline=(255, 230, 90, 255), width=5)
    for p in frame["pointers"]:
        x, y = p["x"], p["y"]
        draw.ellipse((x - 30, y - 30, x + 30, y + 30), fill=(255, 255, 255, 90),
                     outline=(255, 255, 255, 230), width=4)
    caption = frame.get("caption", "")
    caps = [k for k in lesson_keys]
    if not caption and not caps:
        return
    text_font = font(30)
    key_font = font(24)
    cap_w = [max(48, int(draw.textlength(KEY_LABELS.get(k, k), font=key_font)) + 24) for k in caps]
    text_w = int(draw.textlength(caption, font=text_font)) if caption else 0
    width = text_w + sum(cap_w) + 10 * len(caps) + (24 if caption and caps else 0) + 40
    x0 = (SCREEN[0] - width) // 2
    y0, h = 192, 56
    draw.rounded_rectangle((x0, y0, x0 + width, y0 + h), radius=12, fill=(10, 12, 18, 200))
    x = x0 + 20
    if caption:
        draw.text((x, y0 + h // 2), caption, font=text_font, fill=(255, 255, 255, 255), anchor="lm")
        x += text_w + 24
    held = set(frame["keys"])
    for k, w in zip(caps, cap_w):
        lit = k in held
        draw.rounded_rectangle((x, y0 + 8, x + w, y0 + h - 8), radius=8,
                               fill=(240, 190, 60, 255) if lit else (60, 64, 74, 255),
                               outline=(255, 255, 255, 200), width=2)
        draw.text((x + w / 2, y0 + h / 2), KEY_LABELS.get(k, k), font=key_font,
                  fill=(20, 20, 20, 255) if lit else (230, 230, 230, 255), anchor="mm")
        x += w + 10


def encode(name, work, frames):
    out = os.path.join(work, "out")
    os.makedirs(out, exist_ok=True)
    lesson_keys = []
    for frame in frames:
        for k in frame["keys"]:
            if k not in lesson_keys:
                lesson_keys.append(k)
    lesson_keys.sort(key=lambda k: KEY_ORDER.index(k) if k in KEY_ORDER else len(KEY_ORDER))
    for i, frame in enumerate(frames):
        picture = Image.open(os.path.join(work, "rec", frame["file"])).convert("RGB")
        draw_overlay(picture, frame, lesson_keys)
        picture.save(os.path.join(out, "%05d.png" % i))
    target = os.path.join(VIDEOS, name + ".webm")
    cmd = ["ffmpeg", "-loglevel", "error", "-y", "-framerate", str(FPS), "-i", os.path.join(out, "%05d.png"),
           "-vf", "scale=%d:%d:flags=lanczos" % CLIP_SIZE, "-c:v", "libvpx-vp9", "-pix_fmt", "yuv420p",
           "-b:v", "0", "-crf", "33", "-row-mt", "1", "-deadline", "good", "-cpu-used", "2",
           "-g", str(FPS * 2), "-an", target]
    subprocess.run(cmd, check=True)
    return target, len(frames) / FPS


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--raid", default=os.path.join(ROOT, "build", "raid"))
    parser.add_argument("--only", default="")
    parser.add_argument("--keep", default="", help="keep the pictures in this folder")
    args = parser.parse_args()
    names = [n for n in args.only.split(",") if n] or LESSONS
    for n in names:
        if n not in LESSONS:
            sys.exit("unknown lesson %s; known: %s" % (n, ", ".join(LESSONS)))
    if not shutil.which("ffmpeg"):
        sys.exit("ffmpeg is missing (apt-get install ffmpeg)")
    list_path = os.path.join(VIDEOS, "list.json")
    with open(list_path, encoding="utf-8") as f:
        video_list = json.load(f)
    for name in names:
        work = tempfile.mkdtemp(prefix="raid-video-%s-" % name)
        frames = run_lesson(os.path.abspath(args.raid), name, work)
        target, seconds = encode(name, work, frames)
        for v in video_list["videos"]:
            if v["path"] == "Videos/" + name:
                v["length"] = round(seconds, 2)
        print("%-20s %5.2f s %4d frames %7d bytes" % (name, seconds, len(frames), os.path.getsize(target)))
        if args.keep:
            shutil.copytree(work, os.path.join(args.keep, name), dirs_exist_ok=True)
        shutil.rmtree(work)
    with open(list_path, "w", encoding="utf-8") as f:
        json.dump(video_list, f, ensure_ascii=False, indent=2)
        f.write("\n")
    total = sum(os.path.getsize(os.path.join(VIDEOS, n + ".webm")) for n in LESSONS
                if os.path.exists(os.path.join(VIDEOS, n + ".webm")))
    print("all clips: %d bytes" % total)


if __name__ == "__main__":
    main()
