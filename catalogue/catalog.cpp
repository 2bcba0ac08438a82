/*
 * Reads the binary index at the front of a catalogue file, checks it, and serves the listing texts
 * it points at. ReadIndex comes first in Load because it leaves the input at the start of the data
 * area, where the tagged parts are read next. It bounds the names and the vindex count before
 * storing them, then CheckVindex turns the relative offsets into absolute ones and fills in the
 * flag bits. Only then can GetSectionText cut a text out of the file by two neighbouring vindex
 * entries. It keeps the text in a use-counted cache, which ReleaseSectionText empties again.
 */
#include "catalogue/catalog.h"

#include <algorithm>
#include <iostream>
#include <limits>

namespace tarq {
namespace {

constexpr std::int64_t kIndexIntegerSize = 4;

bool FitsInt32(std::int64_t value) {
    return value >= std::numeric_limits<std::int32_t>::min() &&
           value <= std::numeric_limits<std::int32_t>::max();
}

// Adds `base` to a stored relative offset; false when the absolute offset does not fit the
// 32 bits the index holds.
bool Rebase(std::int32_t& offset, std::int64_t base) {
    // The sum is made in 64 bits, so it cannot wrap: an offset of 2147483647 with a base of 100
    // gives 2147483747, which is refused and leaves `offset` as it was.
    const std::int64_t absolute = offset + base;
    if (!FitsInt32(absolute))
        return false;
    offset = static_cast<std::int32_t>(absolute);
    return true;
}

} // namespace

Catalog::Catalog(CharSource* input, std::ostream* diagnostics)
    : TagReader(input), catalogInput_(TagReader::input()),
      partsList_(std::make_shared<PartsList>()),
      diagnostics_(diagnostics != nullptr ? diagnostics : &std::cerr) {
    // Runs in the body because AddProductLine reports a duplicate through diagnostics_, which must
    // be set by then.
    for (const ProductLine& line : StandardProductLines())
        AddProductLine(line);
}

// Unlike the constructor above, this one does not replace a null `diagnostics` with the standard
// error stream, so the caller must pass a real one.
Catalog::Catalog(const Catalog& loaded, CharSource* input, std::ostream* diagnostics)
    : TagReader(input), artOffset_(loaded.artOffset_), modified_(loaded.modified_),
      effective_(loaded.effective_), catalog_(loaded.catalog_), catalogInput_(input),
      canadianRate_(loaded.canadianRate_), partsList_(loaded.partsList_),
      productLines_(loaded.productLines_), names_(loaded.names_), chindex_(loaded.chindex_),
      vindex_(loaded.vindex_), diagnostics_(diagnostics) {
    SetQuote(loaded.quote());
    // Each reader lays out the footnotes it needs itself, so no laid-out note is shared.
    for (const auto& [reference, entry] : loaded.footnoteTable_)
        footnoteTable_.Insert(reference, entry.position);
}

Catalog::~Catalog() = default;

bool Catalog::Load() {
    return ReadIndex() && GetCatalog() && GetParts() && GetFootnotes();
}

void Catalog::AddProductLine(const ProductLine& line) {
    if (!productLines_.Insert(line))
        diagnostics() << "Error adding ProductLine.\n";
}

// A big-endian 32-bit integer; -1 when the file ends first.
std::int32_t Catalog::ReadIndexInteger() {
    // Collected unsigned so that the top byte can shift into the sign bit; the bytes 00 00 01 02
    // give 258. Four FF bytes give -1, just like the end of the file, so ReadIndex asks the input
    // whether it failed and does not test the vindex values.
    std::uint32_t value = 0;
    for (int k = 0; k < kIndexIntegerSize; ++k) {
        const int ch = catalogInput_->Get();
        if (ch == CharSource::kEnd)
            return -1;
        value = (value << 8) | static_cast<std::uint32_t>(ch);
    }
    return static_cast<std::int32_t>(value);
}

bool Catalog::ReadIndex() {
    names_.clear();
    chindex_.clear();
    vindex_.clear();

    artOffset_ = ReadIndexInteger();
    const std::int32_t vindexCount = ReadIndexInteger();
    const std::int32_t namesLength = ReadIndexInteger();
    // A negative names length passes this test but fails in ReadNames, where no byte is read and
    // the size 0 differs from it.
    if (artOffset_ < 0 || namesLength == 0 || namesLength > kMaxNamesLength) {
        diagnostics() << "Invalid start of index.\n";
        return false;
    }
    if (!ReadNames(namesLength, vindexCount))
        return false;

    // The names check bounds the count by three entries per name, so at most 3 * 2^20 entries
    // are read. Room is reserved only for the entries the file can still hold.
    const std::int64_t size = catalogInput_->Size();
    const std::int64_t left = size >= 0 ? (size - catalogInput_->Position()) / kIndexIntegerSize
                                        : std::int64_t{vindexCount};
    vindex_.reserve(static_cast<std::size_t>(std::min<std::int64_t>(vindexCount, left)));
    for (std::int32_t k = 0; k < vindexCount; ++k)
        vindex_.push_back(ReadIndexInteger());
    // A file cut short inside the vindex gets a line of its own, so the user learns why the
    // catalogue did not load.
    if (catalogInput_->Failed()) {
        diagnostics() << "Index error: the file ends inside the vindex.\n";
        return false;
    }

    // Below 2^24: the header, 1 MiB of names and the vindex they bound.
    const auto dataBase = static_cast<std::int32_t>(catalogInput_->Position());
    return CheckVindex(dataBase);
}

bool Catalog::ReadNames(std::int32_t namesLength, std::int32_t vindexCount) {
    // Holds the start of each name plus one spare entry after the last NUL. The names "AB" and "C"
    // fill 5 bytes and give 0, 3, 5: two names, so vindexCount must be 6. The spare 5 equals the
    // length only when the block ends with a NUL, and it is dropped after the check.
    chindex_.push_back(0);
    while (static_cast<std::int64_t>(names_.size()) < namesLength) {
        const int ch = catalogInput_->Get();
        if (ch == CharSource::kEnd)
            break;
        names_ += static_cast<char>(ch);
        if (ch == 0)
            chindex_.push_back(static_cast<std::int32_t>(names_.size()));
    }
    const std::int64_t nameCount = static_cast<std::int64_t>(chindex_.size()) - 1;
    if (static_cast<std::int64_t>(names_.size()) != namesLength || nameCount * 3 != vindexCount ||
        chindex_.back() != namesLength) {
        diagnostics() << "Index error with names.\n";
        return false;
    }
    chindex_.pop_back();
    return true;
}

bool Catalog::CheckVindex(std::int32_t base) {
    const std::int64_t n = static_cast<std::int64_t>(vindex_.size());
    if (n != 3 * static_cast<std::int64_t>(chindex_.size())) {
        diagnostics() << "Bad vindex chindex ratio.\n";
        return false;
    }
    // The lowest offset the next make may start at. It carries the end of the last text from make
    // to make, so offsets never run backwards anywhere in the index.
    std::int64_t bound = base;
    for (std::int64_t i = 0; i < n;) {
        const std::int64_t groupEnd = vindex_[i];
        // Both i and n are multiples of 3, so i + 2 stays inside the vindex. Demanding an end
        // beyond i makes the loop advance.
        if (groupEnd % 3 != 0 || groupEnd > n || groupEnd <= i || vindex_[i + 2] != -1) {
            diagnostics() << "Bad vindex veh type triplet: " << i << "\n";
            return false;
        }
        // Keeps the low four bits and clears the rest, to make room for the flags or-ed in from
        // the makes below.
        vindex_[i + 1] &= 15;
        for (std::int64_t j = i + 3; j < groupEnd;) {
            const std::int64_t makeEnd = vindex_[j];
            const bool rebased = Rebase(vindex_[j + 2], base);
            if (!rebased || makeEnd % 3 != 0 || makeEnd > groupEnd || makeEnd <= j + 3 ||
                vindex_[j + 2] < bound) {
                diagnostics() << "Bad vindex make triplet: " << j << "\n";
                return false;
            }
            std::int32_t flags = 0;
            for (std::int64_t k = j + 3; k < makeEnd; k += 3) {
                const bool modelRebased = Rebase(vindex_[k], base) &&
                                          Rebase(vindex_[k + 1], base) &&
                                          Rebase(vindex_[k + 2], base);
                // Entry k - 1 is the make's text start for its first model and the previous
                // model's last end for later ones, and it is already absolute. Equal neighbours
                // mean an empty text and set no flag: 500 followed by 500, 620, 620 sets only
                // 0x200.
                if (!modelRebased || vindex_[k - 1] > vindex_[k] || vindex_[k] > vindex_[k + 1] ||
                    vindex_[k + 1] > vindex_[k + 2]) {
                    diagnostics() << "Bad vindex model triplet: " << k << "\n";
                    return false;
                }
                if (vindex_[k - 1] < vindex_[k])
                    flags |= 0x100;
                if (vindex_[k] < vindex_[k + 1])
                    flags |= 0x200;
                if (vindex_[k + 1] < vindex_[k + 2])
                    flags |= 0x400;
            }
            vindex_[j + 1] = flags;
            vindex_[i + 1] |= flags;
            bound = vindex_[makeEnd - 1];
            j = makeEnd;
        }
        i = groupEnd;
    }
    return true;
}

const std::string* Catalog::GetSectionText(int slot) {
    const auto cached = textCache_.find(slot);
    if (cached != textCache_.end()) {
        ++cached->second.uses;
        return &cached->second.text;
    }
    if (slot <= 0 || static_cast<std::size_t>(slot) >= vindex_.size())
        return nullptr;
    // The range makes sense only for a slot within a model triplet, since other entries also hold
    // triplet ends and flags.
    const std::int64_t offset = vindex_[slot - 1];
    const std::int64_t size = static_cast<std::int64_t>(vindex_[slot]) - offset;
    if (size <= 0)
        return nullptr;

    // A range past the end of the file is refused before its text is allocated.
    const std::int64_t fileSize = catalogInput_->Size();
    if (offset < 0 || (fileSize >= 0 && offset + size > fileSize)) {
        diagnostics() << "Error reading " << size << " bytes at offset " << offset << "\n";
        return nullptr;
    }
    // Map nodes do not move, so a returned pointer stays good while other slots are added or
    // erased.
    CachedText& entry = textCache_[slot];
    entry.uses = 1;
    // Without a known file size the text grows only as far as the bytes really read.
    if (fileSize >= 0)
        entry.text.reserve(static_cast<std::size_t>(size));
    if (catalogInput_->Seek(offset) &&
        catalogInput_->Read(entry.text, static_cast<std::size_t>(size)))
        return &entry.text;

    diagnostics() << "Error reading " << size << " bytes at offset " << offset << "\n";
    catalogInput_->ClearFailure();
    // Without this the next call would find the partly read text in the cache and return it as
    // good.
    textCache_.erase(slot);
    return nullptr;
}

void Catalog::ReleaseSectionText(int slot) {
    const auto cached = textCache_.find(slot);
    if (cached == textCache_.end())
        return;
    if (--cached->second.uses <= 0)
        textCache_.erase(cached);
}

int Catalog::SectionTextUses(int slot) const {
    const auto cached = textCache_.find(slot);
    return cached == textCache_.end() ? 0 : cached->second.uses;
}

} // namespace tarq
