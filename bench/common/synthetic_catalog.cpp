/*
 * Writes a whole catalogue as text from arithmetic on part and model indexes, with no random
 * numbers, so a given size yields the same text each time. A part's index modulo 20 fixes its
 * role, and the role decides its product line in the header and the kind of listing that uses it.
 * One writer serves all models and deals parts from a running position per role, so the order of
 * its calls shapes the output. Two cycles of parts are the least accepted, which gives each role
 * at least four parts to deal.
 */
#include "bench/common/synthetic_catalog.h"

#include "catalogue/product_line.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

namespace tarq::bench {
namespace {

constexpr std::size_t kModelsPerMake = 40;
constexpr int kFootnotes = 60;
constexpr int kOneUnitFootnote = 7;
constexpr int kNewestYear = 2012;
constexpr int kOldestYear = 1901;
constexpr std::size_t kLongestListingParts = 48;

// Parts are dealt to roles in a cycle of 20: 14 ride-control units, 2 kits, 2 lift supports
// and 2 steering stabilizers.
constexpr std::size_t kRoleCycle = 20;
enum class Role { kRide, kKit, kLift, kSteering };

// Index 36 has slot 36 % 20 = 16 and is a lift support; index 54 has slot 14 and is a kit.
Role RoleOf(std::size_t index) {
    const std::size_t slot = index % kRoleCycle;
    if (slot < 14)
        return Role::kRide;
    if (slot < 16)
        return Role::kKit;
    if (slot < 18)
        return Role::kLift;
    return Role::kSteering;
}

// The ranges do not overlap, so a product line falls to one role at most. A category above 13
// falls to none, and its line gets no parts.
bool InRole(Role role, std::int32_t category) {
    switch (role) {
    case Role::kRide:
        return category <= 8;
    case Role::kKit:
        return category == 9 || category == 10;
    case Role::kLift:
        return category == 11;
    case Role::kSteering:
        return category == 12 || category == 13;
    }
    return false;
}

// The product lines of each role, in table order.
std::array<std::vector<const ProductLine*>, 4> LinesByRole() {
    // The values of Role index this array, so another role needs a slot here too. The pointers
    // lead into the table of StandardProductLines, and Header subtracts the table's start from
    // them to get a line's position.
    std::array<std::vector<const ProductLine*>, 4> lines;
    for (const ProductLine& line : StandardProductLines()) {
        for (std::size_t r = 0; r < lines.size(); ++r) {
            if (InRole(static_cast<Role>(r), line.category))
                lines[r].push_back(&line);
        }
    }
    return lines;
}

// Deals the parts of one role out in turn, so that every part gets used and the parts of one
// listing differ as long as it takes fewer than the role holds.
class PartDealer {
public:
    PartDealer(std::size_t parts, Role role) {
        for (std::size_t index = 0; index < parts; ++index) {
            if (RoleOf(index) == role)
                indexes_.push_back(index);
        }
    }
    std::size_t size() const { return indexes_.size(); }
    // The position runs on from listing to listing and wraps at the end. The remainder needs at
    // least one part in the role, which the minimum of 40 parts ensures.
    std::size_t Next() { return indexes_[next_++ % indexes_.size()]; }

private:
    std::vector<std::size_t> indexes_;
    std::size_t next_ = 0;
};

class ListingWriter {
public:
    explicit ListingWriter(std::size_t parts)
        : ride_(parts, Role::kRide), kits_(parts, Role::kKit), lifts_(parts, Role::kLift),
          steering_(parts, Role::kSteering) {}

    // Adds listings until the text reaches four fifths of `budget` or the years run out. The
    // default size gives 100,000,000 / 20,000 = 5,000 bytes a model, so a target of 4,000 and
    // 4,000 / 8 / 22 = 22 parts a listing. The length is checked between listings, so the text can
    // end past the target.
    std::string Ride(std::size_t model, std::size_t budget) {
        std::string text;
        const std::size_t target = budget - budget / 5;
        const std::size_t elements = 8;
        // The upper bound cannot fall below 4, as clamp requires, because 40 parts already hold 28
        // ride-control units. Staying within the units there are also keeps a listing from taking
        // one twice.
        const std::size_t perElement = std::clamp<std::size_t>(
            target / elements / 22, 4, std::min(kLongestListingParts, ride_.size()));
        int to = kNewestYear - static_cast<int>(model % 5);
        // The first listing is written whatever the budget. Model index 1 starts at 2011 and gets
        // 2009-2011, then 2006-2008 and so on, in three-year ranges that do not overlap.
        for (std::size_t k = 0; k == 0 || (text.size() < target && to - 2 >= kOldestYear);
             ++k, to -= 3) {
            Open(text, std::to_string(to - 2) + "-" + std::to_string(to), k);
            const std::size_t front = perElement / 2;
            // The two parts under the extra heading come out of the rear count, so 22 parts split
            // into 11 front, 9 rear and 2 headed. With fewer than 6 the element is left out, and 4
            // parts split into 2 and 2.
            const std::size_t headed = k % 3 == 0 && perElement >= 6 ? 2 : 0;
            Block(text, "<a loc=\"FRONT\">", ride_, front, model + k);
            Block(text, "<a loc=\"REAR\">", ride_, perElement - front - headed, model + k + 1);
            if (headed > 0)
                Block(text, "<a u=\"Rear w/ Dual Wheels\" loc=\"REAR\">", ride_, headed, 0);
            // Kits come in the second listing and every fourth one after it, so a model with a
            // single listing has none.
            if (k % 4 == 1)
                Block(text, "<a u=\"Mounting Kit and Boot Kit\" loc=\"FRONT\">", kits_,
                      std::min<std::size_t>(2, kits_.size()), 0);
            text += "</listing>\r\n";
        }
        return text;
    }

    std::string Steering(std::size_t model) {
        std::string text;
        Open(text, std::to_string(kNewestYear - 6) + "-" + std::to_string(kNewestYear), model);
        Block(text, "<a>", steering_, std::min<std::size_t>(2, steering_.size()), 0);
        text += "</listing>\r\n";
        return text;
    }

    std::string Lift(std::size_t model) {
        std::string text;
        Open(text, std::to_string(kNewestYear - 8) + "-" + std::to_string(kNewestYear), model);
        if (lifts_.size() >= 2) {
            Block(text, "<a loc=\"Hood\">", lifts_, 1, 0);
            Block(text, "<a loc=\"Liftgate\">", lifts_, 1, 0);
        } else {
            Block(text, "<a loc=\"Hood\">", lifts_, lifts_.size(), 0);
        }
        text += "</listing>\r\n";
        return text;
    }

private:
    static void Open(std::string& text, const std::string& dates, std::size_t variant) {
        text += "<listing dates=\"" + dates + "\" d=\"Variant " + std::to_string(variant % 9 + 1) +
                "+-Exc. Sport\">\r\n";
    }

    // One application element with `count` parts; every seventh part line carries a listing
    // footnote when `footnoteSeed` is not 0.
    static void Block(std::string& text, const char* startTag, PartDealer& dealer,
                      std::size_t count, std::size_t footnoteSeed) {
        if (count == 0)
            return;
        text += startTag;
        text += "\r\n";
        for (std::size_t k = 0; k < count; ++k) {
            const std::size_t index = dealer.Next();
            text += "<p mg=\"" + SyntheticPartNumber(index) + "\"";
            // Index 6 with seed 1 adds up to 7, so the line refers to f8. The remainder keeps the
            // number within 1 to 60, the footnotes that Header writes.
            if (footnoteSeed != 0 && (index + footnoteSeed) % 7 == 0)
                text += " fn=\"f" + std::to_string(1 + (index + footnoteSeed) % kFootnotes) + "\"";
            text += "/>\r\n";
        }
        text += "</a>\r\n";
    }

    PartDealer ride_;
    PartDealer kits_;
    PartDealer lifts_;
    PartDealer steering_;
};

std::string Header(std::size_t parts) {
    const auto linesByRole = LinesByRole();
    std::vector<std::vector<std::size_t>> partsByLine(StandardProductLines().size());
    const ProductLine* first = StandardProductLines().data();
    for (std::size_t index = 0; index < parts; ++index) {
        const auto& lines = linesByRole[static_cast<std::size_t>(RoleOf(index))];
        // Parts of one role in the same cycle share a line, and the next cycle moves on to the
        // role's next line: index 45 is in cycle 2 and goes to the third ride-control line if
        // there are that many. Each role must have a line, or the remainder would divide by zero.
        const ProductLine* line = lines[(index / kRoleCycle) % lines.size()];
        partsByLine[static_cast<std::size_t>(line - first)].push_back(index);
    }

    std::string text = "<catalog catalog=\"Synthetic Catalog\" effective=\"January 1, 2027\t"
                       "February 1, 2027\" modified=\"2026-12-20\">\r\n<parts_list>\r\n";
    for (std::size_t l = 0; l < partsByLine.size(); ++l) {
        const ProductLine& line = first[l];
        text +=
            std::string("<line PD=\"") + line.genericNoun + "\" BL=\"" + line.heading + "\">\r\n";
        for (std::size_t index : partsByLine[l]) {
            const std::string number = SyntheticPartNumber(index);
            // The two prices repeat with different periods: index 20,000 is back at 1599 in
            // `cents` while `ccents` has reached 22199.
            text += "<part MG=\"" + number + "\" BC=\"0298" + number + "\" PC=\"S" +
                    std::to_string(index % 9 + 1) + "\" cents=\"" +
                    std::to_string(1599 + index % 20000) + "\" ccents=\"" +
                    std::to_string(2199 + index % 27000) + "\"";
            // The one-unit footnote goes first for lift supports, so index 36 gets f7, while index
            // 22, a ride-control unit, gets f23.
            if (line.category == 11 && index % 3 == 0)
                text += " fn=\"f" + std::to_string(kOneUnitFootnote) + "\"";
            else if (index % 11 == 0)
                text += " fn=\"f" + std::to_string(1 + index % kFootnotes) + "\"";
            text += "/>\r\n";
        }
        text += "</line>\r\n";
    }
    text += "</parts_list>\r\n<footnotes>\r\n";
    for (int f = 1; f <= kFootnotes; ++f) {
        text += "<fn ref=\"f" + std::to_string(f) + "\">";
        text += f == kOneUnitFootnote
                    ? "One unit required per vehicle."
                    : "Use with 2[[1/2]][[inches]] lift &amp; [[OPENQ]]Heavy Duty[[CLOSEQ]] "
                      "springs; measure ride height at the [[5/8]][[inches]] mark.";
        text += "</fn>\r\n";
    }
    text += "</footnotes>\r\n";
    return text;
}

} // namespace

SyntheticCatalogSize SyntheticCatalogSize::Scaled(double factor) {
    const SyntheticCatalogSize base;
    auto scale = [factor](std::size_t value, std::size_t least) {
        // The conversion drops the fraction and then the minimum applies: a factor of 0 gives 40
        // parts, one model and one listing byte.
        return std::max(least, static_cast<std::size_t>(static_cast<double>(value) * factor));
    };
    return {scale(base.parts, kRoleCycle * 2), scale(base.models, 1), scale(base.listingBytes, 1)};
}

SyntheticCatalogSize FullBenchmarkSize() {
    const char* factor = std::getenv("TARQ_BENCH_SCALE");
    // atof gives 0 for text that is not a number, so such a setting yields the smallest catalogue.
    return factor == nullptr ? SyntheticCatalogSize{}
                             : SyntheticCatalogSize::Scaled(std::atof(factor));
}

std::string SyntheticPartNumber(std::size_t index) {
    // Seven digits for any index below 9,000,000, so the numbers sort as text in index order.
    return std::to_string(1'000'000 + index);
}

int SyntheticPartProductGroup(std::size_t index) {
    switch (RoleOf(index)) {
    case Role::kLift:
        return 2;
    case Role::kSteering:
        return 1;
    // Kits count as ride control too, since Ride is what puts them into listings.
    default:
        return 0;
    }
}

CatalogSource MakeSyntheticCatalog(const SyntheticCatalogSize& size) {
    CatalogSource source;
    // The minimums are applied here as well because a size need not come from Scaled.
    const std::size_t parts = std::max(size.parts, kRoleCycle * 2);
    const std::size_t models = std::max<std::size_t>(size.models, 1);
    source.header = Header(parts);
    const std::size_t budget = std::max<std::size_t>(size.listingBytes / models, 1);

    static const std::array<const char*, 3> kGroupNames = {"Passenger Cars", "Light Trucks",
                                                           "Recreational Vehicles"};
    for (int g = 0; g < 3; ++g)
        source.groups.push_back({kGroupNames[static_cast<std::size_t>(g)], g, {}});

    ListingWriter writer(parts);
    // Rounds up: 41 models need 2 makes, the second holding a single model.
    const std::size_t makes = (models + kModelsPerMake - 1) / kModelsPerMake;
    std::size_t model = 0;
    for (std::size_t m = 0; m < makes; ++m) {
        // Makes go round the three groups in turn, so with fewer than three makes a group stays
        // empty.
        MakeSource& make = source.groups[m % 3].makes.emplace_back();
        make.name = "Make " + std::to_string(m + 1);
        for (std::size_t k = 0; k < kModelsPerMake && model < models; ++k, ++model) {
            ModelSource& entry = make.models.emplace_back();
            entry.name = "Model " + std::to_string(model + 1);
            entry.listings[0] = writer.Ride(model, budget);
            // Model indexes 1, 5 and 9 get steering listings and 2, 5 and 8 get lift listings, so
            // index 5 has both. The slots match the numbers SyntheticPartProductGroup returns.
            if (model % 4 == 1)
                entry.listings[1] = writer.Steering(model);
            if (model % 3 == 2)
                entry.listings[2] = writer.Lift(model);
        }
    }
    return source;
}

} // namespace tarq::bench
