/*
 * Holds the game's words in Japanese and English and hands them out by name, by filled-in pattern
 * or by their Japanese source. The table kRows is checked while compiling and copied on first use
 * into Columns, which has one array per language, indexed by TextId, and a map from Japanese words
 * back to their name. get() reads the arrays, and format() and ofSource() build on it. The
 * language shown is a single global that setLanguage() changes and that get() and format() read
 * when no language is passed.
 */
#include "text/Texts.h"

#include <array>
#include <cstddef>
#include <unordered_map>

namespace ougon {

namespace {

// One text in both languages. Plain character pointers let the whole table be constexpr, and the
// id, though it repeats the row's position, is what lets rowsInOrder() check that position.
struct Row {
    TextId id;
    const char* japanese;
    const char* english;
};

// Lines of a dialog, a notice or a tip are broken by hand: the labels wrap, but a sentence reads
// better broken where its sense breaks.
constexpr Row kRows[] = {
    {TextId::TapToContinue, "タップしてください", "Tap to go on"},
    {TextId::Ok, "OK", "OK"},
    {TextId::AutoLeft, "オート あと", "Auto "},
    {TextId::DoubleLeft, "2倍 あと", "2x "},
    {TextId::SkillAuto, "オート", "Auto"},
    {TextId::SkillDouble, "2倍", "2x"},
    {TextId::SkillReset, "リセット", "Reset"},
    {TextId::MenuShop, "ショップ", "Shop"},
    {TextId::MenuMissions, "ミッション", "Missions"},
    {TextId::MenuOptions, "設定", "Options"},
    {TextId::GameTitle, "黄金", "Ougon"},
    {TextId::TapToStart, "タップしてスタート", "Tap to start"},
    {TextId::OptionMusic, "BGM", "Music"},
    {TextId::OptionSounds, "効果音", "Sounds"},
    // Each language by its own name, whichever is shown.
    {TextId::LanguageJapanese, "日本語", "日本語"},
    {TextId::LanguageEnglish, "English", "English"},
    {TextId::OptionSupport, "サポート", "Support"},
    {TextId::OptionTerms, "利用規約", "Terms"},
    {TextId::OptionCredits, "クレジット", "Credits"},
    {TextId::OptionExportSave, "セーブを書き出す", "Export save"},
    {TextId::OptionImportSave, "セーブを読み込む", "Import save"},
    {TextId::OptionSaveKept, "セーブは消えずに残ります", "Save kept for good"},
    {TextId::OptionSaveMayBeCleared, "セーブの保存は一時的です", "Save may be cleared"},
    {TextId::OptionGameSpeed, "ゲームスピード", "Game speed"},
    {TextId::OptionDeleteSave, "セーブ削除", "Delete save"},
    {TextId::DialogClose, "とじる", "Close"},
    {TextId::DialogNo, "いいえ", "No"},
    {TextId::DialogWatchToDouble, "動画を見て2倍！", "Video: 2x!"},
    {TextId::DialogWatchToOpen, "動画を見て開ける", "Video: open"},
    {TextId::ShopPeople, "なかま", "People"},
    {TextId::ShopAnimals, "どうぶつ", "Animals"},
    {TextId::ShopBases, "きょてん", "Bases"},
    {TextId::ShopTenLevels, "x10", "x10"},

    {TextId::VideoTitle, "動画広告", "Video ad"},
    {TextId::VideoSkip, "スキップ", "Skip"},
    {TextId::VideoSecondsLeft, "あと {} 秒", "{} s left"},

    {TextId::VideoNotWatched, "動画を最後まで見ると\nボーナスがもらえます", "Watch the video to the end\nto get the bonus"},
    // A video that failed to play is no fault of the player's: these say so, and that nothing
    // was lost (the return's gold stays paid, the chest stays for another try).
    {TextId::VideoFailedReturn, "動画を再生できませんでした\n受け取ったゴールドはそのままです",
     "The video could not be played\nThe gold you got is still yours"},
    {TextId::VideoFailedTreasure, "動画を再生できませんでした\n宝箱はそのまま残っています",
     "The video could not be played\nThe chest is still there"},
    {TextId::NoVideo, "動画を準備できませんでした", "No video could be loaded"},
    {TextId::NothingToReset, "リセットするスキルがありません", "No skill to reset"},
    {TextId::TreasureFound, "宝箱を発見しました！", "You found a treasure chest!"},
    {TextId::TreasureReward, "宝箱から\n<color=#ffd700>{} ゴールド</color>\n獲得しました！",
     "The chest held\n<color=#ffd700>{} gold</color>\nfor you!"},
    {TextId::ReturnReward, "お帰りなさい！\n留守の間に\n<color=#ffd700>{} ゴールド</color>\n獲得しました!",
     "Welcome back!\nWhile you were away\nyou earned\n<color=#ffd700>{} gold</color>!"},
    {TextId::ReturnRewardDoubled, "ありがとう！\nさらに\n<color=#ffd700>{} ゴールド</color>\n獲得しました！",
     "Thank you!\nYou earned another\n<color=#ffd700>{} gold</color>!"},

    {TextId::BrokenMasters,
     "ゲームデータが壊れているため\nゲームを始められません。\nお手数ですが、アプリを入れ直してください。",
     "The game's data is damaged,\nso the game cannot start.\nPlease install the app again."},
    {TextId::SaveRestoredBackup, "セーブデータが読み込めなかったため、\nひとつ前のセーブデータから再開します",
     "The save could not be read,\nso the game goes on\nfrom the save before it."},
    {TextId::SaveStartedEmpty, "セーブデータが読み込めなかったため、\nはじめから始めます",
     "The save could not be read,\nso the game starts anew."},
    {TextId::SaveStartedEmptyBlocked,
     "セーブデータが読み込めませんでした。\nデータを守るため、\nこのままでは保存されません",
     "The save could not be read.\nTo keep it safe,\nnothing will be saved for now."},
    {TextId::SaveKeptAside, "読めなかったファイルは消さずに\n別の名前で残してあります。",
     "The unreadable file was kept\nunder another name."},
    {TextId::FolderNotLocked,
     "データフォルダをロックできません。\n黄金をふたつ同時に起動すると\nセーブに失敗することがあります。",
     "The data folder cannot be locked.\nTwo games running at once\nmay fail to save."},
    {TextId::AlreadyRunning, "黄金はすでに起動しています", "Ougon is already running"},
    {TextId::CannotStart, "起動できません", "The game cannot start"},
    {TextId::NoWebGl, "WebGL を使えません", "WebGL is not available"},
    {TextId::NoHomeFolder, "セーブデータを置くホームフォルダがありません（--data-dir で指定できます）",
     "There is no home folder to keep the save in (--data-dir names one)"},

    {TextId::SaveFailedNoSpace, "セーブできません（空き容量が足りません）", "Cannot save (the disk is full)"},
    {TextId::SaveFailedNotWritable, "セーブできません（書き込みできません）", "Cannot save (no permission to write)"},
    {TextId::SaveFailedDiskError, "セーブできません（ディスクの読み書きに失敗しました）", "Cannot save (the disk failed)"},
    {TextId::SaveFailedProtected, "セーブできません（読めないセーブデータを守っています）",
     "Cannot save (keeping the unreadable save)"},
    {TextId::SaveFailedOther, "セーブできません（保存に失敗しました）", "Cannot save (the save failed)"},

    {TextId::SkillRecharge, "{}\nで復活", "Back in\n{}"},

    {TextId::ShopNew, "NEW", "NEW"},
    {TextId::ShopGet, "Get!", "Get!"},
    {TextId::ShopLevelUp, "Lv1 UP", "Lv1 UP"},
    {TextId::ShopLevelName, "Lv{} {}", "Lv{} {}"},
    {TextId::ShopPerTap, "+{}ゴールド/タップ", "+{} gold/tap"},
    {TextId::ShopPerSecond, "+{}ゴールド/秒", "+{} gold/s"},
    {TextId::ShopBaseDoubles, "タップ&秒ゴールドが2倍", "Tap & second gold x2"},
    {TextId::ShopNeedsLevel, "[条件]{}をLv{}にする", "[Needs] {} at Lv{}"},
    {TextId::ShopNeedsOwned, "[条件]{}を手に入れる", "[Needs] {}"},

    {TextId::MissionProgress, "{}({}/{})", "{} ({}/{})"},
    {TextId::MissionReward, "[報酬]+{}", "[Reward] +{}"},
    {TextId::MissionReceived, "受取済", "Received"},
    {TextId::MissionNotAchieved, "条件\n未達成", "Not\nyet"},
    {TextId::MissionClaim, "報酬\nゲット！", "Get\nreward!"},

    {TextId::OpeningPage1, "むかし、どこかの国で\n「黄金が獲れる場所がある」\nというウワサが広まりました",
     "Long ago, in a land far away,\na rumour spread of\n\"a place where gold can be dug\""},
    {TextId::OpeningPage2, "一攫千金を夢見た人々は\nこぞってその場所を探しましたが\n見つけることはできませんでした",
     "People dreaming of riches\nsearched for it everywhere,\nbut no one ever found it"},
    {TextId::OpeningPage3, "それから数十年が経ち\nそんなウワサがあったことすら\n人々は忘れてしまっていました",
     "Decades went by,\nand people forgot\nthere was ever such a rumour"},
    {TextId::OpeningPage4, "そんなある日・・・・・・", "Then one day......"},
    {TextId::OpeningPage5, "ウワサを信じ\n夢を追い求めたキミは\nついに「その場所」を\n発見することができたのです！",
     "You believed the rumour,\nfollowed the dream,\nand at last found\n\"that place\"!"},
    {TextId::OpeningPage6,
     "さあ、キミのその手で\n「黄金」を掘り出そう！\nそして、仲間たちとともに\n「一攫千金」を掴み取ろう！！",
     "Now dig up the gold\nwith your own hands!\nAnd with your friends,\nmake your fortune!!"},

    {TextId::Tip1, "いらっしゃいー", "Welcome~"},
    {TextId::Tip2, "こんにちはー", "Hello~"},
    {TextId::Tip3, "こっちはいい天気だよ", "Lovely weather here"},
    {TextId::Tip4, "眠くなってきちゃった・・・", "I'm getting sleepy..."},
    {TextId::Tip5, "ゴールドが溜まったら仲間を増やそうね", "Got gold? Let's hire more friends"},
    {TextId::Tip6, "スキルを使うと早くゴールドが貯まるんだ", "Skills make gold pile up faster"},
    {TextId::Tip7, "左側の3つのボタンが「スキル」\n右側の3つボタンが「メニュー」だよ",
     "The 3 buttons on the left are skills,\nthe 3 on the right the menu"},
    {TextId::Tip8, "「スキル」は、左から「オートタップ」\n「秒ゴールド2倍」「スキルリセット」だよ",
     "The skills, from the left: auto tap,\n2x gold per second, skill reset"},
    {TextId::Tip9, "「メニュー」は、左から「ショップ」\n「ミッション」「設定」だよ",
     "The menu, from the left:\nshop, missions, options"},
    {TextId::Tip10, "たまに宝箱が出現することがあるんだ", "Now and then a treasure chest appears"},

    {TextId::OptionTransfer, "データ引き継ぎ", "Transfer data"},
    {TextId::TitleTransfer, "引き継ぎ", "Transfer"},
    {TextId::TransferNote, "機種変更やブラウザを変えるときは、引き継ぎコードとパスワードでデータを移せます。", "Moving to another phone or browser? Take your game along with a transfer code and a password."},
    {TextId::TransferIssueOpen, "引き継ぎコードを発行", "Issue a transfer code"},
    {TextId::TransferEnterOpen, "引き継ぎコードを入力", "Enter a transfer code"},
    {TextId::TransferPasswordCaption, "パスワード（4〜32文字）", "Password (4 to 32 characters)"},
    {TextId::TransferAgainCaption, "もう一度入力", "Once more"},
    {TextId::TransferIssue, "発行", "Issue"},
    {TextId::TransferCodeCaption, "引き継ぎコード", "Transfer code"},
    {TextId::TransferCopy, "コピー", "Copy"},
    {TextId::TransferAdvice, "スクリーンショットを撮るか書き写して、コードとパスワードを控えてください。コードは一度だけ使えます。", "Take a screenshot or write down the code and your password. The code works once."},
    {TextId::TransferEnterCodeCaption, "引き継ぎコード（12文字）", "Transfer code (12 characters)"},
    {TextId::TransferPassword, "パスワード", "Password"},
    {TextId::TransferEnter, "入力", "Enter"},
    {TextId::TransferRestore, "引き継ぐ", "Take it over"},
    {TextId::TransferCancel, "やめる", "Cancel"},
    {TextId::TransferBack, "もどる", "Back"},
    {TextId::TransferAgainPlaceholder, "もう一度", "Once more"},
    {TextId::TransferIssuing, "発行しています…", "Issuing…"},
    {TextId::TransferChecking, "確かめています…", "Checking…"},
    {TextId::TransferExpiry, "有効期限 {} まで", "Valid until {}"},
    {TextId::TransferCopied, "コピーしました", "Copied"},
    {TextId::TransferSummary, "このデータを引き継ぎますか？\n\nプレイ時間 {}\nゴールド {}\n施設 {}\n\nいまのデータは置き換えられます（元のデータは端末に残ります）", "Take over this game?\n\nPlayed {}\nGold {}\nFacilities {}\n\nThe game on this device is replaced (its save stays on the device)"},
    {TextId::TransferHoursMinutes, "{}時間{}分", "{} h {} min"},
    {TextId::TransferMinutes, "{}分", "{} min"},
    {TextId::TransferNoDatabase, "この版ではデータベースが設定されていないため、引き継ぎは使えません", "This version has no database set up, so transfers cannot be used"},
    {TextId::TransferPasswordLength, "パスワードは4〜32文字で入力してください", "The password has 4 to 32 characters"},
    {TextId::TransferPasswordsDiffer, "2つのパスワードが一致しません", "The two passwords differ"},
    {TextId::TransferCodeForm, "引き継ぎコードは12文字です（0・O・1・I は使われていません）", "A transfer code has 12 characters (0, O, 1 and I are not used)"},
    {TextId::TransferWaiting, "パスワードを5回まちがえたため、あと{}秒お待ちください", "Five wrong passwords: please wait {} s"},
    {TextId::TransferNoNetwork, "通信できませんでした。ネットワークを確かめて、もう一度お試しください", "No connection. Check the network and try again"},
    {TextId::TransferTimeout, "データベースが応答しません。しばらくしてから、もう一度お試しください", "The database does not answer. Try again later"},
    {TextId::TransferDatabaseError, "データベースでエラーが起きました。しばらくしてから、もう一度お試しください", "The database had an error. Try again later"},
    {TextId::TransferUnknownCode, "この引き継ぎコードは見つかりません（使用済みか、コードがちがいます）", "No such transfer code (used already, or mistyped)"},
    {TextId::TransferExpired, "この引き継ぎコードは有効期限が切れています。元の端末で発行しなおしてください", "This transfer code has expired. Issue a new one on the old device"},
    {TextId::TransferWrongPassword, "パスワードがちがいます", "Wrong password"},
    {TextId::TransferBroken, "引き継ぎデータが壊れているため、使えません", "The transfer data is damaged and cannot be used"},
    {TextId::TransferUnreadable, "引き継いだセーブデータを読み込めませんでした（端末に別名で残しました）", "The save could not be read (it was kept on this device under another name)"},
    {TextId::TransferNoSave, "引き継ぐセーブデータが、まだありません", "There is no save to transfer yet"},
    {TextId::TransferLocalWrite, "セーブデータを読み書きできませんでした", "The save could not be read or written"},
};

// Count stands last in TextId and no enumerator is given a value of its own, so it equals the
// number of names before it. It sizes both language arrays, and a name placed after it would fall
// outside them.
constexpr std::size_t kCount = static_cast<std::size_t>(TextId::Count);

// Every name has its row, in the order of the names.
constexpr bool rowsInOrder() {
    // Comparing the lengths first keeps the loop from reading past the end of a table that is too
    // short.
    if (std::size(kRows) != kCount) return false;
    // Row i must carry the name whose value is i. If the rows of Ok (1) and AutoLeft (2) were
    // swapped, row 1 would hold the value 2 and the result would be false.
    for (std::size_t i = 0; i < kCount; ++i)
        if (static_cast<std::size_t>(kRows[i].id) != i) return false;
    return true;
}
// get() indexes by the value of the id and never looks at the row's own name, so a row out of
// place would show the wrong words without any error. This stops the build instead, and a new
// TextId therefore needs its row at the same place in the table.
static_assert(rowsInOrder(), "kRows must hold one row per TextId, in the order of TextId.h");

// The table as strings, so that get() can return a reference without building anything. The keys
// of by_japanese are views into the strings of japanese, so they hold only while those strings
// stay where they are: a copied or moved Columns would have keys that point into the object it
// came from.
struct Columns {
    std::array<std::string, kCount> japanese, english;
    std::unordered_map<std::string_view, TextId> by_japanese;
    Columns() {
        for (std::size_t i = 0; i < kCount; ++i) {
            japanese[i] = kRows[i].japanese;
            english[i] = kRows[i].english;
            // The key must be a view of the stored string, which is why japanese[i] is filled
            // first and not changed afterwards. emplace() keeps the entry already there, so if two
            // rows shared the same Japanese words, the earlier one would decide the translation.
            by_japanese.emplace(japanese[i], kRows[i].id);
        }
    }
};

const Columns& columns() {
    // Built at the first call and kept until the program ends. Being a local static, it is ready
    // even for a caller that runs during the start-up of other globals, and it is constructed once
    // even if two threads arrive together. It is never copied, which the map's views rely on.
    static const Columns c;
    return c;
}

// Japanese until setLanguage() is called.
Language g_language = Language::Japanese;

}  // namespace

Language Texts::language() { return g_language; }

// Changes what later get() and format() calls return and nothing else: texts already placed in
// labels stay as they are, so whoever shows them must fetch them again, as
// TransferController::onLanguageChanged() does.
void Texts::setLanguage(Language language) { g_language = language; }

// The short form that fromCode() reads back; anything other than English gives "ja".
std::string_view Texts::code(Language language) { return language == Language::English ? "en" : "ja"; }

// The match is exact, so "EN" or "en-US" gives no language, and the caller decides what to use
// instead.
std::optional<Language> Texts::fromCode(std::string_view code) {
    if (code == "ja") return Language::Japanese;
    if (code == "en") return Language::English;
    return std::nullopt;
}

// The reference points at one language's string. Kept across setLanguage(), it still reads in the
// old language.
const std::string& Texts::get(TextId id) { return get(id, g_language); }

const std::string& Texts::get(TextId id, Language language) {
    const Columns& c = columns();
    const auto i = static_cast<std::size_t>(id);
    // at() throws std::out_of_range for an id beyond the table. TextId::Count is such an id, since
    // its value equals the arrays' size.
    return language == Language::English ? c.english.at(i) : c.japanese.at(i);
}

// Fills each "{}" of the pattern, in the language shown, with the next value: "{} ({}/{})" with
// "Dig", "3" and "10" gives "Dig (3/10)". The places carry no numbers, so both languages of a row
// must take their values in the same order.
std::string Texts::format(TextId id, std::initializer_list<std::string_view> values) {
    const std::string& pattern = get(id);
    std::string out;
    auto value = values.begin();
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // At the last character compare() sees just one character and cannot match, so the pattern
        // is not read past its end. Once the values run out, a remaining "{}" is copied as it
        // stands; values left over at the end are ignored.
        if (pattern.compare(i, 2, "{}") == 0 && value != values.end()) {
            // The value goes straight to the output and is not searched, so braces inside it are
            // left alone.
            out.append(*value++);
            // Skips the closing brace; the loop's own step skips the opening one.
            ++i;
        } else {
            // Copies byte by byte, which keeps Japanese text whole: in UTF-8 no byte of a longer
            // character can be mistaken for a brace.
            out.push_back(pattern[i]);
        }
    }
    return out;
}

// Translates words given in Japanese, for labels whose text comes without a TextId: the source
// "設定" gives "Options" in English. The whole string must match a row exactly, line breaks
// included.
std::string Texts::ofSource(std::string_view source, Language language) {
    const auto& by_japanese = columns().by_japanese;
    const auto found = by_japanese.find(source);
    // Words that are not in the table come back unchanged, whatever the language asked for.
    return found == by_japanese.end() ? std::string(source) : get(found->second, language);
}

// Tells an unknown text from one that ofSource() returns unchanged because both languages write it
// alike, such as "OK".
bool Texts::hasSource(std::string_view source) { return columns().by_japanese.contains(source); }

}  // namespace ougon
