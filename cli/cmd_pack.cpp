// tarq pack: builds a catalogue file from a source directory.
#include "catalogue/catalog_builder.h"
#include "cli/command.h"
#include "cli/linted_source.h"
#include "cli/safe_output.h"

#include <iostream>
#include <memory>
#include <string>

namespace tarq::cli {
namespace {

struct PackOptions {
    std::string sourceDirectory;
    std::string catalogPath;
};

int RunPack(const PackOptions& options) {
    CatalogSource source;
    std::string error;
    // Checking the output path before the source is read means a refused path ends the run with no
    // linting done and nothing written.
    if (!CheckOutputOutsideTree(options.catalogPath, options.sourceDirectory, error)) {
        std::cerr << "tarq pack: " << error << '\n';
        return kRejectedInput;
    }
    if (!ReadLintedSource(options.sourceDirectory, "pack", source, std::cerr))
        return kRejectedInput;
    // The whole catalogue is built in memory, and only once the source has been read without
    // rejection, so a rejected source never gets as far as the output path.
    const std::string bytes = BuildCatalogFile(source);
    if (!WriteOutput(options.catalogPath, bytes, error)) {
        std::cerr << "tarq pack: " << error << '\n';
        return kRejectedInput;
    }
    return kSuccess;
}

Command Install(CLI::App& tarq) {
    // CLI11 keeps references to these fields and fills them during parsing, after Install has
    // returned. They therefore live behind a shared pointer, and the copy in the returned lambda
    // keeps them alive until the command runs.
    auto options = std::make_shared<PackOptions>();
    CLI::App* pack = tarq.add_subcommand(
        "pack", "Build a catalogue file from a source directory (see docs/catalogue-sources.md).");
    pack->add_option("SOURCE_DIR", options->sourceDirectory, "the catalogue source directory")
        ->required();
    pack->add_option("-o,--output", options->catalogPath,
                     "the catalogue file to write (\"-\": standard output)")
        ->required();
    return {pack, [options] { return RunPack(*options); }};
}

const CommandRegistration registration{50, &Install};

} // namespace
} // namespace tarq::cli
