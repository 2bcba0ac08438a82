#pragma once

// Writes drawn pages to a file: a PDF document of one or more pages, a PNG image or an SVG
// drawing. Pages are drawn through the abstract device context, so one drawing serves every
// format.

#include "platform/device_context.h"

#include <filesystem>
#include <functional>
#include <span>
#include <string>

namespace tarq {

enum class PageFileFormat { kPdf, kPng, kSvg };

// The page in device pixels and the resolution they are drawn at; the file's page or image
// size follows from both.
struct PageFileSize {
    int width = 0;
    int height = 0;
    int dotsPerInch = 0;
};

// One page of a document: its size and what is drawn on it.
struct PageFilePage {
    PageFileSize size;
    std::function<void(DeviceContext&)> draw;
};

class PageFileWriter {
public:
    virtual ~PageFileWriter() = default;

    // Writes `path` in `format`: white paper of `size`, on which `draw` is called once with a
    // device whose pixel (0, 0) is the page's top left corner. Returns false with a one-line
    // reason in `error` when the file cannot be made or written.
    virtual bool Write(PageFileFormat format, const PageFileSize& size,
                       const std::filesystem::path& path,
                       const std::function<void(DeviceContext&)>& draw, std::string& error) = 0;

    // Writes `path` as one PDF document of `pages`, in order, each page of its own size and
    // drawn as Write draws one, all at the first page's resolution. Returns false with a one-line
    // reason in `error` when there is no page or the file cannot be made or written.
    virtual bool WritePdfPages(const std::filesystem::path& path,
                               std::span<const PageFilePage> pages, std::string& error) = 0;

    // The title of the files written from now on, in UTF-8: a PDF's document title, an SVG's
    // title element. Empty leaves them untitled.
    virtual void SetDocumentTitle(const std::string& title) = 0;
};

} // namespace tarq
