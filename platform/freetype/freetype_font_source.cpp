/*
 * Answers a font request with an opened FreeType face. The request becomes a fontconfig pattern,
 * the configuration's substitutions widen it, and the best match supplies the file and face index
 * that FreeType opens. The families read from the substituted pattern then decide whether the face
 * carries the requested family name or its own. Creating the source starts FreeType, loads a
 * separate fontconfig configuration and adds the private font files to it before the first match.
 */
#include "platform/freetype/freetype_font_source.h"

#include "platform/data_directory.h"
#include "platform/freetype/face_name.h"
#include "platform/freetype/freetype_font_face.h"

#include <algorithm>
#include <cctype>
#include <fontconfig/fontconfig.h>
#include <memory>
#include <string>
#include <utility>

namespace tarq {
namespace {

bool EqualsIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

std::vector<std::string> Families(FcPattern* pattern) {
    std::vector<std::string> families;
    FcChar8* family = nullptr;
    // The returned string belongs to the pattern, so each name is copied out. A face may list
    // several names, for instance one per language.
    for (int i = 0; FcPatternGetString(pattern, FC_FAMILY, i, &family) == FcResultMatch; ++i)
        families.emplace_back(reinterpret_cast<const char*>(family));
    return families;
}

// After configuration, a pattern lists the family asked for followed by the families the
// configuration declares interchangeable with it (the metric-compatible aliases), all bound
// strongly; the generic fallbacks that follow are bound weakly. A face of one of the strong
// families is the face asked for.
std::vector<std::string> InterchangeableFamilies(FcPattern* pattern) {
    std::vector<std::string> families;
    FcValue value;
    FcValueBinding binding;
    for (int i = 0;
         FcPatternGetWithBinding(pattern, FC_FAMILY, i, &value, &binding) == FcResultMatch; ++i) {
        if (binding == FcValueBindingWeak)
            break;
        if (value.type == FcTypeString)
            families.emplace_back(reinterpret_cast<const char*>(value.u.s));
    }
    return families;
}

bool ContainsFamily(const std::vector<std::string>& families, const std::string& family) {
    return std::any_of(families.begin(), families.end(),
                       [&](const std::string& known) { return EqualsIgnoringCase(known, family); });
}

struct PatternDeleter {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using PatternPointer = std::unique_ptr<FcPattern, PatternDeleter>;

// Weight 0 means none was requested and becomes regular. A bold face name only raises the weight:
// 300 with a bold name gives FC_WEIGHT_BOLD, while 900 is heavier already and stays.
int FontconfigWeight(const FaceNameParts& asked, int weight) {
    const int requested =
        weight == 0 ? FC_WEIGHT_REGULAR : static_cast<int>(FcWeightFromOpenType(weight));
    return asked.bold ? std::max(requested, static_cast<int>(FC_WEIGHT_BOLD)) : requested;
}

// Owns config_ and shares library_ with every face it makes, so a face can outlive the source.
class FreetypeFontSource : public FontSource {
public:
    FreetypeFontSource(std::shared_ptr<FT_LibraryRec_> library, FcConfig* config)
        : library_(std::move(library)), config_(config) {}
    ~FreetypeFontSource() override { FcConfigDestroy(config_); }
    // A copy would destroy the same config_ a second time.
    FreetypeFontSource(const FreetypeFontSource&) = delete;
    FreetypeFontSource& operator=(const FreetypeFontSource&) = delete;

    std::unique_ptr<FontFace> CreateFace(const FontRequest& request) override;

private:
    std::shared_ptr<FT_LibraryRec_> library_;
    FcConfig* config_;
};

std::unique_ptr<FontFace> FreetypeFontSource::CreateFace(const FontRequest& request) {
    const FaceNameParts asked = SplitFaceName(request.faceName);
    PatternPointer pattern(FcPatternCreate());
    if (!pattern)
        return nullptr;
    FcPatternAddString(pattern.get(), FC_FAMILY,
                       reinterpret_cast<const FcChar8*>(asked.family.c_str()));
    FcPatternAddInteger(pattern.get(), FC_WEIGHT, FontconfigWeight(asked, request.weight));
    FcPatternAddInteger(pattern.get(), FC_SLANT,
                        request.italic || asked.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
    // Configuration rules must run before the defaults are filled in, and FcFontMatch expects both
    // steps done.
    if (!FcConfigSubstitute(config_, pattern.get(), FcMatchPattern))
        return nullptr;
    FcDefaultSubstitute(pattern.get());
    // Read only now, because the substitution above is what adds the aliases to the pattern.
    const std::vector<std::string> interchangeable = InterchangeableFamilies(pattern.get());

    FcResult result = FcResultNoMatch;
    PatternPointer match(FcFontMatch(config_, pattern.get(), &result));
    // A match is merely the nearest font, possibly of an unrelated family; the family comparison
    // below tells the cases apart.
    if (!match || result != FcResultMatch)
        return nullptr;
    // This will point into match, which therefore has to live until FT_New_Face has read the path.
    FcChar8* file = nullptr;
    int index = 0;
    int weight = FC_WEIGHT_REGULAR;
    int slant = FC_SLANT_ROMAN;
    if (FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch)
        return nullptr;
    // A property missing from the match leaves its variable at the default set above.
    FcPatternGetInteger(match.get(), FC_INDEX, 0, &index);
    FcPatternGetInteger(match.get(), FC_WEIGHT, 0, &weight);
    FcPatternGetInteger(match.get(), FC_SLANT, 0, &slant);
    const std::vector<std::string> matchedFamilies = Families(match.get());
    if (matchedFamilies.empty())
        return nullptr;

    // Describes the face found, not the one requested: a request for bold answered by a regular
    // file is reported as regular. Demi-bold and heavier count as bold, and oblique counts as
    // italic.
    FaceNameParts used{matchedFamilies.front(), weight >= FC_WEIGHT_DEMIBOLD,
                       slant != FC_SLANT_ROMAN};
    const bool isFamilyAskedFor =
        std::any_of(matchedFamilies.begin(), matchedFamilies.end(), [&](const std::string& family) {
            return ContainsFamily(interchangeable, family);
        });
    // An interchangeable face goes by the requested name, so a caller comparing names accepts it.
    // Any other face keeps its first own name, which reveals the replacement.
    if (isFamilyAskedFor)
        used.family = asked.family;

    FT_Face face = nullptr;
    if (FT_New_Face(library_.get(), reinterpret_cast<const char*>(file), index, &face) != 0)
        return nullptr;
    // Goes back from fontconfig's weight scale to the OpenType one, so FC_WEIGHT_BOLD becomes 700.
    FontDescription description{used.family, static_cast<int>(FcWeightToOpenType(weight)),
                                used.italic};
    // The new object takes over face and holds its own reference to library_.
    return std::make_unique<FreetypeFontFace>(library_, face, ComposeFaceName(used),
                                              std::move(description));
}

} // namespace

std::unique_ptr<FontSource>
CreateFreetypeFontSource(const std::vector<std::filesystem::path>& privateFonts) {
    FT_Library rawLibrary = nullptr;
    if (FT_Init_FreeType(&rawLibrary) != 0)
        return nullptr;
    // The deleter shuts FreeType down when the last holder lets go, which also covers the early
    // return below.
    std::shared_ptr<FT_LibraryRec_> library(rawLibrary, FT_Done_FreeType);
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (config == nullptr)
        return nullptr;
    for (const std::filesystem::path& file : privateFonts)
        FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8*>(file.c_str()));
    return std::make_unique<FreetypeFontSource>(std::move(library), config);
}

std::unique_ptr<FontSource> CreateFreetypeFontSourceWithBundledFonts() {
    return CreateFreetypeFontSource(BundledFontFiles());
}

} // namespace tarq
