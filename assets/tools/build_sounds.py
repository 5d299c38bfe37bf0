"""Synthesises the sound effects (sounds.tsv) and the looping music (music.tsv) with sox, encodes mp3
with lame, and writes wav files as they are named."""

import os
import random
import shutil

import rhassets

RATE = "44100"
MP3_BITRATE = {"effect": "96", "music": "128"}


def sox(*args):
    rhassets.run(["sox", *args])


def render_segment(spec, path):
    """One segment "<seconds> <wave> <freq>[+<freq or noise>...]" into a mono wav."""
    parts = spec.split()
    if len(parts) not in (2, 3):
        rhassets.fail(f"bad tone segment {spec!r}")
    seconds, wave = parts[0], parts[1]
    voices = []
    if len(parts) == 2:
        voices.append([wave])
    else:
        for item in parts[2].split("+"):
            voices.append([item] if item.endswith("noise") else [wave, item])
    synth = ["synth", seconds]
    for voice in voices:
        synth += voice
    multi = path + ".multi.wav"
    sox("-n", "-r", RATE, "-c", str(len(voices)), "-b", "16", multi, *synth)
    sox(multi, "-c", "1", path)
    os.remove(multi)


def encode(wav, out, kind):
    ext = os.path.splitext(out)[1].lower()
    tmp = out + ".part"
    if ext == ".mp3":
        rhassets.run(["lame", "--quiet", "-b", MP3_BITRATE[kind], "--noreplaygain", wav, tmp])
    elif ext == ".wav":
        shutil.copyfile(wav, tmp)
    elif ext == ".ogg":
        sox(wav, "-t", "ogg", tmp)
    else:
        rhassets.fail(f"no encoder for {out}")
    os.replace(tmp, out)


def build_effect(job):
    row, out, work = job
    name = row["name"]
    folder = os.path.join(work, "fx-" + name.replace(" ", "_"))
    os.makedirs(folder, exist_ok=True)
    segments = [s.strip() for s in row["tones"].split("|")]
    paths = []
    for i, spec in enumerate(segments):
        path = os.path.join(folder, f"seg{i}.wav")
        render_segment(spec, path)
        paths.append(path)
    mixed = os.path.join(folder, "mixed.wav")
    # The short pad lets a reverb tail ring out instead of being cut at the last note.
    effects = row["effects"].split()
    pad = ["pad", "0", "0.08"] if "reverb" in effects else []
    sox(*paths, mixed, *pad, *effects, "norm", "-3")
    encode(mixed, os.path.join(out, name), "effect")
    return name


# Music ---------------------------------------------------------------------------------------------

SCALES = {"major": [0, 2, 4, 5, 7, 9, 11], "minor": [0, 2, 3, 5, 7, 8, 10]}


def midi_hz(note):
    return 440.0 * 2 ** ((note - 69) / 12.0)


def degree_note(root, mode, degree, octave=0):
    """MIDI note of a scale degree (1-based, may run past 7)."""
    scale = SCALES[mode]
    d = degree - 1
    return root + scale[d % 7] + 12 * (d // 7) + 12 * octave


def compose(row):
    """Three voices as lists of (midi note or None, beats): bass, arpeggio, melody."""
    root, mode = int(row["root"]), row["mode"]
    bars = int(row["bars"])
    chords = [int(c) for c in row["chords"].split()]
    rng = random.Random(int(row["seed"]))
    bass, arp, melody = [], [], []
    for bar in range(bars):
        degree = chords[bar % len(chords)]
        triad = [degree_note(root, mode, degree + k, -1) for k in (0, 2, 4)]
        bass += [(triad[0] - 12, 1.0), (None, 0.5), (triad[0] - 12, 0.5),
                 (triad[2] - 12, 1.0), (triad[0] - 12, 1.0)]
        pattern = [0, 1, 2, 1, 0, 2, 1, 2]
        arp += [(triad[i] + 12, 0.5) for i in pattern]
        # A singable line: chord tones on the strong beats, steps between, a long note to end a phrase.
        tones = [degree_note(root, mode, degree + k, 1) for k in (0, 2, 4)]
        if bar % 4 == 3:
            melody += [(rng.choice(tones), 1.0), (tones[0], 2.0), (None, 1.0)]
        else:
            beats = 0.0
            while beats < 4.0:
                length = rng.choice([0.5, 0.5, 1.0, 1.0, 1.5]) if beats < 3.0 else 4.0 - beats
                length = min(length, 4.0 - beats)
                on_beat = beats == int(beats)
                note = rng.choice(tones) if on_beat else rng.choice(tones) + rng.choice([-2, -1, 1, 2])
                melody.append((note if rng.random() > 0.12 else None, length))
                beats += length
    return {"bass": bass, "arp": arp, "melody": melody}


VOICE_SOUND = {
    # wave, volume, extra effects per note
    "bass": ("pluck", "0.9", []),
    "arp": ("pluck", "0.35", []),
    "melody": ("triangle", "0.45", ["tremolo", "5", "15"]),
}


def build_music(job):
    row, out, work = job
    name = row["name"]
    folder = os.path.join(work, "music-" + name.replace(" ", "_"))
    os.makedirs(folder, exist_ok=True)
    beat = 60.0 / float(row["bpm"])
    voices = compose(row)
    notes = {}
    voice_files = []
    for voice, seq in voices.items():
        wave, volume, extra = VOICE_SOUND[voice]
        files = []
        for note, beats in seq:
            seconds = f"{beats * beat:.4f}"
            key = (voice, note, seconds)
            if key not in notes:
                path = os.path.join(folder, f"{voice}-{note}-{seconds}.wav")
                if note is None:
                    sox("-n", "-r", RATE, "-c", "1", "-b", "16", path, "trim", "0", seconds)
                else:
                    release = f"{min(0.08, beats * beat / 3):.3f}"
                    sox("-n", "-r", RATE, "-c", "1", "-b", "16", path, "synth", seconds, wave,
                        f"{midi_hz(note):.3f}", *extra, "fade", "q", "0.005", "-0", release,
                        "vol", volume)
                notes[key] = path
            files.append(notes[key])
        track = os.path.join(folder, f"{voice}.wav")
        sox(*files, track)
        voice_files.append(track)
    mixed = os.path.join(folder, "mixed.wav")
    sox("-m", *voice_files, mixed, "lowpass", "6000", "norm", "-4")
    encode(mixed, os.path.join(out, name), "music")
    return name


def main():
    args = rhassets.parse_args(__doc__)
    effects = rhassets.read_table("sounds.tsv")
    music = rhassets.read_table("music.tsv")
    jobs = [(build_effect, (row, args.out, args.work)) for row in effects]
    jobs += [(build_music, (row, args.out, args.work)) for row in music]
    rhassets.parallel(lambda job: job[0](job[1]), jobs)
    rhassets.write_manifest_part(args.work, "sounds", {
        "files": sorted(r["name"] for r in effects + music),
        "sounds": sorted(r["name"] for r in effects),
        "music": sorted(r["name"] for r in music),
    })


if __name__ == "__main__":
    main()
