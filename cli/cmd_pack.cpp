// tarq pack: builds a catalogue file from a source directory.
#include "catalogue/catalog_builder.h"
#include "cli/command.h"
#include "cli/source_dir.h"
#include "cli/source_lint.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace tarq::cli {
namespace {

struct PackOptions {
    std::string sourceDirectory;
    std::string catalogPath;
};

int RunPack(const PackOptions& options) {
    CatalogSource source;
    std::vector<std::string> warnings;
    std::string error;
    SourceOrigins origins;
    const bool read =
        ReadSourceDirectory(options.sourceDirectory, source, warnings, error, &origins);
    const std::string prefix = "tarq pack: " + options.sourceDirectory + ": ";
    for (const std::string& warning : warnings)
        std::cerr << prefix << warning << '\n';
    if (!read) {
        std::cerr << prefix << error << '\n';
        return kRejectedInput;
    }
    const std::vector<LintFinding> findings = LintCatalogSource(source, origins);
    for (const LintFinding& finding : findings)
        std::cerr << prefix << FindingText(finding) << '\n';
    if (HasLintError(findings))
        return kRejectedInput;
    const std::string bytes = BuildCatalogFile(source);
    std::ofstream out(options.catalogPath, std::ios::binary | std::ios::trunc);
    if (!out || !out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())) ||
        !out.flush()) {
        std::cerr << "tarq pack: cannot write " << options.catalogPath << ": "
                  << std::strerror(errno) << '\n';
        return kRejectedInput;
    }
    return kSuccess;
}

Command Install(CLI::App& tarq) {
    auto options = std::make_shared<PackOptions>();
    CLI::App* pack = tarq.add_subcommand(
        "pack", "Build a catalogue file from a source directory (see docs/catalogue-sources.md).");
    pack->add_option("SOURCE_DIR", options->sourceDirectory, "the catalogue source directory")
        ->required();
    pack->add_option("-o,--output", options->catalogPath, "the catalogue file to write")
        ->required();
    return {pack, [options] { return RunPack(*options); }};
}

const CommandRegistration registration{50, &Install};

} // namespace
} // namespace tarq::cli
