/*
 * Names the numeric keys of the firmware update's texts, so code asks the string table for a text
 * by name rather than by number. The dialog's block runs without gaps from 10600 to 10621 and sits
 * just below the Ethernet texts at 10630. The program's block starts at 26200 and ends at 26248,
 * which leaves 26249 to 26299 free before the power stage texts begin at 26300.
 */
#pragma once

// Numeric ids of the firmware update's resource strings (strings_firmware.cpp):
// the dialog's own (10600-10621) and those the program adds (26200-26299).
namespace quendal::sid {

// The dialog texts take every id from 10600 to 10621: the caption, the result messages, then the
// button and group labels.
inline constexpr int FirmwareUpdateCaption = 10600;
inline constexpr int FirmwareDeleted = 10601;
inline constexpr int FirmwareOk = 10602;
inline constexpr int FirmwareError = 10603;
inline constexpr int PressResetPlease = 10604;
inline constexpr int DeleteAndLoadIndexers = 10605;
inline constexpr int LoadIndexer1 = 10606;
inline constexpr int LoadIndexer2 = 10607;
inline constexpr int DeleteIndexer1 = 10608;
inline constexpr int DeleteIndexer2 = 10609;
inline constexpr int DeleteSystemAndLoad = 10610;
inline constexpr int LoadSystemButton = 10611;
inline constexpr int DeleteSystemButton = 10612;
inline constexpr int LoadIndexerGroup = 10613;
inline constexpr int LoadSystemGroup = 10614;
inline constexpr int NoSystemFile = 10615;
inline constexpr int LoadBiosGroup = 10616;
inline constexpr int DeleteBiosAndLoad = 10617;
// The four stage texts close the dialog's block at 10621.
inline constexpr int StageUrloader = 10618;
inline constexpr int StageBootstrapLoader = 10619;
inline constexpr int StageBiosFile = 10620;
inline constexpr int StageTransmissionComplete = 10621;

// Program texts start at 26200 and each rises by one over the one before it, so the next new text
// takes 26249.
inline constexpr int FirmwareSentBlocks = 26200;
inline constexpr int FirmwareDownloadComplete = 26201;
inline constexpr int FirmwareDownloadError = 26202;
inline constexpr int FirmwareCannotOpen = 26203;
inline constexpr int FirmwareDateCodeError = 26204;
// The hex file messages occupy eight adjacent ids, 26205 to 26212.
inline constexpr int HexLineError = 26205;
inline constexpr int HexNotARecord = 26206;
inline constexpr int HexBadDigit = 26207;
inline constexpr int HexBadLength = 26208;
inline constexpr int HexBadChecksum = 26209;
inline constexpr int HexOutsideImage = 26210;
inline constexpr int HexUnknownType = 26211;
inline constexpr int HexNoEndRecord = 26212;
inline constexpr int FirmwareFileTooLarge = 26213;
inline constexpr int FirmwareNoDataToLoad = 26214;
inline constexpr int LoaderStage1Name = 26215;
inline constexpr int LoaderStage2Name = 26216;
inline constexpr int LoaderFileMissing = 26217;
inline constexpr int LoaderFileWrongLength = 26218;
inline constexpr int FirmwareBlockFailed = 26219;
inline constexpr int FirmwareNoAnswer = 26220;
inline constexpr int FirmwareRefused = 26221;
inline constexpr int FirmwareConnectionLost = 26222;
inline constexpr int FirmwareLineNotOpen = 26223;
// The names of the indexer, system and BIOS parts are 26224 to 26226; the matching loaded texts
// come later, at 26239 to 26241, in the order BIOS, system, indexers.
inline constexpr int FirmwareIndexerName = 26224;
inline constexpr int FirmwareSystemName = 26225;
inline constexpr int FirmwareBiosName = 26226;
inline constexpr int FirmwareWaitsInLoader = 26227;
inline constexpr int FirmwareLoadCancelled = 26228;
inline constexpr int FirmwareSerialOnly = 26229;
inline constexpr int FirmwareNotReported = 26230;
inline constexpr int FirmwareDeleteFailed = 26231;
inline constexpr int FirmwarePortSettingStored = 26232;
inline constexpr int FirmwareEmptyFile = 26233;
inline constexpr int FirmwareClosingRecord = 26234;
inline constexpr int FirmwareSystemTooLarge = 26235;
inline constexpr int FirmwareSystemTooSmall = 26236;
inline constexpr int FirmwareMarkerMissing = 26237;
inline constexpr int FirmwareStageFailed = 26238;
inline constexpr int FirmwareBiosLoaded = 26239;
inline constexpr int FirmwareSystemLoaded = 26240;
inline constexpr int FirmwareIndexersLoaded = 26241;
inline constexpr int FirmwareIndexerPair = 26242;
inline constexpr int FirmwareRecordName = 26243;
inline constexpr int FirmwareBiosPieceName = 26244;
inline constexpr int HexFileNames = 26245;
inline constexpr int BinFileNames = 26246;
inline constexpr int FirmwareBusy = 26247;
// FirmwareNoCommit is the highest id in use in this header.
inline constexpr int FirmwareNoCommit = 26248;

} // namespace quendal::sid
