#pragma once

// Small movie files written in code for the movie and player tests.

#include "app/animation_movie.h"

#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace tarq::movie_fixture {

// A drawing of `body` (commands, one a line) with `commandBytes` command bytes and
// `operandCount` operands, on a bounding box of `width` × `height` points.
inline std::string ArtText(const std::string& body, int commandBytes, int operandCount,
                           int width = 10, int height = 10) {
    return "%!PS-Adobe-3.0 EPSF-3.0\n"
           "%%Creator: Vexeldraw v1.0\n"
           "%VexeldrawStats: " +
           std::to_string(commandBytes) + " " + std::to_string(operandCount) +
           " 0\n"
           "%%HiResBoundingBox: 0 0 " +
           std::to_string(width) + " " + std::to_string(height) + "\n%%EndProlog\n" + body;
}

// One stroked line across a 10-point square.
inline std::string LineArt() {
    return ArtText("0 0 m\n10 10 l\nS\n", 3, 4);
}

inline std::string MovieHeader(int frames, const std::string& stage = "stage 385 279") {
    return "TARQ movie 1\n" + stage + "\nbackground 245 247 250\nframes " + std::to_string(frames) +
           "\n";
}

// A movie with one frame of `art` per duration.
inline std::string MovieText(const std::vector<int>& durations, const std::string& art = LineArt(),
                             const std::string& stage = "stage 385 279") {
    std::string text = MovieHeader(static_cast<int>(durations.size()), stage);
    for (int duration : durations)
        text += "frame " + std::to_string(duration) + "\n" + art;
    return text;
}

struct ReadResult {
    bool ok = false;
    std::string message;
};

// Reads `text` into `movie`, with the reader's message.
inline ReadResult ReadMovie(const std::string& text, AnimationMovie& movie) {
    std::istringstream in(text);
    std::ostringstream diagnostics;
    const bool ok = ReadAnimationMovie(in, diagnostics, movie);
    return {ok, diagnostics.str()};
}

// The movie `text` describes, which must read.
inline AnimationMovie ReadMovieText(const std::string& text) {
    AnimationMovie movie;
    const ReadResult result = ReadMovie(text, movie);
    if (!result.ok)
        throw std::runtime_error("movie fixture does not read: " + result.message);
    return movie;
}

} // namespace tarq::movie_fixture
