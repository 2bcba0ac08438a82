// tarq usage: the numerical listing of one part: every vehicle whose listings use it, with
// position codes and model years, as text or JSON, or drawn as its page.
#include "cli/catalog_file.h"
#include "cli/command.h"
#include "cli/page_output.h"
#include "cli/safe_output.h"
#include "cli/text_output.h"
#include "cli/usage_fields.h"
#include "cli/usage_pages.h"
#include "lookup/htarq_lookup.h"
#include "platform/windows1252.h"

#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace tarq::cli {
namespace {

struct UsageOptions {
    std::string catalogPath;
    std::string partNumber;
    std::string format = "text"; // text, json, or a page format (pdf, png, svg)
    std::string outputPath;
    double pageHeightPoints = 0; // given when pageHeight counts it
    // Set by Install and owned by the CLI11 application. AvailableHeight reads it without a null
    // test, so options must pass through Install before RunUsage gets them.
    CLI::Option* pageHeight = nullptr;
};

// The height one sheet has for the box, in page units; none unless --page-height was given.
std::optional<std::int32_t> AvailableHeight(const UsageOptions& options) {
    if (options.pageHeight->count() == 0)
        return std::nullopt;
    // The height is converted from points to page units here, so the callers that break pages
    // handle units only.
    return PageHeightUnits(options.pageHeightPoints);
}

// Headings and entries share one flat "rows" array in listing order. A heading is an object with
// only "group", and the entries after it belong to it until the next heading: group A, entry,
// entry, group B, entry. A reader of the JSON must therefore keep the order.
nlohmann::ordered_json JsonUsage(Catalog& catalog, const Part& part, const UsageRows& rows) {
    const UsagePartFields fields = PartFieldsOf(part);
    nlohmann::ordered_json usage;
    usage["part"] = fields.part;
    usage["pc"] = fields.pc;
    usage["upc"] = fields.upc;
    usage["product_line"] = fields.productLine;
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    DisplayNames names(catalog);
    // The first callback receives each group heading and the second each entry. TextUsage goes
    // through the same function, so both formats list the same rows in the same order.
    ForEachUsageEntry(
        rows, names,
        [&](std::string_view group) {
            list.push_back({{"group", group}});
        },
        [&](const UsageEntry& entry) {
            // The years and months are passed on as the separate fields of the entry, where the
            // text output prints the single string that DisplayText composes.
            list.push_back({{"make", entry.make},
                            {"model", entry.model},
                            {"position", entry.position},
                            {"from", entry.years.fromYear},
                            {"to", entry.years.toYear},
                            {"from_month", entry.years.fromMonth},
                            {"to_month", entry.years.toMonth}});
        });
    usage["rows"] = std::move(list);
    return usage;
}

// The numerical listing as lines: the part's header, then each group heading and its
// entries "  MAKE — MODEL<TAB>CODES<TAB>YEARS".
std::string TextUsage(Catalog& catalog, const Part& part, const UsageRows& rows) {
    const UsagePartFields fields = PartFieldsOf(part);
    std::string text = fields.part + "\n";
    // An empty pc leaves out its whole line, while the UPC and product line always get theirs, so
    // the header has three or four lines.
    if (!fields.pc.empty())
        text += fields.pc + "\n";
    text += "UPC: " + fields.upc + "\n";
    text += fields.productLine + "\n";
    DisplayNames names(catalog);
    ForEachUsageEntry(
        rows, names, [&](std::string_view group) { text += std::string(group) + "\n"; },
        [&](const UsageEntry& entry) {
            text += "  " + std::string(entry.make);
            // Without a model the dash goes too, and the line reads "  MAKE<TAB>CODES<TAB>YEARS";
            // the tabs stay, so the columns keep their places.
            if (!entry.model.empty())
                text += " \u2014 " + std::string(entry.model);
            std::string dates;
            entry.years.DisplayText(dates);
            text += "\t" + entry.position + "\t" + dates + "\n";
        });
    return text;
}

// Writes the listing in the format asked for; false when that failed, with the reason printed.
bool WriteUsage(Catalog& catalog, const Part& part, const UsageRows& rows,
                const UsageOptions& options) {
    // Page formats are handled first, with or without a height. Text output takes no account of
    // the height, which the parsing callback in Install refuses for that format.
    if (const std::optional<PageFileFormat> page = ParsePageFormat(options.format))
        return WriteUsagePages(catalog, part, rows, *page, options.outputPath,
                               AvailableHeight(options));
    if (options.format != "json")
        return WriteTextOutput("usage", options.outputPath, TextUsage(catalog, part, rows));
    nlohmann::ordered_json usage = JsonUsage(catalog, part, rows);
    // Two empty results mean different things here. No height means that no pages were asked for,
    // and the JSON is written without "pages"; no pages despite a height means failure, and the
    // function returns before any JSON is written.
    if (const std::optional<std::int32_t> height = AvailableHeight(options)) {
        std::optional<nlohmann::ordered_json> pages = UsagePagesJson(catalog, part, rows, *height);
        if (!pages)
            return false;
        usage["pages"] = std::move(*pages);
    }
    return WriteTextOutput("usage", options.outputPath, usage.dump(2) + "\n");
}

int RunUsage(const UsageOptions& options) {
    std::string error;
    if (!CheckOutputIsNotInput(options.outputPath, options.catalogPath, error)) {
        std::cerr << "tarq usage: " << error << '\n';
        return kRejectedInput;
    }
    CatalogFile file;
    if (!OpenAndLoadCatalog(file, options.catalogPath, "usage", std::cerr))
        return kRejectedInput;
    Catalog& catalog = file.catalog();
    // FindNumber returns an iterator into the parts list, with end() for an unknown number, so it
    // must be compared before it is dereferenced below.
    const auto found = catalog.partsList().FindNumber(options.partNumber);
    if (found == catalog.partsList().end()) {
        std::cerr << "tarq usage: no part numbered " << options.partNumber << " in the catalogue\n";
        return kRejectedInput;
    }
    const Part& part = *found;
    // An empty bar code marks a part that no listing uses.
    if (part.BC.empty()) {
        // The catalogue's text is Windows-1252, so the part number is converted to UTF-8 before it
        // is printed.
        std::cerr << "Part " << Windows1252ToUtf8(part.MG) << " does not appear in any listings.\n";
        return kRejectedInput;
    }

    HTARQlookup usage(catalog);
    // The result is kept and not tested at once, so that the rows gathered up to a failure are
    // still written. Only then do the diagnostics and the failing status follow, so a script can
    // receive output together with status 1 and must check the status.
    const bool searched = usage.FindUsage(part);
    if (!WriteUsage(catalog, part, usage.listings(), options))
        return kRejectedInput;
    if (!searched) {
        std::cerr << file.diagnostics();
        return kRejectedInput;
    }
    return kSuccess;
}

Command Install(CLI::App& tarq) {
    auto options = std::make_shared<UsageOptions>();
    CLI::App* usage = tarq.add_subcommand(
        "usage", "Print every vehicle whose listings use a part (the numerical listing), or draw "
                 "its page.");
    usage->add_option("CATALOG", options->catalogPath, "the catalogue file to read")->required();
    usage->add_option("PART", options->partNumber, "the part number as printed")->required();
    CLI::Option* format =
        usage->add_option("--format", options->format, "output format: text, json, pdf, png, svg")
            ->check(CLI::IsMember({"text", "json", "pdf", "png", "svg"}));
    CLI::Option* output = usage->add_option("-o,--output", options->outputPath,
                                            "write to this file instead of standard output "
                                            "(required for pdf, png and svg)");
    options->pageHeight =
        usage
            ->add_option("--page-height", options->pageHeightPoints,
                         "break the page as printing does, for a sheet with this many points "
                         "of height for the box (above 0, at most 52428): pdf gets one page per "
                         "box, png and svg one file per page named FILE's stem with -1, -2, "
                         "...; json gains \"pages\"; not for text")
            ->type_name("POINTS")
            ->check(CLI::Validator(CheckPageHeight, ""));
    // These rules join two options, which a check on a single option's value cannot do. Because
    // text is the default format, "--page-height 500" alone is refused, while adding "--format
    // json" is accepted and needs no output file. A page format without -o is refused with or
    // without a height.
    usage->callback([options, format, output] {
        if (ParsePageFormat(options->format) && output->count() == 0)
            throw CLI::RequiresError(format->get_name(), output->get_name());
        if (options->format == "text" && options->pageHeight->count() != 0)
            throw CLI::ValidationError(options->pageHeight->get_name(),
                                       "needs --format json, pdf, png or svg");
    });
    return {usage, [options] { return RunUsage(*options); }};
}

const CommandRegistration registration{40, &Install};

} // namespace
} // namespace tarq::cli
