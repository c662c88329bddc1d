/*
 * Parses an HP-GL or HP-GL/2 byte stream into the caller's drawing objects. HpglParser::run()
 * scans for two-letter mnemonics, stepping over PCL and device-control escapes and switching
 * HP-GL/2 mode on and off around them. instruction() consumes the parameters of each mnemonic: it
 * reads labels, terminators, symbols, comments and encoded polylines by their own syntax, and
 * passes numeric lists to execute(). Pen state, relative mode, current position and label
 * terminator carry over between instructions, and every move, arc and rectangle is appended
 * through one ImportedPath. importText() reports how many objects the run added.
 */
#include "motion/hpgl_importer.h"

#include "documents/text_file.h"
#include "motion/imported_path.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>

namespace quendal {

namespace {

constexpr char kEsc = '\x1b';
constexpr char kEtx = '\x03';

bool isLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Read as unsigned, so bytes above 0x7F compare as 128 to 255 in the ranges of skipEscape() and
// polylineEncoded().
unsigned byteAt(std::string_view text, std::size_t i) {
    return static_cast<unsigned char>(text[i]);
}

class HpglParser {
public:
    HpglParser(std::vector<CDrawObj>& objects, ImportReport& report)
        : m_path(objects, {}), m_report(report) {}

    void run(std::string_view text);

private:
    bool skipEscape(std::string_view text, std::size_t& i);
    void instruction(std::string_view text, std::size_t& i, const std::string& mnemonic);
    void execute(const std::string& mnemonic, const std::vector<double>& v);
    void movePairs(const std::vector<double>& v, bool down, bool relative);
    void moveTo(DrawPoint to, bool down);
    void circle(double radius);
    void arc(DrawPoint centre, double sweep);
    void rectangle(DrawPoint corner);
    void polylineEncoded(std::string_view data);

    ImportedPath m_path;
    ImportReport& m_report;
    DrawPoint m_position;
    bool m_penDown = false;
    bool m_relative = false;
    char m_terminator = kEtx;
};

// Collects every number in the text and steps over anything else, so commas, blanks and stray
// characters all separate values: "10,-20 5" gives 10, -20, 5. A '+' is stepped over because
// from_chars does not take it; a '-' right after a '+' is left to be read from its own position.
std::vector<double> numbersIn(std::string_view text) {
    std::vector<double> values;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        const bool sign = c == '+' || c == '-';
        const std::size_t from = sign && c == '+' ? i + 1 : i;
        double value = 0.0;
        if (isDigit(c) || c == '.' || sign) {
            const auto result =
                std::from_chars(text.data() + from, text.data() + text.size(), value);
            if (result.ec == std::errc() && (from == i || text[from] != '-')) {
                values.push_back(value);
                i = static_cast<std::size_t>(result.ptr - text.data());
                continue;
            }
        }
        ++i;
    }
    return values;
}

// End of a numeric parameter list: ";", ESC, or a letter that does not
// start an exponent.
std::size_t parameterEnd(std::string_view text, std::size_t i) {
    // "PA10,20PD" ends at the second P. In "1.5E3" the E stays, because a digit or point precedes
    // it and a digit or signed digit follows; in "10EA" it ends the list.
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == ';' || c == kEsc) {
            break;
        }
        if (isLetter(c)) {
            const bool exponent =
                (c == 'e' || c == 'E') && i > 0 && (isDigit(text[i - 1]) || text[i - 1] == '.') &&
                i + 1 < text.size() &&
                (isDigit(text[i + 1]) || ((text[i + 1] == '+' || text[i + 1] == '-') &&
                                          i + 2 < text.size() && isDigit(text[i + 2])));
            if (!exponent) {
                break;
            }
        }
    }
    return i;
}

void HpglParser::run(std::string_view text) {
    bool glMode = true;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == kEsc) {
            if (i + 1 < text.size() && text[i + 1] == 'E') {
                glMode = false;
                i += 2;
                continue;
            }
            const std::size_t at = i;
            if (skipEscape(text, i)) {
                // ESC % … B enters HP-GL/2 and ESC % … A returns to PCL, judged by the escape's
                // final character; other escapes keep the mode, and ESC E above is the PCL reset.
                // An escape that skipEscape() cannot parse costs only the ESC byte.
                if (text[at + 1] == '%') {
                    glMode = text[i - 1] == 'B' ? true : (text[i - 1] == 'A' ? false : glMode);
                }
            } else {
                ++i;
            }
            continue;
        }
        if (!glMode || !isLetter(c) || i + 1 >= text.size() || !isLetter(text[i + 1])) {
            ++i;
            continue;
        }
        // Clearing bit 0x20 upper-cases ASCII letters, so "pd" and "PD" are the same mnemonic.
        std::string mnemonic{static_cast<char>(c & ~0x20), static_cast<char>(text[i + 1] & ~0x20)};
        i += 2;
        instruction(text, i, mnemonic);
    }
}

// Device-control escapes (ESC . x [params:]) and PCL escapes
// (ESC ! … / [group] {value char} value terminator).
bool HpglParser::skipEscape(std::string_view text, std::size_t& i) {
    std::size_t j = i + 1;
    if (j >= text.size()) {
        return false;
    }
    // The form is ESC . and one letter; digits and semicolons up to a ':' are then consumed.
    // Without the ':', only the two characters after ESC are skipped, and min() keeps i inside the
    // text when they run past it.
    if (text[j] == '.') {
        j += 2;
        std::size_t k = j;
        while (k < text.size() && (isDigit(text[k]) || text[k] == ';')) {
            ++k;
        }
        i = (k < text.size() && text[k] == ':') ? k + 1 : std::min(j, text.size());
        return true;
    }
    // PCL escape: a parameterized character in 0x21–0x2F, an optional group character, then values
    // each followed by a parameter character. Lower-case ones (0x60–0x7E) chain another value, and
    // an upper-case one (0x40–0x5E) ends the escape. For ESC %1B, '%' opens it, 1 is the value and
    // B ends it, leaving i just after B.
    if (byteAt(text, j) < 0x21 || byteAt(text, j) > 0x2F) {
        return false;
    }
    ++j;
    if (j < text.size() && byteAt(text, j) >= 0x60 && byteAt(text, j) <= 0x7E) {
        ++j;
    }
    while (j < text.size()) {
        if (text[j] == '+' || text[j] == '-') {
            ++j;
        }
        while (j < text.size() && (isDigit(text[j]) || text[j] == '.')) {
            ++j;
        }
        if (j >= text.size()) {
            return false;
        }
        const unsigned c = byteAt(text, j++);
        if (c >= 0x40 && c <= 0x5E) {
            i = j;
            return true;
        }
        if (c < 0x60 || c > 0x7E) {
            return false;
        }
    }
    return false;
}

void HpglParser::instruction(std::string_view text, std::size_t& i, const std::string& mnemonic) {
    // Label text runs up to the current terminator, which is consumed; without one, the rest of
    // the text is taken. Only LB is counted as skipped.
    if (mnemonic == "LB" || mnemonic == "BL") {
        const std::size_t end = text.find(m_terminator, i);
        i = end == std::string_view::npos ? text.size() : end + 1;
        if (mnemonic == "LB") {
            m_report.skipped("LB");
        }
        return;
    }
    if (mnemonic == "DT") {
        // The first character after DT, unless ';', becomes the terminator, and "DT;" restores
        // ETX. A following mode digit is passed over.
        m_terminator = (i < text.size() && text[i] != ';') ? text[i++] : kEtx;
        while (i < text.size() && text[i] != ';' && !isLetter(text[i])) {
            ++i;
        }
        return;
    }
    if (mnemonic == "SM") {
        // The symbol character is passed over so it is not read as the start of a mnemonic.
        i += (i < text.size() && text[i] != ';') ? 1 : 0;
        return;
    }
    if (mnemonic == "CO") {
        while (i < text.size() && text[i] == ' ') {
            ++i;
        }
        if (i < text.size() && text[i] == '"') {
            const std::size_t end = text.find('"', i + 1);
            i = end == std::string_view::npos ? text.size() : end + 1;
        }
        return;
    }
    if (mnemonic == "PE") {
        const std::size_t end = std::min(text.find(';', i), text.size());
        polylineEncoded(text.substr(i, end - i));
        i = std::min(end + 1, text.size());
        return;
    }
    const std::size_t end = parameterEnd(text, i);
    const std::vector<double> values = numbersIn(text.substr(i, end - i));
    i = end;
    execute(mnemonic, values);
}

// IN and DF reset pen, mode and terminator but keep the current position. PU or PD without pairs
// only sets the pen, and PA or PR only sets the mode. AA gives the centre absolutely, AR relative
// to the current point.
void HpglParser::execute(const std::string& mn, const std::vector<double>& v) {
    if (mn == "IN" || mn == "DF") {
        m_penDown = false;
        m_relative = false;
        m_terminator = kEtx;
    } else if (mn == "PU" || mn == "PD") {
        m_penDown = mn == "PD";
        movePairs(v, m_penDown, m_relative);
    } else if (mn == "PA" || mn == "PR") {
        m_relative = mn == "PR";
        movePairs(v, m_penDown, m_relative);
    } else if (mn == "CI" && !v.empty()) {
        circle(v[0]);
    } else if (mn == "AA" && v.size() >= 3) {
        arc({v[0], v[1]}, v[2]);
    } else if (mn == "AR" && v.size() >= 3) {
        arc(m_position + DrawPoint{v[0], v[1]}, v[2]);
    } else if ((mn == "EA" || mn == "ER") && v.size() >= 2) {
        rectangle(mn == "EA" ? DrawPoint{v[0], v[1]} : m_position + DrawPoint{v[0], v[1]});
    } else if (mn == "AT" || mn == "RT" || mn == "RA" || mn == "RR" || mn == "WG" || mn == "EW" ||
               mn == "EP" || mn == "FP") {
        // Three-point arcs, fills and wedges: nothing of a two-axis path.
        if (mn != "EP" && mn != "FP") {
            // EP and FP pass silently; the other listed instructions are counted in the report.
            m_report.skipped(mn);
        }
    }
}

void HpglParser::movePairs(const std::vector<double>& v, bool down, bool relative) {
    // A trailing odd value is ignored. Relative pairs chain: PR10,0,10,0 from (0,0) reaches
    // (10,0), then (20,0).
    for (std::size_t k = 0; k + 1 < v.size(); k += 2) {
        const DrawPoint p{v[k], v[k + 1]};
        moveTo(relative ? m_position + p : p, down);
    }
}

void HpglParser::moveTo(DrawPoint to, bool down) {
    m_path.lineTo(to, down ? CDrawObj::Drawn : CDrawObj::Travel);
    m_position = to;
}

// A full circle around the current point, reached and left by travel lines.
void HpglParser::circle(double radius) {
    // alwaysJoin forces a connecting line out to the arc's start even where that start coincides
    // with the path end. The path then returns to the centre, so the current position is
    // unchanged.
    const DrawPoint centre = m_position;
    m_path.append(CDrawObj::arc(CDrawObj::ArcCcw, centre, radius, 0.0, 360.0), CDrawObj::Connecting,
                  true);
    m_path.lineTo(centre, CDrawObj::Connecting);
}

void HpglParser::arc(DrawPoint centre, double sweep) {
    const DrawPoint d = m_position - centre;
    // Radius and start angle come from the vector from centre to current point: at (10,0) around
    // (0,0), the radius is 10 and the start angle 0°. A negative sweep selects the clockwise arc.
    const double radius = std::hypot(d.x, d.y);
    const double startAngle = normalizedAngle(std::atan2(d.y, d.x) * kDegreesPerRadian);
    CDrawObj obj = CDrawObj::arc(sweep < 0 ? CDrawObj::ArcCw : CDrawObj::ArcCcw, centre, radius,
                                 startAngle, sweep, m_penDown ? CDrawObj::Drawn : CDrawObj::Travel);
    // The start is set to the exact current point, so append() adds no joining line for a computed
    // start that differs from the path end only in its last bits. The end computed by
    // CDrawObj::arc becomes the new position.
    obj.start = m_position;
    m_path.append(obj, CDrawObj::Connecting);
    m_position = obj.end;
}

void HpglParser::rectangle(DrawPoint corner) {
    const DrawPoint from = m_position;
    // The sides are drawn whatever the pen state, x first, and end at the starting point: from
    // (0,0) with corner (5,3) they pass (5,0), (5,3), (0,3) and back to (0,0).
    m_path.lineTo({corner.x, from.y}, CDrawObj::Drawn);
    m_path.lineTo(corner, CDrawObj::Drawn);
    m_path.lineTo({from.x, corner.y}, CDrawObj::Drawn);
    m_path.lineTo(from, CDrawObj::Drawn);
}

// Polyline-encoded data: flags ':' pen, '<' pen up for the next pair, '>'
// fraction bits, '=' next pair absolute, '7' 7-bit mode; numbers in base 64
// (base 32 in 7-bit mode), least significant digit first, sign in bit 0.
void HpglParser::polylineEncoded(std::string_view data) {
    bool sevenBit = false;
    int fractionBits = 0;
    bool penUpNext = false;
    bool absoluteNext = false;
    std::size_t i = 0;
    // Reads one number. Digit bytes add (c − 63) × multiplier, least significant first; a
    // terminator byte adds the last digit and ends the number; other bytes are passed over. Bit 0
    // is the sign: the 8-bit terminator 196 gives 5, so −2, and digit 64 followed by terminator
    // 192 gives 1 + 64 = 65, so −32.
    const auto readInt = [&]() {
        long long value = 0;
        long long multiplier = 1;
        while (i < data.size()) {
            const unsigned c = byteAt(data, i++);
            const unsigned digitHigh = sevenBit ? 94 : 126;
            const unsigned termLow = sevenBit ? 95 : 191;
            const unsigned termHigh = sevenBit ? 126 : 254;
            constexpr long long kLargest = 1LL << 53; // damaged data: keep the value finite
            if (c >= 63 && c <= digitHigh) {
                value = std::min(value + (c - 63) * multiplier, kLargest);
                multiplier *= sevenBit ? 32 : 64;
                // Capping the multiplier as well keeps (c − 63) × multiplier inside long long on
                // long digit runs.
                multiplier = std::min(multiplier, 1LL << 50);
            } else if (c >= termLow && c <= termHigh) {
                value = std::min(value + (c - termLow) * multiplier, kLargest);
                break;
            }
        }
        return (value & 1) ? -(value >> 1) : (value >> 1);
    };
    while (i < data.size()) {
        const unsigned c = byteAt(data, i);
        if (c == '7') {
            sevenBit = true;
            ++i;
        } else if (c == ':') {
            ++i;
            readInt(); // pen number
        } else if (c == '=') {
            absoluteNext = true;
            ++i;
        } else if (c == '<') {
            penUpNext = true;
            ++i;
        } else if (c == '>') {
            ++i;
            // The fraction bits are held to 0..52. With 2 fraction bits, a coordinate of 10
            // becomes 2.5.
            fractionBits =
                static_cast<int>(std::min<long long>(std::max<long long>(readInt(), 0), 52));
        } else if ((c >= 63 && c <= 126) || (c >= 191 && c <= 254)) {
            const double scale = std::ldexp(1.0, -fractionBits);
            DrawPoint p{static_cast<double>(readInt()) * scale, 0.0};
            p.y = static_cast<double>(readInt()) * scale;
            m_penDown = !penUpNext;
            moveTo(absoluteNext ? p : m_position + p, m_penDown);
            penUpNext = false;
            absoluteNext = false;
        } else {
            ++i;
        }
    }
}

} // namespace

void HpglImporter::importText(std::string_view text, std::vector<CDrawObj>& objects,
                              ImportReport& report) {
    // Only the objects this call adds are counted, so the vector may already hold others.
    const std::size_t before = objects.size();
    HpglParser(objects, report).run(text);
    report.setImported(objects.size() - before);
}

bool HpglImporter::importFile(const std::filesystem::path& path, std::vector<CDrawObj>& objects,
                              ImportReport& report, std::string& error) {
    std::ifstream in;
    if (!openForReading(path, in)) {
        error = "Cannot open HPGL file " + path.string();
        return false;
    }
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // The whole file is read into memory at once; only bad() counts as a read failure.
    if (in.bad()) {
        error = "Cannot read HPGL file " + path.string();
        return false;
    }
    importText(text, objects, report);
    return true;
}

} // namespace quendal
