/*
 * Hands out a simulated controller's firmware images, each filled with 0xFF at its full size the
 * first time it is asked for.
 */
#include "sim_firmware.h"

namespace quendal::sim {

namespace {

// An image that already holds bytes is returned unchanged, even if it is shorter than size; only
// an empty one is erased to size bytes.
std::vector<std::uint8_t>& erasedOnFirstUse(std::vector<std::uint8_t>& image, std::size_t size) {
    if (image.empty())
        image.assign(size, 0xFF);
    return image;
}

} // namespace

std::vector<std::uint8_t>& SimFirmware::indexerImage(int indexer) {
    // at() throws std::out_of_range for any indexer other than 1 or 2.
    return erasedOnFirstUse(m_indexerImages.at(static_cast<std::size_t>(indexer - 1)),
                            kVklImageSize);
}

std::vector<std::uint8_t>& SimFirmware::systemImage() {
    return erasedOnFirstUse(m_systemImage, kVklImageSize);
}

std::vector<std::uint8_t>& SimFirmware::qraImage() {
    return erasedOnFirstUse(m_qraImage, kQraImageSize);
}

} // namespace quendal::sim
