#include "sim_options.h"

#include "sim_bus.h"

#include <charconv>

namespace quendal::sim {

namespace {

std::optional<long> parseNumber(const std::string& text, long low, long high) {
    long value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < low || value > high)
        return std::nullopt;
    return value;
}

// "3", "A", "0,1,F": one or more bus addresses.
bool parseAddresses(const std::string& text, std::vector<char>& out) {
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = text.find(',', start);
        const std::string item = text.substr(start, comma - start);
        if (item.size() != 1)
            return false;
        const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(item[0])));
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F')))
            return false;
        for (char existing : out)
            if (existing == c)
                return false;
        out.push_back(c);
        if (comma == std::string::npos)
            return true;
        start = comma + 1;
    }
}

} // namespace

const char* SimOptions::usage() {
    return "usage: quendal-sim [--type qra|vkl|prq] [--address A[,B...]] [--baud N] [--checksum]\n"
           "                   [--version-text T] [--link PATH] [--tcp PORT] [--log FILE] [--pace]\n"
           "                   [--never-answer] [--nak-all] [--trickle MS] [--late MS]\n"
           "                   [--garbage N] [--close-after N] [--help]";
}

std::optional<SimOptions> SimOptions::parse(const std::vector<std::string>& args, std::string& error) {
    SimOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        auto value = [&]() -> const std::string* {
            if (i + 1 >= args.size()) {
                error = arg + " needs a value";
                return nullptr;
            }
            return &args[++i];
        };
        auto number = [&](long low, long high) -> std::optional<long> {
            const std::string* text = value();
            if (!text)
                return std::nullopt;
            auto n = parseNumber(*text, low, high);
            if (!n)
                error = arg + ": '" + *text + "' is not a number from " + std::to_string(low) +
                        " to " + std::to_string(high);
            return n;
        };
        if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--type") {
            const std::string* text = value();
            if (!text)
                return std::nullopt;
            const auto type = controllerTypeFromName(*text);
            if (!type) {
                error = "--type: '" + *text + "' is not qra, vkl or prq";
                return std::nullopt;
            }
            options.type = *type;
        } else if (arg == "--address") {
            const std::string* text = value();
            if (!text)
                return std::nullopt;
            if (!parseAddresses(*text, options.addresses)) {
                error = "--address: '" + *text + "' is not a list of distinct addresses 0-F";
                return std::nullopt;
            }
        } else if (arg == "--baud") {
            const auto n = number(50, 4'000'000);
            if (!n)
                return std::nullopt;
            options.baud = static_cast<int>(*n);
        } else if (arg == "--checksum") {
            options.checksum = true;
        } else if (arg == "--version-text") {
            const std::string* text = value();
            if (!text)
                return std::nullopt;
            options.versionText = *text;
        } else if (arg == "--link" || arg == "--log") {
            const std::string* text = value();
            if (!text || text->empty()) {
                if (text)
                    error = arg + " needs a path";
                return std::nullopt;
            }
            (arg == "--link" ? options.linkPath : options.logPath) = *text;
        } else if (arg == "--tcp") {
            const auto n = number(0, 65535);
            if (!n)
                return std::nullopt;
            options.tcpPort = static_cast<int>(*n);
        } else if (arg == "--pace") {
            options.pace = true;
        } else if (arg == "--never-answer") {
            options.misbehaviour.neverAnswer = true;
        } else if (arg == "--nak-all") {
            options.misbehaviour.nakEverything = true;
        } else if (arg == "--trickle" || arg == "--late") {
            const auto n = number(0, 600'000);
            if (!n)
                return std::nullopt;
            (arg == "--trickle" ? options.misbehaviour.trickle : options.misbehaviour.late) =
                std::chrono::milliseconds(*n);
        } else if (arg == "--garbage") {
            const auto n = number(0, 65536);
            if (!n)
                return std::nullopt;
            options.misbehaviour.garbageBytes = static_cast<int>(*n);
        } else if (arg == "--close-after") {
            const auto n = number(1, 1'000'000'000);
            if (!n)
                return std::nullopt;
            options.misbehaviour.closeAfterFrames = static_cast<int>(*n);
        } else {
            error = "unknown option '" + arg + "'";
            return std::nullopt;
        }
    }
    if (options.checksum && options.type == ControllerType::PrqAlpha) {
        error = "--checksum: PRQ-alpha controllers have no checksum mode";
        return std::nullopt;
    }
    return options;
}

std::unique_ptr<SimBus> SimOptions::makeBus() const {
    auto bus = std::make_unique<SimBus>(baud);
    const std::vector<char> list = addresses.empty() ? std::vector<char>{'0'} : addresses;
    for (char address : list) {
        SimController& controller = bus->addController(type, address);
        controller.checksumMode = checksum;
        if (versionText)
            controller.versionText = *versionText;
    }
    bus->setMisbehaviour(misbehaviour);
    bus->setPace(pace);
    return bus;
}

} // namespace quendal::sim
