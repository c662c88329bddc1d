#pragma once

#include "app/string_table.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quendal {

// Menu text and status-bar prompt of one command in both languages. The
// prompt holds the status text, a line break and the tool tip.
struct CommandText {
    int id;
    std::string_view menuGerman;
    std::string_view menuEnglish;
    std::string_view promptGerman;
    std::string_view promptEnglish;
};

// Entries of a menu: a command id, or one of the markers below.
namespace menu {
inline constexpr int Separator = 0;
inline constexpr int ControllerTypeMenu = -1; // the three controller types
inline constexpr int AddressMenu = -2;        // the sixteen addresses
inline constexpr int RecentFiles = -3;        // the recent-file list
// Sub menus of the Transmission menu (entries in CommandTable::submenu).
inline constexpr int SendMenu = -4;
inline constexpr int ReceiveMenu = -5;
inline constexpr int DeleteMenu = -6;
inline constexpr int CardSendMenu = -7;
inline constexpr int CardReceiveMenu = -8;
inline constexpr int CardDeleteMenu = -9;
} // namespace menu

struct MenuDefinition {
    std::string_view titleGerman;
    std::string_view titleEnglish;
    std::vector<int> entries;
};

// The main window's menus and the texts of every command.
class CommandTable {
public:
    static std::span<const CommandText> commands();
    static const CommandText* find(int id);
    static const std::vector<MenuDefinition>& mainMenu();

    static std::string menuText(int id, Language language);
    // Status-bar prompt without the tool tip.
    static std::string prompt(int id, Language language);
    static std::string toolTip(int id, Language language);
    static std::string menuTitle(const MenuDefinition& menu, Language language);
    // The sub menu a marker stands for, with its titles and entries; null
    // for the markers whose entries the main window fills itself.
    static const MenuDefinition* submenu(int marker);
    // Titles of the sub menus, which have no command of their own.
    static std::string submenuTitle(int marker, Language language);
};

} // namespace quendal
