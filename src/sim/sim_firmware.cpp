#include "sim_firmware.h"

namespace quendal::sim {

SimFirmware::SimFirmware() : systemImage(kVklImageSize, 0xFF), qraImage(kQraImageSize, 0xFF) {
    for (auto& image : indexerImage)
        image.assign(kVklImageSize, 0xFF);
}

} // namespace quendal::sim
