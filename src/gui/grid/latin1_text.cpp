/*
 * Converts between 8-bit bytes and QString, one byte per Latin-1 character, and maps byte offsets
 * to displayed positions. Multi-line cells turn CR LF into LF for display and back; single-line
 * cells turn any line break into one space.
 */
#include "grid/latin1_text.h"

namespace quendal::gui {

QString Latin1Text::toDisplay(std::string_view bytes, bool multiLine) {
    QString text = QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
    if (multiLine)
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

std::string Latin1Text::fromDisplay(const QString& text, bool multiLine) {
    QString copy = text;
    if (multiLine) {
        // Collapsing CR LF first keeps the next step from making CR CR LF.
        copy.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        copy.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    } else {
        copy.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
        copy.replace(QLatin1Char('\n'), QLatin1Char(' '));
    }
    const QByteArray bytes = copy.toLatin1();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

int Latin1Text::displayPosition(std::string_view bytes, int bytePosition, bool multiLine) {
    if (!multiLine)
        return bytePosition;
    int position = bytePosition;
    // Each CR LF pair lying wholly before bytePosition shows as one character: in "a\r\nbc", byte
    // 3 is position 2.
    for (int i = 0; i + 1 < bytePosition && i + 1 < static_cast<int>(bytes.size()); ++i)
        if (bytes[static_cast<std::size_t>(i)] == '\r' &&
            bytes[static_cast<std::size_t>(i) + 1] == '\n')
            --position;
    return position;
}

} // namespace quendal::gui
