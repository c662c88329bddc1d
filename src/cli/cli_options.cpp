#include "cli_options.h"

#include <charconv>

namespace quendal::cli {

namespace {

bool parseInt(const std::string& text, int& value) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

bool parseAddress(std::string text, std::string& address) {
    if (text == "none") {
        address.clear();
        return true;
    }
    if (text.size() != 1)
        return false;
    const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    if (std::string_view("0123456789ABCDEF").find(c) == std::string_view::npos)
        return false;
    address = std::string(1, c);
    return true;
}

} // namespace

std::optional<CliOptions> CliOptions::parse(const std::vector<std::string>& argv, std::string& error) {
    CliOptions o;
    auto value = [&](std::size_t& i, const std::string& name) -> std::optional<std::string> {
        if (i + 1 >= argv.size()) {
            error = name + " needs a value";
            return std::nullopt;
        }
        return argv[++i];
    };
    for (std::size_t i = 0; i < argv.size(); ++i) {
        const std::string& a = argv[i];
        if (a == "--port") {
            auto v = value(i, a);
            if (!v)
                return std::nullopt;
            o.port = *v;
        } else if (a == "--server" || a == "--ethernet") {
            auto v = value(i, a);
            if (!v)
                return std::nullopt;
            (a == "--server" ? o.server : o.ethernet) = *v;
        } else if (a == "--params") {
            auto v = value(i, a);
            if (!v)
                return std::nullopt;
            o.params = *v;
        } else if (a == "--type") {
            auto v = value(i, a);
            if (!v)
                return std::nullopt;
            const auto type = controllerTypeFromName(*v);
            if (!type) {
                error = "--type must be qra, vkl or prq, not \"" + *v + "\"";
                return std::nullopt;
            }
            o.type = *type;
        } else if (a == "--address") {
            auto v = value(i, a);
            if (!v)
                return std::nullopt;
            if (!parseAddress(*v, o.address)) {
                error = "--address must be 0 to F or none, not \"" + *v + "\"";
                return std::nullopt;
            }
        } else if (a == "--timeout") {
            auto v = value(i, a);
            if (!v)
                return std::nullopt;
            if (!parseInt(*v, o.timeoutMs) || o.timeoutMs <= 0) {
                error = "--timeout must be a positive number of milliseconds";
                return std::nullopt;
            }
        } else if (a == "--lang") {
            auto v = value(i, a);
            if (!v)
                return std::nullopt;
            if (*v != "de" && *v != "en") {
                error = "--lang must be de or en";
                return std::nullopt;
            }
            o.english = *v == "en";
        } else if (a == "--checksum") {
            o.checksum = true;
        } else if (a == "--yes" || a == "-y") {
            o.yes = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a.size() > 1 && a[0] == '-' && o.command.empty()) {
            error = "unknown option " + a;
            return std::nullopt;
        } else if (o.command.empty()) {
            o.command = a;
        } else {
            o.args.push_back(a);
        }
    }
    if (!o.help && o.command.empty()) {
        error = "no command given";
        return std::nullopt;
    }
    return o;
}

std::string CliOptions::usage() {
    return "usage: quendal-cli --port DEVICE | --server HOST:PORT | --ethernet HOST:PORT\n"
           "                   [--params \"115200, n, 8, 1\"] [--type qra|vkl|prq]\n"
           "                   [--address 0..F|none] [--checksum] [--timeout MS] [--lang de|en]\n"
           "                   COMMAND [ARGS...]\n"
           "commands:\n"
           "  send TEXT...   send each TEXT as one command and print the reply\n"
           "  info           print the firmware information of the controller\n"
           "  search         find the controller's address and baud rate (from --params on)\n"
           "  reset          restart the controller\n"
           "  program send FILE.apr [--name N] [--overwrite]\n"
           "                 send a program; an existing one is kept unless --overwrite\n"
           "  program receive NAME... [--out DIR]\n"
           "                 receive programs into NAME.apr files\n"
           "  program list   list the programs on the controller\n"
           "  program delete NAME... --yes [--out DIR]\n"
           "                 delete programs on the controller; programs it does not\n"
           "                 take back are saved in a folder under DIR\n"
           "  autorun [NAME] print or set the program started after power-up\n"
           "  parameters send FILE.apa [--yes]   parameters receive --out FILE.apa\n"
           "  registers send FILE.are            registers receive --out FILE.are\n"
           "  registers clear --yes\n"
           "  run FILE.apr [--name N]\n"
           "                 send and start a program, watch it until it ends\n"
           "                 (exit 1 on a programming or power stage error; not for prq)\n"
           "  serve [--listen ADDRESS:PORT] [--allow CIDR]...\n"
           "                 share the controller on --port with one client at a time\n"
           "                 (default 127.0.0.1:8000, loopback clients only; NO authentication)\n"
           "  discover [--interface ADDRESS]\n"
           "                 list the VKL controllers on the local network\n"
           "  set-ip --mac MAC (--ip A.B.C.D | --dhcp) --interface ADDRESS\n"
           "                 give a VKL controller a static address or return it to DHCP\n"
           "--server HOST:PORT reaches a controller through a quendal-cli serve or Vode Server;\n"
           "--ethernet HOST:PORT a VKL controller's own Ethernet interface.\n";
}

} // namespace quendal::cli
