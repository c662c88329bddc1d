/*
 * Turns the simulator's command line into a SimOptions value and builds the simulated bus from it.
 * parse() walks the arguments once, using two helper lambdas that take the next argument and
 * range-check numbers, and it returns nullopt with a message at the first mistake. Optional fields
 * that stay unset leave the controllers with their own defaults. makeBus() creates one controller
 * per address and copies the settings onto each, using configureCard() for the card.
 * loadPrograms() must come after it, because it stores the preloaded programs into the controllers
 * already on that bus.
 */
#include "sim_options.h"

#include "sim_firmware.h"

#include "memory_card.h"
#include "program_memory.h"
#include "program_memory_commands.h"
#include "program_run.h"
#include "sim_bus.h"
#include "transfer/program_source.h"

#include <charconv>

namespace quendal::sim {

namespace {

// Accepts only a decimal number that fills the whole text and lies within [low, high]. "12x", "
// 12" and "+12" fail, and so does a value too large for long, which from_chars reports as out of
// range. With low 1 and high 10, "0" and "11" are refused and "10" is taken.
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
        // On the last item comma is npos, and substr with the length npos - start takes the rest
        // of the text.
        const std::size_t comma = text.find(',', start);
        const std::string item = text.substr(start, comma - start);
        // Empty items, as in "3,,4" or a trailing "3,", fail here, and so do items of two or more
        // characters.
        if (item.size() != 1)
            return false;
        // Lower-case hex digits are accepted and stored in upper case: "a" becomes 'A'.
        const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(item[0])));
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F')))
            return false;
        // The check runs against everything already in out, which in parse() is options.addresses,
        // so "--address 1 --address 1" is refused as a duplicate just as "1,1" is.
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

const char* SimOptions::synopsis() {
    return "usage: quendal-sim [--type qra|vkl|prq] [--address A[,B...]] [--baud N] [--checksum]\n"
           "                   [--version-text T] [--link PATH] [--tcp PORT] [--tcp-address A]\n"
           "                   [--net-setup] [--log FILE] [--pace]\n"
           "                   [--never-answer] [--nak-all] [--trickle MS] [--late MS]\n"
           "                   [--garbage N] [--close-after N] [--silent-after N]\n"
           "                   [--program NAME=FILE.apr]...\n"
           "                   [--capacity N] [--line-ms N] [--error-line N]\n"
           "                   [--power-stage-error-after-ms N] [--no-card] [--card-capacity N]\n"
           "                   [--card-busy-ms N] [--card-format-ms N]\n"
           "                   [--corrupt-firmware-block N] [--bios-size N] [--help]";
}

std::string SimOptions::usage() {
    return std::string(synopsis()) + "\n" + MachineOptions::synopsis() + "\n" +
           PasswordOptions::synopsis() + "\n"
           "Prints the pseudo-terminal to open as its first line (and \"tcp PORT\" with --tcp).\n"
           "  --version       print the version and build and exit (opens nothing)\n"
           "  --address       bus address(es) 0-F, repeatable or comma-separated (default 0)\n"
           "  --baud          the line's rate; frames sent at another rate are not heard\n"
           "  --checksum      start in checksum mode (commands need \":XX\")\n"
           "  --tcp PORT      also serve the direct Ethernet dialect on 127.0.0.1 (0: any port)\n"
           "  --tcp-address A listen for --tcp on A instead of 127.0.0.1 (in a network namespace)\n"
           "  --net-setup     take new addresses from the set-up packet on UDP 22222 (in a\n"
           "                  network namespace of its own; values from network-setup.conf)\n"
           "  --log FILE      one line per received frame\n"
           "  --pace          emulate the line's speed: baud/10 characters per second\n"
           "  --never-answer  hear frames but never reply;  --nak-all  refuse every command\n"
           "  --trickle MS    delay between reply bytes;    --late MS  delay before a reply\n"
           "  --garbage N     N noise bytes before each reply\n"
           "  --close-after N drop the line (a TCP connection) after its N-th reply\n"
           "  --silent-after N  answer N frames, then hear but never answer\n"
           "Program memory and program runs:\n"
           "  --program NAME=FILE.apr  store the program of FILE under NAME (repeatable)\n"
           "  --capacity N    programs the memory holds; one more is refused as memory full (default 64)\n"
           "  --line-ms N     time a running program takes per line (default 10)\n"
           "  --error-line N  executing line N raises a programming error\n"
           "  --power-stage-error-after-ms N  a running program loses its power stage after N ms\n"
           "NornCard (PRQ-alpha):\n"
           "  --no-card          no card inserted: card commands are refused, \"SM\" answers 1\n"
           "  --card-capacity N  objects the card takes; more are refused as card full (32)\n"
           "  --card-busy-ms N   the card answers \"A\" to \"SM\" for N ms after a save (100)\n"
           "  --card-format-ms N the card answers \"A\" for N ms after \"QDM*.*\" (1000)\n"
           "Firmware loaders:\n"
           "  --corrupt-firmware-block N  the N-th firmware block arrives damaged (VKL: the\n"
           "                  CRC check fails at the end; QRA/WRA: the record is refused)\n"
           "  --bios-size N   bytes the QRA/WRA second-stage loader takes as the BIOS (16384)\n" +
           MachineOptions::usage() + "\n" + PasswordOptions::usage();
}

std::optional<SimOptions> SimOptions::parse(const std::vector<std::string>& args, std::string& error) {
    SimOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Takes the next argument by advancing the loop's i, so a value is never read as an option
        // of its own; at the end of the list it sets error and returns null.
        auto value = [&]() -> const std::string* {
            if (i + 1 >= args.size()) {
                error = arg + " needs a value";
                return nullptr;
            }
            return &args[++i];
        };
        // When value() has already failed, its "needs a value" message stands and no second
        // message replaces it.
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
        // --help only sets a flag and parsing goes on, so a later bad option still makes the whole
        // parse fail.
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
            // An empty path is refused with its own message; when text is null, value() has
            // already set the error.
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
        } else if (arg == "--tcp-address") {
            const std::string* text = value();
            if (!text)
                return std::nullopt;
            options.tcpAddress = *text;
        } else if (arg == "--net-setup") {
            options.netSetup = true;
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
            // The range starts at 1 for --close-after and --silent-after alike, so the struct's 0
            // (never) cannot be given explicitly and only remains when the option is absent.
            const auto n = number(1, 1'000'000'000);
            if (!n)
                return std::nullopt;
            options.misbehaviour.closeAfterFrames = static_cast<int>(*n);
        } else if (arg == "--silent-after") {
            const auto n = number(1, 1'000'000'000);
            if (!n)
                return std::nullopt;
            options.misbehaviour.silentAfterFrames = static_cast<int>(*n);
        } else if (arg == "--program") {
            const std::string* text = value();
            if (!text)
                return std::nullopt;
            const std::size_t eq = text->find('=');
            // Needs a non-empty name before the first '=' and a non-empty file after it: "=a.apr",
            // "P" and "P=" fail, while "P=a=b.apr" gives name "P" and file "a=b.apr".
            if (eq == 0 || eq == std::string::npos || eq + 1 == text->size()) {
                error = "--program: '" + *text + "' is not NAME=FILE";
                return std::nullopt;
            }
            options.programs.emplace_back(text->substr(0, eq), text->substr(eq + 1));
        } else if (arg == "--capacity") {
            const auto n = number(0, 100'000);
            if (!n)
                return std::nullopt;
            options.capacity = static_cast<std::size_t>(*n);
        } else if (arg == "--line-ms" || arg == "--error-line" ||
                   arg == "--power-stage-error-after-ms") {
            // --line-ms may be 0, while --error-line and --power-stage-error-after-ms start at 1.
            const auto n = number(arg == "--line-ms" ? 0 : 1, 10'000'000);
            if (!n)
                return std::nullopt;
            const int v = static_cast<int>(*n);
            if (arg == "--line-ms")
                options.lineMs = v;
            else if (arg == "--error-line")
                options.errorLine = v;
            else
                options.powerStageErrorAfterMs = v;
        } else if (MachineOptions::accepts(arg)) {
            const std::string* text = value();
            if (!text || !options.machine.take(arg, *text, error))
                return std::nullopt;
        } else if (PasswordOptions::accepts(arg)) {
            const std::string* text = value();
            if (!text || !options.password.take(arg, *text, error))
                return std::nullopt;
        } else if (arg == "--no-card") {
            options.noCard = true;
        } else if (arg == "--card-capacity") {
            const auto n = number(0, 100'000);
            if (!n)
                return std::nullopt;
            options.cardCapacity = static_cast<std::size_t>(*n);
        } else if (arg == "--card-busy-ms" || arg == "--card-format-ms") {
            const auto n = number(0, 600'000);
            if (!n)
                return std::nullopt;
            (arg == "--card-busy-ms" ? options.cardBusyMs : options.cardFormatMs) =
                static_cast<int>(*n);
        } else if (arg == "--corrupt-firmware-block" || arg == "--bios-size") {
            const auto n = number(1, 500'000);
            if (!n)
                return std::nullopt;
            if (arg == "--bios-size")
                options.biosSize = static_cast<std::size_t>(*n);
            else
                options.corruptFirmwareBlock = static_cast<int>(*n);
        } else {
            // Any other argument ends the parse, including a stray value that no option took.
            error = "unknown option '" + arg + "'";
            return std::nullopt;
        }
    }
    // Checked after the loop, so the order of --type and --checksum on the command line does not
    // matter.
    if (options.checksum && options.type == ControllerType::PrqAlpha) {
        error = "--checksum: PRQ-alpha controllers have no checksum mode";
        return std::nullopt;
    }
    return options;
}

std::unique_ptr<SimBus> SimOptions::makeBus() const {
    auto bus = std::make_unique<SimBus>(baud);
    // Without --address the bus gets a single controller at '0'.
    const std::vector<char> list = addresses.empty() ? std::vector<char>{'0'} : addresses;
    for (char address : list) {
        SimController& controller = bus->addController(type, address);
        controller.checksumMode = checksum;
        // Optional settings replace a controller's own default only when given, while errorLine
        // and corruptBlock are always copied, 0 included.
        if (versionText)
            controller.versionText = *versionText;
        if (capacity)
            controller.state<ProgramMemory>().capacity = *capacity;
        ProgramRun& run = controller.state<ProgramRun>();
        if (lineMs)
            run.lineTime = std::chrono::milliseconds(*lineMs);
        run.errorLine = errorLine;
        if (powerStageErrorAfterMs)
            run.powerStageErrorAfter = std::chrono::milliseconds(*powerStageErrorAfterMs);
        // Every controller gets the same machine, password, card and firmware settings.
        machine.apply(controller);
        password.apply(controller);
        configureCard(controller.state<MemoryCard>());
        SimFirmware& firmware = controller.state<SimFirmware>();
        firmware.corruptBlock = corruptFirmwareBlock;
        if (biosSize)
            firmware.biosSize = *biosSize;
    }
    // Misbehaviour and pacing are set once on the bus, not per controller.
    bus->setMisbehaviour(misbehaviour);
    bus->setPace(pace);
    return bus;
}

void SimOptions::configureCard(MemoryCard& card) const {
    // present is always written, so the card counts as inserted unless --no-card was given; the
    // other card values keep the card's defaults when absent.
    card.present = !noCard;
    if (cardCapacity)
        card.capacity = *cardCapacity;
    if (cardBusyMs)
        card.busyAfterSave = std::chrono::milliseconds(*cardBusyMs);
    if (cardFormatMs)
        card.formatTime = std::chrono::milliseconds(*cardFormatMs);
}

bool SimOptions::loadPrograms(SimBus& bus, std::string& error) const {
    // Each file is read once, and its lines are stored in every controller already on the bus,
    // converted by asStored() for that controller's type. The first unreadable file stops the
    // loop, and programs from earlier files stay stored.
    for (const auto& [name, path] : programs) {
        const auto source = ProgramSource::readFile(path);
        if (!source) {
            error = "--program: cannot read '" + path + "'";
            return false;
        }
        for (std::size_t i = 0; i < bus.controllerCount(); ++i) {
            SimController& controller = bus.controller(i);
            controller.state<ProgramMemory>().store(
                name, ProgramMemoryCommands::asStored(controller.type, source->lines));
        }
    }
    return true;
}

} // namespace quendal::sim
