#pragma once

namespace quendal::ctl {

// Control bytes of the controller protocol.
inline constexpr char STX = '\x02';
inline constexpr char ETX = '\x03';
inline constexpr char EOT = '\x04';
inline constexpr char ACK = '\x06';
inline constexpr char LF = '\x0A';
inline constexpr char CR = '\x0D';
inline constexpr char NAK = '\x15';
inline constexpr char ETB = '\x17';

} // namespace quendal::ctl
