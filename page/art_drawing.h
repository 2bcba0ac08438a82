#pragma once

// A vector drawing placed on a page: a string of one-letter drawing commands with their
// numeric operands, read from an art file (art_reader.h) and interpreted by the renderer.
// Until a drawing is loaded it draws as a filled red placeholder box of its extent.

#include "page/page_element.h"

#include <vector>

namespace tarq {

// The fill of the placeholder box: red 255, green 64, blue 64.
inline constexpr std::int32_t kArtPlaceholderFill = 4210943;

class ArtDrawing : public PageElement {
public:
    // Draws the commands so that the drawing's centre lands on `origin`, or the placeholder
    // box when no drawing is loaded; nothing when the extent there is not visible.
    void Draw(const PagePoint& origin, Renderer& renderer) const override;

    bool HasCommands() const { return !commands_.empty(); }
    // The NUL-terminated command letters; null when no drawing is loaded. `J` and `j` are
    // followed by a code byte ('0', '1' or '2') instead of an operand.
    const char* Commands() const { return commands_.empty() ? nullptr : commands_.data(); }
    // The operand block: element 0 holds the number of elements as a float, the operands of
    // the commands follow in order. Empty when no drawing is loaded.
    const std::vector<float>& Operands() const { return operands_; }
    // The centre of the drawing's bounding box as it was in the file, page units, y down.
    const PagePoint& Centre() const { return centre_; }

    // Sets the extent (centred on (0, 0)) and the centre from a bounding box.
    void SetBounds(const PageRect& extent, const PagePoint& centre);
    // Takes a loaded drawing: `commands` ends with a 0, `operands` starts with its own size.
    void SetDrawing(std::vector<char> commands, std::vector<float> operands);
    // Drops the drawing, keeping extent and centre.
    void ClearDrawing();

private:
    std::vector<char> commands_;
    std::vector<float> operands_;
    PagePoint centre_;
};

} // namespace tarq
