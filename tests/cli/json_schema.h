#pragma once

// A JSON Schema validator for the part of the language that docs/schema/*.schema.json use:
// type (a name or a list of names), properties, required, additionalProperties (false or a
// schema), items, anyOf, $ref (to "#/$defs/NAME" of the same file), $defs, enum, const, minimum,
// maximum, minItems, maxItems, minLength, and the annotations $schema, $id, title and description.
// A schema that uses any other keyword is reported as an error, so a schema file cannot rely on a
// rule nothing checks.

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace tarq::cli::testing {

// One line "PATH: what is wrong" per fault of `value` against `schema`; empty when it is
// valid. PATH is a JSON pointer ("" for the document itself).
std::vector<std::string> SchemaErrors(const nlohmann::json& schema, const nlohmann::json& value);

} // namespace tarq::cli::testing
