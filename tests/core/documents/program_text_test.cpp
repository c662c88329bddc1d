/*
 * Checks ProgramText, which indexes a program file's bytes, against the line lists TextDocument
 * loads from the same text. Random files from randomProgramFile are read both ways and must agree
 * on lines, comment section, long lines and decoded comments. Further tests require
 * ProgramSection's generic and default scans to find the same section, and place the first "$"
 * line around a 64-byte block border.
 */
#include "documents/program_file_format.h"
#include "documents/program_section.h"
#include "documents/program_text.h"
#include "documents/text_document.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace quendal {
namespace {

// A program file of random lines: blanks, tabs, CRs, "$" inside lines, lines
// longer than a 64-byte block, CR LF, LF and CR CR LF line ends, and perhaps
// a comment section whose blocks announce more or fewer lines than follow.
std::string randomProgramFile(std::mt19937& random) {
    const auto pick = [&](int below) { return static_cast<int>(random() % below); };
    // The blank is listed twice, so it is drawn twice as often; '\r' and '\xE4' put a CR and a
    // byte above 0x7F inside lines.
    const char alphabet[] = {'G', '1', 'X', ' ', ' ', '\t', '$', '\r', ',', '\xE4'};
    const auto line = [&] {
        // One line in four may reach 139 bytes, past a 64-byte block and the 32-byte long-line
        // limit; the rest stay under 30.
        std::string text(static_cast<std::size_t>(pick(4) == 0 ? pick(140) : pick(30)), ' ');
        for (char& ch : text)
            ch = alphabet[pick(sizeof alphabet)];
        if (!text.empty() && text[0] == '$')
            text[0] = 'G'; // a "$" at the start would begin the comment section
        return text;
    };
    const char* const ends[] = {"\r\n", "\r\n", "\n", "\r\r\n"};
    const auto end = [&] { return std::string(ends[pick(4)]); };

    // Mostly "$<row>,<count>", sometimes a header only decimal conversion reads.
    const auto header = [&](int row, int count) {
        const std::string r = std::to_string(row);
        const std::string c = std::to_string(count);
        // Cases 0 to 5, half of the twelve draws, give a header without a count, with text after
        // the row or the count, with leading zeros, with an 11-digit row or with no row; the other
        // six give the plain form.
        switch (pick(12)) {
        case 0:
            return "$" + r;
        case 1:
            return "$" + r + "x," + c;
        case 2:
            return "$000000" + r + "," + c;
        case 3:
            return "$12345678901," + c;
        case 4:
            return "$" + r + "," + c + "9 lines";
        case 5:
            return "$," + c;
        default:
            return "$" + r + "," + c;
        }
    };
    std::string file;
    // One file in three has at most four program lines, possibly none.
    const int programLines = pick(3) == 0 ? pick(5) : pick(400);
    for (int i = 0; i < programLines; ++i)
        file += line() + end();
    if (pick(4) != 0) {
        for (int block = pick(30); block > 0; --block) {
            // The row may pass the last program line by up to 2, and the count ignores how many
            // lines follow, so blocks announce missing lines or leave lines unclaimed.
            file += header(pick(programLines + 3), pick(5)) + end();
            for (int k = pick(5); k > 0; --k)
                file += (pick(8) == 0 ? "$" : "") + line() + end();
        }
    }
    // Every line end finishes with LF, so this removes that LF and leaves either a trailing CR or
    // no line end at all.
    if (!file.empty() && pick(3) == 0)
        file.pop_back(); // no final LF
    return file;
}

std::string textOf(const ProgramText& text, const ProgramText::Comment& comment) {
    // An unjoined comment is rebuilt from its span of lines; a joined one is the raw bytes at the
    // span's offset and length.
    if (!comment.joined)
        return text.joinedLines(comment.span);
    return text.bytes()->substr(comment.span.offset, comment.span.length);
}

TEST(ProgramText, IndexAgreesWithTheListsOfATextDocument) {
    std::mt19937 random(20261212);
    for (int round = 0; round < 300; ++round) {
        const std::string file = randomProgramFile(random);
        SCOPED_TRACE("round " + std::to_string(round));
        TextDocument lists;
        lists.loadText(file);
        const ProgramText text(std::make_shared<const std::string>(file));

        // ASSERT ends the round before the loops below index both with different line counts.
        ASSERT_EQ(text.lineCount(), lists.lines.size());
        EXPECT_EQ(text.lines(), lists.lines);
        EXPECT_EQ(text.commentSection(), lists.commentSection);

        // Lines asked for out of order, as a scrolling window asks for them.
        std::vector<std::size_t> order(lists.lines.size());
        for (std::size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        std::shuffle(order.begin(), order.end(), random);
        for (const std::size_t i : order)
            ASSERT_EQ(text.line(i), lists.lines[i]) << "line " << i;

        std::vector<std::size_t> longLines;
        for (std::size_t i = 0; i < lists.lines.size(); ++i)
            if (lists.lines[i].size() > 32)
                longLines.push_back(i);
        EXPECT_EQ(text.programLines()->longerThan(32), longLines);

        // Never below 1, so a file without program lines still has its comments decoded against
        // one row.
        const int rows = static_cast<int>(std::max<std::size_t>(lists.lines.size(), 1));
        const auto expected = ProgramFileFormat::decodeComments(lists.commentSection, rows);
        const auto comments = text.comments(rows);
        ASSERT_EQ(comments.size(), expected.size());
        for (std::size_t i = 0; i < comments.size(); ++i) {
            EXPECT_EQ(comments[i].row, expected[i].row) << "block " << i;
            EXPECT_EQ(textOf(text, comments[i]), expected[i].text) << "block " << i;
        }
    }
}

TEST(ProgramText, EveryProcessorPathFindsTheSameSection) {
    if (!ProgramSection::wideAvailable())
        GTEST_SKIP() << "this processor has one path only";
    std::mt19937 random(7);
    for (int round = 0; round < 300; ++round) {
        const std::string file = randomProgramFile(random);
        EXPECT_EQ(ProgramSection::scanGeneric(file.data(), file.size()),
                  ProgramSection::scan(file.data(), file.size()))
            << "round " << round;
    }
}

TEST(ProgramText, CommentSectionStartsAtTheFirstLineBeginningWithDollar) {
    // Around the 64-byte blocks the bytes are looked at in.
    struct Case {
        std::size_t programBytes; // before the "$" line, ending with CR LF
        std::size_t lines;
    };
    const Case cases[] = {{0, 0}, {62, 1}, {63, 1}, {64, 1}, {65, 1}, {126, 2}, {128, 2}};
    for (const Case& c : cases) {
        std::string file;
        while (file.size() < c.programBytes) {
            const std::size_t left = c.programBytes - file.size();
            // In two-line cases the first line takes half: 126 bytes give two lines of 61 X plus
            // CR LF, and 128 give two lines of 62 X.
            const std::size_t length = c.lines == 2 && file.empty() ? left / 2 : left;
            file += std::string(length - 2, 'X') + "\r\n";
        }
        // The "$" begins at byte programBytes: with 63 it is the last byte of the first block,
        // with 64 the first byte of the second.
        file += "$1,1\r\n$ comment\r\n";
        const ProgramText text(std::make_shared<const std::string>(file));
        EXPECT_EQ(text.lineCount(), c.lines) << c.programBytes;
        EXPECT_EQ(text.commentSection(), (std::vector<std::string>{"$1,1", "$ comment"}))
            << c.programBytes;
    }
}

} // namespace
} // namespace quendal
