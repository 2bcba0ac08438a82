#pragma once

// Texts in the forms `tarq export` writes them: CSV fields quoted as RFC 4180 asks, JSON
// strings escaped, and the catalogue's names in those forms, each made once.

#include "catalogue/catalog.h"
#include "cli/usage_export.h"
#include "cli/usage_fields.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <mutex>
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
// distinct names, and the lookup of every record's names must stay cheap. Several threads may
// look names up at once: a form once made is read without a lock, and making one (which reads
// the catalogue, whose plain-text buffer is shared) is done under a lock.
class NameForms {
public:
    NameForms(ExportFormat format, Catalog& catalog)
        : format_(format), names_(catalog), byOffset_(catalog.names().size()),
          outside_(MakeForm(std::string_view())) {}

    // The form of the name at `nameOffset`; an offset outside the names block is the empty
    // name. The view stays valid as long as this object.
    std::string_view Find(std::int32_t nameOffset) {
        if (nameOffset < 0 || static_cast<std::size_t>(nameOffset) >= byOffset_.size())
            return *outside_;
        const std::string* form =
            byOffset_[static_cast<std::size_t>(nameOffset)].load(std::memory_order_acquire);
        return form != nullptr ? *form : *Make(nameOffset);
    }

private:
    const std::string* Make(std::int32_t nameOffset);
    const std::string* MakeForm(std::string_view name);

    ExportFormat format_;
    std::mutex making_;                                     // held while a form is made
    DisplayNames names_;                                    // used under the lock only
    std::deque<std::string> forms_;                         // a deque, so the forms never move
    std::vector<std::atomic<const std::string*>> byOffset_; // null until made
    const std::string* outside_;
};

} // namespace tarq::cli
