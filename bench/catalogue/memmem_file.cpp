// Reads a file and scans it once with memmem for a needle it does not hold, as the reference
// process of bench/run_processes.sh for `tarq check`: the cost of reading and touching every
// byte of the catalogue file.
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
    if (!in || !tarq::bench::ScanWithMemmem(text.str())) {
        std::cerr << "cannot scan " << argv[1] << "\n";
        return 1;
    }
    return 0;
}
