#pragma once

#include "transfer/firmware_view.h"

#include <QPixmap>

// The four 16 x 15 state icons of the firmware dialog, drawn once: nothing
// (empty), success (a green tick), deleted (a grey erased block), error (a red cross).
class FirmwareStateIcons {
public:
    static constexpr int kWidth = 16;
    static constexpr int kHeight = 15;
    static const QPixmap& icon(quendal::FirmwareState state);
};
