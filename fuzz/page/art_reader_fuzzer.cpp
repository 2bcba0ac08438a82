// Reads arbitrary bytes as an art file. A drawing that is accepted must be self-consistent
// (its commands consume exactly its operands, its extent is centred) and must draw without an
// unknown command, without touching operands it does not have and without leaving device
// objects behind. A rejected file gives exactly one message and, read into a fresh drawing,
// leaves it without commands.
#include "page/art_drawing.h"
#include "page/art_reader.h"
#include "page/gdi_art_interpreter.h"
#include "platform/testing/recording_device_context.h"
#include "platform/testing/scripted_ui.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

namespace {

// True when the commands use exactly the operands after element 0, every cap and join has
// its code byte and a highlight, if any, comes last.
bool ConsistentDrawing(const tarq::ArtDrawing& art) {
    const std::vector<float>& operands = art.Operands();
    if (operands.empty() || operands[0] != static_cast<float>(operands.size()))
        return false;
    std::size_t used = 0;
    for (const char* command = art.Commands(); *command != '\0'; ++command) {
        const int count = tarq::ArtOperandCount(*command);
        if (count < 0)
            return false;
        if (*command == 'Q' && command[1] != '\0')
            return false;
        // Cap and join keep their number as a code byte, not as an operand.
        if (*command == 'J' || *command == 'j') {
            ++command;
            if (*command != '0' && *command != '1' && *command != '2')
                return false;
            continue;
        }
        used += static_cast<std::size_t>(count);
    }
    return used + 1 == operands.size();
}

bool Centred(const tarq::ArtDrawing& art) {
    const tarq::PageRect& extent = art.Extent();
    const std::int64_t sumX = std::int64_t{extent.left} + extent.right;
    const std::int64_t sumY = std::int64_t{extent.top} + extent.bottom;
    return extent.left <= extent.right && extent.top <= extent.bottom && sumX >= -1 && sumX <= 1 &&
           sumY >= -1 && sumY <= 1;
}

// Draws the commands on a recording device on the highlight paper, so highlights are filled
// too. The operands are copied to an array of exactly their size, so a read past them is
// caught.
bool DrawsCleanly(const tarq::ArtDrawing& art) {
    tarq::testing::RecordingDeviceContext device(tarq::DeviceResolution{96, 96});
    tarq::ScriptedUi ui;
    const std::vector<float>& operands = art.Operands();
    std::vector<float> exact(operands.begin() + 1, operands.end());
    tarq::GdiArtInterpreter(device, ui, tarq::kHighlightPaper, 96, 96, 0, 0)
        .Run(art.Commands(), exact.data());
    return ui.MessageTexts().empty() && device.Misuses().empty() && device.LiveObjectCount() == 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::ostringstream diagnostics;
    tarq::ArtDrawing art;
    const bool read = tarq::ReadArt(in, diagnostics, art);
    const std::string message = diagnostics.str();
    if (!read) {
        if (message.empty() || message.find('\n') != std::string::npos || art.HasCommands())
            __builtin_trap();
        return 0;
    }
    if (!message.empty() || !art.HasCommands() || !ConsistentDrawing(art) || !Centred(art))
        __builtin_trap();
    if (!DrawsCleanly(art))
        __builtin_trap();
    return 0;
}
