/*
 * Simulates one controller's program memory for the transfer tests, which feed it one command at a
 * time through respond. Stored programs are kept by name together with their directory order, an
 * autorun name and a program capacity. respond picks a reply by the command's first characters.
 * Upload data is parsed into 32-column lines (ACK-led blocks) or CR-separated lines (a Vkl stream
 * from ETB to EOT), then stored. A "QP<name>…R" command prepares a download whose lines later "J"
 * commands hand out. The last download and the pending Vkl data persist between calls.
 */
#pragma once

#include "link/control_bytes.h"
#include "link/controller_type.h"
#include "responder_transport.h"

#include <map>
#include <string>
#include <vector>

namespace quendal::test {

// Program memory of one controller, enough to exercise the transfer
// procedures command by command.
class FakeProgramMemory {
public:
    using Reply = ResponderTransport::Reply;

    explicit FakeProgramMemory(ControllerType type) : m_type(type) {}

    // Trailing spaces are removed from every stored line.
    std::map<std::string, std::vector<std::string>> programs; // name -> lines
    // Names appear here in the order first stored; IP<n> reads from it.
    std::vector<std::string> order;                            // directory order
    std::string autorun;
    // Once this many programs exist, an upload of a new name is refused with "K".
    std::size_t capacity = 100; // programs

    // Storing an existing name replaces its lines but keeps its directory position.
    void store(const std::string& name, std::vector<std::string> lines) {
        if (!programs.count(name))
            order.push_back(name);
        programs[name] = std::move(lines);
    }

    Reply respond(const std::string& c);

private:
    Reply ack(std::string text = {}) { return {ctl::ACK, std::move(text)}; }
    Reply nak() { return {ctl::NAK, {}}; }
    // Fixed-width name and line fields are space-padded, so the padding is removed before storing.
    static std::string trimRight(std::string s) {
        while (!s.empty() && s.back() == ' ')
            s.pop_back();
        return s;
    }
    void storeBlockData(const std::string& data);
    void storeVklData();

    ControllerType m_type;
    std::string m_uploadName;
    std::string m_receiving; // program whose lines "J" hands out
    // Index of the next line a Vkl download hands out.
    std::size_t m_nextLine = 0;
    // Set once EOT has been sent for a Vkl download, so that the following "J" ends it.
    bool m_endSent = false;
    std::string m_vklData;
};

// The block holds 2 leading characters, then a name field 8 wide for QraWra or 6 otherwise, then
// 32-character lines. The final character is not part of the body. For example, QraWra with one
// line takes 2 + 8 + 32 + 1 = 43 characters.
inline void FakeProgramMemory::storeBlockData(const std::string& data) {
    const std::size_t width = m_type == ControllerType::QraWra ? 8 : 6;
    const std::string name = trimRight(data.substr(2, width));
    std::vector<std::string> lines;
    const std::string body = data.substr(2 + width, data.size() - 3 - width);
    for (std::size_t at = 0; at < body.size(); at += 32)
        lines.push_back(trimRight(body.substr(at, 32)));
    store(name, lines);
}

// The name sits in characters 1–8. The body runs from character 9 up to the first EOT and is split
// into lines at each CR.
inline void FakeProgramMemory::storeVklData() {
    const std::string name = trimRight(m_vklData.substr(1, 8));
    const std::string body = m_vklData.substr(9, m_vklData.find(ctl::EOT) - 9);
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < body.size()) {
        const std::size_t end = body.find(ctl::CR, start);
        lines.push_back(body.substr(start, end - start));
        start = end + 1;
    }
    store(name, lines);
    m_vklData.clear();
}

// Data commands are checked before the prefix commands because data can begin with any text. While
// Vkl data is pending, every command counts as more of it.
inline FakeProgramMemory::Reply FakeProgramMemory::respond(const std::string& c) {
    if (c == "IFR" || c == "IFL" || c == "QPE" || c == "N" || c == "SEND")
        return ack();
    // A command led by ACK carries a whole data block.
    if (!c.empty() && c[0] == ctl::ACK) {
        storeBlockData(c);
        return ack();
    }
    // For Vkl, ETB starts a data stream that may span several commands until an EOT arrives.
    if (!c.empty() && c[0] == ctl::ETB && m_type == ControllerType::Vkl) {
        m_vklData = c;
        if (m_vklData.find(ctl::EOT) != std::string::npos)
            storeVklData();
        return ack();
    }
    if (!m_vklData.empty()) {
        m_vklData += c;
        if (c.find(ctl::EOT) != std::string::npos)
            storeVklData();
        return ack();
    }
    // Directory entries count from 1: "IP1" returns the first stored name, while "IP0" or any
    // number past the end gets NAK.
    if (c.rfind("IP", 0) == 0) {
        const std::size_t index = std::stoul(c.substr(2));
        if (index == 0 || index > order.size())
            return nak();
        return ack(order[index - 1]);
    }
    // This must come before the general QDP case, or "*.*" would be treated as a program name.
    if (c == "QDP*.*") {
        programs.clear();
        order.clear();
        return ack();
    }
    // Deleting an unknown name is still acknowledged.
    if (c.rfind("QDP", 0) == 0) {
        const std::string name = c.substr(3);
        programs.erase(name);
        std::erase(order, name);
        return ack();
    }
    if (c == "IBR")
        return ack(autorun);
    // Only a stored program can become the autorun; any other name gets NAK.
    if (c.rfind("IBS", 0) == 0) {
        if (!programs.count(c.substr(3)))
            return nak();
        autorun = c.substr(3);
        return ack();
    }
    // The name lies between "QP" and the last two characters, so "QPabc R" names "abc". An unknown
    // name answers "F". A known one answers "O" plus its line count and resets the download state.
    if (c.rfind("QP", 0) == 0 && c.size() > 3 && c.back() == 'R') {
        const std::string name = c.substr(2, c.size() - 4);
        if (!programs.count(name))
            return ack("F");
        m_receiving = name;
        m_nextLine = 0;
        m_endSent = false;
        return ack("O" + std::to_string(programs[name].size()));
    }
    // The upload name runs up to " S". An existing name answers "E" for Vkl and "V" otherwise. It
    // is checked before capacity, so overwriting works even when memory is full.
    if (c.rfind("QP", 0) == 0) {
        m_uploadName = c.substr(2, c.find(" S") - 2);
        if (programs.count(m_uploadName))
            return ack(m_type == ControllerType::Vkl ? "E" : "V");
        if (programs.size() >= capacity)
            return ack("K");
        return ack("O");
    }
    // With no download armed, "J" confirms an overwrite.
    if (c == "J") {
        if (m_receiving.empty())
            return ack("O"); // overwrite agreed
        const auto& lines = programs[m_receiving];
        // Non-Vkl types return the whole program in one reply: a type-dependent header, each line
        // padded to 32 columns, then a trailer. That reply ends the download.
        if (m_type != ControllerType::Vkl) {
            std::string text = m_type == ControllerType::QraWra ? "HEAD12345" : "HEAD123";
            for (const auto& line : lines)
                text += line + std::string(32 - std::min<std::size_t>(32, line.size()), ' ');
            text += m_type == ControllerType::QraWra ? "T2" : "TL04";
            m_receiving.clear();
            return ack(text);
        }
        // Vkl returns one line per "J", then one EOT, then an empty ACK that ends the download.
        if (m_nextLine < lines.size())
            return ack(lines[m_nextLine++]);
        if (!m_endSent) {
            m_endSent = true;
            return ack(std::string(1, ctl::EOT));
        }
        m_receiving.clear();
        return ack();
    }
    // Any command not matched above is refused.
    return nak();
}

} // namespace quendal::test
