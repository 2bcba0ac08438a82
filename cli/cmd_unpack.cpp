// tarq unpack: writes a catalogue file back as an editable source directory.
#include "catalogue/catalog_builder.h"
#include "cli/catalog_file.h"
#include "cli/command.h"
#include "cli/safe_output.h"
#include "cli/source_dir.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace tarq::cli {
namespace {

struct UnpackOptions {
    std::string catalogPath;
    std::string sourceDirectory;
};

int RunUnpack(const UnpackOptions& options) {
    // Offsets are 32-bit, so a larger file cannot be a catalogue; refuse it before reading.
    std::error_code code;
    // The error_code overload reports failure without throwing, and then returns the largest
    // uintmax_t value. That is why code is tested first: a missing file would otherwise be called
    // too large, whereas now it goes on to OpenInputFile, which gives the real reason. A size of
    // 2147483647 bytes still passes; 2147483648 is refused.
    const std::uintmax_t size = std::filesystem::file_size(options.catalogPath, code);
    if (!code && size > static_cast<std::uintmax_t>(std::numeric_limits<std::int32_t>::max())) {
        std::cerr << "tarq unpack: " << options.catalogPath
                  << ": file is larger than 32-bit offsets can address\n";
        return kRejectedInput;
    }
    std::ifstream in;
    std::string error;
    if (!OpenInputFile(in, options.catalogPath, error)) {
        std::cerr << "tarq unpack: " << error << '\n';
        return kRejectedInput;
    }
    // istreambuf_iterator copies every byte as it stands; istream_iterator would skip the bytes
    // that count as white space and so corrupt binary data.
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) {
        std::cerr << "tarq unpack: cannot read " << options.catalogPath << '\n';
        return kRejectedInput;
    }
    CatalogSource source;
    if (!ReadCatalogFile(bytes, source, error)) {
        std::cerr << "tarq unpack: " << options.catalogPath << ": " << error << '\n';
        return kRejectedInput;
    }
    std::vector<std::string> warnings;
    // This may change the source, so it runs before the directory is written. Its warnings are
    // printed but do not affect the exit status.
    KeepGroupNumbersAsRead(source, warnings);
    for (const std::string& warning : warnings)
        std::cerr << "tarq unpack: " << options.catalogPath << ": " << warning << '\n';
    // The sources appear under their name only once every file is written.
    OutputDirectory output;
    if (!output.Open(options.sourceDirectory, error)) {
        std::cerr << "tarq unpack: " << error << '\n';
        return kRejectedInput;
    }
    // The files are written under the staging path, which the user never named, so the error text
    // is put in terms of the requested directory before it is printed.
    if (!WriteSourceDirectory(source, output.StagingPath(), error)) {
        std::cerr << "tarq unpack: " << output.InTermsOfTarget(error) << '\n';
        return kRejectedInput;
    }
    // Commit must stay the last step that can fail: each earlier return leaves without it, so a
    // partly written source never takes the target's name.
    if (!output.Commit(error)) {
        std::cerr << "tarq unpack: " << error << '\n';
        return kRejectedInput;
    }
    return kSuccess;
}

Command Install(CLI::App& tarq) {
    auto options = std::make_shared<UnpackOptions>();
    CLI::App* unpack = tarq.add_subcommand(
        "unpack", "Write a catalogue file back as a source directory that pack rebuilds it from.");
    unpack->add_option("CATALOG", options->catalogPath, "the catalogue file to read")->required();
    unpack
        ->add_option("-o,--output", options->sourceDirectory,
                     "the source directory to create (new or empty)")
        ->required();
    return {unpack, [options] { return RunUnpack(*options); }};
}

const CommandRegistration registration{60, &Install};

} // namespace
} // namespace tarq::cli
