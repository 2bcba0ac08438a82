/*
 * Turns a vehicle tree with its header, listing texts and art into the bytes of a catalogue file,
 * and such bytes back into the tree. Both directions rest on one depth-first order of groups,
 * makes and models: it ties each name to its triplet and each listing text to its offset. Writing
 * needs the sizes of all the blocks first, as the fixed header and the offsets depend on them.
 * Reading checks the counts against the file size, splits the names, and lets VindexReader rebuild
 * the tree while a cursor moves through the data area.
 */
#include "catalogue/catalog_builder.h"

#include <cstddef>
#include <limits>
#include <utility>

namespace tarq {
namespace {

constexpr std::size_t kIndexIntegerSize = 4;
constexpr std::size_t kFixedHeaderSize = 3 * kIndexIntegerSize;
constexpr std::int64_t kLargestFileSize = std::numeric_limits<std::int32_t>::max();

// The cast checks nothing. CheckCatalogSource holds the whole file to 2147483647 bytes, which also
// bounds the counts and offsets cast here, so a source should pass it before BuildCatalogFile.
std::int32_t ToIndexInteger(std::size_t value) {
    return static_cast<std::int32_t>(value);
}

// One triplet for each group, make and model. A group with two makes of one and three models
// counts 1 + 2 + 4 = 7, or 21 vindex entries.
std::size_t TripletCount(const CatalogSource& source) {
    std::size_t count = 0;
    for (const GroupSource& group : source.groups) {
        ++count;
        for (const MakeSource& make : group.makes)
            count += 1 + make.models.size();
    }
    return count;
}

// The names must come out in the same order as the triplets of AppendVindex: the name at position
// n belongs to the triplet at entry 3n, which is how VindexReader finds it again.
void AppendNames(std::string& bytes, const CatalogSource& source) {
    auto append = [&bytes](const std::string& name) {
        bytes += name;
        bytes += '\0';
    };
    for (const GroupSource& group : source.groups) {
        append(group.name);
        for (const MakeSource& make : group.makes) {
            append(make.name);
            for (const ModelSource& model : make.models)
                append(model.name);
        }
    }
}

// Writes the vindex with offsets relative to the start of the data area, where the listing
// texts follow the header text without gaps.
void AppendVindex(std::string& bytes, const CatalogSource& source) {
    // `entry` counts vindex entries and `offset` counts data bytes. With a 100-byte header and one
    // group, make and model whose texts are 10, 0 and 5 bytes long, the group writes 9, its number
    // and -1, the make writes 9, 0 and 100, and the model writes 110, 110 and 115.
    std::size_t entry = 0;
    std::size_t offset = source.header.size();
    for (const GroupSource& group : source.groups) {
        std::size_t groupEnd = entry + 3;
        for (const MakeSource& make : group.makes)
            groupEnd += 3 * (1 + make.models.size());
        AppendIndexInteger(bytes, ToIndexInteger(groupEnd));
        AppendIndexInteger(bytes, group.number);
        AppendIndexInteger(bytes, -1);
        entry += 3;
        for (const MakeSource& make : group.makes) {
            const std::size_t makeEnd = entry + 3 * (1 + make.models.size());
            AppendIndexInteger(bytes, ToIndexInteger(makeEnd));
            // The place of the flags, which Catalog::CheckVindex works out on loading. ReadMake
            // accepts nothing but 0 here.
            AppendIndexInteger(bytes, 0);
            AppendIndexInteger(bytes, ToIndexInteger(offset));
            entry = makeEnd;
            for (const ModelSource& model : make.models) {
                for (const std::string& listing : model.listings) {
                    offset += listing.size();
                    // Only the end of each text is stored, after the offset has moved past it. The
                    // start is the entry before, so an empty text repeats the previous value.
                    AppendIndexInteger(bytes, ToIndexInteger(offset));
                }
            }
        }
    }
}

// Reads the big-endian integer at `position`; the caller has checked that 4 bytes are there.
std::int32_t IndexIntegerAt(std::string_view bytes, std::size_t position) {
    std::uint32_t value = 0;
    for (std::size_t k = 0; k < kIndexIntegerSize; ++k)
        value = (value << 8) | static_cast<unsigned char>(bytes[position + k]);
    return static_cast<std::int32_t>(value);
}

// Splits the names block into its NUL-ended names; false when the block does not end with a
// NUL.
bool SplitNames(std::string_view block, std::vector<std::string>& names) {
    if (!block.empty() && block.back() != '\0')
        return false;
    // The block ends with a NUL by now, so each find succeeds and the loop moves past it. Two NULs
    // in a row give an empty name, and an empty block gives no names.
    std::size_t start = 0;
    while (start < block.size()) {
        const std::size_t end = block.find('\0', start);
        names.emplace_back(block.substr(start, end - start));
        start = end + 1;
    }
    return true;
}

// Walks the vindex triplets into the vehicle tree and cuts the listing texts out of the data
// area. Every offset must continue exactly where the previous text ended, since that is the
// only layout the builder writes.
class VindexReader {
public:
    VindexReader(std::vector<std::int32_t> vindex, std::vector<std::string> names,
                 std::string_view data)
        : vindex_(std::move(vindex)), names_(std::move(names)), data_(data) {}

    bool Read(CatalogSource& source, std::string& error) {
        const std::size_t count = vindex_.size();
        std::size_t i = 0;
        while (i < count) {
            if (!ReadGroup(i, source, error))
                return false;
            // ReadGroup has checked that this end lies beyond i and within the vindex, so the walk
            // advances and stops exactly at count.
            i = static_cast<std::size_t>(vindex_[i]);
        }
        return true;
    }

    // Whether some make gave the start of the listing texts; without one the header runs to
    // the art section or the end of the file.
    bool HasListingStart() const { return hasListingStart_; }
    // Relative to the data area: the end of the last listing text, and the start of the first
    // (the header's length).
    std::size_t ListingsEnd() const { return cursor_; }
    std::size_t HeaderLength() const { return headerLength_; }

private:
    // Whether `end` is a vindex entry where a triplet can start or the walk can stop, beyond
    // `after` and no further than `limit`. With after 0 and limit 9, the ends 3, 6 and 9 pass,
    // while 0, 4 and 12 do not.
    bool IsTripletEnd(std::int32_t end, std::size_t after, std::size_t limit) const {
        return end >= 0 && end % 3 == 0 && static_cast<std::size_t>(end) > after &&
               static_cast<std::size_t>(end) <= limit;
    }

    // Needs i to be a multiple of 3 below the vindex size, and one name per triplet;
    // ReadCatalogFile checks the counts before it makes the reader. An end of i + 3 is a group
    // without makes. After a failure the groups read so far remain in `source`.
    bool ReadGroup(std::size_t i, CatalogSource& source, std::string& error) {
        const std::int32_t end = vindex_[i];
        if (!IsTripletEnd(end, i, vindex_.size()) || vindex_[i + 2] != -1) {
            error = "bad vehicle group triplet at vindex entry " + std::to_string(i);
            return false;
        }
        GroupSource& group = source.groups.emplace_back();
        group.name = names_[i / 3];
        group.number = vindex_[i + 1];
        const std::size_t groupEnd = static_cast<std::size_t>(end);
        std::size_t j = i + 3;
        while (j < groupEnd) {
            if (!ReadMake(j, groupEnd, group, error))
                return false;
            j = static_cast<std::size_t>(vindex_[j]);
        }
        return true;
    }

    bool ReadMake(std::size_t j, std::size_t groupEnd, GroupSource& group, std::string& error) {
        const std::int32_t end = vindex_[j];
        const std::int32_t start = vindex_[j + 2];
        // The first make may start anywhere in the data, because nothing else in the file tells
        // how long the header is. Each later make must start exactly at the cursor.
        const bool startsAtCursor =
            hasListingStart_ ? start >= 0 && static_cast<std::size_t>(start) == cursor_
                             : start >= 0 && static_cast<std::size_t>(start) <= data_.size();
        if (!IsTripletEnd(end, j, groupEnd) || vindex_[j + 1] != 0 || !startsAtCursor) {
            error = "bad make triplet at vindex entry " + std::to_string(j);
            return false;
        }
        if (!hasListingStart_) {
            hasListingStart_ = true;
            headerLength_ = static_cast<std::size_t>(start);
            cursor_ = headerLength_;
        }
        MakeSource& make = group.makes.emplace_back();
        make.name = names_[j / 3];
        for (std::size_t k = j + 3; k < static_cast<std::size_t>(end); k += 3) {
            ModelSource& model = make.models.emplace_back();
            model.name = names_[k / 3];
            // Cuts the texts one after the other. With the cursor at 100, the ends 110, 110 and
            // 115 give texts of 10, 0 and 5 bytes and leave the cursor at 115. An end before the
            // cursor or past the data is refused.
            for (std::size_t g = 0; g < model.listings.size(); ++g) {
                const std::int32_t listingEnd = vindex_[k + g];
                if (listingEnd < 0 || static_cast<std::size_t>(listingEnd) < cursor_ ||
                    static_cast<std::size_t>(listingEnd) > data_.size()) {
                    error = "bad model triplet at vindex entry " + std::to_string(k);
                    return false;
                }
                const std::size_t next = static_cast<std::size_t>(listingEnd);
                model.listings[g] = std::string(data_.substr(cursor_, next - cursor_));
                cursor_ = next;
            }
        }
        return true;
    }

    std::vector<std::int32_t> vindex_;
    std::vector<std::string> names_;
    // A view into the caller's bytes, which must outlive the reader. The texts cut from it are
    // copied into the source.
    std::string_view data_;
    bool hasListingStart_ = false;
    std::size_t headerLength_ = 0;
    std::size_t cursor_ = 0;
};

} // namespace

std::string BuildCatalogFile(const CatalogSource& source) {
    std::string names;
    AppendNames(names, source);
    const std::size_t vindexCount = 3 * TripletCount(source);
    // Where the data area starts. Ten bytes of names and nine vindex entries give 12 + 10 + 36 =
    // 58.
    const std::size_t dataBase = kFixedHeaderSize + names.size() + kIndexIntegerSize * vindexCount;

    std::size_t listingsLength = 0;
    for (const GroupSource& group : source.groups)
        for (const MakeSource& make : group.makes)
            for (const ModelSource& model : make.models)
                for (const std::string& listing : model.listings)
                    listingsLength += listing.size();
    // Counted from the start of the file, unlike the vindex offsets, with 0 standing for no art.
    // With the data area at 58, a 100-byte header and 15 bytes of listings, the art starts at 173.
    const std::size_t artOffset =
        source.art.empty() ? 0 : dataBase + source.header.size() + listingsLength;

    std::string bytes;
    bytes.reserve(dataBase + source.header.size() + listingsLength + source.art.size());
    AppendIndexInteger(bytes, ToIndexInteger(artOffset));
    AppendIndexInteger(bytes, ToIndexInteger(vindexCount));
    AppendIndexInteger(bytes, ToIndexInteger(names.size()));
    bytes += names;
    AppendVindex(bytes, source);
    bytes += source.header;
    // The same nesting as in AppendVindex; in any other order the offsets written there would
    // point at the wrong texts.
    for (const GroupSource& group : source.groups)
        for (const MakeSource& make : group.makes)
            for (const ModelSource& model : make.models)
                for (const std::string& listing : model.listings)
                    bytes += listing;
    bytes += source.art;
    return bytes;
}

bool CheckCatalogSource(const CatalogSource& source, std::string& error) {
    std::int64_t size =
        static_cast<std::int64_t>(kFixedHeaderSize + source.header.size() + source.art.size());
    // Adds what a name costs in the file: its bytes, the closing NUL and its 12-byte triplet, so
    // four letters cost 17. A NUL inside a name is refused because SplitNames would read two names
    // there and the names would no longer match the triplets.
    auto addName = [&](const std::string& name, const char* what) {
        const std::size_t nul = name.find('\0');
        if (nul != std::string::npos) {
            error = std::string(what) + " name \"" + name.substr(0, nul) +
                    "\" is followed by a NUL byte";
            return false;
        }
        size += static_cast<std::int64_t>(name.size() + 1 + 3 * kIndexIntegerSize);
        return true;
    };
    for (const GroupSource& group : source.groups) {
        if (!addName(group.name, "vehicle group"))
            return false;
        for (const MakeSource& make : group.makes) {
            if (!addName(make.name, "make"))
                return false;
            for (const ModelSource& model : make.models) {
                if (!addName(model.name, "model"))
                    return false;
                for (const std::string& listing : model.listings)
                    size += static_cast<std::int64_t>(listing.size());
            }
        }
    }
    // No offset or count exceeds the file size, so this one test covers them all.
    if (size > kLargestFileSize) {
        error = "catalogue would be " + std::to_string(size) +
                " bytes, more than 32-bit offsets can address";
        return false;
    }
    return true;
}

bool ReadCatalogFile(std::string_view bytes, CatalogSource& source, std::string& error) {
    // The source is emptied first and filled along the way, so its content counts only when the
    // result is true.
    source = CatalogSource{};
    if (bytes.size() < kFixedHeaderSize) {
        error = "file is shorter than the 12-byte index header";
        return false;
    }
    if (bytes.size() > static_cast<std::size_t>(kLargestFileSize)) {
        error = "file is larger than 32-bit offsets can address";
        return false;
    }
    const std::int32_t artOffset = IndexIntegerAt(bytes, 0);
    const std::int32_t vindexCount = IndexIntegerAt(bytes, 4);
    const std::int32_t namesLength = IndexIntegerAt(bytes, 8);
    const std::size_t afterHeader = bytes.size() - kFixedHeaderSize;
    if (namesLength < 0 || static_cast<std::size_t>(namesLength) > afterHeader) {
        error = "names block length " + std::to_string(namesLength) + " does not fit the file";
        return false;
    }
    // Checked before anything is allocated for the vindex, so a wild count costs nothing.
    const std::size_t afterNames = afterHeader - static_cast<std::size_t>(namesLength);
    // Comparing the count with the entries that still fit avoids a multiplication that could
    // overflow.
    if (vindexCount < 0 || vindexCount % 3 != 0 ||
        static_cast<std::size_t>(vindexCount) > afterNames / kIndexIntegerSize) {
        error = "vindex count " + std::to_string(vindexCount) + " does not fit the file";
        return false;
    }

    std::vector<std::string> names;
    const std::string_view block =
        bytes.substr(kFixedHeaderSize, static_cast<std::size_t>(namesLength));
    if (!SplitNames(block, names)) {
        error = "names block does not end with a NUL byte";
        return false;
    }
    // This is what keeps every names_[i / 3] of the reader in range.
    if (names.size() * 3 != static_cast<std::size_t>(vindexCount)) {
        error = std::to_string(names.size()) + " names for " + std::to_string(vindexCount) +
                " vindex entries";
        return false;
    }

    const std::size_t vindexStart = kFixedHeaderSize + block.size();
    std::vector<std::int32_t> vindex;
    vindex.reserve(static_cast<std::size_t>(vindexCount));
    for (std::int32_t k = 0; k < vindexCount; ++k)
        vindex.push_back(
            IndexIntegerAt(bytes, vindexStart + kIndexIntegerSize * static_cast<std::size_t>(k)));
    const std::size_t dataBase = vindexStart + kIndexIntegerSize * vindex.size();
    const std::string_view data = bytes.substr(dataBase);

    VindexReader reader(std::move(vindex), std::move(names), data);
    if (!reader.Read(source, error))
        return false;

    std::size_t dataEnd = data.size();
    if (artOffset != 0) {
        const std::size_t art = static_cast<std::size_t>(artOffset);
        // The art may not start at the very end of the file, since an empty art section is written
        // as offset 0.
        if (artOffset < 0 || art < dataBase || art >= bytes.size()) {
            error = "art offset " + std::to_string(artOffset) + " lies outside the data area";
            return false;
        }
        // Brings the absolute art offset down to the data area, to compare with the reader's
        // cursor: 173 with the base 58 gives 115.
        dataEnd = art - dataBase;
        source.art = std::string(bytes.substr(art));
    }
    if (!reader.HasListingStart()) {
        source.header = std::string(data.substr(0, dataEnd));
        return true;
    }
    if (reader.ListingsEnd() != dataEnd) {
        error = artOffset != 0 ? "art section does not start right after the last listing text"
                               : "bytes after the last listing text without an art section";
        return false;
    }
    source.header = std::string(data.substr(0, reader.HeaderLength()));
    return true;
}

void AppendIndexInteger(std::string& bytes, std::int32_t value) {
    // Shifting the unsigned bits gives the same bytes for negative values too: -1 becomes four FF
    // bytes, which IndexIntegerAt reads back as -1.
    const auto bits = static_cast<std::uint32_t>(value);
    bytes += static_cast<char>((bits >> 24) & 0xFF);
    bytes += static_cast<char>((bits >> 16) & 0xFF);
    bytes += static_cast<char>((bits >> 8) & 0xFF);
    bytes += static_cast<char>(bits & 0xFF);
}

} // namespace tarq
