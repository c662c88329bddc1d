#pragma once

namespace quendal::sim {

class SimCommandTable;

// What the motion creator and the position display read: "IAR", the axis
// count, and "XP20R" and
// "YP20R", the X and Y positions (whole units) that the running or last
// run program has driven the axes to.
class MotionCommands {
public:
    static void install(SimCommandTable& table);
};

} // namespace quendal::sim
