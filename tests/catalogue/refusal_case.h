#pragma once

// One row of a table of texts that loading must refuse: the text put into a catalogue and
// the one diagnostic line expected. Parameterised tests print a row by what it shows.

#include <ostream>
#include <string>

namespace tarq::testing {

struct RefusalCase {
    const char* what;
    std::string text;
    std::string message;
};

inline void PrintTo(const RefusalCase& c, std::ostream* out) {
    *out << c.what;
}

} // namespace tarq::testing
