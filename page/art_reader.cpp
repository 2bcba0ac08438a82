#include "page/art_reader.h"

#include "page/art_drawing.h"
#include "page/page_units.h"
#include "page/stream_words.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace tarq {
namespace {

constexpr std::array<const char*, 5> kHeaderWords = {"%!PS-Adobe-3.0", "EPSF-3.0",
                                                     "%%Creator:", "Vexeldraw", "v1.0"};
constexpr int kMaxOperands = 6;
constexpr int kHighlightOperands = 6;

void SkipRestOfLine(std::istream& in) {
    in.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
}

bool FailHeader(std::istream& in, std::ostream& diagnostics) {
    if (in.bad())
        diagnostics << "Read error";
    else if (in.eof())
        diagnostics << "Premature EOF";
    else
        diagnostics << "Improper Vexeldraw Header";
    return false;
}

// All five words are read before they are compared, so a short file of any kind reports that
// it ended early rather than that it is not art.
bool ReadHeaderWords(std::istream& in) {
    std::array<std::string, kHeaderWords.size()> words;
    for (std::string& word : words) {
        if (!(in >> word))
            return false;
    }
    if (!std::equal(words.begin(), words.end(), kHeaderWords.begin()))
        return false;
    return in.get() == '\n';
}

// The stats line: the word and its three counts are all read before any is checked.
bool ReadStats(std::istream& in, int& commandBytes, int& operandCount, int& highlights) {
    std::string word;
    if (!(in >> word >> commandBytes >> operandCount >> highlights))
        return false;
    return word == "%VexeldrawStats:" && commandBytes > 0 && operandCount > 0 && highlights >= 0;
}

// Skips comment lines up to the one that starts with the bounding box. Every line on the way
// must start with a comment word.
bool FindBoundingBox(std::istream& in) {
    std::string word;
    for (;;) {
        SkipRestOfLine(in);
        if (!(in >> word) || word.front() != '%')
            return false;
        if (word == "%%HiResBoundingBox:")
            return true;
    }
}

// A coordinate in page units, or false when it does not fit in 32 bits. The product is taken
// in single precision, as the drawing tool computed it.
bool ToPageUnits(float points, bool roundUp, std::int64_t& pageUnits) {
    const float scaled = points * static_cast<float>(kPageUnitsPerPoint);
    const float rounded = roundUp ? std::ceil(scaled) : std::floor(scaled);
    if (!(rounded >= -2147483648.0f && rounded < 2147483648.0f))
        return false;
    pageUnits = static_cast<std::int64_t>(rounded);
    return true;
}

// Reads "llx lly urx ury" and gives the art its extent, centred on (0, 0), and the centre.
bool ReadBoundingBox(std::istream& in, ArtDrawing& art) {
    float llx = 0, lly = 0, urx = 0, ury = 0;
    if (!(in >> llx >> lly >> urx >> ury) || !(llx < urx) || !(lly < ury))
        return false;
    std::int64_t left = 0, top = 0, right = 0, bottom = 0;
    if (!ToPageUnits(llx, false, left) || !ToPageUnits(-ury, false, top) ||
        !ToPageUnits(urx, true, right) || !ToPageUnits(-lly, true, bottom))
        return false;
    const std::int64_t centreX = (left + right) / 2;
    const std::int64_t centreY = (top + bottom) / 2;
    art.SetBounds(
        {static_cast<std::int32_t>(left - centreX), static_cast<std::int32_t>(top - centreY),
         static_cast<std::int32_t>(right - centreX), static_cast<std::int32_t>(bottom - centreY)},
        {static_cast<std::int32_t>(centreX), static_cast<std::int32_t>(centreY)});
    return true;
}

bool FindEndOfProlog(std::istream& in, std::ostream& diagnostics) {
    std::string word;
    for (;;) {
        SkipRestOfLine(in);
        if (!(in >> word))
            break;
        if (word != "%%EndProlog")
            continue;
        if (in.get() == '\n')
            return true;
        break;
    }
    diagnostics << (in.bad() ? "Read error" : "Could not find %%EndProlog");
    return false;
}

char CodeByteOf(float operand) {
    if (operand < 1)
        return '0';
    return operand == 1 ? '1' : '2';
}

// The counts the stats line promises; the body must match them exactly.
struct ArtStats {
    std::int64_t commandBytes = 0;
    std::int64_t operandCount = 0;
    std::int64_t highlights = 0;
};

enum class BodyResult { kComplete, kOverflow, kReadError, kMismatch };

// Reads the commands into `commands` and `operands` (element 0 already holds the operand
// count). The highlight is kept apart while reading and placed last: it owns the final command
// byte and the final six operands, so ordinary commands fill everything before them.
BodyResult ReadBody(std::istream& in, const ArtStats& stats, std::vector<char>& commands,
                    std::vector<float>& operands) {
    const std::int64_t commandLimit = stats.commandBytes + stats.highlights;
    const std::int64_t operandLimit = stats.operandCount + 1;
    std::array<float, kHighlightOperands> highlight{};
    bool hasHighlight = false;
    const auto commandsUsed = [&] { return static_cast<std::int64_t>(commands.size()); };
    const auto operandsUsed = [&] { return static_cast<std::int64_t>(operands.size()); };

    StreamWords words(in);
    std::string word;
    for (;;) {
        std::array<float, kMaxOperands> numbers{};
        int count = 0;
        while (count < kMaxOperands && words.Number(numbers[count]))
            ++count;
        if (in.bad())
            return BodyResult::kReadError;
        in.clear();

        if (!words.Word(word) || word.size() != 1)
            break;
        const char letter = word.front();
        if (ArtOperandCount(letter) != count)
            break;

        if (letter == 'J' || letter == 'j') {
            // The letter and its code byte must both fit.
            if (commandsUsed() + 2 > commandLimit)
                return BodyResult::kOverflow;
            commands.push_back(letter);
            commands.push_back(CodeByteOf(numbers[0]));
            continue;
        }
        if (letter == 'Q') {
            // A highlight needs six operand slots of its own.
            if (stats.operandCount < kHighlightOperands)
                return BodyResult::kOverflow;
            std::copy_n(numbers.begin(), kHighlightOperands, highlight.begin());
            hasHighlight = true;
            continue;
        }
        if (commandsUsed() == commandLimit || operandsUsed() + count > operandLimit)
            return BodyResult::kOverflow;
        commands.push_back(letter);
        operands.insert(operands.end(), numbers.begin(), numbers.begin() + count);
    }

    const int highlightBytes = hasHighlight ? 1 : 0;
    const int highlightOperands = hasHighlight ? kHighlightOperands : 0;
    if (commandsUsed() + highlightBytes != commandLimit ||
        operandsUsed() + highlightOperands != operandLimit)
        return in.bad() ? BodyResult::kReadError : BodyResult::kMismatch;
    if (hasHighlight) {
        commands.push_back('Q');
        operands.insert(operands.end(), highlight.begin(), highlight.end());
    }
    commands.push_back('\0');
    return BodyResult::kComplete;
}

} // namespace

int ArtOperandCount(char letter) {
    switch (letter) {
    case 'B':
    case 'b':
    case 'F':
    case 'f':
    case 'S':
    case 's':
    case 'h':
    case 'n':
        return 0;
    case 'G':
    case 'g':
    case 'w':
    case 'M':
    case 'J':
    case 'j':
        return 1;
    case 'm':
    case 'l':
        return 2;
    case 'v':
    case 'y':
        return 4;
    case 'c':
    case 'Q':
        return 6;
    default:
        return -1;
    }
}

bool ReadArt(std::istream& in, std::ostream& diagnostics, ArtDrawing& art) {
    if (!ReadHeaderWords(in))
        return FailHeader(in, diagnostics);

    int commandBytes = 0, operandCount = 0, highlights = 0;
    if (!ReadStats(in, commandBytes, operandCount, highlights))
        return FailHeader(in, diagnostics);

    if (!FindBoundingBox(in))
        return FailHeader(in, diagnostics);
    if (!ReadBoundingBox(in, art)) {
        diagnostics << "Invalid HiResBoundingBox";
        return false;
    }
    if (!FindEndOfProlog(in, diagnostics))
        return false;

    const ArtStats stats{commandBytes, operandCount, highlights};
    std::vector<char> commands;
    std::vector<float> operands;
    // The counts come from the file, so they only bound the arrays; memory grows with what
    // is actually read.
    constexpr std::int64_t kInitialCapacity = 4096;
    commands.reserve(static_cast<std::size_t>(
        std::min(stats.commandBytes + stats.highlights + 1, kInitialCapacity)));
    operands.reserve(static_cast<std::size_t>(std::min(stats.operandCount + 1, kInitialCapacity)));
    operands.push_back(static_cast<float>(stats.operandCount + 1));

    switch (ReadBody(in, stats, commands, operands)) {
    case BodyResult::kComplete:
        art.SetDrawing(std::move(commands), std::move(operands));
        return true;
    case BodyResult::kOverflow:
        diagnostics << "Commands exceed VexeldrawStats";
        break;
    case BodyResult::kReadError:
        diagnostics << "Read error";
        break;
    case BodyResult::kMismatch:
        diagnostics << "Missing commands.";
        break;
    }
    art.ClearDrawing();
    return false;
}

} // namespace tarq
