#pragma once

// The main frame's resource tables (menu, accelerators and toolbar 128, and the string table),
// read from the compiled-in resources "frame/*.json" when the frame is created.

#include <QKeySequence>
#include <QSize>
#include <QString>
#include <map>
#include <optional>
#include <vector>

namespace tarq {

// One menu item; a separator has command 0.
struct MenuItem {
    int command = 0;
    QString text; // with "&" mnemonics and the key after a tab, as shown
    bool checkable = false;
};

struct MenuPopup {
    QString text;
    std::vector<MenuItem> items;
};

struct Accelerator {
    QKeySequence key;
    int command = 0;
};

// One toolbar button; a separator has command 0.
struct ToolbarButton {
    int command = 0;
    QString icon; // resource path of its SVG image
};

struct ToolbarTable {
    QSize buttonSize;
    std::vector<ToolbarButton> buttons;
};

// A command's status prompt: the status-bar text, then after a line break its tooltip.
struct CommandPrompt {
    QString statusTip;
    QString toolTip;
};

struct FrameTables {
    std::vector<MenuPopup> menu;
    std::vector<Accelerator> accelerators;
    ToolbarTable toolbar;
    std::map<int, QString> strings;

    // The string numbered `id`; empty when the table has none.
    QString String(int id) const;
    CommandPrompt Prompt(int command) const;
};

// Reads the four tables. A table that is missing or malformed is a fault of the build: empty,
// with `error` naming the table.
std::optional<FrameTables> ReadFrameTables(QString& error);

} // namespace tarq
