#include "app/string_ids.h"
#include "app/string_table.h"

namespace quendal {

namespace {
constexpr StringEntry kEntries[] = {
    {sid::ProgramLinesTooLong,
     "Zeilen länger als %1 Zeichen: %2. Das Programm wurde nicht übertragen; bitte diese Zeilen "
     "kürzen.",
     "Lines longer than %1 characters: %2. The program was not sent; shorten these lines."},
};
} // namespace

std::span<const StringEntry> reliabilityStrings() {
    return kEntries;
}

} // namespace quendal
