/*
 * Drives the tag reader over short texts and compares the state after each step, then checks the
 * character sources that feed it. The reader works in steps: Next finds a tag, Match compares a
 * name, ReadValue or SkipAttributes deals with what follows, and the state tells which step may
 * come next. Most cases are rows of input, script and expected trace, run by one function. The
 * source tests set the reader on a block boundary and exercise seeking, reading and the end of
 * input.
 */
#include "catalogue/scoped_reader_input.h"
#include "catalogue/stream_char_source.h"
#include "catalogue/tag_reader.h"
#include "catalogue/text_char_source.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace tarq {
namespace {

// Runs a blank-separated script over `input` and returns one trace word per operation:
//   N        Next                -> the state
//   M=name   Match(name)         -> "m:" state when matched, "m@" position ":" state otherwise
//   V        ReadValue           -> "v'" value "':" state
//   S        SkipAttributes      -> "s:" result
//   B        BeginValue          -> "b"
std::string RunScript(std::string_view input, std::string_view script) {
    // A new source and reader for each script, so no quote character or state is left over from
    // another row.
    TextCharSource source(input);
    TagReader reader(&source);
    std::istringstream operations{std::string(script)};
    std::string trace;
    // Operations are split at blanks, so a name given to M= cannot contain one.
    for (std::string op; operations >> op;) {
        if (!trace.empty())
            trace += ' ';
        if (op == "N") {
            trace += StateHex(reader.Next());
        } else if (op.starts_with("M=")) {
            // On a mismatch Match returns how many bytes agreed, and those bytes are consumed. For
            // input "ccents" a first M=cents takes one c and stops at position 1, and a second
            // M=cents then matches the rest. That is how one attribute name can be told from
            // another that it ends with.
            const std::size_t position = reader.Match(op.substr(2));
            trace += position == TagReader::kMatched ? "m:" : "m@" + std::to_string(position) + ":";
            trace += StateHex(reader.State());
        } else if (op == "V") {
            // A new string for each operation, because ReadValue appends to the one it is given.
            std::string value;
            const int state = reader.ReadValue(value);
            trace += "v'" + value + "':" + StateHex(state);
        } else if (op == "S") {
            // Gives the state after the last attribute, or 0 when an attribute is broken.
            trace += "s:" + StateHex(reader.SkipAttributes());
        } else if (op == "B") {
            // Starts inside a value, with no tag or opening quote read before it.
            reader.BeginValue();
            trace += "b";
        } else {
            // Reports a mistyped script as a failure of its own; the loop goes on with the next
            // word.
            ADD_FAILURE() << "unknown operation " << op;
        }
    }
    return trace;
}

struct ScriptCase {
    const char* what;
    // A std::string and not a C string, because one row has a NUL byte in the middle and passes
    // its length of 9 explicitly.
    std::string input;
    const char* script;
    const char* trace;
};

// GoogleTest finds this overload through the type's namespace and prints the row's label in place
// of its raw bytes, some of which are not printable.
void PrintTo(const ScriptCase& c, std::ostream* out) {
    *out << c.what;
}

class TagReaderScript : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(TagReaderScript, GivesStatesAndValues) {
    const ScriptCase& c = GetParam();
    EXPECT_EQ(RunScript(c.input, c.script), c.trace) << c.what << ": " << c.input;
}

// In the traces 0x1 is a start tag, 0x2 an attribute to come, 0x4 a value to read, 0x8 content,
// 0x10 an end tag and 0x18 the end of an empty element. A failure keeps the state it struck in and
// adds to it: an attribute without a value gives 0x402, and input that ends inside a value gives
// 0xc04. The bytes read before a fault stay in the value, as with "caf" before a byte above 127.
const ScriptCase kScripts[] = {
    // Start tags, attributes and empty elements.
    {"empty element", R"(<part MG="1"/>)", "N M=part M=MG V", "0x1 m:0x2 m:0x4 v'1':0x18"},
    {"blank before />", R"(<part MG="1" />)", "N M=part M=MG V", "0x1 m:0x2 m:0x4 v'1':0x18"},
    {"element with content", R"(<a x="1">)", "N M=a M=x V", "0x1 m:0x2 m:0x4 v'1':0x8"},
    {"second attribute", R"(<a x="1" y="2">)", "N M=a M=x V M=y V",
     "0x1 m:0x2 m:0x4 v'1':0x2 m:0x4 v'2':0x8"},
    {"blanks around = and apostrophes", "<a x = 'y'>", "N M=a M=x V", "0x1 m:0x2 m:0x4 v'y':0x8"},
    {"tab, line feed and return as whitespace", "<a\n\tx\r\n=\n\"1\"\n>", "N M=a M=x V",
     "0x1 m:0x2 m:0x4 v'1':0x8"},
    {"double quote inside apostrophes", R"(<a x='say "hi"'>)", "N M=a M=x V",
     "0x1 m:0x2 m:0x4 v'say \"hi\"':0x8"},
    {"attribute right after a value", R"(<a x="1"y="2">)", "N M=a M=x V",
     "0x1 m:0x2 m:0x4 v'1':0x404"},
    {"attribute without value", "<a x>", "N M=a M=x", "0x1 m:0x2 m:0x402"},
    {"unquoted value", "<a x=y>", "N M=a M=x", "0x1 m:0x2 m:0x402"},
    {"end-tag name starting with a digit", "<a></1>", "N M=a N", "0x1 m:0x8 0x408"},
    {"blank between / and >", "<a/ >", "N M=a", "0x1 m:0x401"},
    {"value not closed", R"(<a x="1>)", "N M=a M=x V", "0x1 m:0x2 m:0x4 v'1>':0xc04"},
    {"name characters", "<a:b.c-d_9>", "N M=a:b.c-d_9", "0x1 m:0x8"},
    {"name starting with a digit", "<1a>", "N", "0x400"},
    {"text before the first tag", "x<a>", "N", "0x400"},
    {"end of input in the prolog", "  \n", "N", "0xc00"},
    {"end of input after an end tag", "<a></a>", "N M=a N M=a N", "0x1 m:0x8 0x10 m:0x8 0xc08"},
    {"blank inside an end tag", "<a></line >", "N M=a N M=line", "0x1 m:0x8 0x10 m:0x410"},
    // Match positions.
    {"ccents as c then cents", R"(<p ccents="5"/>)", "N M=p M=cents M=cents V",
     "0x1 m:0x2 m@1:0x2 m:0x4 v'5':0x18"},
    {"input name longer", "<parts_list>", "N M=part", "0x1 m@4:0x1"},
    {"first byte differs", "<line>", "N M=part M=line", "0x1 m@0:0x1 m:0x8"},
    // A name matched where text goes on: the entity after it asks for text to be kept.
    {"match ended by an entity", "<a>x&amp;", "N M=a M=x", "0x1 m:0x8 m:0x1408"},
    // Skipping attributes.
    {"skip to content", R"(<a x="1" y='2'>)", "N M=a S", "0x1 m:0x2 s:0x8"},
    {"skip to empty element", R"(<a x="1"/>)", "N M=a S", "0x1 m:0x2 s:0x18"},
    {"skip a broken attribute", "<a x>", "N M=a S", "0x1 m:0x2 s:0x0"},
    // Entities.
    {"entities in a value", R"(<a x="&lt;&gt;&amp;&apos;&quot;">)", "N M=a M=x V",
     "0x1 m:0x2 m:0x4 v'<>&'\"':0x8"},
    {"one level of replacement", R"(<a x="&amp;lt;">)", "N M=a M=x V",
     "0x1 m:0x2 m:0x4 v'&lt;':0x8"},
    {"numeric reference", R"(<a x="&#65;">)", "N M=a M=x V", "0x1 m:0x2 m:0x4 v'':0x604"},
    {"unknown entity", R"(<a x="&nbsp;">)", "N M=a M=x V", "0x1 m:0x2 m:0x4 v'':0x604"},
    {"entity without ;", R"(<a x="&amp">)", "N M=a M=x V", "0x1 m:0x2 m:0x4 v'':0x604"},
    {"entities in text", "<a>&lt;b&gt;</a>", "N M=a V", "0x1 m:0x8 v'<b>':0x10"},
    // The 7-bit rule.
    {"byte above 127 in text", "<a>caf\xe9</a>", "N M=a V", "0x1 m:0x8 v'caf':0x408"},
    {"byte above 127 in a value", "<a x=\"\x80\">", "N M=a M=x V", "0x1 m:0x2 m:0x4 v'':0x404"},
    {"byte above 127 in the prolog", "\xff<a>", "N", "0x400"},
    {"NUL in text", std::string("<a>x\0</a>", 9), "N M=a V", "0x1 m:0x8 v'x':0x408"},
    {"DEL is printable", "<a>\x7f</a>", "N M=a V", "0x1 m:0x8 v'\x7f':0x10"},
    // Comments and processing instructions.
    {"comment between tags", "<a><-- note --></a>", "N M=a N M=a", "0x1 m:0x8 0x10 m:0x8"},
    {"dashes inside a comment", "<a><-- a - b -- c --></a>", "N M=a N", "0x1 m:0x8 0x10"},
    {"comment in text adds ?", "<a>x<-- c -->y</a>", "N M=a V", "0x1 m:0x8 v'x?y':0x10"},
    {"<!-- is an error", "<a><!-- note --></a>", "N M=a N", "0x1 m:0x8 0x408"},
    {"comment not closed", "<a><-- note -", "N M=a N", "0x1 m:0x8 0xc28"},
    {"declaration before the first tag", R"(<?xml version="1.0"?><a/>)", "N M=a", "0x1 m:0x18"},
    {"instruction in text adds ?", "<a>x<?pi a-b?>y</a>", "N M=a V", "0x1 m:0x8 v'x?y':0x10"},
    {"instruction without body", "<?xml?><a/>", "N", "0x1400"},
    {"instruction not closed", "<?xml a", "N", "0xc80"},
    // Reading a value directly.
    {"begin value", R"(abc&quot;" rest="1">)", "B V", "b v'abc\"':0x2"},
};

INSTANTIATE_TEST_SUITE_P(Inputs, TagReaderScript, ::testing::ValuesIn(kScripts));

TEST(TagReader, QuoteCharacterFollowsTheLastOpeningQuote) {
    // The three values change the quote character twice, from apostrophe to double quote and back.
    TextCharSource source(R"(<a x='1' y="2" z='3'>)");
    TagReader reader(&source);
    std::string value;
    reader.Next();
    reader.Match("a");
    reader.Match("x");
    // Match has already read past the '=' and the opening quote, so the new quote character is in
    // force before the value is read.
    EXPECT_EQ(reader.quote(), '\'');
    reader.ReadValue(value);
    // The closing quote does not restore the default; the setting lasts until another opening
    // quote changes it.
    EXPECT_EQ(reader.quote(), '\'');
    reader.Match("y");
    EXPECT_EQ(reader.quote(), '"');
    // The apostrophe is an ordinary value character again.
    EXPECT_NE(reader.ClassOf('\'') & TagClassTable::kValueChar, 0);
    EXPECT_EQ(reader.ClassOf('"') & TagClassTable::kValueChar, 0);
    reader.ReadValue(value);
    reader.Match("z");
    reader.ReadValue(value);
    // The same string went into the three reads and was never cleared, so the values "1", "2" and
    // "3" are joined.
    EXPECT_EQ(value, "123");
    EXPECT_EQ(reader.State(), TagReader::kContent);
}

TEST(TagReader, SetQuoteIgnoresOtherCharacters) {
    // Nothing is read in this test, so the reader does without a source.
    TagReader reader(nullptr);
    // SetQuote returns the quote character in force after the call. An x leaves the default double
    // quote, and the backquote leaves the apostrophe set just before it.
    EXPECT_EQ(reader.SetQuote('x'), '"');
    EXPECT_EQ(reader.SetQuote('\''), '\'');
    EXPECT_EQ(reader.SetQuote('`'), '\'');
}

TEST(TagReader, ResetStartsOverOnNewInput) {
    // The byte after the start tag is above 127, so the second Next fails and leaves a state that
    // has to be cleared.
    TextCharSource first("<a>\xff");
    TextCharSource second("<b/>");
    TagReader reader(&first);
    reader.Next();
    reader.Match("a");
    reader.Next();
    ASSERT_TRUE(reader.Failed());
    // The input is replaced first and the reader reset afterwards. The checks below hold for the
    // two calls together: state 0, prolog mode, and a first tag that is read from the new text.
    reader.SetInput(&second);
    reader.Reset();
    EXPECT_EQ(reader.State(), 0);
    EXPECT_EQ(reader.Mode(), TagReader::kPrologMode);
    EXPECT_EQ(reader.Next(), TagReader::kStartTag);
    EXPECT_EQ(reader.Match("b"), TagReader::kMatched);
    EXPECT_EQ(reader.State(), TagReader::kEmptyElement);
}

TEST(TagReader, ScopedInputIsRestored) {
    TextCharSource file("<catalog>");
    TextCharSource listing("<listing/>");
    TagReader reader(&file);
    {
        // Lives only for this block; its destructor gives the reader its former input back.
        ScopedReaderInput redirect(reader, listing);
        EXPECT_EQ(reader.input(), &listing);
        reader.Next();
        EXPECT_EQ(reader.Match("listing"), TagReader::kMatched);
    }
    EXPECT_EQ(reader.input(), &file);
    // The reader has just been through another text, so it is reset before it starts on the file.
    // No byte of the file was read inside the block, so the catalog tag is still ahead.
    reader.Reset();
    reader.Next();
    EXPECT_EQ(reader.Match("catalog"), TagReader::kMatched);
}

TEST(StateHex, PrintsLowerCaseHexadecimal) {
    // There are no leading zeros, and zero itself prints as one digit.
    EXPECT_EQ(StateHex(0), "0x0");
    EXPECT_EQ(StateHex(24), "0x18");
    EXPECT_EQ(StateHex(0xc08), "0xc08");
    EXPECT_EQ(StateHex(0x1400), "0x1400");
}

// A tag that straddles the stream source's block boundary: the reader puts back the first
// letter of the name right after the block was refilled.
TEST(StreamCharSource, PutBackAcrossBlockBoundary) {
    // With 65535 blanks in front, '<' is the last byte of the first 64 KiB block and the a of the
    // name is the first byte of the second.
    const std::string text = std::string(64 * 1024 - 1, ' ') + "<ab x=\"v\">";
    std::istringstream stream(text);
    StreamCharSource source(stream);
    TagReader reader(&source);
    EXPECT_EQ(reader.Next(), TagReader::kStartTag);
    // Next had to read the a to see that a name begins, and then put it back, so the position is
    // 65536 and not 65537.
    EXPECT_EQ(source.Position(), 64 * 1024);
    EXPECT_EQ(reader.Match("ab"), TagReader::kMatched);
    EXPECT_EQ(reader.Match("x"), TagReader::kMatched);
    std::string value;
    EXPECT_EQ(reader.ReadValue(value), TagReader::kContent);
    EXPECT_EQ(value, "v");
}

// The reader takes names and values from the buffered window in one piece where it can and
// byte by byte where the window ends: with the block boundary at every byte of an element,
// reading through the stream source gives what reading the whole text in memory gives.
TEST(StreamCharSource, ElementsAcrossTheBlockBoundaryReadAsInMemory) {
    // Packs the awkward spots into one element: an entity inside a value, blanks around '=', a
    // double quote between apostrophes, two blanks between attributes and the two-byte end of an
    // empty element.
    const std::string element = "<part MG=\"12&amp;3\" ccents = '5\"'  PC=\"S1\"/>";
    // Each name is matched; a value is read after every attribute name matched in full.
    const auto read = [](CharSource& source) {
        // Takes the source by its base class, so exactly the same steps run over the text in
        // memory and over the blocks.
        TagReader reader(&source);
        std::string trace = StateHex(reader.Next());
        for (std::string_view name : {"part", "MG", "c", "cents", "PC"}) {
            const std::size_t matched = reader.Match(name);
            trace += " " + (matched == TagReader::kMatched ? "m" : std::to_string(matched)) + ":" +
                     StateHex(reader.State());
            // "part" is an element name and has no value. "c" agrees with the first byte of
            // "ccents" and returns 1, since the name in the input goes on; the next name, "cents",
            // then matches the remainder.
            if (matched != TagReader::kMatched || name == "part")
                continue;
            std::string value;
            const int state = reader.ReadValue(value);
            trace += " '" + value + "':" + StateHex(state);
        }
        return trace;
    };
    // The element starts shift bytes before the 64 KiB mark. At 0 it begins exactly on the
    // boundary, and at the last shift it ends one byte before it.
    for (std::size_t shift = 0; shift <= element.size() + 1; ++shift) {
        const std::string text = std::string(64 * 1024 - shift, ' ') + element;
        TextCharSource whole(text);
        std::istringstream stream(text);
        StreamCharSource blocks(stream);
        const std::string expected = read(whole);
        EXPECT_EQ(read(blocks), expected) << "boundary " << shift << " bytes before the element";
        // Checked against a fixed trace too, since two sources that fail in the same way would
        // still agree with each other.
        EXPECT_EQ(expected, "0x1 m:0x2 m:0x4 '12&3':0x2 1:0x2 m:0x4 '5\"':0x2 m:0x4 'S1':0x18");
    }
}

TEST(StreamCharSource, SeeksReadsAndReportsTheEnd) {
    std::string text(200000, 'a');
    // The letters repeat every 26 bytes. 65536 leaves a remainder of 16 when divided by 26, so a
    // read that is off by one block returns different letters.
    for (std::size_t k = 0; k < text.size(); ++k)
        text[k] = static_cast<char>('a' + k % 26);
    std::istringstream stream(text);
    StreamCharSource source(stream);
    EXPECT_EQ(source.Size(), 200000);

    // Goes forward into the third block and then back to the first, so the source cannot rely on
    // moving in one direction.
    ASSERT_TRUE(source.Seek(150001));
    EXPECT_EQ(source.Get(), text[150001]);
    ASSERT_TRUE(source.Seek(3));
    std::string out;
    // 100000 bytes from offset 3 reach past the first block, so this one read has to join bytes
    // from two of them.
    ASSERT_TRUE(source.Read(out, 100000));
    EXPECT_EQ(out, text.substr(3, 100000));
    EXPECT_EQ(source.Position(), 100003);

    // Reading the last byte is no failure yet; only the Get after it returns kEnd and sets Failed.
    ASSERT_TRUE(source.Seek(199999));
    EXPECT_EQ(source.Get(), text[199999]);
    EXPECT_FALSE(source.Failed());
    EXPECT_EQ(source.Get(), CharSource::kEnd);
    EXPECT_TRUE(source.Failed());
    EXPECT_FALSE(source.Seek(200001));
    // A successful seek clears the failure, so a source that has run into its end can be used
    // again.
    ASSERT_TRUE(source.Seek(10));
    EXPECT_FALSE(source.Failed());
    // Emptied so that the size below counts the bytes of this read alone.
    out.clear();
    EXPECT_FALSE(source.Read(out, 200000));
    // A read that runs out returns false but still delivers what there was, here the 199990 bytes
    // from offset 10 on. A caller must check the result and not just the text.
    EXPECT_EQ(out.size(), 200000u - 10);
}

TEST(TextCharSource, SeeksWithinTheText) {
    TextCharSource source("abc");
    EXPECT_EQ(source.Size(), 3);
    // The position just past the last byte is a valid target, although the next Get has nothing to
    // return there. Positions 4 and -1, below, are refused.
    EXPECT_TRUE(source.Seek(3));
    EXPECT_EQ(source.Get(), CharSource::kEnd);
    EXPECT_TRUE(source.Seek(1));
    EXPECT_EQ(source.Get(), 'b');
    // Get moved the position to 2, and putting the byte back returns it to 1.
    source.PutBack('b');
    EXPECT_EQ(source.Position(), 1);
    EXPECT_FALSE(source.Seek(4));
    EXPECT_FALSE(source.Seek(-1));
}

} // namespace
} // namespace tarq
