// tarq export: the usage rows of every part in one file, from one usage sweep of the catalogue,
// as CSV, JSON or JSON lines.
#include "cli/catalog_file.h"
#include "cli/command.h"
#include "cli/safe_output.h"
#include "cli/usage_export.h"
#include "lookup/usage_sweep.h"

#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace tarq::cli {
namespace {

struct ExportOptions {
    std::string catalogPath;
    std::string format = "csv";
    std::string outputPath;
};

int RunExport(const ExportOptions& options) {
    std::string error;
    if (!CheckOutputIsNotInput(options.outputPath, options.catalogPath, error)) {
        std::cerr << "tarq export: " << error << '\n';
        return kRejectedInput;
    }
    CatalogFile file;
    if (!OpenAndLoadCatalog(file, options.catalogPath, "export", std::cerr))
        return kRejectedInput;
    Catalog& catalog = file.catalog();
    const std::vector<PartUsage> usage = SweepUsage(catalog);
    // The export stops at the first part whose search fails, with the message `tarq usage`
    // gives for that part, before anything is written.
    if (const PartUsage* failed = FirstFailedSearch(usage)) {
        std::cerr << failed->diagnostic << '\n';
        return kRejectedInput;
    }
    OutputFile output;
    const bool written =
        output.Open(options.outputPath.empty() ? std::string(kStandardOutput) : options.outputPath,
                    error) &&
        WriteUsageExport(catalog, usage, *ParseExportFormat(options.format), output, error) &&
        output.Commit(error);
    if (!written) {
        std::cerr << "tarq export: " << error << '\n';
        return kRejectedInput;
    }
    return kSuccess;
}

Command Install(CLI::App& tarq) {
    auto options = std::make_shared<ExportOptions>();
    CLI::App* command = tarq.add_subcommand(
        "export", "Write the usage rows of every part (every numerical listing) as CSV or JSON.");
    command->add_option("CATALOG", options->catalogPath, "the catalogue file to read")->required();
    command->add_option("--format", options->format, "output format: csv, json or jsonl")
        ->check(CLI::IsMember({"csv", "json", "jsonl"}));
    command->add_option("-o,--output", options->outputPath,
                        "write to this file instead of standard output (\"-\")");
    return {command, [options] { return RunExport(*options); }};
}

const CommandRegistration registration{45, &Install};

} // namespace
} // namespace tarq::cli
