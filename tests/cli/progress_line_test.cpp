#include "cli_operator.h"
#include "progress_line.h"

#include "app/string_ids.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace quendal;
using namespace quendal::cli;

namespace {

struct LineCase {
    long done;
    long total;
    double seconds;
    const char* unit;
    const char* line;
};

TEST(ProgressLine, BarPercentageAndRate) {
    for (const LineCase& c : std::vector<LineCase>{
             {0, 200, 0.0, "lines", "[..............................]   0 %          - lines/s"},
             {50, 200, 0.5, "lines", "[#######.......................]  25 %      100.0 lines/s"},
             {100, 200, 4.0, "values",
              "[###############...............]  50 %       25.0 values/s"},
             {199, 200, 1.0, "lines", "[#############################.]  99 %      199.0 lines/s"},
             {200, 200, 2.0, "lines", "[##############################] 100 %      100.0 lines/s"},
             // Out of range counts are held to the bar; an empty total is one item.
             {250, 200, 1.0, "lines", "[##############################] 100 %      200.0 lines/s"},
             {-3, 200, 1.0, "lines", "[..............................]   0 %        0.0 lines/s"},
             {0, 0, 0.0, "values", "[..............................]   0 %          - values/s"},
             // Too early for a rate that means anything.
             {10, 200, 0.1, "lines", "[#.............................]   5 %          - lines/s"},
         }) {
        EXPECT_EQ(progressLine(c.done, c.total, c.seconds, c.unit), c.line)
            << c.done << "/" << c.total;
    }
    // The same width whatever the numbers, so a redraw covers the line before.
    EXPECT_EQ(progressLine(1, 3, 1.0, "lines").size(),
              progressLine(3, 3, 1e-3 + 0.5, "lines").size());
}

// Progress is drawn only when stderr is a terminal; the transfer's own
// messages are the same either way.
TEST(CliOperatorProgress, DrawnOnATerminalOnly) {
    for (const bool terminal : {false, true}) {
        std::ostringstream out, err;
        CliOperator op(out, err, false, terminal);
        op.progressBegin(sid::ReceivingPrograms, 1, 4);
        for (int i = 0; i < 4; ++i)
            op.progressStep();
        op.progressEnd();
        op.message("done", MessageIcon::Information);
        EXPECT_EQ(out.str(), "done\n");
        if (!terminal) {
            EXPECT_EQ(err.str(), "") << err.str();
            continue;
        }
        const std::string drawn = err.str();
        EXPECT_NE(drawn.find("\r[##############################] 100 %"), std::string::npos)
            << drawn;
        EXPECT_NE(drawn.find("lines/s"), std::string::npos) << drawn;
        EXPECT_EQ(drawn.back(), '\n'); // the bar's line is ended before anything else is said
    }
}

} // namespace
