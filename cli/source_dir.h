#pragma once

// The catalogue source directory that `tarq pack` reads and `tarq unpack` writes: the tagged
// header texts as three files, the vehicle tree in vehicles.txt with the listing files it
// names, and an optional art file. Every byte of names and texts is kept as it is, so that
// unpacking a packed catalogue and packing it again gives the same file.

#include "catalogue/catalog_builder.h"

#include <array>
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tarq::cli {

// The fixed file names of a source directory.
inline constexpr std::string_view kHeaderFile = "header.txt";
inline constexpr std::string_view kPartsListFile = "parts_list.txt";
inline constexpr std::string_view kFootnotesFile = "footnotes.txt";
inline constexpr std::string_view kVehiclesFile = "vehicles.txt";

// A file named in vehicles.txt, and the line that names it.
struct NamedFile {
    std::string path; // as written in vehicles.txt; empty for none
    std::size_t treeLine = 0;
};

// Where the texts of a read source directory come from, so that findings in them can name
// file and line.
struct SourceOrigins {
    // The sizes of header.txt, parts_list.txt and footnotes.txt, joined in this order into
    // the header text.
    std::array<std::size_t, 3> headerSizes{};
    // The vehicles.txt line of each group, in tree order.
    std::vector<std::size_t> groupLines;
    // The listing files of every model, in tree order (all models of the first group's
    // first make first), by product group.
    std::vector<std::array<NamedFile, 3>> listingFiles;
    NamedFile art;
};

// Reads the source directory into `source`. False with a one-line reason (naming the file,
// and the line of vehicles.txt where there is one) when a file is missing or unreadable, a
// tree line is malformed, or the result could not be written as a catalogue file.
// Sources that pack as they stand but are likely not what the author meant (an empty listing
// file, a name saved as UTF-8) add one line each to `warnings`, naming the vehicles.txt line;
// they never make the read fail.
// `origins`, when given, is filled as far as the read got.
bool ReadSourceDirectory(const std::filesystem::path& directory, CatalogSource& source,
                         std::vector<std::string>& warnings, std::string& error,
                         SourceOrigins* origins = nullptr);

// Makes every group number what the program reads from it, its low four bits, so that the
// written tree packs again; adds a warning to `warnings` for each number that changed, naming
// the group by its place in the tree and its name.
void KeepGroupNumbersAsRead(CatalogSource& source, std::vector<std::string>& warnings);

// Writes `source` as a source directory. The directory must not exist yet or be empty, so
// that edited sources are never overwritten. False with a one-line reason otherwise.
bool WriteSourceDirectory(const CatalogSource& source, const std::filesystem::path& directory,
                          std::string& error);

// The escaped form of a name on a vehicles.txt line: backslash, control bytes and DEL as
// "\\", "\t", "\n", "\r" or "\xHH", and a leading or trailing blank as "\x20" so that editors
// that trim lines cannot change it. Every other byte stands as it is.
std::string EscapeTreeName(std::string_view name);

// The inverse of EscapeTreeName; false for a backslash that starts no known escape.
bool UnescapeTreeName(std::string_view text, std::string& name);

// True when `name` reads as UTF-8 text beyond ASCII: at least one well-formed sequence of two
// to four bytes and no byte outside one (overlong forms, surrogates and code points past
// U+10FFFF are not well formed). Windows-1252 text with letters beyond ASCII almost never
// passes, so such a name was most likely saved by an editor working in UTF-8.
bool IsMultiByteUtf8(std::string_view name);

} // namespace tarq::cli
