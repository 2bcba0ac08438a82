#pragma once

// Points a tag reader at another input for the lifetime of this object and puts the previous
// input back afterwards, so a reader shared with the catalogue file is always restored.

#include "catalogue/tag_reader.h"

namespace tarq {

class ScopedReaderInput {
public:
    ScopedReaderInput(TagReader& reader, CharSource& input)
        : reader_(reader), previous_(reader.input()) {
        reader_.SetInput(&input);
    }
    ~ScopedReaderInput() { reader_.SetInput(previous_); }

    ScopedReaderInput(const ScopedReaderInput&) = delete;
    ScopedReaderInput& operator=(const ScopedReaderInput&) = delete;

private:
    TagReader& reader_;
    CharSource* previous_;
};

} // namespace tarq
