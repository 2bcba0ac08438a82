/*
 * Converts a catalogue source between its form in memory and a directory of plain files. Reading
 * joins three header pieces, then has TreeReader walk vehicles.txt, which appends groups, makes
 * and models and loads the listing and art files named there. All these reads draw on one shared
 * byte budget. Writing goes the other way and saves vehicles.txt last. EscapeTreeName and
 * UnescapeTreeName are inverses that keep any name on one line. A failure returns false with a
 * message in `error` and may leave the result half filled.
 */
#include "cli/source_dir.h"

#include "cli/safe_output.h"
#include "platform/windows1252.h"

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <limits>
#include <sstream>

namespace tarq::cli {
namespace {

namespace fs = std::filesystem;

// The position in this array is the index of a listing throughout: in kProductGroupNames,
// ModelSource::listings, listingSeen_ and the recorded origins. Reordering one means reordering
// them all.
constexpr std::array<std::string_view, 3> kListingKeywords = {"ride", "steering", "lift"};
// What the lookup offers each product group as, for telling what an empty listing hides.
constexpr std::array<std::string_view, 3> kProductGroupNames = {
    "ride control", "steering stabilizers", "lift supports"};
// The message in ReadBytes spells this number out, so the two must change together.
constexpr std::uintmax_t kLargestFileSize = std::numeric_limits<std::int32_t>::max();
// The program reads a names block below 1 MiB.
constexpr std::size_t kLongestNames = (std::size_t{1} << 20) - 1;
// The program reads a group number from the low four bits of the stored flags.
constexpr int kGroupNumberBits = 15;
constexpr std::string_view kArtKeyword = "art";
constexpr std::string_view kArtFile = "art/chassis.eps";

// Gives forward slashes on every platform, so messages read the same everywhere.
std::string PathText(const fs::path& path) {
    return path.generic_string();
}

// Reads a whole file as bytes. `budget` is what is left of the 32-bit file size; a file that
// would exceed it is refused before it is read.
bool ReadBytes(const fs::path& path, std::uintmax_t& budget, std::string& bytes,
               std::string& error) {
    std::error_code code;
    const std::uintmax_t size = fs::file_size(path, code);
    if (code) {
        error = "cannot read " + PathText(path) + ": " + code.message();
        return false;
    }
    if (size > budget) {
        error = "catalogue would grow past 2147483647 bytes, more than 32-bit offsets can "
                "address, at " +
                PathText(path);
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    // The size is at most the budget, which starts at 2147483647, so neither cast below loses
    // anything. An empty file passes, because reading zero bytes from an open stream succeeds. A
    // file that has become shorter since it was measured fails the read.
    bytes.assign(static_cast<std::size_t>(size), '\0');
    if (!in || !in.read(bytes.data(), static_cast<std::streamsize>(size))) {
        error = "cannot read " + PathText(path) + ": " + std::strerror(errno);
        return false;
    }
    // Charged only after a complete read, and seen by the next file, since the caller passes the
    // same variable each time.
    budget -= size;
    return true;
}

// The length of the well-formed UTF-8 sequence that starts `text`, or 0 when none does.
std::size_t Utf8SequenceLength(std::string_view text) {
    // Reads byte 0 unchecked, so the text must not be empty; the loop in IsMultiByteUtf8 sees to
    // that.
    const auto byte = [text](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80)
        return 1;
    // The second byte's range also rules out overlong forms, surrogates and values past
    // U+10FFFF.
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    // Leads from 0x80 to 0xC1 match no branch and give 0: they are continuation bytes, or would
    // start a two-byte form of a plain ASCII character.
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // E0 9F BF would spell U+07FF, which fits in two bytes, so the second byte starts at A0
        // here.
        low = lead == 0xE0 ? 0xA0 : low;
        // ED A0 80 would be U+D800, the first surrogate, hence the limit 9F.
        high = lead == 0xED ? 0x9F : high;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : low;
        // F4 90 80 80 would be 0x110000, one past the last code point, hence the limit 8F.
        high = lead == 0xF4 ? 0x8F : high;
    } else
        return 0;
    // The size is tested first, so the second byte is looked at only when it exists.
    if (text.size() < length || byte(1) < low || byte(1) > high)
        return 0;
    for (std::size_t k = 2; k < length; ++k) {
        if (byte(k) < 0x80 || byte(k) > 0xBF)
            return 0;
    }
    return length;
}

// Takes both letter cases, although EscapeTreeName writes upper case only, so names escaped by
// hand work too. The -1 lets the caller tell a bad digit from 0.
int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// One line of vehicles.txt split into its keyword and the text after the blank that follows
// it; indentation before the keyword is ignored.
struct TreeLine {
    // Both views point into the line that was split, so they are valid only while the text of
    // vehicles.txt is.
    std::string_view keyword;
    std::string_view rest;
};

// Only the one blank after the keyword is dropped; "model  X" therefore names " X" with its blank.
// A tab does not end a keyword. A blank line gives an empty keyword, which ReadLine skips.
TreeLine SplitTreeLine(std::string_view line) {
    const std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string_view::npos)
        return {};
    line.remove_prefix(start);
    const std::size_t blank = line.find(' ');
    if (blank == std::string_view::npos)
        return {line, {}};
    return {line.substr(0, blank), line.substr(blank + 1)};
}

// Splits "7 Vans" into 7 and "Vans"; without a blank the name is empty. The limit of two digits
// keeps the sum far from overflow, and the last test then refuses 16 to 99. The outputs may be set
// even when the result is false.
bool ParseGroupNumber(std::string_view text, int& number, std::string_view& name) {
    const std::size_t blank = text.find(' ');
    const std::string_view digits = text.substr(0, blank);
    if (digits.empty() || digits.size() > 2)
        return false;
    number = 0;
    for (char c : digits) {
        if (c < '0' || c > '9')
            return false;
        number = number * 10 + (c - '0');
    }
    name = blank == std::string_view::npos ? std::string_view{} : text.substr(blank + 1);
    return number <= 15;
}

// The file that vehicles.txt names as `name`, inside `directory`. False with a reason for an
// absolute name or one that climbs out with "..": a tree from elsewhere must not pull files
// of this machine into a catalogue.
bool ResolveTreeFile(const fs::path& directory, std::string_view what, std::string_view name,
                     fs::path& file, std::string& error) {
    const fs::path relative{std::string(name)};
    // Normalising brings any net climb to the front: "a/../../b" becomes "../b" and is refused,
    // while "a/../b" becomes "b" and passes.
    const fs::path normal = relative.lexically_normal();
    // The root test is needed because joining a rooted path to `directory` would replace the
    // directory. It also catches a Windows drive prefix without a slash, which is not an absolute
    // path there.
    if (relative.has_root_path() || (!normal.empty() && *normal.begin() == "..")) {
        error =
            std::string(what) + " file " + std::string(name) + " lies outside the source directory";
        return false;
    }
    file = directory / relative;
    return true;
}

// Builds the vehicle tree from vehicles.txt, reading the listing and art files it names.
class TreeReader {
public:
    // Keeps references to all its arguments, so they must outlive the reader. The line count and
    // the seen flags are never reset, so one reader serves one call of Read.
    TreeReader(const fs::path& directory, CatalogSource& source, std::uintmax_t& budget,
               std::vector<std::string>& warnings, SourceOrigins& origins)
        : directory_(directory), source_(source), budget_(budget), warnings_(warnings),
          origins_(origins) {}

    bool Read(std::string_view text, std::string& error) {
        std::size_t start = 0;
        while (start < text.size()) {
            // Counted before the line is handled, so numbers start at 1 and blank and comment
            // lines count too.
            ++lineNumber_;
            std::size_t end = text.find('\n', start);
            if (end == std::string_view::npos)
                end = text.size();
            std::string_view line = text.substr(start, end - start);
            // Drops the carriage return of a file with Windows line ends, which would otherwise
            // become part of the name.
            if (!line.empty() && line.back() == '\r')
                line.remove_suffix(1);
            start = end + 1;
            if (!ReadLine(line, error)) {
                // The methods below report only what is wrong; the file name and line number are
                // put in front here, once for all of them.
                error = LinePrefix(lineNumber_) + error;
                return false;
            }
        }
        // No later line triggers this check for the last make, so it is repeated at the end, with
        // the line of the make itself in the message.
        if (!LastMakeHasModels()) {
            error = LinePrefix(makeLine_) + "make has no models";
            return false;
        }
        if (source_.groups.empty()) {
            error = std::string(kVehiclesFile) + ": no vehicle group";
            return false;
        }
        return true;
    }

private:
    static std::string LinePrefix(std::size_t line) {
        return std::string(kVehiclesFile) + ":" + std::to_string(line) + ": ";
    }

    void Warn(const std::string& what) {
        warnings_.push_back(LinePrefix(lineNumber_) + "warning: " + what);
    }

    // The program refuses a make without models, so the make before a new group or make, or
    // at the end of the file, must have one.
    bool LastMakeHasModels() const {
        // True as well when there is no group yet or the newest group has no make, so a group
        // without makes is accepted.
        return source_.groups.empty() || source_.groups.back().makes.empty() ||
               !source_.groups.back().makes.back().models.empty();
    }

    bool RefuseMakeWithoutModels(std::string& error) const {
        error = "the make on line " + std::to_string(makeLine_) + " has no models";
        return false;
    }

    bool ReadLine(std::string_view line, std::string& error) {
        const TreeLine parts = SplitTreeLine(line);
        // A # starts a comment only in front of the keyword; further along the line it belongs to
        // the name.
        if (parts.keyword.empty() || parts.keyword.front() == '#')
            return true;
        if (parts.keyword == "group")
            return ReadGroup(parts.rest, error);
        if (parts.keyword == "make")
            return ReadMake(parts.rest, error);
        if (parts.keyword == "model")
            return ReadModel(parts.rest, error);
        if (parts.keyword == kArtKeyword)
            return ReadArt(parts.rest, error);
        for (std::size_t g = 0; g < kListingKeywords.size(); ++g) {
            if (parts.keyword == kListingKeywords[g])
                return ReadListing(g, parts.rest, error);
        }
        error = "unknown keyword \"" + std::string(parts.keyword) +
                "\" (expected group, make, model, ride, steering, lift or art)";
        return false;
    }

    bool ReadName(std::string_view text, std::string& name, std::string& error) {
        if (!UnescapeTreeName(text, name)) {
            error = "bad escape in name (use \\\\, \\t, \\n, \\r or \\xHH)";
            return false;
        }
        // Names are stored with a closing NUL, so one inside would cut the name short. The escape
        // \x00 can produce it.
        if (name.find('\0') != std::string::npos) {
            error = "name holds a NUL byte";
            return false;
        }
        // Packed as given: the bytes may be meant, and unpack writes them back unchanged.
        if (IsMultiByteUtf8(name))
            Warn("the name is UTF-8 text, but names are Windows-1252 bytes, so it will show as "
                 "\"" +
                 Windows1252ToUtf8(name) + "\"; save " + std::string(kVehiclesFile) +
                 " as Windows-1252");
        return true;
    }

    bool ReadGroup(std::string_view rest, std::string& error) {
        if (!LastMakeHasModels())
            return RefuseMakeWithoutModels(error);
        int number = 0;
        std::string_view name;
        if (!ParseGroupNumber(rest, number, name)) {
            error = "group needs a number from 0 to 15 before its name";
            return false;
        }
        // Added before its name is read, so a bad name leaves an unfinished entry behind; the
        // whole read fails in that case.
        GroupSource& group = source_.groups.emplace_back();
        group.number = number;
        // Grows in step with the groups, so entry n holds the line of group n.
        origins_.groupLines.push_back(lineNumber_);
        return ReadName(name, group.name, error);
    }

    bool ReadMake(std::string_view rest, std::string& error) {
        if (source_.groups.empty()) {
            error = "make before any group";
            return false;
        }
        if (!LastMakeHasModels())
            return RefuseMakeWithoutModels(error);
        // Set only after the check above, whose message needs the line of the previous make.
        makeLine_ = lineNumber_;
        MakeSource& make = source_.groups.back().makes.emplace_back();
        return ReadName(rest, make.name, error);
    }

    bool ReadModel(std::string_view rest, std::string& error) {
        if (source_.groups.empty() || source_.groups.back().makes.empty()) {
            error = "model before any make";
            return false;
        }
        ModelSource& model = source_.groups.back().makes.back().models.emplace_back();
        // One entry per model in file order, counted across all groups and makes. ReadListing
        // fills the last one.
        origins_.listingFiles.emplace_back();
        // Each model may name each kind of listing once, so the flags start afresh here.
        listingSeen_ = {};
        return ReadName(rest, model.name, error);
    }

    bool ReadListing(std::size_t g, std::string_view rest, std::string& error) {
        if (source_.groups.empty() || source_.groups.back().makes.empty() ||
            source_.groups.back().makes.back().models.empty()) {
            error = std::string(kListingKeywords[g]) + " listing before any model";
            return false;
        }
        // A flag is needed because the text cannot tell: an empty listing file leaves the listing
        // as empty as if none had been named.
        if (listingSeen_[g]) {
            error = "second " + std::string(kListingKeywords[g]) + " listing for one model";
            return false;
        }
        if (rest.empty()) {
            error = std::string(kListingKeywords[g]) + " needs a file name";
            return false;
        }
        listingSeen_[g] = true;
        // The file name is the rest of the line as it stands, blanks included; escapes are
        // replaced in names only.
        origins_.listingFiles.back()[g] = {std::string(rest), lineNumber_};
        ModelSource& model = source_.groups.back().makes.back().models.back();
        fs::path file;
        if (!ResolveTreeFile(directory_, std::string(kListingKeywords[g]) + " listing", rest, file,
                             error) ||
            !ReadBytes(file, budget_, model.listings[g], error))
            return false;
        // An empty text is how the catalogue says "no listing", so it packs; but the author
        // named a file and most likely expected a listing.
        if (model.listings[g].empty())
            Warn(std::string(kListingKeywords[g]) + " listing file " + std::string(rest) +
                 " is empty: the model is packed without a " + std::string(kListingKeywords[g]) +
                 " listing and is not offered for " + std::string(kProductGroupNames[g]));
        return true;
    }

    bool ReadArt(std::string_view rest, std::string& error) {
        // Refuses a second art line and any art line after a group. WriteSourceDirectory keeps to
        // this by writing the line ahead of the groups.
        if (artSeen_ || !source_.groups.empty()) {
            error = "art must be named once, before the first group";
            return false;
        }
        if (rest.empty()) {
            error = "art needs a file name";
            return false;
        }
        artSeen_ = true;
        origins_.art = {std::string(rest), lineNumber_};
        fs::path file;
        if (!ResolveTreeFile(directory_, kArtKeyword, rest, file, error) ||
            !ReadBytes(file, budget_, source_.art, error))
            return false;
        // Unlike an empty listing this is an error. WriteSourceDirectory takes an empty art text
        // to mean that there is no art.
        if (source_.art.empty()) {
            error = "art file " + std::string(rest) + " is empty";
            return false;
        }
        return true;
    }

    const fs::path& directory_;
    CatalogSource& source_;
    std::uintmax_t& budget_;
    std::vector<std::string>& warnings_;
    SourceOrigins& origins_;
    std::size_t lineNumber_ = 0;
    // Line of the newest make, used only in messages about a make without models.
    std::size_t makeLine_ = 0;
    std::array<bool, 3> listingSeen_{};
    bool artSeen_ = false;
};

// The length of the catalogue's names block: every name with its NUL.
std::size_t NamesLength(const CatalogSource& source) {
    // Counts bytes after escapes are replaced. A group "A" with a make "BC" and a model "D" takes
    // 2 + 3 + 2 = 7.
    std::size_t length = 0;
    for (const GroupSource& group : source.groups) {
        length += group.name.size() + 1;
        for (const MakeSource& make : group.makes) {
            length += make.name.size() + 1;
            for (const ModelSource& model : make.models)
                length += model.name.size() + 1;
        }
    }
    return length;
}

// A file-name piece made of the lower-case letters and digits of a name, so that listing
// files can be found by vehicle; the index prefix keeps them unique.
std::string Slug(std::string_view name) {
    // A run of other characters becomes a single dash, and none is put at the start: "Model T-100
    // (Van)" gives "model-t-100-van". The result holds no blank or separator, so it can stand in a
    // path.
    constexpr std::size_t kLongest = 32;
    std::string slug;
    for (char c : name) {
        if (slug.size() >= kLongest)
            break;
        const bool isLowerOrDigit = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        if (isLowerOrDigit)
            slug += c;
        else if (c >= 'A' && c <= 'Z')
            slug += static_cast<char>(c - 'A' + 'a');
        else if (!slug.empty() && slug.back() != '-')
            slug += '-';
    }
    // A dash can be left at the end by a closing bracket, or by the length limit falling right
    // after one.
    while (!slug.empty() && slug.back() == '-')
        slug.pop_back();
    return slug.empty() ? "unnamed" : slug;
}

// Counts from 1 and pads to three digits, so index 11 gives "012-". The size test also keeps the
// unsigned subtraction from wrapping for a number of four digits or more.
std::string Numbered(std::size_t index, std::string_view name) {
    std::string number = std::to_string(index + 1);
    if (number.size() < 3)
        number.insert(0, 3 - number.size(), '0');
    return number + "-" + Slug(name);
}

// Splits the header text before its parts list and before its footnotes; the three pieces
// always join back to the whole text, wherever the markers are or are not.
std::array<std::string_view, 3> SplitHeader(std::string_view header) {
    std::size_t parts = header.find("<parts_list");
    if (parts == std::string_view::npos)
        parts = header.size();
    // Searched from the parts list on, so a footnotes marker ahead of it stays in the first piece.
    // Without a parts list the search starts at the end, and the first piece is the whole header.
    // The pieces are views, so the header must outlive them.
    std::size_t footnotes = header.find("<footnotes", parts);
    if (footnotes == std::string_view::npos)
        footnotes = header.size();
    return {header.substr(0, parts), header.substr(parts, footnotes - parts),
            header.substr(footnotes)};
}

// A path that does not exist counts as empty.
bool IsEmptyDirectory(const fs::path& directory, std::string& error) {
    std::error_code code;
    if (!fs::exists(directory, code))
        return true;
    if (!fs::is_directory(directory, code)) {
        error = PathText(directory) + " exists and is not a directory";
        return false;
    }
    if (!fs::is_empty(directory, code) || code) {
        error = PathText(directory) + " is not empty; unpack into a new directory";
        return false;
    }
    return true;
}

} // namespace

std::string EscapeTreeName(std::string_view name) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string text;
    for (std::size_t k = 0; k < name.size(); ++k) {
        // Without the unsigned type, bytes from 0x80 up would be negative where char is signed,
        // and would pass for control characters below. They are meant to go through unchanged.
        const auto byte = static_cast<unsigned char>(name[k]);
        // Blanks at either end become \x20, so they stay visible and survive an editor that trims
        // lines; blanks inside a name are left as they are.
        const bool edgeBlank = byte == ' ' && (k == 0 || k + 1 == name.size());
        if (byte == '\\')
            text += "\\\\";
        else if (byte == '\t')
            text += "\\t";
        else if (byte == '\n')
            text += "\\n";
        else if (byte == '\r')
            text += "\\r";
        else if (byte < 0x20 || byte == 0x7F || edgeBlank) {
            // Two digits are written every time, so a digit that follows in the name is not taken
            // for part of the escape: byte 1 followed by "2" becomes \x012 and reads back as those
            // two.
            text += "\\x";
            text += kHex[byte >> 4];
            text += kHex[byte & 0xF];
        } else
            text += name[k];
    }
    return text;
}

// True only when the whole name is well formed and at least one character takes several bytes. The
// bytes C3 A9 qualify; a lone E9, an accented letter in Windows-1252, does not. Plain ASCII gives
// false, since it reads the same in both encodings.
bool IsMultiByteUtf8(std::string_view name) {
    bool multiByte = false;
    while (!name.empty()) {
        const std::size_t length = Utf8SequenceLength(name);
        if (length == 0)
            return false;
        multiByte = multiByte || length > 1;
        name.remove_prefix(length);
    }
    return multiByte;
}

bool UnescapeTreeName(std::string_view text, std::string& name) {
    name.clear();
    for (std::size_t k = 0; k < text.size(); ++k) {
        if (text[k] != '\\') {
            name += text[k];
            continue;
        }
        // Steps onto the character after the backslash; a backslash that ends the text has none
        // and is refused.
        if (++k == text.size())
            return false;
        switch (text[k]) {
        case '\\':
            name += '\\';
            break;
        case 't':
            name += '\t';
            break;
        case 'n':
            name += '\n';
            break;
        case 'r':
            name += '\r';
            break;
        case 'x': {
            // `k` is on the x here, so both digits exist only if k + 2 is still inside the text.
            if (k + 2 >= text.size())
                return false;
            const int high = HexDigit(text[k + 1]);
            const int low = HexDigit(text[k + 2]);
            if (high < 0 || low < 0)
                return false;
            name += static_cast<char>(high * 16 + low);
            // Leaves `k` on the second digit, and the loop then steps past it. For \x41B this
            // gives 4 * 16 + 1 = 65, an "A", and then the "B".
            k += 2;
            break;
        }
        default:
            return false;
        }
    }
    return true;
}

bool ReadSourceDirectory(const fs::path& directory, CatalogSource& source,
                         std::vector<std::string>& warnings, std::string& error,
                         SourceOrigins* origins) {
    source = CatalogSource{};
    // Stands in when the caller passes no origins, so the code below can record them without
    // testing for null.
    SourceOrigins unused;
    SourceOrigins& found = origins != nullptr ? *origins : unused;
    // The source and the origins start empty, but `warnings` is only added to, so the caller's
    // earlier entries remain.
    found = SourceOrigins{};
    std::error_code code;
    if (!fs::is_directory(directory, code)) {
        error = PathText(directory) + " is not a directory";
        return false;
    }
    std::uintmax_t budget = kLargestFileSize;
    // The pieces are joined in this order, the one in which SplitHeader cuts them. All three files
    // must exist, though they may be empty.
    const std::array<std::string_view, 3> headerFiles = {kHeaderFile, kPartsListFile,
                                                         kFootnotesFile};
    for (std::size_t k = 0; k < headerFiles.size(); ++k) {
        std::string piece;
        if (!ReadBytes(directory / headerFiles[k], budget, piece, error))
            return false;
        // With these sizes a position in the joined header can be traced to its file: for pieces
        // of 100 and 50 bytes, offset 120 is byte 20 of the second.
        found.headerSizes[k] = piece.size();
        source.header += piece;
    }
    std::string tree;
    if (!ReadBytes(directory / kVehiclesFile, budget, tree, error))
        return false;
    TreeReader reader(directory, source, budget, warnings, found);
    if (!reader.Read(tree, error))
        return false;
    const std::size_t names = NamesLength(source);
    if (names > kLongestNames) {
        error = std::string(kVehiclesFile) + ": the names take " + std::to_string(names) +
                " bytes with their NULs; a catalogue holds at most " +
                std::to_string(kLongestNames);
        return false;
    }
    return CheckCatalogSource(source, error);
}

void KeepGroupNumbersAsRead(CatalogSource& source, std::vector<std::string>& warnings) {
    for (std::size_t g = 0; g < source.groups.size(); ++g) {
        GroupSource& group = source.groups[g];
        // A stored 18 is 10010 in binary, and its low four bits give 2. Left at 18, the number
        // would be written to vehicles.txt, where ParseGroupNumber refuses anything above 15.
        const int read = group.number & kGroupNumberBits;
        if (read == group.number)
            continue;
        warnings.push_back("warning: vehicle group " + std::to_string(g + 1) + " \"" +
                           EscapeTreeName(group.name) + "\" is stored as " +
                           std::to_string(group.number) + "; written as group " +
                           std::to_string(read) + ", the low four bits the program reads");
        // Changed only after the warning has quoted the stored number.
        group.number = read;
    }
}

// Writes group numbers as they stand, so KeepGroupNumbersAsRead has to come first if numbers above
// 15 may occur and the tree is to be read again.
bool WriteSourceDirectory(const CatalogSource& source, const fs::path& directory,
                          std::string& error) {
    if (!IsEmptyDirectory(directory, error))
        return false;
    const std::array<std::string_view, 3> header = SplitHeader(source.header);
    // Written even when a piece is empty, because ReadSourceDirectory fails if one of the three
    // files is missing.
    if (!WriteNewFile(directory / kHeaderFile, header[0], error) ||
        !WriteNewFile(directory / kPartsListFile, header[1], error) ||
        !WriteNewFile(directory / kFootnotesFile, header[2], error))
        return false;

    std::ostringstream tree;
    tree << "# Vehicle tree: \"group NUMBER NAME\", \"make NAME\", \"model NAME\", then the\n"
            "# model's \"ride\", \"steering\" and \"lift\" listing files.\n";
    if (!source.art.empty()) {
        if (!WriteNewFile(directory / kArtFile, source.art, error))
            return false;
        tree << kArtKeyword << ' ' << kArtFile << '\n';
    }
    for (std::size_t g = 0; g < source.groups.size(); ++g) {
        const GroupSource& group = source.groups[g];
        tree << "group " << group.number << ' ' << EscapeTreeName(group.name) << '\n';
        // Kept relative to `directory`, because this is the form vehicles.txt needs:
        // ResolveTreeFile refuses rooted names.
        const fs::path groupPath = fs::path("listings") / Numbered(g, group.name);
        for (std::size_t m = 0; m < group.makes.size(); ++m) {
            const MakeSource& make = group.makes[m];
            tree << "  make " << EscapeTreeName(make.name) << '\n';
            const fs::path makePath = groupPath / Numbered(m, make.name);
            for (std::size_t k = 0; k < make.models.size(); ++k) {
                const ModelSource& model = make.models[k];
                tree << "    model " << EscapeTreeName(model.name) << '\n';
                for (std::size_t p = 0; p < model.listings.size(); ++p) {
                    // An empty text means the model has no listing, so it gets neither a file nor
                    // a line.
                    if (model.listings[p].empty())
                        continue;
                    // The third model "Van" of the second make "Some Make" in the first group
                    // "Cars" gets listings/001-cars/002-some-make/003-van.ride.txt for its ride
                    // listing.
                    const fs::path file = makePath / (Numbered(k, model.name) + "." +
                                                      std::string(kListingKeywords[p]) + ".txt");
                    if (!WriteNewFile(directory / file, model.listings[p], error))
                        return false;
                    tree << "      " << kListingKeywords[p] << ' ' << file.generic_string() << '\n';
                }
            }
        }
    }
    // Saved last, so a run that fails earlier leaves no vehicles.txt, and ReadSourceDirectory will
    // not accept the partial directory.
    return WriteNewFile(directory / kVehiclesFile, tree.str(), error);
}

} // namespace tarq::cli
