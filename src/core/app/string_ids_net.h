/*
 * Names the string ids of the Ethernet connection modes, the server and the controller network
 * set-up. The dialog texts sit at 10630 to 10634 and 10750 to 10761, and the texts of our own at
 * 24601 to 24608 and 26410 to 26416.
 */
#pragma once

// String ids of the Ethernet modes and the server.
namespace quendal::sid {

inline constexpr int ServerWaiting = 10630;
inline constexpr int ServerConnectedTo = 10631;
inline constexpr int PortNumberLabel = 10632;
inline constexpr int IpAddressLabel = 10633;
inline constexpr int ConnectToAddressLabel = 10634;
// ConnectButton at 10750 starts a second run; 10751 and 10752 are not taken in these headers.
inline constexpr int ConnectButton = 10750;
// The network set-up controls of the "Eth-VKLe" page.
inline constexpr int SearchDhcpButton = 10753;
inline constexpr int StaticIpButton = 10754;
inline constexpr int ControllerMacLabel = 10755;
inline constexpr int NewControllerIpLabel = 10756;
inline constexpr int SetIpButton = 10757;
inline constexpr int DeleteIpButton = 10758;
inline constexpr int IpAddressColumn = 10759;
inline constexpr int SubnetMaskColumn = 10760;
inline constexpr int ControllerColumn = 10761;

// Texts of our own.
inline constexpr int NetworkConnectionLost = 24601;
inline constexpr int ComServerNoPrqAlpha = 24602;
inline constexpr int ServerNoAuthentication = 24603;
inline constexpr int ServerAllowedClients = 24604;
inline constexpr int ServerOffline = 24605;
inline constexpr int ServerListenFailed = 24606;
inline constexpr int ServerTitle = 24607;
inline constexpr int ListenPortButton = 24608;
// The set-up page's own error and progress texts follow the card texts of string_ids.h, which end
// at 26405.
inline constexpr int MacFieldInvalid = 26410;
inline constexpr int AddressFieldInvalid = 26411;
inline constexpr int NoControllerFound = 26412;
inline constexpr int NoLocalInterface = 26413;
inline constexpr int SearchingControllers = 26414;
inline constexpr int SendingFrom = 26415;
inline constexpr int PacketSent = 26416;

} // namespace quendal::sid
