#pragma once

namespace quendal {

// What this build is: version, the commit and build type it was made from,
// and the licence it is given under. Filled in when the build is configured.
struct BuildInfo {
    static const char* version();
    static const char* build();
    static const char* licence();
};

} // namespace quendal
