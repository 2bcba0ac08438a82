// Writes the 100,000-part synthetic catalogue of the load benchmarks to a file, and its
// header text (what Load parses after the index) to a second file, for the whole-process
// comparison of bench/run_processes.sh.
#include "bench/catalogue/catalogue_bytes.h"

#include <fstream>
#include <iostream>

namespace {

bool WriteFile(const char* path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: " << argv[0] << " CATALOGUE_FILE HEADER_FILE\n";
        return 2;
    }
    const tarq::bench::CatalogueBytes& bytes = tarq::bench::FullSizeCatalogueBytes();
    if (!WriteFile(argv[1], bytes.file) || !WriteFile(argv[2], bytes.header)) {
        std::cerr << "cannot write the catalogue files\n";
        return 1;
    }
    return 0;
}
