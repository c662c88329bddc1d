/*
 * Sends a parameter file and a register file to a Vkl controller, reads both sets back into new
 * documents, saves those and compares the saved bytes with the sent ones. The trip runs once on
 * the in-process simulated line and once through a simulator served on a pseudo-terminal at 115200
 * baud. Equal bytes show that values and file layout survive editor, transfer and file format in
 * both directions.
 */
#include "documents/parameter_doc.h"
#include "documents/parameter_view.h"
#include "documents/register_doc.h"
#include "documents/register_view.h"
#include "grid/cell_table.h"
#include "sim_server.h"
#include "transfer/parameter_transfer.h"
#include "transfer/register_transfer.h"
#include "transfer/transfer_context.h"
#include "transfer_fixture.h"

#include <gtest/gtest.h>

namespace quendal {
namespace {

using test::TempDir;

// A two-axis VKL parameter file made with the editor from the defaults.
std::filesystem::path writeParameterFile(const TempDir& dir) {
    test::ScriptedOperator op;
    AppState state;
    CParameterDoc doc;
    CellTable grid(1, 3);
    CParameterView view(doc, grid);
    // Opens the default Vkl set, adds a second axis set and changes three values. 49 + 3 is
    // parameter 3 of axis 2, as each axis has 49.
    EXPECT_TRUE(view.open(state, ControllerType::Vkl, Language::German, op));
    view.addParameterSet();
    view.setValue(14, "12300");
    view.setValue(49 + 3, "0.025");
    view.setValue(49 + 7, "2400000");
    const auto path = dir.path("sent.apa");
    EXPECT_TRUE(doc.saveFile(path)) << doc.lastError();
    return path;
}

std::filesystem::path writeRegisterFile(const TempDir& dir) {
    std::string text;
    // Register i holds 7i − 3000, from −2993 at register 1 to 4000 at register 1000, so both signs
    // are sent.
    for (int i = 1; i <= 1000; ++i)
        text += std::to_string(i * 7 - 3000) + "\r\n";
    return dir.file("sent.are", text);
}

// Sends both files to the controller behind `link`, reads both sets back into
// new documents and saves those; the saved files must equal the sent ones.
void roundTrip(ControllerLink& link, test::ScriptedOperator& op) {
    TempDir dir;
    AppState state;
    // The context starts with no hooks; each receive below sets its own document hook first.
    TransferContext ctx{link, op, state, {}};
    const auto parameters = writeParameterFile(dir);
    const auto registers = writeRegisterFile(dir);

    // The two files are queued in the order the two transmits ask for one: parameters, then
    // registers.
    op.files = {parameters, registers};
    ASSERT_TRUE(ParameterTransfer(ctx).TransmitParameters());
    ASSERT_TRUE(RegisterTransfer(ctx).TransmitRegisters());

    CParameterDoc parameterDoc;
    CellTable parameterGrid(1, 3);
    CParameterView parameterView(parameterDoc, parameterGrid);
    ctx.hooks.openReceivedParameters = [&] {
        ASSERT_TRUE(parameterView.open(state, ControllerType::Vkl, Language::German, op));
    };
    ASSERT_TRUE(ParameterTransfer(ctx).ReceiveParameters());
    CRegisterDoc registerDoc;
    CellTable registerGrid(1, 3);
    CRegisterView registerView(registerDoc, registerGrid);
    ctx.hooks.openReceivedRegisters = [&] { registerView.open(state); };
    ASSERT_TRUE(RegisterTransfer(ctx).ReceiveRegisters());

    ASSERT_TRUE(parameterDoc.saveFile(dir.path("received.apa"))) << parameterDoc.lastError();
    ASSERT_TRUE(registerDoc.saveFile(dir.path("received.are"))) << registerDoc.lastError();
    EXPECT_EQ(test::readBytes(dir.path("received.apa")), test::readBytes(parameters));
    EXPECT_EQ(test::readBytes(dir.path("received.are")), test::readBytes(registers));
    EXPECT_FALSE(state.transferRunning);
}

TEST(RoundTrip, InProcessSimulator) {
    test::SimulatedLine line(ControllerType::Vkl, 2);
    roundTrip(line.link, line.op);
    // 2400000 was set as parameter 7 of axis 2, and register 1000 holds 7 × 1000 − 3000 = 4000.
    EXPECT_EQ(line.memory.parameter(2, 7), "2400000");
    EXPECT_EQ(line.memory.registerValue(1000), "4000");
}

TEST(RoundTrip, OverAPseudoTerminal) {
    sim::SimBus bus(115200);
    auto& memory = sim::ParameterRegisterCommands::memoryOf(bus.addController(ControllerType::Vkl));
    sim::SimServer server(bus, sim::SimServerOptions{});
    std::string error;
    ASSERT_TRUE(server.start(error)) << error;
    test::ScriptedOperator op;
    ControllerLink link(op);
    link.controllerType = ControllerType::Vkl;
    link.addressPrefix = "0";
    ASSERT_TRUE(link.TogglePort(server.ptyPath(), "115200, n, 8, 1")) << link.lastOpenError();
    roundTrip(link, op);
    // The memory is read while the bus lock is held.
    auto lock = bus.lock();
    EXPECT_EQ(memory.parameter(1, 14), "12300");
}

} // namespace
} // namespace quendal
