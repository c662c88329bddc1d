/*
 * Lists the German and English texts of the network server window and the client connection
 * fields, including the warning that the server protocol has no authentication.
 */
#include "app/string_ids_net.h"
#include "app/string_table.h"

namespace quendal {

namespace {
// ServerConnectedTo ends in spaces, two of them in English, and has no placeholder, so whatever
// follows it is appended directly. NetworkConnectionLost and ServerListenFailed take a peer or
// address as %1 and a reason as %2.
constexpr StringEntry kEntries[] = {
    {sid::ServerWaiting, "Warten auf Verbindung", "Waiting for Connection..."},
    {sid::ServerConnectedTo, "Verbunden mit ", "Connected to  "},
    {sid::PortNumberLabel, "Portnummer:", "Portnumber:"},
    {sid::IpAddressLabel, "IP-Adresse:", "IP Address:"},
    {sid::ConnectToAddressLabel, "Verbinden mit IP-Adresse:", "Connect to IP Address:"},
    {sid::ConnectButton, "Verbinden", "Connect"},
    {sid::NetworkConnectionLost,
     "Verbindung zu %1 verloren (%2). Verbinden Sie sich unter Schnittstellenparameter erneut.",
     "Connection to %1 lost (%2). Connect again under Interface parameters."},
    {sid::ComServerNoPrqAlpha,
     "Über einen Vode-Server lassen sich keine PRQ-alpha-Steuerungen bedienen. Verbinden Sie die "
     "Steuerung seriell.",
     "A PRQ-alpha controller cannot be operated through a Vode server. Connect it over the "
     "serial port."},
    {sid::ServerNoAuthentication,
     "Achtung: das Server-Protokoll kennt keine Anmeldung. Wer den Server erreicht, kann die "
     "Maschine bewegen. Lauschen Sie nur an einer Adresse, die nur Berechtigte erreichen.",
     "Warning: the server protocol has no authentication. Anyone who can reach the server can "
     "move the machine. Listen only on an address that only trusted users can reach."},
    {sid::ServerAllowedClients, "Zugelassene Clients (CIDR):", "Allowed clients (CIDR):"},
    {sid::ServerOffline, "Offline", "Offline"},
    {sid::ServerListenFailed, "An %1 kann nicht gelauscht werden: %2",
     "Cannot listen on %1: %2"},
    {sid::ServerTitle, "Vode Server", "Vode Server"},
    {sid::ListenPortButton, "Port öffnen", "Listen Port"},
};
} // namespace

// Returns the array as a span with static lifetime; the table adds it second, after the link
// texts.
std::span<const StringEntry> netStrings() {
    return kEntries;
}

} // namespace quendal
