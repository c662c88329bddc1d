#pragma once

#include "../cli_command.h"

#include <string>

namespace quendal::cli {

// drawing import FILE.plt|FILE.dxf --out FILE.mcf
// drawing show FILE.mcf [--json]
// drawing generate FILE.mcf|FILE.plt|FILE.dxf --out FILE.apr [--format F] [--arcs|--no-arcs]
// Only "generate" with --port talks to a controller: it reads the number
// format and arc support as the motion creator does.
class DrawingCliCommand final : public CliCommand {
public:
    CLI::App* define(CLI::App& app) override;
    bool needsController() const override;
    int run(CliContext& context) override;

private:
    int generate(CliContext& context);

    CLI::App* m_root = nullptr;
    CLI::App* m_import = nullptr;
    CLI::App* m_show = nullptr;
    CLI::App* m_generate = nullptr;
    std::string m_file;
    std::string m_out;
    std::string m_format;
    bool m_json = false;
    bool m_arcs = false;
    bool m_noArcs = false;
};

} // namespace quendal::cli
