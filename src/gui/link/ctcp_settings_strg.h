#pragma once

#include "link/ctcp_settings.h"

// The "Eth-VKLe" page: the same address, port and "Connect" button, for a
// VKL controller reached straight over Ethernet.
class CTCPSettingsStrg : public CTCPSettings {
    Q_OBJECT
public:
    CTCPSettingsStrg(quendal::ControllerLink& link, quendal::AppState& state,
                     quendal::AppSettings& settings, quendal::Operator& op,
                     QWidget* parent = nullptr)
        : CTCPSettings(link, state, settings, op, parent, quendal::ConnectionMode::DirectEthernet) {}

    QString title() const override { return QStringLiteral("Eth-VKLe"); }
};
