#pragma once

// A FontSource for tests: faces are described in code, per requested name and italic flag,
// and any read can be made to fail.

#include "platform/font_source.h"

#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace tarq {

struct FakeFaceRecipe {
    enum class Failure { kNone, kOutlineMetrics, kGlyph, kKerning, kDescription };

    std::string reportedName;
    OutlineMetrics outline{2048, 1491, -431, 900, {}, {}, {}, {}};
    std::array<GlyphMetrics, 256> glyphs{};
    std::vector<KerningPair> kerning;
    FontDescription description;
    Failure failure = Failure::kNone;
    int failingGlyph = -1; // with kGlyph: the code whose read fails

    // A face reporting `name` whose every character is `advance` wide with ink from the
    // baseline to `height` between 0 and `advance`.
    static FakeFaceRecipe Uniform(std::string name, int advance, int height);
    // Sets one character's advance and ink (left, top and size as the y-up black box).
    FakeFaceRecipe& Glyph(std::uint8_t code, int advance, int left, int top, int width, int height);
};

class FontSourceDouble : public FontSource {
public:
    // Requests for a name and italic flag without a face get no face at all.
    void AddFace(const std::string& requestedName, bool italic, FakeFaceRecipe recipe);

    std::unique_ptr<FontFace> CreateFace(const FontRequest& request) override;

    const std::vector<FontRequest>& Requests() const { return requests_; }

private:
    std::map<std::pair<std::string, bool>, FakeFaceRecipe> faces_;
    std::vector<FontRequest> requests_;
};

} // namespace tarq
