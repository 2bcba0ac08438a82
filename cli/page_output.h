#pragma once

// Draws a page, or any page element, into a PDF, PNG or SVG file exactly as the program draws
// it on screen: through the device renderer on the page-file writer's device, at a fixed
// resolution.

#include "platform/page_file_writer.h"

#include <filesystem>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

namespace tarq {
class PageElement;
}

namespace tarq::cli {

// "pdf", "png" or "svg"; empty for anything else.
std::optional<PageFileFormat> ParsePageFormat(std::string_view name);

// Device pixels per inch of each format: PNG at four times 72 dpi; PDF at a printer's 1200;
// SVG at 288, so its coordinates match the PNG's pixels.
int PageFormatResolution(PageFileFormat format);

// Draws `element` so that its extent, with a 4 pt margin all round, fills the output. The
// font table must be loaded (LoadFonts). Messages the renderer would show in a box are
// written to `diagnostics`, one line each. `title` (UTF-8) is the document's title, the text
// the page shows as its heading. The file goes through the safe writer: a file is
// replaced only once the whole drawing is on disk; "-" is standard output. Returns false with
// a one-line reason in `error` when the element is empty or the file cannot be written.
bool WritePageFile(const PageElement& element, const std::string& title, PageFileFormat format,
                   const std::filesystem::path& path, std::ostream& diagnostics,
                   std::string& error);

// Draws `pages` in order, each as WritePageFile draws one element, under one `title`: a PDF is one
// document with a page per element, each page of its own element's size; PNG and SVG are one file
// per element, named after `path` with "-1", "-2", ... after its stem (out.png gives out-1.png,
// out-2.png), all put in place together through the safe writer, or none. Returns false with
// a one-line reason in `error` when there is no page, a page is empty or a file cannot be
// written; then no file is replaced.
bool WritePageFiles(std::span<const PageElement* const> pages, const std::string& title,
                    PageFileFormat format, const std::filesystem::path& path,
                    std::ostream& diagnostics, std::string& error);

} // namespace tarq::cli
