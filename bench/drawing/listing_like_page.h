#pragma once

// A page shaped like a long ride-control listing, made of what listings draw: centred unit and
// product headings with rules, left and right part cells with fractions and footnote symbols,
// highlighted cells, footnote paragraphs and the chassis diagram between the two sections.

#include "page/page_element.h"
#include "page/page_template.h"
#include "page/text_element.h"

#include <filesystem>
#include <vector>

namespace tarq {

class ListingLikePage : public PageElement {
public:
    // Highlighted cells in colour, or in grey as on a page with nothing but grey.
    enum class Highlight { Green, Grey };

    // `rowsPerSection` rows in front of and behind the chassis diagram; the art is read from
    // `artFile` (the placeholder box stays when it cannot be read). Needs the font table.
    ListingLikePage(int rowsPerSection, const std::filesystem::path& artFile,
                    Highlight highlight = Highlight::Green);

    void Draw(const PagePoint& origin, Renderer& renderer) const override;

private:
    struct Row {
        std::int32_t y = 0;
        TextElement heading; // centred on the page's middle, or empty
        TextElement left;
        TextElement right;
        bool highlightLeft = false;
    };

    void AddSection(int rows, std::int32_t& y);

    std::int32_t middle_;
    Highlight highlight_;
    std::vector<Row> rows_;
    PageTemplate chassis_;
    std::int32_t chassisY_ = 0;
    std::vector<Row> notes_;
};

} // namespace tarq
