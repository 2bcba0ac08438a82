// tarq show: composes one vehicle listing, chosen as for `tarq list`, and prints it.
#include "catalogue/catalog.h"
#include "cli/catalog_file.h"
#include "cli/command.h"
#include "cli/listing_fonts.h"
#include "cli/page_output.h"
#include "cli/quote_format.h"
#include "cli/safe_output.h"
#include "cli/show_actions.h"
#include "cli/show_format.h"
#include "cli/text_output.h"
#include "cli/vehicle_selection.h"
#include "listing/listing_presentation.h"
#include "listing/listing_sweep.h"
#include "lookup/htarq_lookup.h"

#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

namespace tarq::cli {
namespace {

struct ShowOptions {
    std::string catalogPath;
    VehicleSelection selection;
    std::string format = "text"; // text, json, or a page format (pdf, png, svg)
    std::string outputPath;
    QuoteOptions quote;
};

// Draws the listing page, the quote under the listing, into an image or document file.
int WritePage(const ListingPresentation& page, PageFileFormat format, const std::string& path) {
    std::string error;
    if (!WritePageFile(page, ReadableString(page.composer().title().Text()), format, path,
                       std::cerr, error)) {
        std::cerr << "tarq show: " << error << '\n';
        return kRejectedInput;
    }
    return kSuccess;
}

int RunShow(const ShowOptions& options) {
    std::string reason;
    // This has to come before anything is opened or written: output sent to the catalogue's own
    // path would overwrite the file the listing is read from.
    if (!CheckOutputIsNotInput(options.outputPath, options.catalogPath, reason)) {
        std::cerr << "tarq show: " << reason << '\n';
        return kRejectedInput;
    }
    CatalogFile file;
    if (!OpenCatalog(file, options.catalogPath, "show", std::cerr))
        return kRejectedInput;
    if (!file.Load()) {
        std::cerr << file.diagnostics();
        return kRejectedInput;
    }
    Catalog& catalog = file.catalog();
    if (!LoadListingFonts(reason)) {
        std::cerr << "tarq show: " << reason << '\n';
        return kRejectedInput;
    }

    HTARQlookup lookup(catalog);
    // Walks the lookup to the chosen listing; the template choice and Build below both use the
    // lookup in that state. The status is returned as received, so a usage error is not flattened
    // into a rejected input.
    if (const int status = ApplyVehicleSelection(options.selection, lookup, reason);
        status != kSuccess) {
        std::cerr << file.diagnostics() << reason << '\n';
        return status;
    }

    QuoteSettings settings;
    // The settings are filled before the page is constructed, because the page takes them in its
    // constructor. Errors go straight to the stream passed in, so only the status is left to hand
    // on here.
    if (const int status = ApplyQuoteSettings(options.quote, catalog, settings, std::cerr);
        status != kSuccess)
        return status;
    // A second stream on the catalogue file, for the templates to read from. It is binary because
    // artOffset is a byte position, which newline translation on Windows would shift.
    std::ifstream artFile(options.catalogPath, std::ios::binary);
    const ListingTemplates templates(artFile, catalog.artOffset(), std::cerr);
    CommandLineUi ui;
    // The page receives a pointer into templates, so templates is declared first and, as locals
    // are destroyed in reverse order, outlives the page. The same order keeps settings and ui
    // alive for as long as the page.
    ListingPresentation page(&templates.For(lookup.productGroup()), settings, ui);
    if (!page.Build(catalog, lookup)) {
        std::cerr << file.diagnostics();
        return kRejectedInput;
    }
    // The actions work on a page that is already composed, so they follow Build; they also come
    // before any output, so that text, JSON and drawn pages all show their result.
    if (const int status = ApplyQuoteActions(options.quote, catalog, page, settings, ui, std::cerr);
        status != kSuccess)
        return status;

    // For text and json ParsePageFormat gives no value, and control falls through to the string
    // output below.
    if (const std::optional<PageFileFormat> format = ParsePageFormat(options.format))
        return WritePage(page, *format, options.outputPath);
    std::string text;
    if (options.format == "json") {
        // An ordered_json keeps its keys in insertion order, so the quote follows the listing's
        // own keys in the output.
        nlohmann::ordered_json json = ListingJson(page.composer());
        json["quote"] = QuoteJson(page, settings);
        text = json.dump(2) + "\n";
    } else {
        text = ListingText(page.composer()) + QuoteText(page);
    }
    return WriteTextOutput("show", options.outputPath, text) ? kSuccess : kRejectedInput;
}

Command Install(CLI::App& tarq) {
    auto options = std::make_shared<ShowOptions>();
    CLI::App* show = tarq.add_subcommand(
        "show", "Compose one vehicle listing and print its rows, layout and notes.");
    show->add_option("CATALOG", options->catalogPath, "the catalogue file (.x87)")->required();
    AddVehicleSelection(*show, options->selection, SelectionArguments::kThroughListing);
    show->footer("In text, each row reads KEY | LABEL | LEFT CELL | RIGHT CELL. KEY is the row's "
                 "sort key, the order of rows in their section: twice the category for a part "
                 "row, one more for the superseding row below it, negative for rows of notices "
                 "and OEM lines. A cell reads PART (FOOTNOTES), \"gen CODE\" for a generic "
                 "entry, \"su PART\" for its replacement, \"pair\" when priced as a pair and "
                 "\"(merged)\" when it is not drawn; \"-\" is an empty cell.");
    AddQuoteOptions(*show, options->quote);
    CLI::Option* format =
        show->add_option("--format", options->format, "output format: text, json, pdf, png, svg")
            ->check(CLI::IsMember({"text", "json", "pdf", "png", "svg"}));
    CLI::Option* output =
        show->add_option("-o,--output", options->outputPath,
                         "write to this file instead of standard output (\"-\"); required "
                         "for pdf, png and svg");
    // CLI11 runs this callback while parsing, before RunShow, so a missing output is reported as a
    // command-line error without opening the catalogue. Counting the option tells "not given" from
    // any given value: "--format pdf" alone is refused, while "--format pdf -o -" passes this
    // check.
    show->callback([options, format, output] {
        if (ParsePageFormat(options->format) && output->count() == 0)
            throw CLI::RequiresError(format->get_name(), output->get_name());
    });
    return {show, [options] { return RunShow(*options); }};
}

const CommandRegistration registration{30, &Install};

} // namespace
} // namespace tarq::cli
