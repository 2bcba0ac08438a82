#pragma once

// Texts in the forms `tarq export` writes them: CSV fields quoted as RFC 4180 asks, JSON
// strings escaped, and the catalogue's names in those forms, each made once.

#include "catalogue/catalog.h"
#include "cli/usage_export.h"
#include "cli/usage_fields.h"

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace tarq::cli {

// Appends `field` as a CSV field: quoted, its quotes doubled, when it holds a comma, a quote,
// CR or LF; as it is otherwise.
void AppendCsvField(std::string& out, std::string_view field);

// Appends UTF-8 `text` as a JSON string: quotes and backslashes escaped, LF, CR and tab as
// \n, \r and \t, every other control character as \u00XX.
void AppendJsonString(std::string& out, std::string_view text);

// Appends `text` as a field of `format`: a CSV field or a JSON string.
void AppendField(std::string& out, std::string_view text, ExportFormat format);

// Whether position codes are written as they are in `format`: ASCII printing characters
// (which UTF-8 writes as themselves) that the format neither quotes nor escapes.
bool IsPlainPosition(std::string_view codes, ExportFormat format);

// The quoted forms of the catalogue's names, each made on first use and found by the name's
// offset in the names block in one step: a whole catalogue has millions of records but few
// distinct names, and the lookup of every record's names must stay cheap.
class NameForms {
public:
    NameForms(ExportFormat format, Catalog& catalog)
        : format_(format), names_(catalog), byOffset_(catalog.names().size()),
          outside_(MakeForm(std::string_view())) {}

    // The form of the name at `nameOffset`; an offset outside the names block is the empty
    // name. The view stays valid as long as this object.
    std::string_view Find(std::int32_t nameOffset) {
        if (nameOffset < 0 || static_cast<std::size_t>(nameOffset) >= byOffset_.size())
            return outside_;
        std::string_view& form = byOffset_[static_cast<std::size_t>(nameOffset)];
        if (form.data() == nullptr)
            form = MakeForm(names_.At(nameOffset));
        return form;
    }

private:
    std::string_view MakeForm(std::string_view name);

    ExportFormat format_;
    DisplayNames names_;
    std::deque<std::string> forms_;          // a deque, so the forms never move
    std::vector<std::string_view> byOffset_; // no data until made
    std::string_view outside_;
};

} // namespace tarq::cli
