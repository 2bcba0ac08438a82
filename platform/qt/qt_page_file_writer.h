#pragma once

// The page-file writer of the command-line tool, drawing with Qt's painters: a PDF writer, an
// image, an SVG generator.

#include "platform/page_file_writer.h"

#include <memory>

namespace tarq {

// Qt draws text only while an application object exists. When the process has none, the
// writer makes one for its own lifetime (on the off-screen platform unless QT_QPA_PLATFORM
// names another) and registers the program's bundled fonts with it, so create the writer
// just before drawing and drop it afterwards, before the process ends.
std::unique_ptr<PageFileWriter> CreateQtPageFileWriter();

} // namespace tarq
