// Reads a file and parses it with pugixml into its tree, as the reference process of
// bench/run_processes.sh: the counterpart of `tarq list`, which loads the catalogue.
#include "bench/catalogue/reference_parsers.h"

#include <fstream>
#include <iostream>
#include <sstream>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: " << argv[0] << " FILE\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in || !tarq::bench::ParseWithPugixml(text.str())) {
        std::cerr << "cannot parse " << argv[1] << "\n";
        return 1;
    }
    return 0;
}
