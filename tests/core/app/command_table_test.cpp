/*
 * Checks the static menu and command tables of the application. Every command reachable from the
 * main menu must have texts in both languages and appear once, and the transmission menu must hold
 * the card submenus. Several lookups must return fixed texts. Further tests cover which commands
 * are greyed out for a controller type and connection mode, how a command or class name maps to a
 * live window kind, and how DocumentTypes routes a file to its handler by extension.
 * collectCommands flattens a menu tree, so that whole submenus can be compared as lists.
 */
#include "app/command_availability.h"
#include "app/command_ids.h"
#include "app/command_table.h"
#include "app/document_types.h"
#include "app/live_window_kind.h"
#include "app/string_table.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace quendal;

namespace {

// Every command under `entries`, sub menus included, in menu order.
void collectCommands(const std::vector<int>& entries, std::vector<int>& ids) {
    // A submenu marker is descended into in place, so its commands appear where the marker sits;
    // entries that are neither a submenu nor positive are skipped.
    for (const int id : entries) {
        if (const MenuDefinition* sub = CommandTable::submenu(id))
            collectCommands(sub->entries, ids);
        else if (id > 0)
            ids.push_back(id);
    }
}

// Lists the commands below one submenu marker, with its nested submenus flattened.
std::vector<int> commandsUnder(int marker) {
    std::vector<int> ids;
    collectCommands(CommandTable::submenu(marker)->entries, ids);
    return ids;
}

TEST(CommandTableTest, EveryMenuEntryHasTextAndPromptInBothLanguages) {
    std::vector<int> ids;
    for (const MenuDefinition& menu : CommandTable::mainMenu())
        collectCommands(menu.entries, ids);
    // Every command needs a menu text, a status prompt and a tool tip, in German and English
    // alike.
    for (const int id : ids) {
        for (const Language language : {Language::German, Language::English}) {
            EXPECT_FALSE(CommandTable::menuText(id, language).empty()) << id;
            EXPECT_FALSE(CommandTable::prompt(id, language).empty()) << id;
            EXPECT_FALSE(CommandTable::toolTip(id, language).empty()) << id;
        }
    }
}

TEST(CommandTableTest, NornCardCommandsSitInTheirOwnSubmenusOfSendReceiveDelete) {
    using namespace cmd;
    using namespace menu;
    // The fourth main menu is the transmission menu, as its English title checks.
    const auto& transmission = CommandTable::mainMenu()[3].entries;
    EXPECT_EQ(CommandTable::menuTitle(CommandTable::mainMenu()[3], Language::English),
              "&Transmission");
    for (const int sub : {SendMenu, ReceiveMenu, DeleteMenu})
        EXPECT_NE(std::find(transmission.begin(), transmission.end(), sub), transmission.end());
    EXPECT_EQ(commandsUnder(CardSendMenu),
              (std::vector<int>{CardSendProgram, CardSendParameter, CardSendRegister}));
    EXPECT_EQ(commandsUnder(CardReceiveMenu),
              (std::vector<int>{CardReceiveProgram, CardReceiveParameter, CardReceiveRegister,
                                CardDirectory}));
    EXPECT_EQ(
        commandsUnder(CardDeleteMenu),
        (std::vector<int>{CardDeleteProgram, CardDeleteParameter, CardDeleteRegister, CardFormat}));
    // SendMenu yields the plain send commands followed by the card ones, because the card send
    // submenu sits inside it.
    EXPECT_EQ(commandsUnder(SendMenu),
              (std::vector<int>{SendProgram, SendParameter, SendRegister, CardSendProgram,
                                CardSendParameter, CardSendRegister}));
    EXPECT_EQ(CommandTable::submenuTitle(CardReceiveMenu, Language::English), "&NornCard");
    EXPECT_EQ(CommandTable::submenuTitle(DeleteMenu, Language::German), "&Löschen");
    // Each command sits in the menus once.
    std::vector<int> all;
    for (const MenuDefinition& m : CommandTable::mainMenu())
        collectCommands(m.entries, all);
    // Sorting brings equal ids side by side, so adjacent_find finds one only if some command is
    // listed twice.
    std::sort(all.begin(), all.end());
    EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end());
}

TEST(CommandTableTest, PromptsAndAddressTexts) {
    EXPECT_EQ(CommandTable::prompt(cmd::SearchController, Language::English),
              "Searches the connected controller.");
    EXPECT_EQ(CommandTable::toolTip(cmd::SearchController, Language::English), "Search controller");
    EXPECT_EQ(CommandTable::prompt(cmd::TypePrqAlpha, Language::English),
              "Set controller type to PRQ, DYL alpha 6 signs");
    EXPECT_EQ(CommandTable::menuText(cmd::Address0 + 11, Language::German), "Adresse B");
    EXPECT_EQ(CommandTable::menuText(cmd::DirectMode, Language::German), "&Direktbetrieb");
}

TEST(CommandAvailabilityTest, TypeAndModeGreyOutCommands) {
    using enum ConnectionMode;
    struct Case {
        int id;
        ControllerType type;
        ConnectionMode mode;
        bool disabled;
    };
    // Each row gives a command, a type, a mode and whether it must be disabled. The same command
    // can be enabled under one mode and disabled under another, as FirmwareUpdate is for Vkl over
    // DirectEthernet and over ComServer.
    const Case cases[] = {
        {cmd::SearchController, ControllerType::QraWra, Serial, false},
        {cmd::SearchController, ControllerType::PrqAlpha, Serial, true},
        {cmd::SearchController, ControllerType::Vkl, DirectEthernet, true},
        {cmd::SearchController, ControllerType::Vkl, ComServer, true},
        {cmd::CurrentSettings, ControllerType::PrqAlpha, Serial, true},
        {cmd::Reset, ControllerType::PrqAlpha, Serial, true},
        {cmd::Reset, ControllerType::Vkl, ComServer, false},
        {cmd::StatusMonitor, ControllerType::PrqAlpha, Serial, true},
        {cmd::Password, ControllerType::PrqAlpha, Serial, true},
        {cmd::Password, ControllerType::QraWra, Serial, false},
        {cmd::FirmwareUpdate, ControllerType::Vkl, ComServer, true},
        {cmd::FirmwareUpdate, ControllerType::Vkl, DirectEthernet, false},
        {cmd::FirmwareUpdate, ControllerType::PrqAlpha, Serial, true},
        {cmd::FirmwareInformation, ControllerType::PrqAlpha, ComServer, false},
        {cmd::CardSendProgram, ControllerType::PrqAlpha, Serial, false},
        {cmd::CardFormat, ControllerType::PrqAlpha, DirectEthernet, false},
        {cmd::CardReceiveRegister, ControllerType::QraWra, Serial, true},
        {cmd::CardDeleteParameter, ControllerType::Vkl, Serial, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CommandAvailability::disabledFor(c.id, c.type, c.mode), c.disabled) << c.id;
}

TEST(LiveWindowKindsTest, IoMonitorFollowsTheType) {
    EXPECT_EQ(LiveWindowKinds::forCommand(cmd::IoMonitor, ControllerType::Vkl)->titleId, 10100);
    EXPECT_EQ(LiveWindowKinds::forCommand(cmd::IoMonitor, ControllerType::QraWra)->titleId, 10103);
    EXPECT_EQ(LiveWindowKinds::forCommand(cmd::DirectMode, ControllerType::QraWra)->slot, 1);
    // A command that opens no live window gives a null kind.
    EXPECT_EQ(LiveWindowKinds::forCommand(cmd::Reset, ControllerType::QraWra), nullptr);
    EXPECT_EQ(StringTable::instance().text(10101, Language::English), "Direct mode");
}

TEST(LiveWindowKindsTest, PrqIoMonitorHasItsOwnCaption) {
    // The string table is one shared instance, so this language choice also holds for tests run
    // after this one.
    StringTable::instance().setLanguage(Language::English);
    const LiveWindowKind& qra = *LiveWindowKinds::byClassName("CIoMonQRA");
    EXPECT_EQ(LiveWindowKinds::captionOf(qra, ControllerType::PrqAlpha), "IO-Monitor PRQ");
    EXPECT_EQ(LiveWindowKinds::captionOf(qra, ControllerType::QraWra), "IO-Monitor QRA");
    // The extended status monitor keeps this caption even with the language set to English.
    EXPECT_EQ(LiveWindowKinds::captionOf(*LiveWindowKinds::byClassName("CStatusErweitert"),
                                         ControllerType::PrqAlpha),
              "Statusmonitor");
}

TEST(DocumentTypesTest, RoutesByExtensionIgnoringCase) {
    DocumentTypes types;
    std::vector<std::string> opened;
    types.add({"Programm", ".apr", "Programm Dateien (*.apr)", [&](const std::filesystem::path& p) {
                   opened.push_back(p.string());
                   return true;
               }});
    // The extension matches regardless of case.
    EXPECT_TRUE(types.open("/tmp/A.APR"));
    EXPECT_FALSE(types.open("/tmp/a.apa"));
    // An unknown extension and a missing extension both return false without calling any handler,
    // which the single entry in opened confirms.
    EXPECT_FALSE(types.open("/tmp/noextension"));
    EXPECT_EQ(opened, std::vector<std::string>{"/tmp/A.APR"});
}

} // namespace
