#pragma once

#include "../cli_command.h"

#include <string>

namespace quendal::cli {

// The controller's firmware:
//   firmware indexer 1|2|both FILE.HEX   (VKL) delete, reset, load the indexers
//   firmware system FILE                 delete and load the system (.HEX VKL, .BIN QRA/WRA)
//   firmware bios FILE.BIN               (QRA/WRA) load the BIOS through the bootstrap loaders
// Each erases firmware on the controller and needs --yes; files are read and
// checked whole before anything is sent.
class FirmwareCliCommand final : public CliCommand {
public:
    CLI::App* define(CLI::App& app) override;
    int run(CliContext& context) override;

private:
    CLI::App* m_indexer = nullptr;
    CLI::App* m_system = nullptr;
    CLI::App* m_bios = nullptr;
    std::string m_which;
    std::string m_file;
};

} // namespace quendal::cli
