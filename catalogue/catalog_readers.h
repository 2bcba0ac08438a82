#pragma once

// Readers of one loaded catalogue for threads that sweep it side by side: each has its own
// byte source over the same file, its own reader state, text cache and diagnostics, and shares
// the loaded parts list (see the reader copy constructor of Catalog).

#include "catalogue/catalog.h"
#include "catalogue/char_source.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <sstream>
#include <vector>

namespace tarq {

// Opens another byte source over the bytes of the loaded catalogue's file.
using CatalogSourceOpener = std::function<std::unique_ptr<CharSource>()>;

// Work that a reader's thread takes up whenever it would otherwise wait for the other
// threads: one piece per call, done with the thread's reader; false when none is left. It
// throws nothing (a failure is kept until its owner asks for the results), and pieces may be
// done on any thread in any order.
using SideWork = std::function<bool(Catalog& reader)>;

class CatalogReaders {
public:
    // `count` readers of `loaded` (which must outlive them), each over a source from `open`.
    // With one reader, that reader is `loaded` itself, so a single thread works exactly as
    // the catalogue does alone.
    CatalogReaders(Catalog& loaded, int count, const CatalogSourceOpener& open);

    int size() const { return static_cast<int>(readers_.size()); }
    Catalog& operator[](int index) { return *readers_[static_cast<std::size_t>(index)]; }

    // Calls `work(reader, index)` once for every reader, each on a thread of its own (the
    // first on the calling thread), and returns when every call has. The first exception
    // thrown is thrown again here once every thread has ended.
    void ForEachReader(const std::function<void(Catalog& reader, std::size_t index)>& work);

private:
    struct Copy {
        std::unique_ptr<CharSource> source;
        std::ostringstream diagnostics;
        std::unique_ptr<Catalog> catalog;
    };

    std::vector<std::unique_ptr<Copy>> copies_;
    std::vector<Catalog*> readers_;
};

} // namespace tarq
