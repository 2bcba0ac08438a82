#pragma once

// The loaded catalogue file: the binary vehicle index (names, chindex, vindex), the catalogue
// header, the parts list, the footnote table, the product lines and the cache of listing
// texts. The catalogue is also the tag reader over its own file; the listing parser and the
// lookup point that reader at a listing text for a while and restore it.
//
// File layout: three big-endian 32-bit integers (artOffset, vindexCount, namesLength), the
// names block (NUL-ended names), vindexCount big-endian integers, then the data area: the
// tagged header, parts list and footnotes, the listing texts, and the optional art section.
// Offsets in the file's vindex are relative to the data area; after Load they are absolute.

#include "catalogue/char_source.h"
#include "catalogue/footnote_table.h"
#include "catalogue/part.h"
#include "catalogue/parts_list.h"
#include "catalogue/product_line.h"
#include "catalogue/tag_reader.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace tarq {

class Catalog : public TagReader {
public:
    // The longest names block accepted, in bytes.
    static constexpr std::int32_t kMaxNamesLength = 1048575;

    // Reads `input` (the catalogue file, positioned at offset 0; not owned) and writes every
    // message to `diagnostics` (not owned; the standard error stream when null). Builds the
    // product lines; reads nothing yet.
    explicit Catalog(CharSource* input, std::ostream* diagnostics = nullptr);
    // A second reader of the catalogue `loaded` holds, for a thread of its own: `input` holds
    // the same bytes as the loaded catalogue's file (not owned). It shares the parts list (its
    // parts are the loaded catalogue's own), copies the index, header, footnote positions and
    // product lines, and keeps its own reader state, text cache, laid-out footnotes and
    // `diagnostics` (not owned). It is not loaded again, and `loaded` must outlive it.
    Catalog(const Catalog& loaded, CharSource* input, std::ostream* diagnostics);
    ~Catalog() override;

    // Reads the index, the catalogue header, the parts list and the footnotes in one pass.
    // False at the first fault, with one line in the diagnostic stream; the catalogue must
    // then not be used for lookups.
    virtual bool Load();

    // The steps of Load, in order; each continues where the previous one left the input.
    bool ReadIndex();
    bool CheckVindex(std::int32_t base);
    bool GetCatalog();
    bool GetParts();
    bool GetFootnotes();

    // Adds a product line; a heading already present writes "Error adding ProductLine.\n"
    // and leaves the set unchanged.
    void AddProductLine(const ProductLine& line);

    // The listing text of a vindex slot: the bytes from vindex[slot - 1] to vindex[slot].
    // Null for a slot outside the vindex, an empty range, or a failed read (which writes
    // "Error reading ..."). Each non-null result is counted and stays valid until as many
    // ReleaseSectionText calls for the slot.
    const std::string* GetSectionText(int slot);
    // Drops one use of a cached slot; frees the text at the last. Uncached slots are ignored.
    void ReleaseSectionText(int slot);
    // How many uses a slot's cached text has; 0 when it is not cached.
    int SectionTextUses(int slot) const;

    // Catalogue text fit for list boxes and dialogs: "[[1]]" and "[[3]]" become the one-half
    // and three-quarters bytes of the Windows code page, "[[S]]" a blank where one is needed.
    // Returns `text` itself when there was nothing to change, else a scratch text that the
    // next PlainText or ExpandPlusSeparators call overwrites.
    std::string_view PlainText(std::string_view text);
    // The display form of a listing description: "+" separates words with a blank, "+-"
    // becomes " --", keeping "Exc." and "Inc." apart. Same return convention as PlainText.
    std::string_view ExpandPlusSeparators(std::string_view text);

    // Header fields and attributes of the catalog start tag.
    std::int32_t artOffset() const { return artOffset_; }
    const std::string& modified() const { return modified_; }
    const std::string& effective() const { return effective_; }
    const std::string& catalog() const { return catalog_; }

    // The vehicle index: names as read (NULs included), the start of each name in it, and
    // the vindex entries with offsets absolute and flags set.
    const std::string& names() const { return names_; }
    const std::vector<std::int32_t>& chindex() const { return chindex_; }
    const std::vector<std::int32_t>& vindex() const { return vindex_; }

    const PartsList& partsList() const { return *partsList_; }
    FootnoteTable& footnoteTable() { return footnoteTable_; }
    const FootnoteTable& footnoteTable() const { return footnoteTable_; }
    const ProductLineSet& productLines() const { return productLines_; }

    // The currency factor while Canadian pricing is on (see Price); never used to convert.
    double canadianRate() const { return canadianRate_; }

    // The catalogue file; the tag reader's input is this unless a user points it elsewhere.
    CharSource* catalogInput() const { return catalogInput_; }
    std::ostream& diagnostics() const { return *diagnostics_; }

private:
    struct CachedText {
        int uses = 0;
        std::string text;
    };

    std::int32_t ReadIndexInteger();
    bool ReadNames(std::int32_t namesLength, std::int32_t vindexCount);
    bool ReadPartsList(PartsList::Builder& parts, std::ostream& messages);
    bool ReadPart(const ProductLine& line, PartsList::Builder& parts, std::ostream& messages);
    std::optional<bool> TakePlainPart(const PlainElement& element, const ProductLine& line,
                                      PartsList::Builder& parts, std::ostream& messages);
    bool TakePart(Part& part, const ProductLine& line, PartsList::Builder& parts,
                  std::ostream& messages);
    std::string_view LastPartNumber(const PartsList::Builder& parts) const;
    void ErrorA(std::ostream& messages, std::string_view partNumber);

    std::int32_t artOffset_ = 0;
    std::string modified_;
    std::string effective_;
    std::string catalog_;
    CharSource* catalogInput_;
    FootnoteTable footnoteTable_;
    double canadianRate_ = 1.585521;
    // Shared with the catalogue's reader copies.
    std::shared_ptr<PartsList> partsList_;
    ProductLineSet productLines_;
    std::string scratch_;
    std::map<int, CachedText> textCache_;
    std::string names_;
    std::vector<std::int32_t> chindex_;
    std::vector<std::int32_t> vindex_;
    std::ostream* diagnostics_;
    // The part number of the part GetParts read last, which error A names when the first
    // part of a later reading fails before its own number is read.
    std::string partNumber_;
};

} // namespace tarq
