#pragma once

#include "transfer/firmware_image.h"
#include "transfer/firmware_view.h"
#include "transfer/transfer_context.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace quendal {

class AppSettings;

// The firmware update of the connected controller (CDlgFWUpdate's
// procedures): VKL indexers 1 and 2 and the VKL system from Intel HEX files
// as 256-byte blocks of a 512 KB image with a CRC-32; the QRA/WRA system as
// framed boot records; the QRA/WRA BIOS through the processor's bootstrap
// mode in three stages.
//
// Unlike the dialog it is modelled on, every procedure reads and checks the
// whole file (and, for the BIOS, both loaders) before it deletes or sends
// anything, so a file that fails a check never erases the controller's
// firmware; and a load that fails midway says which block failed and that
// the controller now waits in its loader, ready to be loaded again.
class FirmwareUpdate {
public:
    enum class Indexers { First, Second, Both };

    // The pauses of the procedures; tests shorten them.
    struct Waits {
        std::chrono::milliseconds afterIndexerDelete{1000};
        std::chrono::milliseconds afterSystemDelete{3000};
        std::chrono::milliseconds commitSmallImage{4000}; // QRA/WRA "OC" to "OO", <= 64 KB
        std::chrono::milliseconds commitLargeImage{10000};
    };

    // The VKL system load stores this as the saved port setting.
    static constexpr const char* kVklSystemPortSetting = "57600, n, 8, 1";

    // `settings` receives the VKL system load's port setting; null (the
    // command line) stores nothing.
    FirmwareUpdate(TransferContext& context, FirmwareView& view, AppSettings* settings = nullptr);

    // --- the dialog's buttons: files are chosen through the operator ---
    bool DeleteAndLoadIndexers();    // "Delete and load indexer 1 && 2" (VKL)
    bool LoadIndexer(int indexer);   // "Load 1." / "Load 2."
    bool DeleteIndexer(int indexer); // "Delete 1." / "Delete 2."
    bool DeleteSystemAndLoad();      // "Delete system and load"
    bool DeleteSystem();             // "Delete system"
    bool LoadSystem();               // "Load system"
    bool DeleteBiosAndLoad();        // "Delete BIOS and load" (QRA/WRA)

    // --- the same with a given file, for scripts ---
    bool loadIndexers(const std::filesystem::path& file, Indexers which, bool deleteFirst);
    bool loadSystem(const std::filesystem::path& file, bool deleteFirst);
    bool loadBios(const std::filesystem::path& file);

    void setWaits(const Waits& waits) { m_waits = waits; }
    // How a pause is spent (default: pumping the operator's window system
    // while the time passes).
    void setSleeper(std::function<void(std::chrono::milliseconds)> sleeper) {
        m_sleeper = std::move(sleeper);
    }

    // The file dialog's filter and default extension for the controller type.
    static std::string fileFilter(ControllerType type);
    static std::string defaultExtension(ControllerType type);

private:
    class Session;
    struct Target;

    std::optional<std::filesystem::path> chooseFile();
    bool canStart();
    // The checked VKL image of a HEX file for `region`; nullopt after a message.
    std::optional<FirmwareImage> readVklImage(const std::filesystem::path& file,
                                              const FirmwareRegion& region, std::size_t limit);
    std::optional<std::string> readQraSystem(const std::filesystem::path& file);

    bool indexersFromImage(const FirmwareImage& image, Indexers which, bool deleteFirst);
    bool deleteIndexer(int indexer);
    bool loadIndexer(int indexer, const FirmwareImage& image);
    bool sendBlocks(const Target& target, const FirmwareImage& image, const FirmwareRegion& region,
                    const std::function<std::string(const std::string&)>& record);

    bool vklSystemFromImage(const FirmwareImage& image, bool deleteFirst);
    // How long the loader's reply to "C" is waited for (at most the link's time-out).
    static constexpr int kCloseReplyWaitMs = 3000;
    bool closeVklSystemLoad();
    bool deleteVklSystem();
    void reopenAfterVklSystem();

    bool qraSystemFromImage(const std::string& image, bool deleteFirst);
    bool deleteQraSystem();
    bool bootCommand(const std::string& command, std::string& reply);

    bool biosFromFile(const std::string& bios, const std::string& firstStage,
                      const std::string& secondStage);
    bool biosStage(FirmwareItem item, int labelId, bool ok);

    void systemDeleted();
    void markSucceeded(FirmwareItem item);
    void markFailed(FirmwareItem item);
    // Why the last raw send failed, in words (time-out, refused, ...).
    std::string failureReason(bool refused) const;
    void reportBlockFailure(const Target& target, std::size_t number, std::size_t count,
                            std::size_t address, bool refused);
    void reportStageFailure(const std::string& what, const std::string& step, bool refused,
                            bool waitsInLoader);
    void pause(std::chrono::milliseconds duration);

    TransferContext& m_ctx;
    FirmwareView& m_view;
    AppSettings* m_settings;
    Waits m_waits;
    std::function<void(std::chrono::milliseconds)> m_sleeper;
};

} // namespace quendal
