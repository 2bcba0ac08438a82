// Every --format json output is one JSON object that its schema in docs/schema/ accepts: run
// on the bundled sample for every model it has, and checked against small faulty documents so
// that the validator is known to reject what a schema forbids.
#include "tests/cli/json_schema.h"
#include "tests/cli/run_tarq.h"
#include "tests/cli/sample_catalog.h"
#include "tests/cli/scratch_files.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <vector>

namespace tarq::cli::testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

json Schema(const std::string& command) {
    const std::string text =
        ReadFile(SourceDirectory() / "docs" / "schema" / (command + ".schema.json"));
    return json::parse(text);
}

class JsonOutputTest : public SampleCatalogTest {
protected:
    // Runs `tarq COMMAND CATALOG ARGUMENTS... --format json`, expects success and output its
    // schema accepts, and returns the parsed output.
    static json Valid(const std::string& command, const std::vector<std::string>& arguments) {
        std::vector<std::string> line = {command, catalog_};
        line.insert(line.end(), arguments.begin(), arguments.end());
        line.insert(line.end(), {"--format", "json"});
        const TarqResult result = RunTarq(line);
        std::string shown = "tarq " + command;
        for (const std::string& argument : arguments)
            shown += " " + argument;
        SCOPED_TRACE(shown);
        EXPECT_EQ(result.exitStatus, 0) << result.err;
        EXPECT_EQ(result.err, "");
        const json output = json::parse(result.out, nullptr, false);
        EXPECT_TRUE(output.is_object()) << result.out;
        for (const std::string& error : SchemaErrors(Schema(command), output))
            ADD_FAILURE() << error;
        return output;
    }
};

TEST_F(JsonOutputTest, EveryCommandsOutputFitsItsSchema) {
    Valid("check", {});
    Valid("list", {});
    Valid("list", {"0"});
    Valid("find", {"a"});
    // Every fourth model of all lookups (the empty text is in every name): its year ranges,
    // the listings of its first range, and the first of them composed.
    const json everything = Valid("find", {""});
    int models = 0;
    for (const json& match : everything["matches"]) {
        if (match["model"].is_null() || models++ % 4 != 0)
            continue;
        const std::vector<std::string> vehicle = match["arguments"];
        std::vector<std::string> years = vehicle;
        Valid("list", years);
        std::vector<std::string> listing = vehicle;
        listing.insert(listing.begin() + 3, "0");
        Valid("list", listing);
        listing.insert(listing.begin() + 4, "0");
        Valid("show", listing);
    }
    EXPECT_GT(models, 40);
}

TEST_F(JsonOutputTest, UsageOfSampleParts) {
    // The first parts of the sample with a bar code, and so a numerical listing; every fourth
    // also broken into printed pages of a small sheet.
    const std::string parts = ReadFile(SampleSourceDirectory() / "parts_list.txt");
    const std::regex withBarCode(R"re(<part MG="([^"]+)" BC=)re");
    int searched = 0;
    for (auto it = std::sregex_iterator(parts.begin(), parts.end(), withBarCode);
         it != std::sregex_iterator() && searched < 40; ++it, ++searched) {
        Valid("usage", {(*it)[1].str()});
        if (searched % 4 != 0)
            continue;
        const json paged = Valid("usage", {(*it)[1].str(), "--page-height", "60"});
        EXPECT_TRUE(paged.contains("pages"));
    }
    EXPECT_EQ(searched, 40);
}

// The validator finds what a schema forbids, so that a schema test that passes means something.
TEST(JsonSchema, RejectsWhatTheSchemaForbids) {
    const json schema = json::parse(R"({
        "type": "object", "required": ["n", "kind"], "additionalProperties": false,
        "properties": {
            "n": {"type": "integer", "minimum": 0, "maximum": 9},
            "kind": {"enum": ["a", "b"]},
            "list": {"type": "array", "maxItems": 2, "items": {"$ref": "#/$defs/item"}},
            "either": {"anyOf": [{"type": "null"}, {"type": "string", "minLength": 1}]}
        },
        "$defs": {"item": {"type": ["string", "null"]}}
    })");
    struct Case {
        const char* document;
        const char* error; // the start of the one error expected; "" for a valid document
    };
    const Case cases[] = {
        {R"({"n": 3, "kind": "a", "list": ["x", null], "either": null})", ""},
        {R"({"n": 3, "kind": "a", "either": "x"})", ""},
        {R"([])", ": is array"},
        {R"({"kind": "a"})", ": lacks n"},
        {R"({"n": 3, "kind": "c"})", "/kind: \"c\" is not one of"},
        {R"({"n": 10, "kind": "a"})", "/n: 10 is above 9"},
        {R"({"n": -1, "kind": "a"})", "/n: -1 is below 0"},
        {R"({"n": 1.5, "kind": "a"})", "/n: is number"},
        {R"({"n": 3, "kind": "a", "extra": 1})", "/extra: is not a member"},
        {R"({"n": 3, "kind": "a", "list": [1]})", "/list/0: is number"},
        {R"({"n": 3, "kind": "a", "list": ["x", "y", "z"]})", "/list: has more than 2"},
        {R"({"n": 3, "kind": "a", "either": ""})", "/either: matches none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.document);
        const std::vector<std::string> errors = SchemaErrors(schema, json::parse(c.document));
        if (*c.error == '\0') {
            EXPECT_TRUE(errors.empty()) << errors.front();
            continue;
        }
        ASSERT_EQ(errors.size(), 1u) << (errors.empty() ? "" : errors.front());
        EXPECT_EQ(errors.front().rfind(c.error, 0), 0u) << errors.front();
    }
    EXPECT_FALSE(SchemaErrors(json::parse(R"({"pattern": "x"})"), json("x")).empty())
        << "a keyword the validator lacks is an error";
}

} // namespace
} // namespace tarq::cli::testing
