#pragma once

#include <string>

namespace quendal {

// The items of the firmware dialog that carry a state icon.
enum class FirmwareItem {
    Indexer1,
    Indexer2,
    System,
    Urloader,             // BIOS stage 1
    BootstrapLoader,      // BIOS stage 2
    BiosFile,             // BIOS stage 3
    TransmissionComplete, // BIOS, all stages
};

// The state an item's icon shows, valued as the dialog's image list index.
enum class FirmwareState { Nothing = 0, Success = 1, Deleted = 2, Error = 3 };

// What the firmware procedures show while they run: the dialog (desktop
// program), a few lines on stderr (command line) or a record (tests).
class FirmwareView {
public:
    virtual ~FirmwareView() = default;

    virtual void setState(FirmwareItem item, FirmwareState state) = 0;
    // The status text of an indexer or the system ("deleted", "Ok!",
    // "ERROR!"), or a BIOS stage's label ("Urloader - Ok").
    virtual void setText(FirmwareItem item, const std::string& text) = 0;
    // The block counter ("Sent 3 of 40 blocks", "Download complete").
    virtual void setCounterText(const std::string& text) = 0;
    // The progress bar: shown from 0 to `upper`, moved, hidden.
    virtual void progressShow(int upper) = 0;
    virtual void progressSetPosition(int position) = 0;
    virtual void progressHide() = 0;
    // The operation buttons and Close are disabled while a procedure runs.
    virtual void setBusy(bool busy) = 0;
};

} // namespace quendal
