#pragma once

// Product lines: the fixed table of brands and product families that every part belongs to.
// The parts list names a line by its heading and generic noun; listings order and head their
// rows by its category; quotes describe a part by its display name.

#include <array>
#include <cstdint>
#include <set>
#include <span>
#include <string_view>

namespace tarq {

class ProductLine {
public:
    ProductLine(const char* headingText, const char* noun, const char* description,
                std::int32_t categoryNumber)
        : heading(headingText), genericNoun(noun), name(description), category(categoryNumber) {}
    virtual ~ProductLine();

    ProductLine(const ProductLine&) = default;
    ProductLine& operator=(const ProductLine&) = default;

    // `name` when there is one, else `genericNoun`.
    const char* displayName() const { return name != nullptr ? name : genericNoun; }

    // Upper case, with the catalogue's double-bracket markers ("[[(REG)]]"); the set's key.
    const char* heading;
    // "shock", "strut", ...: must equal the PD text of a parts-list line.
    const char* genericNoun;
    // Mixed-case description ("Lumival Shock"); null only in a lookup key.
    const char* name;
    // 0 to 14, an index into categoryNames.
    std::int32_t category;
};

// Orders product lines by heading, byte by byte as unsigned bytes, a prefix first.
struct ProductLineHeadingOrder {
    using is_transparent = void;
    bool operator()(const ProductLine& a, const ProductLine& b) const;
    bool operator()(const ProductLine& a, std::string_view b) const;
    bool operator()(std::string_view a, const ProductLine& b) const;
};

class ProductLineSet {
public:
    using Lines = std::set<ProductLine, ProductLineHeadingOrder>;

    // Inserts a copy; false (and the set unchanged) when the heading is already there.
    bool Insert(const ProductLine& line);

    // The line with exactly this heading and generic noun, or null.
    const ProductLine* Find(std::string_view heading, std::string_view genericNoun) const;
    // The line with exactly this heading, or null.
    const ProductLine* FindHeading(std::string_view heading) const;

    std::size_t size() const { return lines_.size(); }
    Lines::const_iterator begin() const { return lines_.begin(); }
    Lines::const_iterator end() const { return lines_.end(); }

private:
    Lines lines_;
};

// The category headings shown in listings, indexed by category (11 is empty).
extern const std::array<const char*, 15> categoryNames;

// The product lines the catalogue knows, in the order they are added at construction.
std::span<const ProductLine> StandardProductLines();

} // namespace tarq
