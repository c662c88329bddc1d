/*
 * Gives the German and English texts of the controller network setup: the DHCP search, static IP
 * entry, the result columns and the field checks.
 */
#include "app/string_ids_net.h"
#include "app/string_table.h"

namespace quendal {

namespace {
// MacFieldInvalid and AddressFieldInvalid take the field number as %1 and the entered text as %2.
// formatText of the English AddressFieldInvalid with {"3","300"} gives "Address field 3 ("300") is
// not a number from 0 to 255. Please correct it." SendingFrom and PacketSent take one argument
// each.
constexpr StringEntry kEntries[] = {
    {sid::SearchDhcpButton, "Suchen... (DHCP)", "Search... (DHCP)"},
    {sid::StaticIpButton, "Statische IP...", "Static IP..."},
    {sid::ControllerMacLabel, "MAC-Adresse der Steuerung:", "Controller's MAC address:"},
    {sid::NewControllerIpLabel, "Neue IP-Adresse der Steuerung:", "New controller's IP address:"},
    {sid::SetIpButton, "IP-Adresse setzen", "Set IP address"},
    {sid::DeleteIpButton, "IP-Adr. löschen (DHCP)", "Delete IP addr. (DHCP)"},
    {sid::IpAddressColumn, "IP-Adresse:", "IP address:"},
    {sid::SubnetMaskColumn, "Subnetzmaske:", "Subnet Mask:"},
    {sid::ControllerColumn, "Steuerung:", "Controller:"},
    {sid::MacFieldInvalid,
     "MAC-Feld %1 (\"%2\") ist keine Hexadezimalzahl von 00 bis FF. Bitte korrigieren.",
     "MAC field %1 (\"%2\") is not a hexadecimal number from 00 to FF. Please correct it."},
    {sid::AddressFieldInvalid,
     "Adressfeld %1 (\"%2\") ist keine Zahl von 0 bis 255. Bitte korrigieren.",
     "Address field %1 (\"%2\") is not a number from 0 to 255. Please correct it."},
    {sid::NoControllerFound, "Keine Steuerung gefunden. Ist sie eingeschaltet und im selben Netz?",
     "No controller found. Is it switched on and on the same network?"},
    {sid::NoLocalInterface, "Dieser Rechner hat keine Netzwerkschnittstelle mit IPv4-Adresse.",
     "This computer has no network interface with an IPv4 address."},
    {sid::SearchingControllers, "Suche Steuerungen...", "Searching for controllers..."},
    {sid::SendingFrom, "Senden über %1", "Sending from %1"},
    {sid::PacketSent, "Adresspaket für %1 gesendet.", "Address packet for %1 sent."},
};
} // namespace

// Returns the array as a span; the table adds these entries third, after the link and network
// texts.
std::span<const StringEntry> netSetupStrings() {
    return kEntries;
}

} // namespace quendal
