#pragma once

// Finding, opening and loading the catalogue file at start-up, and the version and date texts
// of the program.

#include "app/data_file.h"
#include "lookup/htarq_lookup.h"
#include "platform/dialog_questions.h"
#include "platform/font_source.h"
#include "platform/ui_services.h"

#include <memory>
#include <string>

namespace tarq {

inline constexpr const char* kDataFileFilter =
    "HTARQ x87 Files (*.x87)|*.x87|All Files (*.*)|*.*||";
inline constexpr const char* kFileNotFoundReason = "filename or path not found.";
inline constexpr const char* kAccessDeniedReason = "access denied.";
inline constexpr const char* kUnknownReason = "reason unknown.";

// Why `path` cannot be opened, from a test for read access: a missing file or folder, denied
// access, or anything else (a test that passes included, as for a folder).
std::string OpenFailureReason(const std::string& path);

// Opens `path` for binary reading into `stream`. A folder is no file: it is refused.
bool OpenBinaryFile(std::ifstream& stream, const std::string& path);

// What opening the catalogue gives the document: its title and the lookup session.
class DataFileTarget {
public:
    virtual ~DataFileTarget() = default;
    virtual void SetTitle(const std::string& title) = 0;
    virtual void SetLookupSession(std::unique_ptr<HTARQlookup> session) = 0;
};

// What start-up asks of the user and the machine.
struct StartupServices {
    UiServices& ui;
    DialogQuestions& dialogs;
    FontSource& fonts;
};

class DataFileLocator {
public:
    virtual ~DataFileLocator() = default;

    // "Ver 1.3".
    std::string VersionText() const;
    // Titles the document, opens `file` (asking for another file until one opens or the user
    // cancels), loads the catalogue, checks the fonts and gives the document its lookup
    // session. False when the program is to end: the user cancelled, or the catalogue or the
    // fonts failed (the user has been told why).
    bool OpenDataFile(DataFile& file, DataFileTarget& document, StartupServices& services) const;
    // The executable's date and the catalogue's modified date, "UNKNOWN" when it has none.
    std::string AboutDatesText(const Catalog& catalog) const;
};

} // namespace tarq
