/*
 * Turns a failed connect's errno into the socket error number shown to the operator, then turns
 * that number into a line of text. codeFromErrno scans a fixed table and text switches on the
 * number, so callers chain the two: ECONNREFUSED gives 10061, which gives the refused-connection
 * text.
 */
#include "link/connect_error.h"

#include <cerrno>

namespace quendal {

namespace {

struct ErrnoCode {
    int err;
    int code;
};

// EMFILE and ENFILE both give 10024. The numbers 10013, 10050, 10054, 10064 and 10065 have no case
// in text, so they fall to its default wording.
constexpr ErrnoCode kCodes[] = {
    {EACCES, 10013},       {EFAULT, 10014},        {EINVAL, 10022},      {EMFILE, 10024},
    {ENFILE, 10024},       {ENOTSOCK, 10038},      {EDESTADDRREQ, 10039}, {EAFNOSUPPORT, 10047},
    {EADDRINUSE, 10048},   {EADDRNOTAVAIL, 10049}, {ENETDOWN, 10050},    {ENETUNREACH, 10051},
    {ECONNRESET, 10054},   {ENOBUFS, 10055},       {EISCONN, 10056},     {ENOTCONN, 10057},
    {ETIMEDOUT, 10060},    {ECONNREFUSED, 10061},  {EHOSTDOWN, 10064},   {EHOSTUNREACH, 10065},
};

} // namespace

int ConnectError::codeFromErrno(int err) {
    for (const ErrnoCode& entry : kCodes)
        if (entry.err == err)
            return entry.code;
    // An errno missing from the table comes back unchanged, so text prints that errno itself after
    // "OnConnect error: ".
    return err;
}

std::string ConnectError::text(int code, bool directEthernet) {
    switch (code) {
    case 10014:
        return "The lpSockAddrLen argument is incorrect.\n";
    case 10022:
        return "The socket is already bound to an address.\n";
    case 10024:
        return "No more file descriptors are available.\n";
    case 10038:
        return "The descriptor is a file, not a socket.\n";
    case 10039:
        return "A destination address is required.\n";
    case 10047:
        return "Addresses in the specified family cannot be used with this socket.\n";
    case 10048:
        return "The specified address is already in use.\n";
    case 10049:
        return directEthernet ? "The specified address is n ot available from the local machine.\n"
                              : "The specified address is not available from the local machine.\n";
    case 10051:
        return "The network cannot be reached from this host at this time.\n";
    case 10055:
        return "No buffer space is available. The socket cannot be connected.\n";
    case 10056:
        return "The socket is already connected.\n";
    case 10057:
        return "The socket is not connected.\n";
    case 10060:
        return "The attempt to connect timed out without establishing a connection. \n";
    case 10061:
        return "The attempt to connect was forcefully rejected.\n";
    // Unlike every case above, the default text has no trailing newline.
    default:
        return "OnConnect error: " + std::to_string(code);
    }
}

} // namespace quendal
