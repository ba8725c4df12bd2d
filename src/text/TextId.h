#pragma once
// The names of the texts the player reads, one a line, in the order of the catalogue's table
// (Texts.cpp). Only names live here, so a change of wording rebuilds the table alone.

namespace ougon {

enum class TextId {
    // Scene labels, found through the text the scene file gives them.
    TapToContinue,
    Ok,
    AutoLeft,
    DoubleLeft,
    SkillAuto,
    SkillDouble,
    SkillReset,
    MenuShop,
    MenuMissions,
    MenuOptions,
    GameTitle,
    TapToStart,
    OptionMusic,
    OptionSounds,
    LanguageJapanese,
    LanguageEnglish,
    OptionSupport,
    OptionTerms,
    OptionCredits,
    OptionExportSave,
    OptionImportSave,
    OptionSaveKept,
    OptionSaveMayBeCleared,
    OptionGameSpeed,
    OptionDeleteSave,
    DialogClose,
    DialogNo,
    DialogWatchToDouble,
    DialogWatchToOpen,
    ShopPeople,
    ShopAnimals,
    ShopBases,
    ShopTenLevels,

    // The rewarded video's stand-in.
    VideoTitle,
    VideoSkip,
    VideoSecondsLeft,

    // Dialogs and short notices.
    VideoNotWatched,
    VideoFailedReturn,
    VideoFailedTreasure,
    NoVideo,
    NothingToReset,
    TreasureFound,
    TreasureReward,
    ReturnReward,
    ReturnRewardDoubled,

    // The start-up's notices.
    BrokenMasters,
    SaveRestoredBackup,
    SaveStartedEmpty,
    SaveStartedEmptyBlocked,
    SaveKeptAside,
    FolderNotLocked,
    AlreadyRunning,
    CannotStart,
    NoWebGl,
    NoHomeFolder,

    // The band shown while saves fail, by cause.
    SaveFailedNoSpace,
    SaveFailedNotWritable,
    SaveFailedDiskError,
    SaveFailedProtected,
    SaveFailedOther,

    // The skills' buttons.
    SkillRecharge,

    // The shop's rows.
    ShopNew,
    ShopGet,
    ShopLevelUp,
    ShopLevelName,
    ShopPerTap,
    ShopPerSecond,
    ShopBaseDoubles,
    ShopNeedsLevel,
    ShopNeedsOwned,

    // The mission list's rows.
    MissionProgress,
    MissionReward,
    MissionReceived,
    MissionNotAchieved,
    MissionClaim,

    // The opening's story, page by page.
    OpeningPage1,
    OpeningPage2,
    OpeningPage3,
    OpeningPage4,
    OpeningPage5,
    OpeningPage6,

    // The balloon's tips.
    Tip1,
    Tip2,
    Tip3,
    Tip4,
    Tip5,
    Tip6,
    Tip7,
    Tip8,
    Tip9,
    Tip10,

    // The transfer panel (scene labels first).
    OptionTransfer,
    TitleTransfer,
    TransferNote,
    TransferIssueOpen,
    TransferEnterOpen,
    TransferPasswordCaption,
    TransferAgainCaption,
    TransferIssue,
    TransferCodeCaption,
    TransferCopy,
    TransferAdvice,
    TransferEnterCodeCaption,
    TransferPassword,
    TransferEnter,
    TransferRestore,
    TransferCancel,
    TransferBack,
    TransferAgainPlaceholder,
    TransferIssuing,
    TransferChecking,
    TransferExpiry,
    TransferCopied,
    TransferSummary,
    TransferHoursMinutes,
    TransferMinutes,
    TransferNoDatabase,
    TransferPasswordLength,
    TransferPasswordsDiffer,
    TransferCodeForm,
    TransferWaiting,
    TransferNoNetwork,
    TransferTimeout,
    TransferDatabaseError,
    TransferUnknownCode,
    TransferExpired,
    TransferWrongPassword,
    TransferBroken,
    TransferUnreadable,
    TransferNoSave,
    TransferLocalWrite,

    Count
};

}  // namespace ougon
