#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace quendal {
class ControllerLink;
class Operator;
} // namespace quendal

namespace quendal::cli {

// The live-operation commands of quendal-cli: position, move, reference,
// stop, frequency, io, output and status. Moves and reference runs wait for
// rest unless told not to; an interrupt while waiting (or watching) stops
// the axis before the command ends. There is no jog: a held button has no
// command-line form.
class MachineProcedures {
public:
    static const std::vector<std::string>& commands();
    // A sentence for a usage error, or nullopt when the arguments are fine.
    static std::optional<std::string> checkArguments(const std::string& command,
                                                     const std::vector<std::string>& args);

    MachineProcedures(ControllerLink& link, Operator& op, std::ostream& out, std::ostream& err)
        : m_link(link), m_op(op), m_out(out), m_err(err) {}
    // Exit status: 0 ok, 1 refused, 2 link failure.
    int run(const std::string& command, const std::vector<std::string>& args);

    // Set from a SIGINT handler while a command waits.
    static volatile int interruptRequested;

private:
    int position(bool json);
    int move(int axis, const std::string& distance, bool absolute, bool wait);
    int reference(int axis, bool minus, bool wait);
    int stop();
    int frequency(int axis, int hertz);
    int io(bool json, std::optional<int> watchMs);
    int output(int number, bool on);
    int status(bool json);
    // Waits until the axis reports rest; stops it when interrupted.
    int waitForRest(int axis);
    int failed() const;
    bool ask(const std::string& command, std::string& reply);
    std::optional<int> axisCount();

    ControllerLink& m_link;
    Operator& m_op;
    std::ostream& m_out;
    std::ostream& m_err;
};

} // namespace quendal::cli
