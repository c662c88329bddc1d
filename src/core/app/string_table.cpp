/*
 * A process-wide table maps string ids to German and English text, and it is built on first use
 * from the per-subsystem lists. tr reads the table in the current language, and formatText fills
 * the %1 to %9 placeholders.
 */
#include "app/string_table.h"

namespace quendal {

StringTable& StringTable::instance() {
    static StringTable table;
    return table;
}

StringTable::StringTable() {
    // Later lists win, because add overwrites an id that is already present.
    add(linkStrings());
    add(netStrings());
    add(netSetupStrings());
    add(transferStrings());
    add(documentStrings());
    add(paramsStrings());
    add(appStrings());
    add(desktopStrings());
    add(reliabilityStrings());
    add(liveStrings());
    add(cardStrings());
    add(motionStrings());
}

void StringTable::add(std::span<const StringEntry> entries) {
    for (const StringEntry& entry : entries)
        m_entries[entry.id] = entry;
}

std::string StringTable::text(int id) const {
    return text(id, m_language);
}

std::string StringTable::text(int id, Language language) const {
    const auto it = m_entries.find(id);
    if (it == m_entries.end())
        return "#" + std::to_string(id);
    // Any value other than German yields the English text.
    return std::string(language == Language::German ? it->second.german : it->second.english);
}

std::string tr(int id) {
    return StringTable::instance().text(id);
}

std::string formatText(std::string_view pattern, std::initializer_list<std::string_view> args) {
    std::string out;
    out.reserve(pattern.size());
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char next = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
        // Each %1 to %9 takes the matching argument. For example, "Sent %1 of %2 blocks" with
        // {"3","10"} gives "Sent 3 of 10 blocks". A digit past the last argument drops both
        // characters. A %0 or a lone % stays as written.
        if (pattern[i] == '%' && next >= '1' && next <= '9') {
            const std::size_t index = static_cast<std::size_t>(next - '1');
            if (index < args.size())
                out += *(args.begin() + index);
            ++i;
            continue;
        }
        out += pattern[i];
    }
    return out;
}

} // namespace quendal
