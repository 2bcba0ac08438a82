/*
 * Checks catalogue sources by building the catalogue file in memory, loading it with the program's
 * own reader and looking for texts that load but are read in a surprising way. The outcome of the
 * load steers the rest: the header files are walked tag by tag after a success, while a failure is
 * traced back to one file and offset. The tree and the listings are linted in both cases. The
 * listings gather the part numbers they name, so the bar code check must follow them. Every step
 * appends to one shared list of findings, which is sorted last.
 */
#include "cli/source_lint.h"

#include "catalogue/catalog.h"
#include "catalogue/part.h"
#include "catalogue/text_char_source.h"
#include "cli/finding_texts.h"
#include "cli/lint_report.h"
#include "cli/listing_lint.h"
#include "page/art_drawing.h"
#include "page/art_reader.h"

#include <algorithm>
#include <array>
#include <map>
#include <sstream>

namespace tarq::cli {
namespace {

constexpr std::array<std::string_view, 3> kHeaderFiles = {kHeaderFile, kPartsListFile,
                                                          kFootnotesFile};
constexpr std::size_t kIndexHeaderSize = 12;

// The header text split back into its three files, so that an offset in it names a file.
class HeaderFiles {
public:
    // The sizes must be those of the joined header, since each start is the sum of the sizes
    // before it: 10, 0 and 5 give starts 0, 10 and 10. The pieces are views, so the header text
    // must outlive this object.
    HeaderFiles(std::string_view header, const SourceOrigins& origins) {
        std::size_t start = 0;
        for (std::size_t k = 0; k < kHeaderFiles.size(); ++k) {
            texts_[k] = header.substr(start, origins.headerSizes[k]);
            starts_[k] = start;
            start += origins.headerSizes[k];
        }
    }

    // The file that holds header offset `offset`. Past the end of the text (the reader ran
    // out) it is the last file with text, header.txt when all are empty.
    std::size_t FileOf(std::size_t offset) const {
        // With sizes 10, 0 and 5, offset 10 falls past the empty second file into the third, and
        // offset 15 is past the end and also gives the third. The start of the chosen file is thus
        // at most the offset, whichever way it was found.
        std::size_t last = 0;
        for (std::size_t k = 0; k < kHeaderFiles.size(); ++k) {
            if (offset < starts_[k] + texts_[k].size())
                return k;
            if (!texts_[k].empty())
                last = k;
        }
        return last;
    }
    std::string_view Text(std::size_t k) const { return texts_[k]; }
    std::size_t Start(std::size_t k) const { return starts_[k]; }

private:
    std::array<std::string_view, 3> texts_;
    std::array<std::size_t, 3> starts_{};
};

// Reads four bytes, highest first: 0, 0, 1, 2 gives 258. The cast keeps a byte above 127 from
// being sign-extended over the higher bits. The caller must make sure that four bytes exist at the
// position.
std::uint32_t IndexInteger(std::string_view bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t k = 0; k < 4; ++k)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + k]);
    return value;
}

// Where the header text starts in a catalogue file: after the three integers, the names block
// and the vindex.
std::size_t HeaderStart(std::string_view file) {
    // The integer at 8 is added as a byte count, the one at 4 as a count of four-byte entries: 40
    // and 5 give 12 + 40 + 20 = 72. Multiplying as size_t avoids wrapping in 32 bits where size_t
    // is wider.
    return kIndexHeaderSize + IndexInteger(file, 8) + std::size_t{4} * IndexInteger(file, 4);
}

// The catalogue built from the sources, loaded as the program loads it.
class LoadedCatalog {
public:
    explicit LoadedCatalog(const CatalogSource& source)
        : file_(BuildCatalogFile(source)), input_(file_), catalog_(&input_, &diagnostics_) {
        loaded_ = catalog_.Load();
    }

    bool loaded() const { return loaded_; }
    Catalog& catalog() { return catalog_; }

    // The diagnostic line of a failed load, without its line end.
    std::string Diagnostic() const {
        std::string text = diagnostics_.str();
        while (!text.empty() && text.back() == '\n')
            text.pop_back();
        return text;
    }

    // Where in the header text the reader stopped: the last byte it took.
    std::size_t StopInHeader() const {
        const auto read = static_cast<std::size_t>(catalog_.catalogInput()->Position());
        const std::size_t start = HeaderStart(file_);
        // Position counts the bytes taken, so the last one is one less: with the header at 72 and
        // 80 bytes taken, the stop is 7. A reader that did not get into the header gives 0 instead
        // of an unsigned wrap.
        return read > start ? read - start - 1 : 0;
    }

private:
    // The order of these members matters: the catalogue is given the addresses of the input and
    // the diagnostics, so both must be constructed before it and destroyed after it.
    std::string file_;
    TextCharSource input_;
    std::ostringstream diagnostics_;
    Catalog catalog_;
    bool loaded_ = false;
};

void ReportLoadFailure(LoadedCatalog& loaded, const HeaderFiles& files,
                       std::vector<LintFinding>& findings) {
    const std::size_t stop = loaded.StopInHeader();
    const std::size_t k = files.FileOf(stop);
    const std::size_t local = stop - files.Start(k);
    LintReport report(findings, std::string(kHeaderFiles[k]), files.Text(k));
    std::string message = loaded.Diagnostic();
    // The load failure may have a cause other than tag syntax, so the file is walked again by
    // itself. The hint is added just when this walk stops at the same byte as the load did.
    const TagWalk walk = WalkTags(files.Text(k));
    // A byte the tag reader refuses is the usual cause; say which when the reader stopped at
    // one.
    if (!walk.complete && walk.stop == local) {
        const std::string hint = RefusalHint(files.Text(k), walk.stop, walk.state);
        if (!hint.empty())
            message += " (" + hint + ")";
    }
    report.Fail(local, message);
}

// A value that yields no integer gets no warning here. One that is negative and also holds a "."
// or "$" gets the first warning alone.
void LintPrice(const WalkedAttribute& price, LintReport& report) {
    std::int32_t cents = 0;
    if (!LeadingInteger(price.value, cents))
        return;
    if (price.value.find_first_of(".$") != std::string::npos)
        report.Warn(price.start, AttributeText(price) + " is read as " + std::to_string(cents) +
                                     " cents: write prices in whole cents without \".\" or "
                                     "\"$\" (8999 for $89.99)");
    else if (cents < 0)
        report.Warn(price.start, AttributeText(price) + " is a negative price");
}

// Where each part element starts in parts_list.txt, by its MG.
using PartPlaces = std::map<std::string, std::size_t, std::less<>>;

void LintPartElement(const WalkedTag& tag, LintReport& report, PartPlaces& places) {
    report.WarnOfUnknownAttributes(tag,
                                   {"MG", "generic", "BC", "PC", "cents", "ccents", "fn", "pkg"});
    const WalkedAttribute* generic = tag.Find("generic");
    // The size is tested first because a lone generic= has no second attribute to look at. For MG,
    // BC, generic the second attribute is BC, so the warning is given.
    if (generic != nullptr && (tag.attributes.size() < 2 || tag.attributes[1].name != "generic"))
        report.Warn(generic->start, "generic= is read only directly after MG=: here it is "
                                    "skipped and the entry is an ordinary part");
    for (const WalkedAttribute& attribute : tag.attributes) {
        if (attribute.name == "cents" || attribute.name == "ccents")
            LintPrice(attribute, report);
    }
    // The first element with a given MG keeps its place, as emplace leaves an existing entry
    // alone. A part whose first attribute is not MG gets no place.
    if (!tag.attributes.empty() && tag.attributes.front().name == "MG")
        places.emplace(tag.attributes.front().value, tag.start);
}

// The header files of a catalogue that loaded: what it reads without a word.
PartPlaces LintHeaderFiles(const HeaderFiles& files, std::vector<LintFinding>& findings) {
    // Places are collected from parts_list.txt alone, because LintBarCodes later uses them as
    // offsets into that file's text.
    PartPlaces places;
    for (std::size_t k = 0; k < kHeaderFiles.size(); ++k) {
        LintReport report(findings, std::string(kHeaderFiles[k]), files.Text(k));
        for (const WalkedTag& tag : WalkTags(files.Text(k)).tags) {
            if (tag.isEndTag)
                continue;
            if (tag.name == "catalog")
                report.WarnOfUnknownAttributes(tag, {"catalog", "effective", "modified"});
            else if (tag.name == "line")
                report.WarnOfUnknownAttributes(tag, {"PD", "BL"});
            else if (tag.name == "fn")
                report.WarnOfUnknownAttributes(tag, {"ref"});
            else if (tag.name == "part" && k == 1)
                LintPartElement(tag, report, places);
        }
    }
    return places;
}

void LintTree(const CatalogSource& source, const SourceOrigins& origins,
              std::vector<LintFinding>& findings) {
    // The second bound guards against origins that hold fewer lines than there are groups, which
    // happens when the read stopped early.
    for (std::size_t g = 0; g < source.groups.size() && g < origins.groupLines.size(); ++g) {
        const int number = source.groups[g].number;
        if (number > kLastShownGroup)
            findings.push_back({false, std::string(kVehiclesFile), origins.groupLines[g],
                                UnshownGroupText(number)});
    }
    if (source.art.empty())
        return;
    std::istringstream art(source.art);
    std::ostringstream reason;
    // The drawing is discarded; the art is read just to learn whether it is accepted and, if not,
    // the reason.
    ArtDrawing drawing;
    if (!ReadArt(art, reason, drawing))
        findings.push_back({false, std::string(kVehiclesFile), origins.art.treeLine,
                            RefusedArtText(origins.art.path, reason.str())});
}

// A part that listings name but that has no bar code is never searched.
void LintBarCodes(Catalog& catalog, const std::vector<std::string>& listed,
                  const PartPlaces& places, const HeaderFiles& files,
                  std::vector<LintFinding>& findings) {
    LintReport report(findings, std::string(kPartsListFile), files.Text(1));
    std::map<std::string, bool, std::less<>> reported;
    for (const std::string& number : listed) {
        const auto part = catalog.partsList().FindNumber(number);
        // The order of the tests matters: the end iterator must be ruled out before BC is read.
        // Numbers missing from the parts list are passed over, and a part listed three times is
        // reported once.
        if (part == catalog.partsList().end() || !part->BC.empty() || reported[number])
            continue;
        reported[number] = true;
        const auto place = places.find(number);
        // A part without a recorded place is reported at the start of parts_list.txt.
        const std::size_t offset = place != places.end() ? place->second : 0;
        report.Warn(offset, "part " + number +
                                " is listed but has no BC=: its uses are never searched, and "
                                "the program says it appears in no listing");
    }
}

// Keeps the files in the order of their first finding and orders each file's findings by
// line, so that an author can work through a file from the top.
void SortByFileAndLine(std::vector<LintFinding>& findings) {
    // A file that is already ranked keeps its number, so findings in files b, a, b rank b as 0 and
    // a as 1. The stable sort leaves findings on the same line in the order they were made.
    std::map<std::string, std::size_t, std::less<>> rank;
    for (const LintFinding& finding : findings)
        rank.emplace(finding.file, rank.size());
    std::stable_sort(findings.begin(), findings.end(),
                     [&rank](const LintFinding& a, const LintFinding& b) {
                         const std::size_t rankA = rank.at(a.file);
                         const std::size_t rankB = rank.at(b.file);
                         return rankA != rankB ? rankA < rankB : a.line < b.line;
                     });
}

} // namespace

std::string FindingText(const LintFinding& finding) {
    return finding.file + ":" + std::to_string(finding.line) + ": " +
           (finding.isError ? "" : "warning: ") + finding.message;
}

bool HasLintError(const std::vector<LintFinding>& findings) {
    for (const LintFinding& finding : findings) {
        if (finding.isError)
            return true;
    }
    return false;
}

std::vector<LintFinding> LintCatalogSource(const CatalogSource& source,
                                           const SourceOrigins& origins) {
    std::vector<LintFinding> findings;
    const HeaderFiles files(source.header, origins);
    LoadedCatalog loaded(source);
    PartPlaces places;
    if (loaded.loaded())
        places = LintHeaderFiles(files, findings);
    else
        ReportLoadFailure(loaded, files, findings);
    LintTree(source, origins, findings);

    std::vector<std::string> listed;
    // Counts models across all groups and makes without being reset, to match the flat order of
    // the origins: after makes with 2 and 3 models, the next group starts at index 5. It must
    // advance for a model with empty listings too, or later findings would name the wrong files.
    std::size_t model = 0;
    for (const GroupSource& group : source.groups) {
        for (const MakeSource& make : group.makes) {
            for (const ModelSource& each : make.models) {
                for (std::size_t g = 0; g < each.listings.size(); ++g) {
                    // Throws std::out_of_range when the origins cover fewer models than the tree,
                    // so they must come from a complete read of the same source.
                    const NamedFile& file = origins.listingFiles.at(model)[g];
                    if (each.listings[g].empty())
                        continue;
                    LintReport report(findings, file.path, each.listings[g]);
                    // Without a loaded catalogue the listing text is still linted, with a null
                    // catalogue. Each call adds to the same list of part numbers.
                    LintListingText(each.listings[g], static_cast<int>(g),
                                    loaded.loaded() ? &loaded.catalog() : nullptr, report, listed);
                }
                ++model;
            }
        }
    }
    // Runs after the loop because the list of named parts is complete only then, and it needs the
    // loaded parts list.
    if (loaded.loaded())
        LintBarCodes(loaded.catalog(), listed, places, files, findings);
    SortByFileAndLine(findings);
    return findings;
}

} // namespace tarq::cli
