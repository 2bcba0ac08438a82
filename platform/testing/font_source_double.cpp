/*
 * Answers font requests from prepared recipes instead of real fonts. Recipes are stored under a
 * name and italic flag, and each face created from one reads its answers straight from it. The
 * recipe's failure value can make one kind of read come back empty while the others still answer.
 * Requests are recorded before the lookup, so those that find no face are recorded too.
 */
#include "platform/testing/font_source_double.h"

namespace tarq {
namespace {

class FaceDouble : public FontFace {
public:
    explicit FaceDouble(FakeFaceRecipe recipe) : recipe_(std::move(recipe)) {}

    std::string FaceName() const override { return recipe_.reportedName; }

    std::optional<OutlineMetrics> ReadOutlineMetrics() const override {
        if (recipe_.failure == FakeFaceRecipe::Failure::kOutlineMetrics)
            return std::nullopt;
        return recipe_.outline;
    }

    std::optional<GlyphMetrics> ReadGlyphMetrics(std::uint8_t code) const override {
        // Only the one failing code is refused: with 65 failing, 66 still reads.
        if (recipe_.failure == FakeFaceRecipe::Failure::kGlyph && recipe_.failingGlyph == code)
            return std::nullopt;
        return recipe_.glyphs[code];
    }

    std::optional<std::vector<KerningPair>> ReadKerningPairs() const override {
        if (recipe_.failure == FakeFaceRecipe::Failure::kKerning)
            return std::nullopt;
        return recipe_.kerning;
    }

    std::optional<FontDescription> ReadDescription() const override {
        if (recipe_.failure == FakeFaceRecipe::Failure::kDescription)
            return std::nullopt;
        return recipe_.description;
    }

private:
    // A copy of its own, so replacing the recipe in the source later leaves this face unchanged.
    FakeFaceRecipe recipe_;
};

} // namespace

FakeFaceRecipe FakeFaceRecipe::Uniform(std::string name, int advance, int height) {
    FakeFaceRecipe recipe;
    // Copied here before the next line moves the name away; the other order would leave the
    // description without it.
    recipe.description.faceName = name;
    recipe.reportedName = std::move(name);
    // Counts in an int because an 8-bit counter would wrap from 255 to 0 and never end the loop.
    for (int code = 0; code < 256; ++code)
        recipe.Glyph(static_cast<std::uint8_t>(code), advance, 0, height, advance, height);
    return recipe;
}

FakeFaceRecipe& FakeFaceRecipe::Glyph(std::uint8_t code, int advance, int left, int top, int width,
                                      int height) {
    glyphs[code] = {{left, top}, width, height, {advance, 0}};
    // Returning the recipe lets calls be chained to change several glyphs.
    return *this;
}

void FontSourceDouble::AddFace(const std::string& requestedName, bool italic,
                               FakeFaceRecipe recipe) {
    faces_[{requestedName, italic}] = std::move(recipe);
}

std::unique_ptr<FontFace> FontSourceDouble::CreateFace(const FontRequest& request) {
    requests_.push_back(request);
    const auto found = faces_.find({request.faceName, request.italic});
    // Name and italic must both match; an upright face is not used for an italic request.
    if (found == faces_.end())
        return nullptr;
    return std::make_unique<FaceDouble>(found->second);
}

} // namespace tarq
