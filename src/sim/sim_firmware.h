#pragma once

#include "sim_state.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace quendal::sim {

// The firmware memories of a simulated controller and the state of its
// loaders: the images that a firmware update rebuilds, checked when the load
// ends. A reset ("CR") leaves all of it alone.
class SimFirmware : public SimState {
public:
    static constexpr std::size_t kVklImageSize = 0x80000;
    static constexpr std::size_t kQraImageSize = 0x20000;

    // The QRA/WRA processor's bootstrap mode, entered by a zero byte.
    enum class Bootstrap { Off, FirstStage, SecondStage, Bios };

    // The firmware memories, erased (0xFF) until written. Each is allocated on
    // first use: most simulated controllers never see a firmware update.
    std::vector<std::uint8_t>& indexerImage(int indexer); // 1 or 2
    std::vector<std::uint8_t>& systemImage();
    std::vector<std::uint8_t>& qraImage();

    // --- VKL ---
    bool systemLoading = false; // "KILL" or a system block seen: "C" ends the load
    // --- QRA/WRA ---
    std::string dateCode = "12062024Q07"; // "OI"; "OF" must repeat it
    bool dateCodeConfirmed = false;
    std::size_t qraImageEnd = 0; // one past the highest byte a record wrote
    Bootstrap bootstrap = Bootstrap::Off;
    std::string bootBytes;          // what the present bootstrap stage has received
    std::size_t biosSize = 0x4000;  // bytes the second-stage loader takes as the BIOS
    std::vector<std::uint8_t> bios; // the last BIOS loaded
    // --- misbehaviour ---
    int corruptBlock = 0; // the N-th firmware block received arrives damaged (0: none)
    int blocksReceived = 0;

    // Counts a received block; true when this one is to arrive damaged.
    bool nextBlockDamaged() { return corruptBlock > 0 && ++blocksReceived == corruptBlock; }

private:
    std::array<std::vector<std::uint8_t>, 2> m_indexerImages;
    std::vector<std::uint8_t> m_systemImage;
    std::vector<std::uint8_t> m_qraImage;
};

} // namespace quendal::sim
