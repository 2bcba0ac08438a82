#!/usr/bin/env python3
"""Writes the seed corpus of every fuzz target from the bundled sample and the tests.

Usage: fuzz/make_corpus.py BUILD_DIR CORPUS_DIR

BUILD_DIR is a build tree holding cli/tarq and the packed sample HTARQ.x87; each target gets
CORPUS_DIR/<target>/ with seed files named after their origin. Seeds are rewritten on every
run; files the fuzzer added beside them are left alone.
"""

import pathlib
import re
import shutil
import subprocess
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parent.parent
SAMPLE = ROOT / "data" / "sample"
TESTS = ROOT / "tests"

CATALOGUE_TARGETS = ["catalogue", "catalogue_file", "lookup", "usage_sweep", "listing_compose",
                     "item_order"]
MOVIES = ROOT / "resources" / "movies"
# The playing parameters the movie target reads after the movie text.
MOVIE_PARAMETERS = bytes(range(0x31, 0x31 + 24))


def string_literals(path):
    """The C++ string literals of a test file, escapes decoded, as bytes."""
    text = path.read_text(encoding="utf-8", errors="replace")
    literals = []
    for match in re.finditer(r'"((?:[^"\\\n]|\\.)*)"', text):
        try:
            literals.append(match.group(1).encode("latin-1", "backslashreplace")
                            .decode("unicode_escape").encode("latin-1", "replace"))
        except UnicodeDecodeError:
            continue
    return [literal for literal in literals if literal]


def make_blocks(vehicles):
    """The sample's vehicle list cut into its header lines and one block per make, each block
    with the group line it belongs to."""
    header, blocks, group = [], [], None
    for line in vehicles.splitlines(keepends=True):
        if line.startswith(b"group "):
            group = line
        elif line.startswith(b"  make "):
            blocks.append([group, line])
        elif blocks:
            blocks[-1].append(line)
        elif not line.startswith(b"art "):
            header.append(line)
    return header, blocks


def packed_makes(tarq, work):
    """One small catalogue per make of the sample, without the art, packed by tarq."""
    vehicles = (SAMPLE / "vehicles.txt").read_bytes()
    header, blocks = make_blocks(vehicles)
    catalogues = {}
    for number, block in enumerate(blocks):
        source = work / f"make{number}"
        shutil.copytree(SAMPLE, source)
        (source / "vehicles.txt").write_bytes(b"".join(header + block))
        packed = work / f"make{number}.x87"
        result = subprocess.run([str(tarq), "pack", str(source), "-o", str(packed)],
                                capture_output=True)
        if result.returncode == 0:
            catalogues[f"sample-make{number}"] = packed.read_bytes()
    return catalogues


def attribute_values(name):
    values = []
    for listing in sorted((SAMPLE / "listings").rglob("*.txt")):
        values += re.findall(rb'\b' + name + rb'="([^"]*)"', listing.read_bytes())
    return sorted(set(values))


def movie_seeds():
    """The program's movies whole, and each frame of them as a movie of its own."""
    seeds = {}
    for path in sorted(MOVIES.glob("*.movie")):
        text = path.read_bytes()
        seeds[path.name] = text + MOVIE_PARAMETERS
        header, _, frames = text.partition(b"\nframe ")
        header = header.rsplit(b"\n", 1)[0] + b"\nframes 1\n"
        for number, frame in enumerate(frames.split(b"\nframe ")[:12]):
            frame = frame if frame.endswith(b"\n") else frame + b"\n"
            seeds[f"{path.stem}-frame{number}"] = header + b"frame " + frame + MOVIE_PARAMETERS
    return seeds


def write(corpus, target, seeds):
    folder = corpus / target
    folder.mkdir(parents=True, exist_ok=True)
    for name, data in seeds.items():
        (folder / name).write_bytes(data)


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    build, corpus = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    with tempfile.TemporaryDirectory() as temp:
        catalogues = packed_makes(build / "cli" / "tarq", pathlib.Path(temp))
    catalogues["sample"] = (build / "HTARQ.x87").read_bytes()
    for target in CATALOGUE_TARGETS:
        write(corpus, target, catalogues)
    # Two bytes of page height, then the catalogue.
    write(corpus, "numerical_page",
          {name: bytes([index % 256, 0x40]) + data
           for index, (name, data) in enumerate(catalogues.items())})

    listing_files = sorted((SAMPLE / "listings").rglob("*.txt"))
    tag_texts = {f"listing-{path.parent.name}-{path.name}": path.read_bytes()
                 for path in listing_files[:40]}
    for name in ["parts_list.txt", "footnotes.txt", "header.txt"]:
        tag_texts[name] = (SAMPLE / name).read_bytes()
    for number, literal in enumerate(string_literals(TESTS / "catalogue" / "tag_reader_test.cpp")):
        tag_texts[f"tag-test{number}"] = literal
    # A script byte count of 0: the reader reads on to the end on its own.
    write(corpus, "tag_reader", {name: b"\x00" + data for name, data in tag_texts.items()})

    dates = attribute_values(b"dates")
    dates += string_literals(TESTS / "catalogue" / "listing_dates_test.cpp")
    write(corpus, "listing_dates", {"sample-dates": b"\n".join(dates)})

    # Texts as the styled-text target reads them: a few parameter bytes, then texts ended by
    # a lone backslash, as the fuzzer's random-length strings are.
    texts = attribute_values(b"d") + attribute_values(b"u")
    texts += string_literals(TESTS / "page" / "token_text_test.cpp")
    texts += [path.read_bytes() for path in sorted((TESTS / "cli" / "golden").glob("*.txt"))]
    write(corpus, "styled_text",
          {f"text{number}": b"\x03\x20\x80\x40\x00" + text.replace(b"\\", b"\\\\") + b"\\ "
           for number, text in enumerate(texts[:200])})

    amounts = [literal for literal in string_literals(TESTS / "page" / "quote_entry_test.cpp")
               if len(literal) < 24]
    write(corpus, "quote",
          {f"amounts{number}": b"\\ ".join(amounts[number:number + 4]) + b"\\ 1\\ 2\\ 1\\ 2\\ "
           + bytes(range(64))
           for number in range(0, len(amounts), 4)})

    # The make names of the sample, each with user details and a few part numbers.
    makes = [line[len(b"  make "):].rstrip(b"\r\n")
             for line in (SAMPLE / "vehicles.txt").read_bytes().splitlines()
             if line.startswith(b"  make ")]
    write(corpus, "app_logic",
          {f"make{number}": make + b"\\ Halvern Parts\\ 12 Main St\\ Tarrow\\ ON K1A0B1\\ "
           b"555-0100\\ " + bytes(range(32, 96))
           for number, make in enumerate(makes)})

    write(corpus, "animation_movie", movie_seeds())
    # The print job reads its sheet sizes, resolution and page from a few bytes.
    write(corpus, "print_job",
          {f"sheet{number}": bytes([number, 0x40 + number, 0x10 * number, 3, number % 4, 1, 2, 0,
                                    0x20 * number, 7, 0x90, number, 0x33, 0x80, 0, number % 4])
           for number in range(8)})

    write(corpus, "art_reader",
          {path.name: path.read_bytes() for path in sorted((SAMPLE / "art").iterdir())})
    for number, literal in enumerate(string_literals(TESTS / "page" / "art_reader_test.cpp")):
        write(corpus, "art_reader", {f"art-test{number}": literal})


if __name__ == "__main__":
    main()
