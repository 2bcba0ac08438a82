#pragma once

// A document to print: a small catalogue written to a scratch folder and opened as start-up
// opens it, driven through scripted dialogs. The light truck "Cedar Pickup" lists part 1234;
// the passenger car make "Alder" has as many models using part 1234 as asked for, so its
// numerical listing is as long as a test needs.

#include "app/htarq_doc.h"
#include "platform/testing/memory_settings_store.h"
#include "platform/testing/scripted_dialogs.h"
#include "platform/testing/scripted_ui.h"

#include <filesystem>
#include <memory>
#include <vector>

namespace tarq::testing {

class PrintedDocument {
public:
    // Loads the font table once per process. The stored header texts are complete, so
    // printing opens no dialog, unless the test changes them before the first start.
    explicit PrintedDocument(int alderModels = 1);
    ~PrintedDocument();
    PrintedDocument(const PrintedDocument&) = delete;
    PrintedDocument& operator=(const PrintedDocument&) = delete;

    // The first start, with the category dialog cancelled: the start page is shown.
    void Start();
    // Shows the pickup's listing, with part 1234 quoted when `quoted`.
    void ShowListing(bool quoted);
    // Shows the numerical listing of part 1234.
    void ShowNumericalListing();
    // The answers to the dialogs shown next.
    void Answer(std::vector<ScriptedDialogs::Answer> answers);

    CHTARQDoc& document() { return *document_; }

    ScriptedDialogs dialogs;
    ScriptedUi ui;
    MemorySettingsStore store;

private:
    std::filesystem::path folder_;
    DataFile file_;
    std::unique_ptr<CHTARQDoc> document_;
};

} // namespace tarq::testing
