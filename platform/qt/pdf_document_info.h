#pragma once

// Finishing touches on a PDF document as Qt's PDF writer makes it, so that it behaves as a
// document: the same drawing gives the same bytes, and its text copies with blanks.

#include <cstdint>
#include <optional>
#include <string>

namespace tarq {

// The creation time a document records: the seconds since 1970 in SOURCE_DATE_EPOCH when it
// is set, none when it is unset or empty. Returns false with a one-line reason in `error`
// when it is set to anything but a number of seconds.
bool DocumentCreationTime(std::optional<std::int64_t>& seconds, std::string& error);

// Rewrites `pdf` in place: its /CreationDate becomes `creationTime` in UTC, or goes when there
// is none; every text-to-Unicode map that reads a glyph as a tab reads it as a blank (Qt maps
// a tab to the font's blank glyph and then names that glyph after the lowest character that
// reaches it). The cross-reference table follows the moved bytes. Returns false, leaving
// `pdf` as it was, when its layout is not the one this reads.
bool FinishPdfDocument(std::string& pdf, std::optional<std::int64_t> creationTime);

} // namespace tarq
