#pragma once

// Writes one drawn page to a file: a PDF document, a PNG image or an SVG drawing. The page is
// drawn through the abstract device context, so one drawing serves every format.

#include "platform/device_context.h"

#include <filesystem>
#include <functional>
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

class PageFileWriter {
public:
    virtual ~PageFileWriter() = default;

    // Writes `path` in `format`: white paper of `size`, on which `draw` is called once with a
    // device whose pixel (0, 0) is the page's top left corner. Returns false with a one-line
    // reason in `error` when the file cannot be made or written.
    virtual bool Write(PageFileFormat format, const PageFileSize& size,
                       const std::filesystem::path& path,
                       const std::function<void(DeviceContext&)>& draw, std::string& error) = 0;
};

} // namespace tarq
