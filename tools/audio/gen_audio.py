#!/usr/bin/env python3
"""Synthesises the game's sound effects and its background music.

    python3 tools/audio/gen_audio.py             # writes assets/Assets/Game/Sounds|Musics/*.mp3
    python3 tools/audio/gen_audio.py --wav DIR   # only the WAV files, into DIR (no encoder needed)

Synthesis uses the Python standard library only; the MP3 files are encoded with `lame`
(Debian package "lame"). Everything is deterministic: the same script gives the same sound.
"""

import argparse
import math
import os
import random
import shutil
import struct
import subprocess
import sys
import tempfile
import wave

RATE = 22050
REPO = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
GAME = os.path.join(REPO, "assets", "Assets", "Game")
TAU = 2 * math.pi


def note(name):
    """'A4' -> Hz; sharps as 'C#5'."""
    names = {"C": -9, "C#": -8, "D": -7, "D#": -6, "E": -5, "F": -4, "F#": -3, "G": -2, "G#": -1, "A": 0, "A#": 1, "B": 2}
    pitch, octave = name[:-1], int(name[-1])
    return 440.0 * 2 ** ((names[pitch] + (octave - 4) * 12) / 12)


class Track:
    """A mono buffer of floats. With `loop` set, writes past the end wrap to the start, so
    tails of the last bar sound at the beginning and the file loops without a seam."""

    def __init__(self, seconds, loop=False):
        self.n = int(seconds * RATE)
        self.buf = [0.0] * self.n
        self.loop = loop

    def add(self, start, samples, gain=1.0):
        i0 = int(start * RATE)
        buf, n = self.buf, self.n
        for k, v in enumerate(samples):
            i = i0 + k
            if i >= n:
                if not self.loop:
                    break
                i %= n
            buf[i] += v * gain

    def normalise(self, peak):
        m = max(1e-9, max(abs(v) for v in self.buf))
        s = peak / m
        self.buf = [v * s for v in self.buf]

    def write_wav(self, path):
        with wave.open(path, "wb") as w:
            w.setnchannels(1)
            w.setsampwidth(2)
            w.setframerate(RATE)
            w.writeframes(b"".join(struct.pack("<h", max(-32767, min(32767, int(v * 32767)))) for v in self.buf))


def env(n, attack, decay, sustain=0.0, release=None):
    """Attack/decay envelope over n samples (times in seconds)."""
    a, d = max(1, int(attack * RATE)), max(1, int(decay * RATE))
    out = []
    for i in range(n):
        if i < a:
            out.append(i / a)
        elif release is None:
            out.append(sustain + (1 - sustain) * math.exp(-(i - a) / d))
        else:
            r = int(release * RATE)
            tail = n - i
            level = sustain + (1 - sustain) * math.exp(-(i - a) / d)
            out.append(level * (tail / r if tail < r else 1.0))
    return out


def tone(freq, dur, wave_="sine", attack=0.005, decay=0.2, sustain=0.0, vibrato=0.0, slide=0.0, harmonics=None):
    n = int(dur * RATE)
    e = env(n, attack, decay, sustain, release=min(0.05, dur / 3))
    out = []
    phase = 0.0
    for i in range(n):
        t = i / RATE
        f = freq * (1 + slide * t / dur) * (1 + vibrato * math.sin(TAU * 5.5 * t))
        phase += TAU * f / RATE
        if wave_ == "sine":
            v = math.sin(phase)
        elif wave_ == "square":
            v = 0.6 if math.sin(phase) >= 0 else -0.6
        elif wave_ == "tri":
            v = 2 / math.pi * math.asin(math.sin(phase))
        elif wave_ == "bell":
            v = math.sin(phase) + 0.45 * math.sin(2.76 * phase) * math.exp(-t * 8) + 0.25 * math.sin(5.4 * phase) * math.exp(-t * 14)
        elif wave_ == "pluck":
            v = math.sin(phase) + 0.5 * math.sin(2 * phase) * math.exp(-t * 10) + 0.2 * math.sin(3 * phase) * math.exp(-t * 16)
        elif wave_ == "brass":
            v = sum(math.sin(k * phase) / k * (1 - math.exp(-t * 30)) for k in range(1, 6))
        else:
            raise ValueError(wave_)
        if harmonics:
            v += sum(a * math.sin(k * phase) for k, a in harmonics)
        out.append(v * e[i])
    return out


def noise(dur, attack=0.002, decay=0.05, seed=1, lowpass=0.3, rise=0.0):
    rnd = random.Random(seed)
    n = int(dur * RATE)
    e = env(n, attack, decay)
    out, y = [], 0.0
    for i in range(n):
        k = min(0.95, lowpass * (1 + rise * i / n))
        y += k * (rnd.uniform(-1, 1) - y)
        out.append(y * e[i])
    return out


def kick(dur=0.25):
    n = int(dur * RATE)
    out, phase = [], 0.0
    for i in range(n):
        t = i / RATE
        phase += TAU * (50 + 90 * math.exp(-t * 30)) / RATE
        out.append(math.sin(phase) * math.exp(-t * 14))
    return out


# --- sound effects -------------------------------------------------------------------------

def sfx_got_diamond():
    t = Track(0.9)
    for i, nm in enumerate(("C6", "E6", "G6", "C7")):
        t.add(i * 0.07, tone(note(nm), 0.6, "bell", decay=0.25), 0.5)
    t.add(0.28, tone(note("E7"), 0.5, "sine", decay=0.2), 0.2)
    return t


def sfx_got_coin():
    t = Track(0.35)
    t.add(0.0, tone(note("B5"), 0.07, "square", decay=0.5, sustain=0.7), 0.35)
    t.add(0.07, tone(note("E6"), 0.26, "square", decay=0.1), 0.35)
    return t


def sfx_making_time_changed():
    t = Track(0.4)
    t.add(0.0, tone(note("A5"), 0.12, "tri", decay=0.08, slide=0.5), 0.6)
    t.add(0.12, tone(note("E6"), 0.22, "tri", decay=0.1, slide=0.3), 0.6)
    return t


def sfx_material_unlock():
    t = Track(0.7)
    t.add(0.0, noise(0.06, decay=0.02, seed=4, lowpass=0.5), 0.5)
    for nm in ("G5", "B5", "D6"):
        t.add(0.05, tone(note(nm), 0.6, "bell", decay=0.22), 0.3)
    t.add(0.2, tone(note("G6"), 0.4, "sine", decay=0.15), 0.2)
    return t


def sfx_button_tap():
    t = Track(0.1)
    t.add(0.0, tone(880, 0.08, "sine", attack=0.001, decay=0.02, slide=-0.4), 0.7)
    t.add(0.0, noise(0.02, decay=0.005, seed=2, lowpass=0.6), 0.3)
    return t


def sfx_form_open():
    t = Track(0.35)
    t.add(0.0, noise(0.3, attack=0.08, decay=0.1, seed=3, lowpass=0.05, rise=3.0), 0.8)
    t.add(0.05, tone(note("C5"), 0.25, "sine", attack=0.03, decay=0.1, slide=0.5), 0.25)
    return t


def sfx_scene_unlock():
    t = Track(1.6)
    seq = [("C5", 0.0, 0.18), ("E5", 0.16, 0.18), ("G5", 0.32, 0.18), ("C6", 0.5, 0.9)]
    for nm, at, d in seq:
        t.add(at, tone(note(nm), d, "brass", attack=0.02, decay=0.4, sustain=0.5), 0.3)
    for nm in ("C5", "E5", "G5"):
        t.add(0.5, tone(note(nm), 0.9, "brass", attack=0.03, decay=0.5, sustain=0.4), 0.15)
    t.add(0.5, noise(0.9, attack=0.01, decay=0.3, seed=7, lowpass=0.8), 0.05)
    return t


def sfx_level_up():
    t = Track(1.2)
    for i, nm in enumerate(("C5", "D5", "E5", "G5", "C6")):
        t.add(i * 0.07, tone(note(nm), 0.2, "square", decay=0.1), 0.18)
    for nm in ("C5", "E5", "G5", "C6"):
        t.add(0.38, tone(note(nm), 0.8, "bell", decay=0.35), 0.22)
    return t


def sfx_upgrade():
    t = Track(0.5)
    for i, nm in enumerate(("E5", "A5", "C#6")):
        t.add(i * 0.09, tone(note(nm), 0.2, "tri", decay=0.1), 0.5)
    return t


def sfx_workstation_unlock():
    t = Track(0.9)
    t.add(0.0, kick(0.2), 0.6)
    t.add(0.0, noise(0.12, decay=0.04, seed=5, lowpass=0.25), 0.5)
    t.add(0.12, noise(0.08, decay=0.03, seed=6, lowpass=0.3), 0.4)
    t.add(0.25, tone(note("A5"), 0.6, "bell", decay=0.25), 0.4)
    t.add(0.25, tone(note("E6"), 0.6, "bell", decay=0.2), 0.25)
    return t


def sfx_task_coin():
    t = Track(0.8)
    rnd = random.Random(11)
    for i in range(6):
        base = rnd.choice(("B5", "C6", "D6"))
        t.add(i * 0.08, tone(note(base), 0.06, "square", decay=0.5, sustain=0.7), 0.2)
        t.add(i * 0.08 + 0.06, tone(note(base) * 4 / 3, 0.16, "square", decay=0.08), 0.2)
    return t


SOUNDS = {
    "GotDiamond": sfx_got_diamond, "GotCoin": sfx_got_coin, "MakingTimeChanged": sfx_making_time_changed,
    "MaterialUnlock": sfx_material_unlock, "ButtonTap": sfx_button_tap, "FormOpen": sfx_form_open,
    "SceneUnlock": sfx_scene_unlock, "LevelUp": sfx_level_up, "Upgrade": sfx_upgrade,
    "WorkStationUnlock": sfx_workstation_unlock, "TaskCoin": sfx_task_coin,
}


# --- music ---------------------------------------------------------------------------------

def music_main():
    """A light, bouncy loop: 24 bars at 112 beats per minute in C major (about 51 s)."""
    bpm = 112
    beat = 60.0 / bpm
    bars = 24
    t = Track(bars * 4 * beat, loop=True)
    prog = [("C", ["C4", "E4", "G4"], "C2"), ("Am", ["A3", "C4", "E4"], "A1"),
            ("F", ["F3", "A3", "C4"], "F1"), ("G", ["G3", "B3", "D4"], "G1")]
    scale = ["C5", "D5", "E5", "G5", "A5", "C6"]
    rnd = random.Random(2024)
    motif = [rnd.choice(range(len(scale))) for _ in range(8)]
    for bar in range(bars):
        name, chord, bass = prog[bar % 4]
        b0 = bar * 4 * beat
        section = bar // 8  # A, B (melody), A'
        # bass: root on 1 and 3, fifth-ish pickup on the "and" of 4
        for k, at in enumerate((0, 2, 3.5)):
            f = note(bass) * (1.5 if k == 2 else 1.0)
            t.add(b0 + at * beat, tone(f, beat * 0.9, "tri", attack=0.01, decay=0.25, sustain=0.3), 0.5)
        # offbeat plucked chords
        for at in (0.5, 1.5, 2.5, 3.5):
            for nm in chord:
                t.add(b0 + at * beat, tone(note(nm), beat * 0.45, "pluck", decay=0.12), 0.12)
        # melody: the motif, moved with the chord, silent in some bars to breathe
        if section == 1 or (bar % 2 == 0):
            for i in range(8):
                if (i + bar) % 3 == 2 and section != 1:
                    continue
                idx = (motif[i] + (bar % 4)) % len(scale)
                t.add(b0 + i * beat * 0.5, tone(note(scale[idx]), beat * 0.42, "bell", decay=0.18), 0.16)
        # soft drums
        for at in (0, 2):
            t.add(b0 + at * beat, kick(0.2), 0.35)
        for at in (1, 3):
            t.add(b0 + at * beat, noise(0.12, decay=0.05, seed=bar * 7 + int(at), lowpass=0.5), 0.12)
        for i in range(8):
            t.add(b0 + i * beat * 0.5, noise(0.03, decay=0.008, seed=bar * 31 + i, lowpass=0.9), 0.05)
    return t


MUSIC = {"BGM_Main": music_main}


def encode(wav, mp3, bitrate):
    subprocess.run(["lame", "--quiet", "--noreplaygain", "-m", "m", "-b", str(bitrate), "--resample", "22.05",
                    "--tt", os.path.splitext(os.path.basename(mp3))[0], "--ta", "Tovaro", wav, mp3], check=True)


def main(argv):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--wav", help="write WAV files into this folder instead of encoding MP3s")
    ap.add_argument("--only", help="comma-separated names to make (default: all)")
    args = ap.parse_args(argv)
    only = set(args.only.split(",")) if args.only else None
    if not args.wav and not shutil.which("lame"):
        print("the MP3 encoder 'lame' is missing (apt-get install lame), or use --wav DIR", file=sys.stderr)
        return 1
    jobs = [(n, f, "Sounds", 0.7, 64) for n, f in SOUNDS.items()] + [(n, f, "Musics", 0.35, 48) for n, f in MUSIC.items()]
    tmp = tempfile.mkdtemp(prefix="tovaro-audio-")
    try:
        for name, fn, folder, peak, kbps in jobs:
            if only and name not in only:
                continue
            track = fn()
            track.normalise(peak)
            if args.wav:
                os.makedirs(args.wav, exist_ok=True)
                track.write_wav(os.path.join(args.wav, name + ".wav"))
                continue
            wav = os.path.join(tmp, name + ".wav")
            track.write_wav(wav)
            out_dir = os.path.join(GAME, folder)
            os.makedirs(out_dir, exist_ok=True)
            out = os.path.join(out_dir, name + ".mp3")
            encode(wav, out, kbps)
            print("%-20s %6.2f s %7d bytes" % (folder + "/" + name + ".mp3", track.n / RATE, os.path.getsize(out)))
    finally:
        shutil.rmtree(tmp, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
