/*
 * Wires the "drawing" subcommand tree (import, show, generate) to DrawingTool. define keeps
 * pointers to the root app and each subcommand, so that run and needsController can later ask
 * which one CLI11 parsed. run dispatches to import, then show, and otherwise falls through to
 * generate. Only generate with the root --port option reads the number format and arc support from
 * the controller. Explicit flags then override what was read.
 */
#include "drawing_cli_command.h"

#include "commands/drawing_tool.h"
#include "motion/motion_controller_info.h"

#include <CLI/CLI.hpp>

namespace quendal::cli {

CLI::App* DrawingCliCommand::define(CLI::App& app) {
    // The root is kept so that needsController can look for the global --port option after
    // parsing.
    m_root = &app;
    CLI::App* drawing = app.add_subcommand(
        "drawing", "Drawings: import HPGL/DXF, show, generate a program (no controller needed)");
    // Exactly one of import, show or generate must be given, which is why run may treat "neither
    // import nor show" as generate.
    drawing->require_subcommand(1);

    m_import = drawing->add_subcommand("import", "Import an HPGL or DXF file into a .mcf drawing");
    m_import->add_option("FILE", m_file, "HPGL (.plt) or DXF (.dxf) file")
        ->type_name("")
        ->required()
        ->check(CLI::ExistingFile);
    m_import->add_option("--out", m_out, "Drawing to write (.mcf)")->type_name("FILE")->required();

    m_show = drawing->add_subcommand("show", "List a drawing's objects, one per line");
    m_show->add_option("FILE", m_file, "Drawing (.mcf), or an HPGL/DXF file")
        ->type_name("")
        ->required()
        ->check(CLI::ExistingFile);
    m_show->add_flag("--json", m_json, "A JSON array of objects instead");

    m_generate = drawing->add_subcommand(
        "generate", "Write the program a drawing generates (format and arcs from the flags, or "
                    "from the controller with --port)");
    m_generate->add_option("FILE", m_file, "Drawing (.mcf), HPGL (.plt) or DXF (.dxf) file")
        ->type_name("")
        ->required()
        ->check(CLI::ExistingFile);
    m_generate->add_option("--out", m_out, "Program file to write (.apr)")
        ->type_name("FILE")
        ->required();
    m_generate->add_option("--format", m_format, "Number format of the coordinates (default %0.3f)")
        ->type_name("\"%0.Nf\"")
        ->check([](const std::string& text) {
            return NumberFormat::parse(text) ? std::string()
                                             : std::string("--format takes \"%0.Nf\", N up to 12");
        });
    auto* arcs =
        m_generate->add_flag("--arcs", m_arcs, "Arc support: arcs as KR/KS/KW, lines without H");
    // excludes makes the two flags mutually exclusive, so at most one of m_arcs and m_noArcs is
    // true.
    m_generate->add_flag("--no-arcs", m_noArcs, "No arc support: lines end with H (default)")
        ->excludes(arcs);
    return drawing;
}

bool DrawingCliCommand::needsController() const {
    // The pointers are null until define has run, so each is tested before use.
    return m_generate && m_generate->parsed() && m_root && m_root->count("--port") > 0;
}

int DrawingCliCommand::run(CliContext& context) {
    if (m_import->parsed())
        return DrawingTool::importTo(m_file, m_out, context.out, context.err);
    if (m_show->parsed())
        return DrawingTool::show(m_file, m_json, context.out, context.err);
    return generate(context);
}

int DrawingCliCommand::generate(CliContext& context) {
    // Without a controller the defaults are three decimals ("%0.3f") and no arc support.
    NumberFormat format(3);
    bool arcSupport = false;
    if (needsController()) {
        const MotionControllerInfo info =
            MotionControllerInfo::read(context.link, context.options.type);
        // A drawing moves two axes, so a controller reporting 0 or 1 axis is refused before
        // anything is generated.
        if (info.axisCount < 2) {
            context.err << "The controller has fewer than two axes: no drawing can run on it.\n";
            return ExitRefused;
        }
        format = info.numberFormat;
        arcSupport = info.arcSupport;
    }
    // Flags win over the controller's values. For example, a controller with arcSupport true plus
    // --no-arcs leaves m_arcs false, so arcSupport becomes false.
    if (!m_format.empty())
        format = *NumberFormat::parse(m_format);
    if (m_arcs || m_noArcs)
        arcSupport = m_arcs;
    return DrawingTool::generate(m_file, m_out, format, arcSupport, context.out, context.err);
}

} // namespace quendal::cli
