#pragma once

// What `tarq check` can see in a catalogue file that loads, composes and searches without a
// fault and yet does not do what its author meant: art that the art reader refuses (the
// chassis diagram shows as a placeholder), a listing text in which the lookup finds no listing
// (the model offers none, and the check counts none), a group whose number the lookup has no
// button for. The texts are the source lint's (finding_texts.h); instead of a file and line
// each names the art section, or the group, make, model and product group.

#include "catalogue/catalog.h"

#include <istream>
#include <string>
#include <vector>

namespace tarq::cli {

// The warnings about the loaded `catalog`, read from `catalogFile` (for its art section), one
// line each in catalogue text: the art first, then the groups and listing texts in tree order,
// "GROUP: TEXT" or "GROUP | MAKE | MODEL | PRODUCT GROUP: TEXT" with names as `tarq list` shows
// them.
std::vector<std::string> CatalogWarnings(Catalog& catalog, std::istream& catalogFile);

} // namespace tarq::cli
