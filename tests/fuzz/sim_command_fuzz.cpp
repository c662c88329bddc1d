// The simulated controller's command parser: the bytes a program sends on the
// line, cut into frames and answered by a controller of each type, with
// checksum mode on and off, with a second controller on the bus.
// Property: the stream split at any point into two reads gets the same
// replies, in the same order, as the stream read whole.
#include "fuzz_bytes.h"
#include "sim_bus.h"

namespace {

using namespace quendal;

// What the line sends back, all of it.
std::string run(ControllerType type, bool checksum, bool second,
                const std::vector<std::string_view>& reads) {
    sim::SimBus bus;
    bus.addController(type, '0').checksumMode = checksum;
    if (second)
        bus.addController(type, '5');
    sim::SimLine line = bus.newLine();
    const Clock::time_point now{std::chrono::hours(1)};
    for (const auto& bytes : reads)
        bus.receive(line, bytes, now);
    return line.output.takeDue(Clock::time_point::max());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzBytes in(data, size);
    const auto type = static_cast<ControllerType>(in.choose(3));
    const bool checksum = in.flag();
    const bool second = in.flag();
    const std::size_t split = in.word();
    const std::string_view stream = in.rest();

    const std::string whole = run(type, checksum, second, {stream});
    const std::size_t at = split % (stream.size() + 1);
    const std::string parts =
        run(type, checksum, second, {stream.substr(0, at), stream.substr(at)});
    // The frame log is not compared: loader bytes are logged as they arrive,
    // one record per read.
    fuzz::require(whole == parts, "a stream split in two reads gets the same replies");
    return 0;
}
