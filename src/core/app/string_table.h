#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

namespace quendal {

// Interface languages, valued as the Windows language ids stored in "Settings"/"Language".
enum class Language : int { German = 1031, English = 2057 };

struct StringEntry {
    int id;
    std::string_view german;
    std::string_view english;
};

// The resource strings of the program in German and English, keyed by their
// numeric ids. Texts are UTF-8. Each subsystem keeps its entries in a
// strings_<subsystem>.cpp file; the table gathers them.
class StringTable {
public:
    static StringTable& instance();

    void setLanguage(Language language) { m_language = language; }
    Language language() const { return m_language; }

    // The text in the current language; "#<id>" for an id that is not in the table.
    std::string text(int id) const;
    std::string text(int id, Language language) const;
    bool contains(int id) const { return m_entries.count(id) != 0; }

private:
    StringTable();
    void add(std::span<const StringEntry> entries);

    std::unordered_map<int, StringEntry> m_entries;
    Language m_language = Language::German;
};

// Shorthand for StringTable::instance().text(id).
std::string tr(int id);

// Replaces %1 … %9 in `pattern` by the arguments.
std::string formatText(std::string_view pattern, std::initializer_list<std::string_view> args);

// Per-subsystem string lists, defined in the strings_*.cpp files.
std::span<const StringEntry> linkStrings();
std::span<const StringEntry> transferStrings();
std::span<const StringEntry> documentStrings();
std::span<const StringEntry> paramsStrings();
std::span<const StringEntry> appStrings();
std::span<const StringEntry> desktopStrings();
std::span<const StringEntry> reliabilityStrings();
std::span<const StringEntry> liveStrings();
std::span<const StringEntry> cardStrings();
std::span<const StringEntry> netStrings();
std::span<const StringEntry> netSetupStrings();
std::span<const StringEntry> motionStrings();

} // namespace quendal
