#pragma once

#include <string>

namespace quendal {

// The socket error numbers the operator sees for a failed connect (10061 for
// a refused connection, ...), mapped from errno, and their texts.
class ConnectError {
public:
    static int codeFromErrno(int err);
    // The text shown for a connect that failed with `code`. The page of the
    // direct connection has its own wording for 10049.
    static std::string text(int code, bool directEthernet);
};

} // namespace quendal
