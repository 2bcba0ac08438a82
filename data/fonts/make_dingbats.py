#!/usr/bin/python3
"""Builds the program's dingbat font, VarnholtDingbats, regular and italic.

The font holds the fraction pieces, inch signs and footnote symbols that listings and quotes
set beside Arial text. Fraction figures are DejaVu Sans digits (regular and bold) scaled to
half size; the symbols are drawn here. The output is byte-for-byte the same on every run
given the same DejaVu Sans files.

    usage: make_dingbats.py [OUTPUT_FOLDER]    (default: the folder of this script)
"""

import math
import os
import sys

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.boundsPen import BoundsPen
from fontTools.pens.recordingPen import DecomposingRecordingPen
from fontTools.pens.transformPen import TransformPen
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib import TTFont

DEJAVU = "/usr/share/fonts/truetype/dejavu"
FAMILY = "VarnholtDingbats"
EM = 2048
# Metrics of the Arial-compatible text the symbols are set with.
CAP_HEIGHT = 1466
ASCENT, DESCENT, LINE_GAP = 1854, 434, 67
TYPO_ASCENT, TYPO_DESCENT, TYPO_LINE_GAP = 1491, -431, 307
ITALIC_ANGLE = 12.0
# Fraction figures are half-size digits: numerators hang from the cap height, denominators
# stand on the baseline; a full-height fraction slash sits between them.
FIGURE_SCALE = 0.5
SLASH_INSET = 60
FIXED_DATE = 0x0C7A1A00  # 2005-01-01, seconds since 1904, so builds are reproducible

DIGIT_NAMES = ["zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"]

COPYRIGHT = ("Fraction figures derived from DejaVu Sans: Copyright (c) 2003 by Bitstream, Inc. "
             "All Rights Reserved. Bitstream Vera is a trademark of Bitstream, Inc. DejaVu "
             "changes are in public domain. See LICENSE-DejaVu.txt.")


class Source:
    """One DejaVu Sans face whose glyphs are copied into the font, transformed."""

    def __init__(self, file_name):
        self.font = TTFont(os.path.join(DEJAVU, file_name))
        self.glyphs = self.font.getGlyphSet()

    def advance(self, name):
        return self.font["hmtx"][name][0]

    def top(self, name):
        pen = BoundsPen(self.glyphs)
        self.glyphs[name].draw(pen)
        return pen.bounds[3]

    def outline(self, name):
        pen = DecomposingRecordingPen(self.glyphs)
        self.glyphs[name].draw(pen)
        return pen


class Glyph:
    """An outline being assembled from copied pieces and drawn polygons."""

    def __init__(self, advance):
        self.advance = advance
        self.pieces = []  # (recording, affine transform)
        self.polygons = []  # lists of (x, y), clockwise for ink, anticlockwise for holes

    def copy(self, source, name, scale=1.0, dx=0, dy=0):
        self.pieces.append((source.outline(name), (scale, 0, 0, scale, dx, dy)))
        return self

    def polygon(self, points):
        self.polygons.append(points)
        return self

    def build(self, slant):
        pen = TTGlyphPen(None)
        skew = (1, 0, slant, 1, 0, 0)
        for recording, transform in self.pieces:
            recording.replay(TransformPen(TransformPen(pen, skew), transform))
        sheared = TransformPen(pen, skew)
        for points in self.polygons:
            sheared.moveTo(points[0])
            for point in points[1:]:
                sheared.lineTo(point)
            sheared.closePath()
        return pen.glyph()


def circle(cx, cy, radius, clockwise=True, steps=32):
    points = []
    for i in range(steps):
        angle = 2 * math.pi * i / steps
        if clockwise:
            angle = -angle
        points.append((round(cx + radius * math.cos(angle)), round(cy + radius * math.sin(angle))))
    return points


def rectangle(left, bottom, right, top, clockwise=True):
    points = [(left, bottom), (left, top), (right, top), (right, bottom)]
    return points if clockwise else list(reversed(points))


def figure_advance(source):
    return round(source.advance("zero") * FIGURE_SCALE)


def numerator(source, digit):
    dy = CAP_HEIGHT - round(source.top("one") * FIGURE_SCALE)
    return Glyph(figure_advance(source)).copy(source, DIGIT_NAMES[digit], FIGURE_SCALE, 0, dy)


def add_denominator(glyph, source, digits, x):
    """Adds the slash at x and the denominator digits after it; returns the glyph."""
    glyph.copy(source, "fraction", 1.0, x + SLASH_INSET, 0)
    x += SLASH_INSET + source.advance("fraction")
    for digit in digits:
        glyph.copy(source, DIGIT_NAMES[digit], FIGURE_SCALE, x, 0)
        x += figure_advance(source)
    glyph.advance = x
    return glyph


def denominator(source, digits):
    return add_denominator(Glyph(0), source, digits, 0)


def eighth(source, numerator_digit):
    glyph = numerator(source, numerator_digit)
    return add_denominator(glyph, source, [8], glyph.advance)


def inch_sign(source):
    return Glyph(source.advance("quotedbl")).copy(source, "quotedbl")


# Footnote symbols are raised like superior figures: they sit between these heights.
SYMBOL_BOTTOM, SYMBOL_TOP = 700, 1400
SYMBOL_MIDDLE = (SYMBOL_BOTTOM + SYMBOL_TOP) // 2


def one_dot():
    return Glyph(700).polygon(circle(350, SYMBOL_MIDDLE, 220))


def four_dots():
    glyph = Glyph(900)
    for cx in (280, 620):
        for cy in (SYMBOL_MIDDLE - 170, SYMBOL_MIDDLE + 170):
            glyph.polygon(circle(cx, cy, 120))
    return glyph


def diamond():
    half = (SYMBOL_TOP - SYMBOL_BOTTOM) // 2
    return Glyph(900).polygon([(450 - half, SYMBOL_MIDDLE), (450, SYMBOL_TOP),
                               (450 + half, SYMBOL_MIDDLE), (450, SYMBOL_BOTTOM)])


def ring():
    return (Glyph(900).polygon(circle(450, SYMBOL_MIDDLE, 340))
            .polygon(circle(450, SYMBOL_MIDDLE, 230, clockwise=False)))


def hollow_square():
    return (Glyph(900).polygon(rectangle(120, SYMBOL_BOTTOM, 780, SYMBOL_TOP))
            .polygon(rectangle(230, SYMBOL_BOTTOM + 110, 670, SYMBOL_TOP - 110, clockwise=False)))


def triangle():
    return Glyph(900).polygon([(90, SYMBOL_BOTTOM), (450, SYMBOL_TOP), (810, SYMBOL_BOTTOM)])


def notdef():
    return (Glyph(1229).polygon(rectangle(102, 0, 1127, 1466))
            .polygon(rectangle(230, 128, 999, 1338, clockwise=False)))


def glyph_table():
    """(glyph name, character or None, Glyph) in the font's glyph order."""
    regular = Source("DejaVuSans.ttf")
    bold = Source("DejaVuSans-Bold.ttf")
    table = [(".notdef", None, notdef()), ("space", " ", Glyph(569))]
    table += [("inch.bold", "0", inch_sign(bold)), ("inch", "9", inch_sign(regular))]
    for offset, digit in enumerate((1, 3, 5, 7)):
        table.append(("eighth%d" % digit, chr(ord("1") + offset), eighth(regular, digit)))
        table.append(("eighth%d.bold" % digit, chr(ord("5") + offset), eighth(bold, digit)))
    for digit in range(10):
        table.append(("numerator%d" % digit, chr(ord("A") + digit), numerator(regular, digit)))
        table.append(("numerator%d.bold" % digit, chr(ord("N") + digit),
                      numerator(bold, digit)))
    table += [("sixteenths", "K", denominator(regular, [1, 6])),
              ("sixteenths.bold", "X", denominator(bold, [1, 6])),
              ("thirtyseconds", "L", denominator(regular, [3, 2])),
              ("thirtyseconds.bold", "Y", denominator(bold, [3, 2]))]
    table += [("dotfour", "x", four_dots()), ("dotone", "t", one_dot()),
              ("diamond", "y", diamond()), ("ring", "k", ring()),
              ("square", "v", hollow_square()), ("triangle", "l", triangle())]
    return table


def build(italic, path):
    slant = math.tan(math.radians(ITALIC_ANGLE)) if italic else 0.0
    style = "Italic" if italic else "Regular"
    table = glyph_table()

    builder = FontBuilder(EM, isTTF=True)
    builder.setupGlyphOrder([name for name, _, _ in table])
    builder.setupCharacterMap({ord(char): name for name, char, _ in table if char})
    glyphs = {name: glyph.build(slant) for name, _, glyph in table}
    builder.setupGlyf(glyphs)
    metrics = {}
    for name, _, glyph in table:
        outline = glyphs[name]
        outline.recalcBounds(builder.font["glyf"])
        left = outline.xMin if outline.numberOfContours else 0
        metrics[name] = (glyph.advance, left)
    builder.setupHorizontalMetrics(metrics)
    builder.setupHorizontalHeader(ascent=ASCENT, descent=-DESCENT, lineGap=LINE_GAP)
    full_name = FAMILY if not italic else FAMILY + " Italic"
    builder.setupNameTable({
        "copyright": COPYRIGHT,
        "familyName": FAMILY,
        "styleName": style,
        "uniqueFontIdentifier": "%s-%s 1.000" % (FAMILY, style),
        "fullName": full_name,
        "version": "Version 1.000",
        "psName": "%s-%s" % (FAMILY, style),
    })
    builder.setupOS2(
        usWeightClass=400,
        fsSelection=0x01 if italic else 0x40,
        sTypoAscender=TYPO_ASCENT, sTypoDescender=TYPO_DESCENT, sTypoLineGap=TYPO_LINE_GAP,
        usWinAscent=ASCENT, usWinDescent=DESCENT,
        ySuperscriptXSize=1434, ySuperscriptYSize=1331, ySuperscriptYOffset=977,
        ySubscriptXSize=1434, ySubscriptYSize=1331, ySubscriptYOffset=283,
        sCapHeight=CAP_HEIGHT, sxHeight=1062,
        achVendID="VARN")
    builder.setupPost(italicAngle=-ITALIC_ANGLE if italic else 0.0)
    builder.setupHead(unitsPerEm=EM, created=FIXED_DATE, modified=FIXED_DATE,
                      macStyle=0x02 if italic else 0x00, fontRevision=1.0)
    builder.font["OS/2"].recalcAvgCharWidth(builder.font)
    builder.font.recalcTimestamp = False
    builder.save(path)


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    build(False, os.path.join(folder, FAMILY + "-Regular.ttf"))
    build(True, os.path.join(folder, FAMILY + "-Italic.ttf"))


if __name__ == "__main__":
    main()
