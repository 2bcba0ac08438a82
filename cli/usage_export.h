#pragma once

// The output of `tarq export`: every usage row of every part, one record per vehicle entry of
// its numerical listing, in parts-list order and within a part in the listing's order.
//
// Columns, in this order: part, upc, pc, product_line, group, make, model, position,
// from_year, to_year, from_month, to_month (months 0 when none). Texts are UTF-8 and agree
// field by field with `tarq usage PART --format json`.
//
// csv: RFC 4180: a header line of the column names, CRLF line ends, a field holding a comma,
//      a quote, CR or LF quoted, its quotes doubled.
// json: one array of objects, keys in column order.
// jsonl: one object per line.

#include "catalogue/catalog.h"
#include "cli/safe_output.h"
#include "lookup/usage_sweep.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarq::cli {

enum class ExportFormat { kCsv, kJson, kJsonl };

// "csv", "json" or "jsonl"; empty for anything else.
std::optional<ExportFormat> ParseExportFormat(std::string_view name);

// The first part of `usage` whose search failed, or null.
const PartUsage* FirstFailedSearch(const std::vector<PartUsage>& usage);

// Takes the next piece of the output, the first `size` bytes of `piece`; false when it
// cannot be written. It may keep the buffer and leave another in its place, of any size (the
// export resizes it), so that pieces are handed on without being copied.
using ExportSink = std::function<bool(std::vector<char>& piece, std::size_t size)>;

// The size the pieces of the output are handed on in: large, so writing them costs few calls,
// and small beside a whole catalogue's formatted rows, which are never held at once.
inline constexpr std::size_t kExportPieceBytes = std::size_t{1} << 20;

// The threads an export formats on unless told otherwise: one per core, at most this many.
inline constexpr unsigned kMostExportThreads = 8;
unsigned DefaultExportThreads();

// Hands the rows of every part of `usage` in `format` to `sink`, in order, in pieces of about
// `pieceBytes` (a record is never split, so a piece can be longer). Parts whose search failed
// must have been refused before. False as soon as the sink fails, which is then not called
// again. With more than one thread, runs of parts are formatted side by side and their pieces
// handed on in order, on the calling thread; the bytes are the same.
bool ExportUsage(Catalog& catalog, const std::vector<PartUsage>& usage, ExportFormat format,
                 const ExportSink& sink, std::size_t pieceBytes = kExportPieceBytes,
                 unsigned threads = DefaultExportThreads());

// ExportUsage into `output`, open and not yet committed, its pieces written on a thread of
// their own (a PieceWriter) while the next ones are formatted. False with the error of the
// write that failed, after which nothing more was written.
bool WriteUsageExport(Catalog& catalog, const std::vector<PartUsage>& usage, ExportFormat format,
                      OutputFile& output, std::string& error,
                      std::size_t pieceBytes = kExportPieceBytes,
                      unsigned threads = DefaultExportThreads());

} // namespace tarq::cli
