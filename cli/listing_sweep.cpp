/*
 * Tries out a loaded catalogue: composes the listings it finds, runs the usage search for its
 * parts, and keeps each failure with its reason. SweepListings walks groups, makes, models and
 * product groups and composes the listing elements of each text. SweepUsage passes over the models
 * once per product group and feeds the collectors of all its parts together. Both take over the
 * catalogue's diagnostic stream while they run and take the collected text at each failure, so
 * that a message stays with its listing or part.
 */
#include "cli/listing_sweep.h"

#include "catalogue/scoped_reader_input.h"
#include "catalogue/text_char_source.h"
#include "catalogue/vehicle_index.h"
#include "lookup/part_elements.h"
#include "lookup/part_number_table.h"
#include "lookup/text_search.h"
#include "lookup/usage_collector.h"
#include "page/art_reader.h"
#include "page/fonts.h"
#include "platform/freetype/freetype_font_source.h"
#include "platform/ui_services.h"
#include "platform/windows1252.h"

#include <array>
#include <sstream>

namespace tarq::cli {
namespace {

constexpr std::string_view kListingStart = "<listing dates=";
constexpr std::string_view kDescriptionStart = " d=";
// Indexed by product group, so the order must follow the numbers 0 to 2 that the sweeps loop over.
constexpr std::array<std::string_view, 3> kProductGroupNames = {
    "ride control", "steering stabilizer", "lift support"};

// Answers the font check without a user: a substitute face is accepted (the bundled faces
// stand in for the program's fonts by design), every offer to exit is declined, and the font
// chooser is cancelled, so a face that cannot be had ends the loading with its question as
// the reason.
class UnattendedUi : public UiServices {
public:
    MessageAnswer ShowMessage(const std::string& text, MessageButtons buttons,
                              MessageIcon) override {
        // Returns before the message is stored, so an accepted substitute is never given as the
        // reason for a failure.
        if (buttons == MessageButtons::kYesNo && text.ends_with("Is this satisfactory?"))
            return MessageAnswer::kYes;
        // The first message is kept and later ones do not replace it; LoadListingFonts reports it.
        if (firstMessage.empty())
            firstMessage = text;
        return buttons == MessageButtons::kOk ? MessageAnswer::kOk : MessageAnswer::kNo;
    }
    std::optional<FontChoice> ChooseFont() override { return std::nullopt; }

    std::string firstMessage;
};

std::string WithoutLineEnd(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    return text;
}

// What the stream collected since the last call, without its line end; the stream is emptied.
std::string TakeDiagnostic(std::ostringstream& stream) {
    std::string text = WithoutLineEnd(stream.str());
    // Emptied so that the next call returns only what was written after this one.
    stream.str("");
    return text;
}

// Collects what is written to a stream (the catalogue's diagnostic stream, whatever it is)
// while it lives, so that each fault's message can be put on its own line.
class DiagnosticCapture {
public:
    // The new buffer belongs to `collected_`, which is declared first and so exists before it is
    // installed. The destructor puts the old buffer back before `collected_` goes, and the stream
    // must outlive this object.
    explicit DiagnosticCapture(std::ostream& stream)
        : stream_(stream), previous_(stream.rdbuf(collected_.rdbuf())) {}
    ~DiagnosticCapture() { stream_.rdbuf(previous_); }

    DiagnosticCapture(const DiagnosticCapture&) = delete;
    DiagnosticCapture& operator=(const DiagnosticCapture&) = delete;

    std::string Take() { return TakeDiagnostic(collected_); }

private:
    std::ostringstream collected_;
    std::ostream& stream_;
    std::streambuf* previous_;
};

// A vehicle index name as `tarq list` prints it: inline markers replaced, in UTF-8.
std::string ShownName(Catalog& catalog, int index) {
    return Windows1252ToUtf8(catalog.PlainText(NameOf(catalog, index)));
}

// `element` is null when the section text could not be read; the dates and description columns
// then stay empty and the line still has all its separators.
std::string FailureLine(Catalog& catalog, int group, int make, int model, int productGroup,
                        std::string_view text, const ListingElement* element,
                        const std::string& diagnostic) {
    std::string dates;
    std::string description;
    if (element != nullptr) {
        element->dates.DisplayText(dates);
        // In display form, as `tarq list` shows the listing.
        description = catalog.ExpandPlusSeparators(ReadListingDescription(catalog, text, *element));
    }
    return ShownName(catalog, group) + " | " + ShownName(catalog, make) + " | " +
           ShownName(catalog, model) + " | " + std::string(kProductGroupNames[productGroup]) +
           " | " + Windows1252ToUtf8(dates) + " | " + Windows1252ToUtf8(description) + ": " +
           Windows1252ToUtf8(diagnostic);
}

} // namespace

bool LoadListingFonts(std::string& reason) {
    auto source = CreateFreetypeFontSourceWithBundledFonts();
    if (source == nullptr) {
        reason = "The font library could not be started.";
        return false;
    }
    UnattendedUi ui;
    if (LoadFonts(*source, ui))
        return true;
    // Loading can fail with no message kept, for instance when the only questions were about
    // substitutes; the general sentence then stands in. On success `reason` is left as it was.
    reason = ui.firstMessage.empty() ? "The fonts could not be loaded." : ui.firstMessage;
    return false;
}

// Without a catalogue file no art is read; the labels are set as in the other constructor, shown
// for ride control only.
ListingTemplates::ListingTemplates() {
    rideControl.ShowLabels(true);
    other.ShowLabels(false);
}

ListingTemplates::ListingTemplates(std::istream& catalogFile, std::int32_t artOffset,
                                   std::ostream& diagnostics) {
    // The labels are placed around the art's extent, so the art comes first.
    if (artOffset != 0) {
        // A stream left in a failed state by an earlier read would not seek, so its state is
        // cleared first. An art offset of 0 skips the art altogether.
        catalogFile.clear();
        catalogFile.seekg(artOffset);
        std::ostringstream reason;
        // After a failed seek ReadArt is not called, and the message has empty parentheses. Either
        // failure is only reported, and the labels are still set below.
        if (!catalogFile || !ReadArt(catalogFile, reason, rideControl.Art()))
            diagnostics << "Problem with art file format in xml. (" << reason.str() << ")\n";
    }
    rideControl.ShowLabels(true);
    other.ShowLabels(false);
}

bool ComposeListingAt(Catalog& catalog, std::string_view text, std::size_t start,
                      ListingComposer& composer) {
    // The composer gets everything from `start` to the end of the text, not a piece cut at the end
    // tag. `start` must not lie past the end, or substr throws. The input is declared after the
    // source it reads, so it is gone before that source is.
    TextCharSource listing(text.substr(start));
    ScopedReaderInput input(catalog, listing);
    return composer.Compose(catalog);
}

// Finds elements by searching the text, not by parsing tags, and returns them in text order. In
// <listing dates="1990"> at offset 0 the quote is at 15, the value at 16 to 19, the closing quote
// at 20, and afterDates is 21.
std::vector<ListingElement> FindListingElements(std::string_view text) {
    std::vector<ListingElement> elements;
    std::size_t from = 0;
    for (;;) {
        const std::size_t start = FindText(text, kListingStart, from);
        if (start == std::string_view::npos)
            break;
        const std::size_t quote = start + kListingStart.size();
        if (quote >= text.size())
            break;
        // Whatever byte follows dates= is taken as the quote, and the next equal byte ends the
        // value. When there is none the whole search ends, keeping the elements found so far.
        const std::size_t close = text.find(text[quote], quote + 1);
        if (close == std::string_view::npos)
            break;
        ListingElement element;
        element.start = start;
        element.afterDates = close + 1;
        element.dates.Parse(text.data() + quote + 1, text.data() + close);
        elements.push_back(element);
        // Goes on from the closing quote, so the dates value itself is not searched.
        from = close;
    }
    return elements;
}

std::string ReadListingDescription(Catalog& catalog, std::string_view text,
                                   const ListingElement& element) {
    const std::size_t blank = element.afterDates;
    const std::size_t quote = blank + kDescriptionStart.size();
    // The first test keeps the subtraction from wrapping below zero. Five bytes are the three of
    // the start text, the quote and at least one more, so text[quote] is in range. The description
    // must directly follow the dates value; after any other attribute it counts as missing.
    const bool described = blank <= text.size() && text.size() - blank >= 5 &&
                           text.compare(blank, kDescriptionStart.size(), kDescriptionStart) == 0 &&
                           (text[quote] == '"' || text[quote] == '\'');
    std::string description;
    if (!described)
        return "?????";
    // The value ends at the kind of quote that opened it, so the reader is set to that one and
    // given its former quote back afterwards.
    const char previousQuote = catalog.SetQuote(text[quote]);
    TextCharSource value(text.substr(quote + 1));
    ScopedReaderInput input(catalog, value);
    catalog.BeginValue();
    catalog.ReadValue(description);
    catalog.SetQuote(previousQuote);
    return description;
}

ListingSweepResult SweepListings(Catalog& catalog, const ListingTemplates& templates) {
    ListingSweepResult result;
    DiagnosticCapture diagnostics(catalog.diagnostics());
    const int end = static_cast<int>(catalog.vindex().size());
    // Groups, makes and models stand in one index: a group's makes lie between its first child and
    // the end of its children, and a make's models likewise.
    for (int group = 0; group < end; group = NextGroup(catalog, group)) {
        const int makesEnd = EndOfChildren(catalog, group);
        for (int make = FirstChild(group); make < makesEnd; make = NextMake(catalog, make)) {
            const int modelsEnd = EndOfChildren(catalog, make);
            for (int model = FirstChild(make); model < modelsEnd; model = NextModel(model)) {
                for (int productGroup = 0; productGroup < 3; ++productGroup) {
                    if (!HasListing(catalog, model, productGroup))
                        continue;
                    const int slot = ListingSlot(model, productGroup);
                    const std::string* text = catalog.GetSectionText(slot);
                    if (text == nullptr) {
                        // A text that cannot be read counts as one listing and one failure, since
                        // its elements are unknown; the failures thus never outnumber the
                        // listings. There is no text to release here.
                        ++result.listings;
                        result.failures.push_back(FailureLine(catalog, group, make, model,
                                                              productGroup, {}, nullptr,
                                                              diagnostics.Take()));
                        continue;
                    }
                    for (const ListingElement& element : FindListingElements(*text)) {
                        ++result.listings;
                        // A new composer for each listing, so nothing carries over from one that
                        // failed.
                        ListingComposer composer(&templates.For(productGroup));
                        composer.SetProductGroup(productGroup);
                        if (ComposeListingAt(catalog, *text, element.start, composer))
                            continue;
                        // Taken before FailureLine runs: that goes back to the catalogue's reader
                        // for the description, and anything written then must not join this
                        // message.
                        const std::string diagnostic = diagnostics.Take();
                        result.failures.push_back(FailureLine(catalog, group, make, model,
                                                              productGroup, *text, &element,
                                                              diagnostic));
                    }
                    // `text` is used up to the last element and its failure line, so it is
                    // released only after the loop.
                    catalog.ReleaseSectionText(slot);
                }
            }
        }
    }
    return result;
}

std::vector<PartUsage> SweepUsage(Catalog& catalog) {
    // Filled completely before any collector is made: each collector writes into the rows of one
    // entry, and growing the list later could move the entries. Each entry starts as found and
    // changes only when its search fails.
    std::vector<PartUsage> usage;
    for (const Part& part : catalog.partsList()) {
        if (!part.BC.empty())
            usage.push_back(PartUsage{&part, true, {}, {}});
    }

    // The collectors write their one message to this stream; it is read right after the call
    // that failed, so each message goes to its own part.
    std::ostringstream messages;
    DiagnosticCapture diagnostics(catalog.diagnostics());
    for (int productGroup = 0; productGroup < 3; ++productGroup) {
        const int flag = ProductGroupFlag(productGroup);
        // The three lists grow together, so one index names a collector, its entry in `usage` and
        // its number. The table built from `numbers` gives back these same indexes.
        std::vector<UsageCollector> collectors;
        std::vector<std::size_t> owners;       // collector -> index in `usage`
        std::vector<std::string_view> numbers; // collector -> its part's number
        for (std::size_t i = 0; i < usage.size(); ++i) {
            const Part& part = *usage[i].part;
            if (UsageProductGroup(part) != productGroup)
                continue;
            numbers.push_back(part.MG);
            collectors.emplace_back(usage[i].rows, messages, flag, UsageNeedle(part).size());
            owners.push_back(i);
        }
        if (collectors.empty())
            continue;
        const PartNumberTable byNumber(numbers);

        auto fail = [&](std::size_t collector, std::string message) {
            PartUsage& result = usage[owners[collector]];
            // The first failure of a part stands: one that failed on an earlier hit keeps its own
            // reason when a later text cannot be read.
            if (!result.found)
                return;
            result.found = false;
            result.diagnostic = std::move(message);
        };

        // The collectors that met a hit in the current model, each once.
        std::vector<std::size_t> touched;
        // The last model that put each collector into `touched`, -1 for none. A part hit five
        // times in one model is listed once, and nothing has to be reset between models.
        std::vector<int> touchedIn(collectors.size(), -1);
        ForEachUsageModel(catalog, productGroup, [&](int group, int make, int model) {
            const int slot = ListingSlot(model, productGroup);
            const std::string* text = catalog.GetSectionText(slot);
            if (text == nullptr) {
                // Every search of this product group stops here, as FindUsage would.
                const std::string message = diagnostics.Take();
                for (std::size_t c = 0; c < collectors.size(); ++c)
                    fail(c, message);
                return false;
            }
            const UsageModel described = DescribeUsageModel(catalog, group, make, model, *text);
            touched.clear();
            ForEachPartElement(*text, [&](std::string_view number, std::size_t position) {
                // Parts may share a number, so one element can be a hit for several collectors.
                for (std::size_t c : byNumber.Find(number)) {
                    if (collectors[c].failed())
                        continue;
                    if (touchedIn[c] != model) {
                        touchedIn[c] = model;
                        touched.push_back(c);
                    }
                    if (!collectors[c].AddHit(described, position))
                        fail(c, TakeDiagnostic(messages));
                }
            });
            // Only collectors with a hit in this model are closed, so the work follows the hits
            // and not the number of parts. One that failed during the model is passed over.
            for (std::size_t c : touched) {
                if (!collectors[c].failed() && !collectors[c].EndModel())
                    fail(c, TakeDiagnostic(messages));
            }
            // Released after the hits and the closing calls, which work with the model described
            // from this text.
            catalog.ReleaseSectionText(slot);
            return true;
        });
    }
    return usage;
}

std::string UsageFailureLine(const PartUsage& usage) {
    return "part " + Windows1252ToUtf8(usage.part->MG) + ": " + Windows1252ToUtf8(usage.diagnostic);
}

namespace {

std::size_t FailedSearches(const std::vector<PartUsage>& usage) {
    std::size_t failed = 0;
    // `found` tells that the search did not fail, not that it gave rows: a part used nowhere is no
    // failure.
    for (const PartUsage& part : usage)
        failed += part.found ? 0 : 1;
    return failed;
}

} // namespace

std::size_t CountFailures(const ListingSweepResult& listings, const std::vector<PartUsage>& usage) {
    return listings.failures.size() + FailedSearches(usage);
}

std::string CheckSummary(const ListingSweepResult& listings, const std::vector<PartUsage>& usage) {
    // The number of parts is that of the entries SweepUsage made, which can be fewer than the
    // parts list holds.
    return "checked " + std::to_string(listings.listings) +
           " listings: " + std::to_string(listings.failures.size()) + " failed; searched " +
           std::to_string(usage.size()) + " parts: " + std::to_string(FailedSearches(usage)) +
           " failed";
}

} // namespace tarq::cli
