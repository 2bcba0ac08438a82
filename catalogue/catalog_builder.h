#pragma once

// Writes catalogue files from an in-memory description, and reads such files back into one.
// `tarq pack`/`unpack` and the tests use it, so no binary catalogue is ever kept as a fixture.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tarq {

struct ModelSource {
    std::string name;
    // Listing texts by product group: 0 ride control, 1 steering stabilizer, 2 lift support.
    // An empty text means the model has no listing of that group.
    std::array<std::string, 3> listings;
};

struct MakeSource {
    std::string name;
    std::vector<ModelSource> models;
};

struct GroupSource {
    std::string name;
    int number = 0; // 0 Passenger Cars, 1 Light Trucks, 2 Recreational Vehicles
    std::vector<MakeSource> makes;
};

struct CatalogSource {
    // The tagged text at the start of the data area: the catalog start tag, the parts_list
    // element and the footnotes element, with their line ends, exactly as stored.
    std::string header;
    std::vector<GroupSource> groups;
    // The art section, stored after the last listing text; empty for none (artOffset 0).
    std::string art;
};

// The bytes of a catalogue file: the binary index, the header text, every listing text in
// vehicle-tree order, then the art section.
std::string BuildCatalogFile(const CatalogSource& source);

// True when `source` can be written as a catalogue file: no name holds a NUL byte (names are
// NUL-ended in the file) and the whole file stays addressable by 32-bit signed offsets.
// Otherwise false with a one-line reason in `error`. BuildCatalogFile itself writes whatever
// it is given, so tests can build broken files on purpose.
bool CheckCatalogSource(const CatalogSource& source, std::string& error);

// Reads a file written by BuildCatalogFile back into its source. Returns false with a
// one-line reason in `error` when the bytes are not laid out the way BuildCatalogFile lays
// them out (so that building the result again gives the same bytes).
bool ReadCatalogFile(std::string_view bytes, CatalogSource& source, std::string& error);

// Appends one big-endian 32-bit integer, as the binary index stores them; lets tests write
// deliberately broken indexes.
void AppendIndexInteger(std::string& bytes, std::int32_t value);

} // namespace tarq
