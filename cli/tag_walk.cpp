/*
 * Runs the catalogue's tag reader over a text and turns its states into a flat list of tags with
 * byte offsets. When the reader stops anywhere but between tags, the walk keeps the offset and the
 * state, from which a hint for the author can be worded. That hint needs the same text that was
 * walked.
 */
#include "cli/tag_walk.h"

#include "catalogue/tag_reader.h"
#include "catalogue/text_char_source.h"

namespace tarq::cli {
namespace {

// The states the reader ends in when the text ran out between tags, as every well-formed
// text does.
bool EndedBetweenTags(int state) {
    // The error flag is masked out along with the end flag, so content with both flags set still
    // counts as a proper end. An error without the end flag does not.
    const int flags = TagReader::kErrorFlag | TagReader::kEndOfInputFlag;
    if ((state & TagReader::kEndOfInputFlag) == 0)
        return false;
    const int rest = state & ~flags;
    return rest == TagReader::kNothingRead || rest == TagReader::kContent ||
           rest == TagReader::kEmptyElement;
}

} // namespace

const WalkedAttribute* WalkedTag::Find(std::string_view attributeName) const {
    for (const WalkedAttribute& attribute : attributes) {
        if (attribute.name == attributeName)
            return &attribute;
    }
    return nullptr;
}

TagWalk WalkTags(std::string_view text) {
    TextCharSource source(text);
    TagReader reader(&source);
    TagWalk walk;
    const auto position = [&source] { return static_cast<std::size_t>(source.Position()); };
    // Failure is the sole way out of this loop, so the final state has to tell a normal end from a
    // refusal.
    while (!reader.Failed()) {
        const int state = reader.Next();
        if (reader.Failed())
            break;
        if (state != TagReader::kStartTag && state != TagReader::kEndTag)
            continue;
        // The reader has put back the first letter of the name: "<" (or "</") is before it.
        WalkedTag tag;
        tag.isEndTag = state == TagReader::kEndTag;
        // For a tag at offset 20 the position is 21 after "<" and 22 after "</", so both give 20.
        tag.start = position() - (tag.isEndTag ? 2 : 1);
        reader.ReadValue(tag.name);
        while (reader.State() == TagReader::kAttribute) {
            WalkedAttribute attribute;
            attribute.start = position();
            if (reader.ReadValue(attribute.name) != TagReader::kValue)
                break;
            reader.ReadValue(attribute.value);
            tag.attributes.push_back(std::move(attribute));
        }
        // A tag in which the reader failed is left out, along with the attributes gathered for it.
        if (!reader.Failed())
            walk.tags.push_back(std::move(tag));
    }
    if (EndedBetweenTags(reader.State()))
        return walk;
    walk.complete = false;
    walk.state = reader.State();
    const std::size_t read = position();
    // A refused byte has already been taken, so position 8 means offset 7. At the end of the text
    // the position itself is kept.
    walk.stop = (reader.State() & TagReader::kEndOfInputFlag) != 0 || read == 0 ? read : read - 1;
    return walk;
}

std::string RefusalHint(std::string_view text, std::size_t stop, int state) {
    if (stop >= text.size())
        return "the text ends inside a tag, comment or value";
    // Without the cast, a signed char would make such bytes negative and the test would miss them.
    if (static_cast<unsigned char>(text[stop]) > 127)
        return "a byte above 127: tagged text is 7-bit ASCII, write inline codes such as "
               "[[1/2]] or [[OPENQ]]";
    if (stop >= 1 && text.substr(stop - 1, 4) == "<!--")
        return "an XML comment: write comments as <-- text -->";
    if ((state & TagReader::kEntityFlag) != 0)
        return "an & that starts no known entity: write &amp;";
    if ((state & TagReader::kEndTag) != 0 && text[stop] == ' ')
        return "a blank in an end tag: write </name>";
    return {};
}

} // namespace tarq::cli
