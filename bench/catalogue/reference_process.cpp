// The reference processes of bench/run_processes.sh: reads a file and then either parses it
// with pugixml into its tree (the counterpart of `tarq list`, which loads the catalogue) or
// scans it once with memmem for a needle it does not hold (the counterpart of `tarq check`:
// the cost of reading and touching every byte of the file).
#include "bench/catalogue/reference_parsers.h"

#include <fstream>
#include <iostream>
#include <sstream>
#include <string_view>

int main(int argc, char** argv) {
    const std::string_view mode = argc == 3 ? argv[1] : "";
    if (mode != "pugixml" && mode != "memmem") {
        std::cerr << "usage: " << argv[0] << " pugixml|memmem FILE\n";
        return 2;
    }
    std::ifstream in(argv[2], std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    const bool done = mode == "pugixml" ? tarq::bench::ParseWithPugixml(text.str())
                                        : tarq::bench::ScanWithMemmem(text.str());
    if (!in || !done) {
        std::cerr << "cannot read " << argv[2] << " with " << mode << "\n";
        return 1;
    }
    return 0;
}
