/*
 * Checks that StreamWords reads numbers and words just as the extraction operators of std::istream
 * do. Trace runs the same sequence of reads over two streams with equal text, one through the
 * operators and one through StreamWords, and records a Step after each read. The two lists must
 * match in result, value, word, stream state and position. One test covers many spellings of
 * numbers, the other a source that throws when its bytes run out.
 */
#include "page/stream_words.h"

#include <bit>
#include <cstdint>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace tarq {
namespace {

// What one extraction gave and where it left the stream.
struct Step {
    bool ok = false;
    // Comparing bits instead of floats tells -0 from 0.
    std::uint32_t valueBits = 0;
    std::string word;
    std::ios::iostate state = std::ios::goodbit;
    std::streamoff position = 0;
    friend bool operator==(const Step&, const Step&) = default;
};

std::ostream& operator<<(std::ostream& out, const Step& step) {
    return out << "{ok " << step.ok << " value " << std::bit_cast<float>(step.valueBits)
               << " word '" << step.word << "' state " << step.state << " at " << step.position
               << "}";
}

std::streamoff PositionOf(std::istream& in) {
    // Asks the buffer directly, because tellg() gives -1 once the stream has failed, and failed
    // reads are recorded too. FailingBuffer does not support seeking, so its position is -1 in
    // both traces.
    return in.rdbuf()->pubseekoff(0, std::ios::cur, std::ios::in);
}

// Reads `text` as the art body does, up to six numbers then a word, again and again, with
// `number` and `word` standing for the two extractions; every step is recorded.
template <typename Number, typename Word>
std::vector<Step> Trace(std::istream& in, Number number, Word word) {
    std::vector<Step> steps;
    const auto record = [&](bool ok, float value, const std::string& text) {
        // A failed read records 0 bits, so whatever it left in the value is not compared.
        steps.push_back({ok, ok ? std::bit_cast<std::uint32_t>(value) : 0u, text, in.rdstate(),
                         PositionOf(in)});
    };
    for (int round = 0; round < 20; ++round) {
        int count = 0;
        for (bool read = true; read && count < 6; ++count) {
            float value = 0;
            read = number(value);
            record(read, value, "");
        }
        // A failed number leaves failbit set, which would make the word read fail at once.
        // Clearing also drops the eof and bad bits, so the word read has to meet the end or the
        // error again by itself.
        in.clear();
        std::string text;
        const bool read = word(text);
        record(read, 0, text);
        if (!read)
            break;
    }
    return steps;
}

TEST(StreamWordsTest, TakesNumbersAndWordsExactlyAsTheStreamDoes) {
    const std::vector<std::string> texts = {
        "0.5 g\n1 2 m\n3 4 l\n5 6 7 8 9 10 c\nh f S\n",
        "+3 -4.5e+2 l",
        "1e m",
        "1e+ x 2E-3 y",
        ".5 .e5 . - + -. q",
        "1.2.3 q",
        "-m 5",
        "0x1F g",
        "1e99 m -1e39 n 3.4028235e38 x 3.4028236e38 y",
        "1e-50 m 1e-40 n -0 o",
        "007 w 00.25 v",
        "5",
        "5 ",
        "",
        "   \n",
        "inf nan INF",
        "1,5 k",
        "12abc 4",
        "\t\v\f\r1\n2 c",
        "1E5 g 1e5e5 h",
        "123456789012345678901234567890 w 0.1000000000000000055511151231257827 w",
        "%%Trailer 1 2",
        "\x80\xff 1",
    };
    for (const std::string& text : texts) {
        std::istringstream streamIn(text);
        const std::vector<Step> expected = Trace(
            streamIn, [&](float& value) { return static_cast<bool>(streamIn >> value); },
            [&](std::string& word) { return static_cast<bool>(streamIn >> word); });
        std::istringstream wordsIn(text);
        // StreamWords reads from the same stream whose state and position Trace records, so it
        // must leave both right after each single read.
        StreamWords words(wordsIn);
        const std::vector<Step> read = Trace(
            wordsIn, [&](float& value) { return words.Number(value); },
            [&](std::string& word) { return words.Word(word); });
        EXPECT_EQ(read, expected) << "text: " << text;
    }
}

// A source that fails after its bytes, as a file can: the stream goes bad and stops there.
class FailingBuffer : public std::streambuf {
public:
    explicit FailingBuffer(std::string text) : text_(std::move(text)) {
        // The get area points into text_, so the bytes are served from there, and underflow() is
        // called only once they are used up.
        setg(text_.data(), text_.data(), text_.data() + text_.size());
    }

protected:
    // The stream's extraction operators catch this and set badbit; they do not rethrow unless the
    // stream's exception mask asks for it.
    int_type underflow() override { throw std::ios::failure("read failed"); }

private:
    std::string text_;
};

TEST(StreamWordsTest, AReadErrorMakesTheStreamBadAsItsOwnExtractionDoes) {
    // The texts run out in a number, after a blank, after a word and inside an exponent, so the
    // error strikes at different points of a read.
    for (const std::string text : {"1 2", "1 2 ", "1 m", "1 m ", "1e", "  "}) {
        FailingBuffer streamBuffer(text);
        std::istream streamIn(&streamBuffer);
        const std::vector<Step> expected = Trace(
            streamIn, [&](float& value) { return static_cast<bool>(streamIn >> value); },
            [&](std::string& word) { return static_cast<bool>(streamIn >> word); });
        FailingBuffer wordsBuffer(text);
        std::istream wordsIn(&wordsBuffer);
        StreamWords words(wordsIn);
        const std::vector<Step> read = Trace(
            wordsIn, [&](float& value) { return words.Number(value); },
            [&](std::string& word) { return words.Word(word); });
        EXPECT_EQ(read, expected) << "text: " << text;
        EXPECT_TRUE(wordsIn.bad()) << "text: " << text;
    }
}

} // namespace
} // namespace tarq
