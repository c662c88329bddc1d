/*
 * Writes and reads the .mcf binary archive of drawing objects. write() counts the objects of known
 * kind and writes that count, then each object's tag (a class record before the first, the short
 * tag after) and its data through putObject(). read() walks the same layout with ArchiveReader,
 * checking tag, class record and object kind in turn. It replaces the caller's vector only after
 * every object has been read and no byte is left over. Values are copied byte for byte in native
 * order, which the static_assert pins to little-endian.
 */
#include "motion/mcf_archive.h"

#include "documents/text_file.h"

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

namespace quendal {

static_assert(std::endian::native == std::endian::little, "the archive is written as in memory");

namespace {

// Kind and pen (2 × 4 bytes) plus start and end (4 × 8) make 40 bytes; an arc adds 3 × 8 and 2 × 4
// for 72.
constexpr std::size_t kLineBytes = 4 + 4 + 4 * 8;
constexpr std::size_t kArcBytes = kLineBytes + 3 * 8 + 2 * 4;
// This is 8, the name without its terminating NUL.
constexpr std::size_t kNameLength = sizeof(McfArchive::kClassName) - 1;

template <typename T> void put(std::string& out, T value) {
    char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    out.append(bytes, sizeof(T));
}

// Fields go out in the order readObjectData() reads them back; only arcs carry the five extra
// fields.
void putObject(std::string& out, const CDrawObj& obj) {
    put<std::int32_t>(out, obj.kind);
    put<std::int32_t>(out, obj.pen);
    put(out, obj.start.x);
    put(out, obj.start.y);
    put(out, obj.end.x);
    put(out, obj.end.y);
    if (obj.isArc()) {
        put(out, obj.centre.x);
        put(out, obj.centre.y);
        put(out, obj.radius);
        put(out, obj.startAngle);
        put(out, obj.sector);
    }
}

// Reads fixed-size values from the archive; any read past the end fails.
class ArchiveReader {
public:
    explicit ArchiveReader(std::string_view bytes) : m_bytes(bytes) {}

    // The size check comes first, so m_pos never passes the end and a short archive fails instead
    // of reading beyond it.
    template <typename T> bool get(T& value) {
        if (remaining() < sizeof(T)) {
            return false;
        }
        std::memcpy(&value, m_bytes.data() + m_pos, sizeof(T));
        m_pos += sizeof(T);
        return true;
    }
    bool getName(std::string& name, std::size_t length) {
        if (remaining() < length) {
            return false;
        }
        name.assign(m_bytes.substr(m_pos, length));
        m_pos += length;
        return true;
    }
    std::size_t remaining() const { return m_bytes.size() - m_pos; }

private:
    std::string_view m_bytes;
    std::size_t m_pos = 0;
};

bool readObjectData(ArchiveReader& in, CDrawObj& obj, std::string& error) {
    std::int32_t kind = 0;
    std::int32_t pen = 0;
    if (!in.get(kind) || !in.get(pen)) {
        error = "the file ends inside a drawing object";
        return false;
    }
    // The kind is checked before anything else is read, because it decides whether line or arc
    // data follows; the pen is taken as it stands.
    if (!CDrawObj::knownKind(kind)) {
        error = "it holds a drawing object of unknown kind " + std::to_string(kind);
        return false;
    }
    obj.kind = kind;
    obj.pen = pen;
    bool complete =
        in.get(obj.start.x) && in.get(obj.start.y) && in.get(obj.end.x) && in.get(obj.end.y);
    if (complete && obj.isArc()) {
        complete = in.get(obj.centre.x) && in.get(obj.centre.y) && in.get(obj.radius) &&
                   in.get(obj.startAngle) && in.get(obj.sector);
    }
    if (!complete) {
        error = "the file ends inside a drawing object";
    }
    return complete;
}

bool readClassRecord(ArchiveReader& in, std::string& error) {
    std::uint16_t schema = 0;
    std::uint16_t length = 0;
    std::string name;
    // Schema, name length and name come in that order; a length larger than the bytes left fails
    // in getName().
    if (!in.get(schema) || !in.get(length) || !in.getName(name, length)) {
        error = "the file ends inside its class record";
        return false;
    }
    if (name != McfArchive::kClassName) {
        error = "it holds objects of class \"" + name + "\", not a drawing";
        return false;
    }
    if (schema != McfArchive::kClassSchema) {
        error = "it was written with schema " + std::to_string(schema) +
                " of the drawing objects, which this version cannot read";
        return false;
    }
    return true;
}

bool readTag(ArchiveReader& in, bool first, std::string& error) {
    std::uint16_t tag = 0;
    if (!in.get(tag)) {
        error = "the file ends before all of its drawing objects";
        return false;
    }
    // The first object must follow a new-class record and every later one the tag 0x8001. Anything
    // else, including a second class record, is refused and named in four hex digits.
    if (first && tag == McfArchive::kNewClassTag) {
        return readClassRecord(in, error);
    }
    if (!first && tag == McfArchive::kFirstClassTag) {
        return true;
    }
    error = "it holds an unexpected object tag 0x" + [tag] {
        char text[8];
        std::snprintf(text, sizeof text, "%04X", tag);
        return std::string(text);
    }();
    return false;
}

} // namespace

std::string McfArchive::write(const std::vector<CDrawObj>& objects) {
    std::uint32_t count = 0;
    for (const CDrawObj& obj : objects) {
        // Only known kinds are counted, so the count matches the objects written below.
        count += CDrawObj::knownKind(obj.kind) ? 1 : 0;
    }
    std::string out;
    // This is an upper bound: 6 count bytes, each object sized as an arc with its 2-byte tag, and
    // the class record.
    out.reserve(6 + count * (kArcBytes + 2) + kNameLength + 6);
    // 0xFFFF in the 16-bit slot always announces a 32-bit count: 70000 is written as FF FF 70 11
    // 01 00.
    if (count < kLargeCount) {
        put<std::uint16_t>(out, static_cast<std::uint16_t>(count));
    } else {
        put<std::uint16_t>(out, kLargeCount);
        put<std::uint32_t>(out, count);
    }
    bool first = true;
    for (const CDrawObj& obj : objects) {
        if (!CDrawObj::knownKind(obj.kind)) {
            continue;
        }
        if (first) {
            put<std::uint16_t>(out, kNewClassTag);
            put<std::uint16_t>(out, kClassSchema);
            put<std::uint16_t>(out, static_cast<std::uint16_t>(kNameLength));
            out.append(kClassName, kNameLength);
            first = false;
        } else {
            put<std::uint16_t>(out, kFirstClassTag);
        }
        putObject(out, obj);
    }
    return out;
}

bool McfArchive::read(std::string_view bytes, std::vector<CDrawObj>& objects, std::string& error) {
    ArchiveReader in(bytes);
    std::uint16_t shortCount = 0;
    if (!in.get(shortCount)) {
        error = "it is too short to be a drawing";
        return false;
    }
    std::uint32_t count = shortCount;
    if (shortCount == kLargeCount && !in.get(count)) {
        error = "the file ends inside its object count";
        return false;
    }
    // Every object takes at least a tag and the data of a line.
    if (count > in.remaining() / (2 + kLineBytes)) {
        // With 100 bytes left, at most 100 / 42 = 2 objects fit, so a count of 3 is refused before
        // reserve() allocates for it.
        error = "it claims " + std::to_string(count) + " drawing objects, more than it can hold";
        return false;
    }
    std::vector<CDrawObj> read;
    read.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        CDrawObj obj;
        if (!readTag(in, i == 0, error) || !readObjectData(in, obj, error)) {
            return false;
        }
        read.push_back(obj);
    }
    // Bytes after the last counted object mean the count and the data disagree.
    if (in.remaining() != 0) {
        error = "it holds " + std::to_string(in.remaining()) +
                " unexpected bytes after its last object";
        return false;
    }
    // The caller's vector is assigned only here, after every object and the end of the data were
    // read.
    objects = std::move(read);
    return true;
}

bool McfArchive::readFile(const std::filesystem::path& path, std::vector<CDrawObj>& objects,
                          std::string& error) {
    std::ifstream in;
    if (!openForReading(path, in)) {
        error = "Cannot open drawing " + path.string() + ".";
        return false;
    }
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) {
        error = "Cannot read drawing " + path.string() + ".";
        return false;
    }
    std::string why;
    if (!read(bytes, objects, why)) {
        // The reason from read() is wrapped with the file name.
        error = path.string() + " is not a drawing that can be opened: " + why + ".";
        return false;
    }
    return true;
}

} // namespace quendal
