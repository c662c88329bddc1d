#pragma once

// String ids of the Ethernet modes and the server.
namespace quendal::sid {

inline constexpr int ServerWaiting = 10630;
inline constexpr int ServerConnectedTo = 10631;
inline constexpr int PortNumberLabel = 10632;
inline constexpr int IpAddressLabel = 10633;
inline constexpr int ConnectToAddressLabel = 10634;
inline constexpr int ConnectButton = 10750;

// Texts of our own.
inline constexpr int NetworkConnectionLost = 24601;
inline constexpr int ComServerNoPrqAlpha = 24602;
inline constexpr int ServerNoAuthentication = 24603;
inline constexpr int ServerAllowedClients = 24604;
inline constexpr int ServerOffline = 24605;
inline constexpr int ServerListenFailed = 24606;
inline constexpr int ServerTitle = 24607;
inline constexpr int ListenPortButton = 24608;

} // namespace quendal::sid
