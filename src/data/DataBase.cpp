#include "data/DataBase.h"

#include <mutex>
#include <optional>

#include "base/AppConfig.h"
#include "base/Clock.h"
#include "base/DevLog.h"
#include "core/Const.h"
#include "data/BackupClient.h"
#include "data/BackupRecord.h"
#include "data/PushKey.h"
#include "data/UserData.h"
#include "platform/System.h"

namespace ougon {

namespace {

// The worker that carries the check and the requests; made on first use, main thread only.
struct ClientHolder {
    // The worker writes to the log: at exit it must be joined before the log goes, so the log is
    // made first.
    ClientHolder() { DevLog::recent(); }
    std::unique_ptr<BackupClient> client;
};
std::unique_ptr<BackupClient>& backup_client() {
    static ClientHolder holder;
    return holder.client;
}

BackupClient& client() {
    if (!backup_client()) backup_client() = std::make_unique<BackupClient>();
    return *backup_client();
}

// Guards the published reference (not every standard library has std::atomic<std::shared_ptr>).
std::mutex users_db_mutex;
std::shared_ptr<const BackupRef> _users_db;  // DataBase's reference to "users"

}  // namespace

std::shared_ptr<const BackupRef> DataBase::usersDb() {
    std::lock_guard lock(users_db_mutex);
    return _users_db;
}

void DataBase::publishUsersDb(std::shared_ptr<const BackupRef> users) {
    std::lock_guard lock(users_db_mutex);
    _users_db = std::move(users);
}

std::string DataBase::databaseUrl() {
    if (const std::string& url = AppConfig::get().cloud_url; !url.empty()) return url;
    return std::string(Const::DEBUG ? Const::FIREBASE_DB_URL_DEV : Const::FIREBASE_DB_URL_PROD);
}

void DataBase::init() {
    publishUsersDb(nullptr);
    if (!configured()) {
        DevLog::info("クラウドDBが設定されていないため、クラウド保存しません");
        return;
    }
    client().run([url = databaseUrl()] {
        BackupStatus status = BackupClient::checkDependencies();
        std::optional<BackupUrl> database;
        if (status == BackupStatus::Available) {
            std::string why;
            database = BackupUrl::parse(url, &why);
            if (!database) {
                DevLog::error("クラウドDBのURLを使えません: " + why);
                status = BackupStatus::UnavailableInvalid;
            }
        }
        if (status != BackupStatus::Available) {
            DevLog::error(std::string("クラウドDBの依存関係を解決できません: ") + backupStatusName(status));
            return;
        }
        publishUsersDb(std::make_shared<const BackupRef>(std::move(*database), "users"));
        DevLog::info(std::string("クラウドDBの初期化完了: ") + backupStatusName(status));
    });
}

void DataBase::save() {
    if (!configured()) return;  // said once, at the start
    const std::shared_ptr<const BackupRef> users = usersDb();
    if (!users) {
        DevLog::info("クラウドDBの初期化が済んでいないため、クラウド保存しません");
        init();
        return;
    }
    if (!UserData::firebase_key.empty() && !PushKey::isValid(UserData::firebase_key)) {
        // A damaged save: a key that could address another node is never sent anywhere. The player
        // gets a new one, which the local save of this quit keeps.
        DevLog::error("プレイヤーのキーが不正なため、新しいキーを作ります (" + PushKey::logPrefix(UserData::firebase_key) + ")");
        UserData::firebase_key.clear();
    }
    if (UserData::firebase_key.empty()) UserData::firebase_key = PushKey::make();
    const std::string& key = UserData::firebase_key;
    const std::string body = BackupRecord::build(System::deviceInfo(), System::screenSize(), Clock::now())
                                 .dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    client().patch(users->database(), users->child(key).path(), body, PushKey::logPrefix(key));
    // Only queued here: whether it arrived is known when the outcomes are taken.
    DevLog::info("クラウド保存を送信中 (" + PushKey::logPrefix(key) + ")");
}

bool DataBase::waitForPending(std::chrono::milliseconds limit) {
    if (!backup_client()) return true;
    const bool idle = backup_client()->waitIdle(limit);
    for (const BackupOutcome& outcome : backup_client()->takeOutcomes()) {
        if (outcome.ok)
            DevLog::info("クラウド保存完了 (" + outcome.label + ")");
        else
            DevLog::error("クラウド保存失敗 (" + outcome.label + "): " + outcome.error);
    }
    // Where nothing can wait, the requests going on alone are no failure.
    if (!idle && BackupClient::canWait()) DevLog::error("クラウド保存の応答を待たずに続けます");
    return idle;
}

void DataBase::shutdown() {
    backup_client().reset();
    publishUsersDb(nullptr);
}

}  // namespace ougon
