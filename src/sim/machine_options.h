#pragma once

#include <optional>
#include <string>
#include <vector>

namespace quendal::sim {

class SimController;

// The command-line settings of the simulated machine.
struct MachineOptions {
    std::optional<int> axes;            // --axes N (1 … 8)
    std::optional<double> travel;       // --travel N: limit switches N steps either side
    std::vector<int> inputs;            // --input N: inputs that are on
    std::optional<int> temperature;     // --temperature C: power stage temperature
    std::optional<int> powerStageError; // --power-stage-error AXIS

    // Whether `arg` is one of these options (each takes a value).
    static bool accepts(const std::string& arg);
    // Takes the value of `arg`; false with `error` set when it is out of range.
    bool take(const std::string& arg, const std::string& value, std::string& error);
    void apply(SimController& controller) const;

    static const char* synopsis();
    static const char* usage();
};

} // namespace quendal::sim
