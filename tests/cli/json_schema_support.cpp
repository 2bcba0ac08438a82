/*
 * Walks a JSON value and its schema side by side and collects a line of text for each fault.
 * SchemaErrors starts a Validator at the root of both; Check applies the keywords of one schema to
 * one value, and the helpers call it again for items, members, references and alternatives. The
 * path grows by one step with each descent into an item or member. Faults add up instead of ending
 * the run, but a failed type check skips the remaining keywords of that schema.
 */
#include "tests/cli/json_schema.h"

#include <algorithm>
#include <set>

namespace tarq::cli::testing {
namespace {

using nlohmann::json;

bool HasType(const json& value, const std::string& type) {
    if (type == "object")
        return value.is_object();
    if (type == "array")
        return value.is_array();
    if (type == "string")
        return value.is_string();
    // This goes by how the parser stored the number: 3 is an integer, while 1.5 and also 3.0 are
    // floating point and fail.
    if (type == "integer")
        return value.is_number_integer();
    if (type == "number")
        return value.is_number();
    if (type == "boolean")
        return value.is_boolean();
    if (type == "null")
        return value.is_null();
    // A type name not handled above matches nothing, so a misspelt one in a schema shows up as a
    // fault of the value.
    return false;
}

// Keeps the faults found so far together with the root schema, against which references are
// resolved however deep the check has gone.
class Validator {
public:
    explicit Validator(const json& root) : root_(root) {}

    std::vector<std::string> errors;

    void Check(const json& schema, const json& value, const std::string& path) {
        // A bare true or false lands here too; CheckObject deals with a boolean
        // additionalProperties itself and does not pass it on.
        if (!schema.is_object()) {
            Fault(path, "the schema is not an object");
            return;
        }
        for (const auto& [keyword, rule] : schema.items()) {
            if (!kKeywords.contains(keyword))
                Fault(path, "the schema uses " + keyword + ", which this validator lacks");
        }
        // The referenced schema takes over for the same value and the same path.
        if (schema.contains("$ref")) {
            CheckReference(schema["$ref"].get<std::string>(), value, path);
            return;
        }
        // Returning here keeps a value of the wrong type to one fault: 1.5 against an integer type
        // with a maximum of 1 reports the type but not the maximum as well.
        if (schema.contains("type") && !TypeMatches(schema["type"], value)) {
            Fault(path, "is " + std::string(value.type_name()) + ", not " + schema["type"].dump());
            return;
        }
        if (schema.contains("anyOf"))
            CheckAnyOf(schema["anyOf"], value, path);
        if (schema.contains("enum")) {
            const json& allowed = schema["enum"];
            if (std::find(allowed.begin(), allowed.end(), value) == allowed.end())
                Fault(path, value.dump() + " is not one of " + allowed.dump());
        }
        if (schema.contains("const") && value != schema["const"])
            Fault(path, value.dump() + " is not " + schema["const"].dump());
        if (value.is_number())
            CheckNumber(schema, value, path);
        if (value.is_string() && schema.contains("minLength") &&
            value.get<std::string>().size() < schema["minLength"].get<std::size_t>())
            Fault(path, "is shorter than " + schema["minLength"].dump());
        if (value.is_array())
            CheckArray(schema, value, path);
        if (value.is_object())
            CheckObject(schema, value, path);
    }

private:
    static inline const std::set<std::string> kKeywords = {
        "$schema",  "$id",        "title",    "description",
        "type",     "properties", "required", "additionalProperties",
        "items",    "anyOf",      "$ref",     "$defs",
        "enum",     "const",      "minimum",  "maximum",
        "minItems", "maxItems",   "minLength"};

    // A reference, not a copy: the schema given to the constructor must outlive the validator.
    const json& root_;

    void Fault(const std::string& path, const std::string& what) {
        errors.push_back(path + ": " + what);
    }

    // With a list of names one match is enough, so null passes ["string", "null"].
    static bool TypeMatches(const json& type, const json& value) {
        if (type.is_string())
            return HasType(value, type.get<std::string>());
        return std::any_of(type.begin(), type.end(),
                           [&](const json& one) { return HasType(value, one.get<std::string>()); });
    }

    // Only references into the same document ("#/$defs/row") are followed.
    void CheckReference(const std::string& reference, const json& value, const std::string& path) {
        if (!reference.starts_with("#/")) {
            Fault(path, "the schema refers outside itself: " + reference);
            return;
        }
        // Dropping the "#" leaves a JSON pointer: "#/$defs/item" becomes "/$defs/item". The test
        // below comes first because at() throws when the target does not exist.
        const json::json_pointer pointer(reference.substr(1));
        if (!root_.contains(pointer)) {
            Fault(path, "the schema refers to nothing at " + reference);
            return;
        }
        Check(root_.at(pointer), value, path);
    }

    void CheckAnyOf(const json& schemas, const json& value, const std::string& path) {
        for (const json& schema : schemas) {
            // Each alternative gets a validator of its own, so that the faults of one that fails
            // stay out of the result; it shares the root so that references inside it still
            // resolve.
            Validator one(root_);
            one.Check(schema, value, path);
            if (one.errors.empty())
                return;
        }
        Fault(path, "matches none of the anyOf schemas");
    }

    // Both bounds are inclusive: with a maximum of 9, 9 passes and 10 is a fault.
    void CheckNumber(const json& schema, const json& value, const std::string& path) {
        if (schema.contains("minimum") && value.get<double>() < schema["minimum"].get<double>())
            Fault(path, value.dump() + " is below " + schema["minimum"].dump());
        if (schema.contains("maximum") && value.get<double>() > schema["maximum"].get<double>())
            Fault(path, value.dump() + " is above " + schema["maximum"].dump());
    }

    void CheckArray(const json& schema, const json& value, const std::string& path) {
        if (schema.contains("minItems") && value.size() < schema["minItems"].get<std::size_t>())
            Fault(path, "has fewer than " + schema["minItems"].dump() + " items");
        if (schema.contains("maxItems") && value.size() > schema["maxItems"].get<std::size_t>())
            Fault(path, "has more than " + schema["maxItems"].dump() + " items");
        if (!schema.contains("items"))
            return;
        for (std::size_t i = 0; i < value.size(); ++i)
            Check(schema["items"], value[i], path + "/" + std::to_string(i));
    }

    void CheckObject(const json& schema, const json& value, const std::string& path) {
        if (schema.contains("required")) {
            for (const json& name : schema["required"]) {
                if (!value.contains(name.get<std::string>()))
                    Fault(path, "lacks " + name.get<std::string>());
            }
        }
        // For a schema without properties this is an empty object, so each member falls to the
        // additionalProperties rule.
        const json properties = schema.value("properties", json::object());
        for (const auto& [name, member] : value.items()) {
            const std::string memberPath = path + "/" + name;
            if (properties.contains(name)) {
                Check(properties[name], member, memberPath);
                continue;
            }
            // A member that properties does not name is accepted when the schema says nothing
            // about additional ones.
            if (!schema.contains("additionalProperties"))
                continue;
            const json& additional = schema["additionalProperties"];
            if (additional.is_boolean()) {
                if (!additional.get<bool>())
                    Fault(memberPath, "is not a member the schema allows");
            } else {
                Check(additional, member, memberPath);
            }
        }
    }
};

} // namespace

std::vector<std::string> SchemaErrors(const nlohmann::json& schema, const nlohmann::json& value) {
    Validator validator(schema);
    validator.Check(schema, value, "");
    return validator.errors;
}

} // namespace tarq::cli::testing
