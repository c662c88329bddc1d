// An Intel HEX firmware file. The first byte picks the image size (the
// firmware's 512 KB or a small one, so that records run past its end), the
// rest is the file. Properties: the reader accepts exactly the files a plain
// second reading of the records finds sound, and an accepted file yields an
// image whose bytes are those of its data records (the rest untouched) with
// the highest offset they wrote.
#include "fuzz_bytes.h"
#include "transfer/intel_hex_reader.h"

#include <cstring>
#include <optional>
#include <vector>

namespace {

using namespace quendal;

std::optional<int> nibble(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return std::nullopt;
}

// The second reading: the same rules, written out plainly.
struct Reference {
    bool sound = false;
    std::vector<std::uint8_t> image;
    bool anyData = false;
    std::size_t highest = 0;
};

// `ref.image` is reused from run to run: filling it is what a run costs most.
void readPlainly(std::string_view file, std::size_t size, Reference& ref) {
    ref.sound = false;
    ref.anyData = false;
    ref.highest = 0;
    ref.image.resize(size);
    std::memset(ref.image.data(), 0x5A, size);
    if (const auto z = file.find('\x1A'); z != std::string_view::npos)
        file = file.substr(0, z);
    std::uint64_t base = 0;
    std::string line;
    auto record = [&](std::string_view text) -> int { // 1 end, 0 go on, -1 unsound
        while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
            text.remove_prefix(1);
        while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
            text.remove_suffix(1);
        if (text.empty())
            return 0;
        if (text[0] != ':' || (text.size() - 1) % 2 != 0)
            return -1;
        std::vector<int> bytes;
        for (std::size_t i = 1; i < text.size(); i += 2) {
            const auto h = nibble(text[i]);
            const auto l = nibble(text[i + 1]);
            if (!h || !l)
                return -1;
            bytes.push_back(*h * 16 + *l);
        }
        if (bytes.size() < 5 || static_cast<int>(bytes.size()) != 5 + bytes[0])
            return -1;
        int sum = 0;
        for (const int b : bytes)
            sum += b;
        if (sum % 256 != 0)
            return -1;
        const int type = bytes[3];
        const std::uint64_t address = static_cast<std::uint64_t>(bytes[1] * 256 + bytes[2]);
        if (type == 0) {
            for (int i = 0; i < bytes[0]; ++i) {
                const std::uint64_t at = base + address + static_cast<std::uint64_t>(i);
                if (at >= size)
                    return -1;
                ref.image[at] = static_cast<std::uint8_t>(bytes[4 + static_cast<std::size_t>(i)]);
                ref.highest = ref.anyData ? std::max<std::size_t>(ref.highest, at) : at;
                ref.anyData = true;
            }
            return 0;
        }
        if (type == 1)
            return 1;
        if (type == 2 || type == 4) {
            if (bytes[0] != 2)
                return -1;
            const std::uint64_t value = static_cast<std::uint64_t>(bytes[4] * 256 + bytes[5]);
            base = type == 4 ? value * 65536 : value * 16;
            return 0;
        }
        if (type == 3 || type == 5)
            return bytes[0] == 4 ? 0 : -1;
        return -1;
    };
    for (const char c : std::string(file) + "\n") {
        if (c != '\r' && c != '\n') {
            line += c;
            continue;
        }
        const int result = record(line);
        line.clear();
        if (result < 0)
            return;
        if (result == 1) {
            ref.sound = true;
            return;
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzBytes input(data, size);
    static constexpr std::size_t kSizes[] = {0x80000, 0x10000, 0x100, 16};
    const std::size_t imageSize = kSizes[input.choose(4)];
    const std::string_view file = input.rest();
    static std::vector<std::uint8_t> buffer;
    buffer.resize(imageSize);
    std::memset(buffer.data(), 0x5A, imageSize);
    const IntelHexReader::Result result = IntelHexReader::read(file, buffer);
    static Reference ref;
    readPlainly(file, imageSize, ref);
    if (result.ok() != ref.sound)
        fuzz::violated("the reader and the plain reading disagree on the file");
    if (!result.ok())
        return 0;
    if (std::memcmp(buffer.data(), ref.image.data(), imageSize) != 0)
        fuzz::violated("the image differs from the data records");
    if (result.anyData != ref.anyData || (ref.anyData && result.highestOffset != ref.highest))
        fuzz::violated("the highest offset written is wrong");
    return 0;
}
