#include "platform/testing/font_source_double.h"

namespace tarq {
namespace {

class FaceDouble : public FontFace {
public:
    explicit FaceDouble(FontFaceSpec spec) : spec_(std::move(spec)) {}

    std::string FaceName() const override { return spec_.reportedName; }

    std::optional<OutlineMetrics> ReadOutlineMetrics() const override {
        if (spec_.failure == FontFaceSpec::Failure::kOutlineMetrics)
            return std::nullopt;
        return spec_.outline;
    }

    std::optional<GlyphMetrics> ReadGlyphMetrics(std::uint8_t code) const override {
        if (spec_.failure == FontFaceSpec::Failure::kGlyph && spec_.failingGlyph == code)
            return std::nullopt;
        return spec_.glyphs[code];
    }

    std::optional<std::vector<KerningPair>> ReadKerningPairs() const override {
        if (spec_.failure == FontFaceSpec::Failure::kKerning)
            return std::nullopt;
        return spec_.kerning;
    }

    std::optional<FontDescription> ReadDescription() const override {
        if (spec_.failure == FontFaceSpec::Failure::kDescription)
            return std::nullopt;
        return spec_.description;
    }

private:
    FontFaceSpec spec_;
};

} // namespace

FontFaceSpec FontFaceSpec::Uniform(std::string name, int advance, int height) {
    FontFaceSpec spec;
    spec.description.faceName = name;
    spec.reportedName = std::move(name);
    for (int code = 0; code < 256; ++code)
        spec.Glyph(static_cast<std::uint8_t>(code), advance, 0, height, advance, height);
    return spec;
}

FontFaceSpec& FontFaceSpec::Glyph(std::uint8_t code, int advance, int left, int top, int width,
                                  int height) {
    glyphs[code] = {{left, top}, width, height, {advance, 0}};
    return *this;
}

void FontSourceDouble::AddFace(const std::string& requestedName, bool italic, FontFaceSpec spec) {
    faces_[{requestedName, italic}] = std::move(spec);
}

std::unique_ptr<FontFace> FontSourceDouble::CreateFace(const FontRequest& request) {
    requests_.push_back(request);
    const auto found = faces_.find({request.faceName, request.italic});
    if (found == faces_.end())
        return nullptr;
    return std::make_unique<FaceDouble>(found->second);
}

} // namespace tarq
