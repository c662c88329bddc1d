#include "app/command_availability.h"
#include "app/command_ids.h"
#include "app/command_table.h"
#include "app/document_types.h"
#include "app/live_window_kind.h"
#include "app/string_table.h"

#include <gtest/gtest.h>

using namespace quendal;

namespace {

TEST(CommandTableTest, EveryMenuEntryHasTextAndPromptInBothLanguages) {
    for (const MenuDefinition& menu : CommandTable::mainMenu()) {
        for (const int id : menu.entries) {
            if (id <= 0)
                continue;
            for (const Language language : {Language::German, Language::English}) {
                EXPECT_FALSE(CommandTable::menuText(id, language).empty()) << id;
                EXPECT_FALSE(CommandTable::prompt(id, language).empty()) << id;
                EXPECT_FALSE(CommandTable::toolTip(id, language).empty()) << id;
            }
        }
    }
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
    EXPECT_EQ(LiveWindowKinds::forCommand(cmd::Reset, ControllerType::QraWra), nullptr);
    EXPECT_EQ(StringTable::instance().text(10101, Language::English), "Direct mode");
}

TEST(DocumentTypesTest, RoutesByExtensionIgnoringCase) {
    DocumentTypes types;
    std::vector<std::string> opened;
    types.add({"Programm", ".apr", "Programm Dateien (*.apr)", [&](const std::filesystem::path& p) {
                   opened.push_back(p.string());
                   return true;
               }});
    EXPECT_TRUE(types.open("/tmp/A.APR"));
    EXPECT_FALSE(types.open("/tmp/a.apa"));
    EXPECT_FALSE(types.open("/tmp/noextension"));
    EXPECT_EQ(opened, std::vector<std::string>{"/tmp/A.APR"});
}

} // namespace
