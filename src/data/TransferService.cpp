/*
 * Moves a save out to the database and back as a state machine that update() advances. issue()
 * reads the save file, has the worker seal it, uploads the node and then stores the code; find()
 * fetches a node, has the worker open it and holds the bytes until restore() puts them in the
 * save's place. One static State carries the operation: stage is what the caller sees, step is the
 * answer awaited. A worker job writes only to its own Derived, which update() takes once it is
 * done, so nothing moves on unless update() keeps being called.
 */
#include "data/TransferService.h"

#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <system_error>

#include <nlohmann/json.hpp>

#include "base/DevLog.h"
#include "base/Utf8.h"
#include "data/BackupClient.h"
#include "data/BackupUrl.h"
#include "data/DataBase.h"
#include "data/DurableFile.h"
#include "data/RegularFile.h"
#include "data/SaveData.h"
#include "data/SaveKeys.h"
#include "data/SaveLimits.h"
#include "data/SaveReplacement.h"
#include "data/TransferCode.h"
#include "data/TransferSeal.h"
#include "data/UserData.h"
#include "platform/BoundedJson.h"

namespace ougon {

namespace {

using Failure = TransferService::Failure;
using Stage = TransferService::Stage;

constexpr const char* NODE = "transfers/";

// What a derivation on the worker hands back; the main thread takes it in update().
struct Derived {
    // Guards done. The worker fills the other fields before it sets done under the lock, and the
    // main thread reads them only after seeing done under the same lock.
    std::mutex mutex;
    bool done = false;
    std::string sealed_text;     // issue: the node's JSON text
    TransferSeal::Opened opened; // find
    bool failed = false;
};

// Issuing goes through Sealing and Uploading, finding through Fetching and Opening. An answer that
// does not fit the current step is logged and otherwise ignored.
enum class Step { None, Sealing, Uploading, Fetching, Opening };

struct State {
    std::unique_ptr<BackupClient> client;
    Stage stage = Stage::Idle;
    Failure failure = Failure::None;
    Step step = Step::None;
    std::optional<BackupUrl> database;
    std::shared_ptr<Derived> derived;
    std::string code;         // the code being issued or found
    std::string save_bytes;   // issue: the save sealed; find: the save opened
    TransferService::Issued issued;
    SaveSummary found;
    // This count and wait_until outlast one operation: neither startWork() nor reset() clears
    // them.
    int wrong_in_a_row = 0;
    Clock::TimePoint wait_until{};
};

State& state() {
    static State s;
    return s;
}

BackupClient& client() {
    State& s = state();
    if (!s.client) s.client = std::make_unique<BackupClient>();
    return *s.client;
}

void fail(Failure why) {
    State& s = state();
    s.stage = Stage::Failed;
    s.failure = why;
    s.step = Step::None;
    // A job still running keeps its own share of the object, so its late result goes where nobody
    // looks.
    s.derived.reset();
    s.save_bytes.clear();
}

// The database to use, or none (failed with NoDatabase).
bool useDatabase() {
    std::string why;
    state().database.reset();
    // With nothing configured the parse is skipped and why stays empty, so the log line carries no
    // reason.
    if (DataBase::configured()) state().database = BackupUrl::parse(DataBase::databaseUrl(), &why);
    if (!state().database) {
        DevLog::error("データベースが設定されていないため引き継ぎを使えません" + (why.empty() ? "" : ": " + why));
        fail(Failure::NoDatabase);
        return false;
    }
    return true;
}

Failure requestFailure(const BackupOutcome& outcome) {
    // Status 0 stands for a request without an HTTP answer, and the error text then separates a
    // timeout from the rest. A status such as 404 gives DatabaseError.
    if (outcome.http_status == 0)
        return outcome.error.find("timed out") != std::string::npos ? Failure::Timeout : Failure::NoNetwork;
    return Failure::DatabaseError;
}

// Runs `work` (a key derivation and what it seals or opens) on the worker and logs how long it
// took, the figure that decides the derivation's rounds on a phone.
void startWorker(const char* what, std::function<void(Derived&)> work) {
    auto derived = std::make_shared<Derived>();
    state().derived = derived;
    // The job shares ownership of derived, so the object lives until the job ends even if fail()
    // or reset() has dropped it from the state.
    client().run([derived, what, work = std::move(work)] {
        try {
            const auto begin = std::chrono::steady_clock::now();
            work(*derived);
            const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - begin);
            DevLog::info(std::string(what) + " (" + std::to_string(ms.count()) + " ms)");
        } catch (const std::exception& e) {
            DevLog::error(std::string("引き継ぎデータの処理に失敗しました: ") + e.what());
            derived->failed = true;
        }
        // done is set after a failure too, or update() would wait for the result for ever.
        std::lock_guard lock(derived->mutex);
        derived->done = true;
    });
}

// The derivation's result once the worker is done with it; nullptr while it works.
std::shared_ptr<Derived> takeDerived() {
    State& s = state();
    if (!s.derived) return nullptr;
    std::lock_guard lock(s.derived->mutex);
    if (!s.derived->done) return nullptr;
    // Emptying the state's pointer makes sure a result is handled once. The returned pointer keeps
    // the mutex alive until the guard has unlocked it.
    return std::exchange(s.derived, nullptr);
}

void logOutcome(const BackupOutcome& o) {
    if (o.ok) DevLog::info("引き継ぎの通信完了 (" + o.label + ")");
    else DevLog::error("引き継ぎの通信失敗 (" + o.label + "): " + o.error);
}

// Needs a database set by useDatabase(). The label begins with neither of the prefixes update()
// looks for, so the answer is logged and changes no stage.
void deleteNode(const std::string& code, const std::string& why) {
    client().send(HttpMethod::Delete, *state().database, NODE + code, "", why + " " + TransferCode::logForm(code));
}

void onIssueAnswer(const BackupOutcome& o) {
    State& s = state();
    if (!o.ok) {
        fail(requestFailure(o));
        return;
    }
    const std::string earlier = SaveData::GetString(SaveKeys::transfer_code, "");
    // The earlier node goes only once the new one is stored, so a failed upload leaves it alone.
    // Comparing with the normalized form lets through only a complete code in plain form; an empty
    // or damaged entry never becomes part of a path.
    if (earlier != s.code && TransferCode::normalize(earlier) == earlier) deleteNode(earlier, "以前のコードを削除");
    SaveData::SetString(SaveKeys::transfer_code, s.code);
    SaveData::Save();
    s.issued.code = s.code;
    s.stage = Stage::Issued;
    s.step = Step::None;
    DevLog::info("引き継ぎコードを発行しました (" + TransferCode::logForm(s.code) + ")");
}

void onFindAnswer(const BackupOutcome& o, const std::string& password) {
    State& s = state();
    if (!o.ok) {
        fail(requestFailure(o));
        return;
    }
    nlohmann::json node;
    try {
        node = BoundedJson::parse(o.body);
    } catch (const nlohmann::json::exception& e) {
        DevLog::error(std::string("引き継ぎデータがJSONではありません: ") + e.what());
        fail(Failure::Broken);
        return;
    }
    // A code without a node arrives as a successful answer whose body is JSON null, not as a
    // failed request.
    if (node.is_null()) {
        DevLog::info("引き継ぎコードが見つかりません (" + TransferCode::logForm(s.code) + ")");
        fail(Failure::UnknownCode);
        return;
    }
    s.step = Step::Opening;
    // The job works on copies, since the main thread may change the state meanwhile. The time is
    // taken here, so the derivation's own duration does not count towards the expiry.
    startWorker("引き継ぎデータを開きました", [node, password, code = s.code, now = Clock::now()](Derived& d) {
        d.opened = TransferSeal::open(node, password, code, now);
    });
}

// The opened bytes that a start could not load, kept aside as any unreadable save is.
void keepUnreadable(const std::string& bytes) {
    // A name of its own keeps these bytes from overwriting the player's present save.
    const std::string file = SaveData::FilePath() + ".transfer";
    try {
        DurableFile::replace(file, bytes, true);
        DevLog::error("読み込めない引き継ぎデータを退避しました: " + DurableFile::moveAside(file, "broken"));
    } catch (const std::system_error& e) {
        DevLog::error(std::string("読み込めない引き継ぎデータを退避できません: ") + e.what());
    }
}

void onOpened(TransferSeal::Opened opened) {
    State& s = state();
    switch (opened.result) {
        case TransferSeal::Result::Expired: fail(Failure::Expired); return;
        case TransferSeal::Result::Malformed: fail(Failure::Broken); return;
        case TransferSeal::Result::WrongPassword:
            // The count starts over as the wait begins, so the full number of tries is available
            // again afterwards.
            if (++s.wrong_in_a_row >= TransferService::WRONG_PASSWORDS_BEFORE_WAIT) {
                s.wrong_in_a_row = 0;
                s.wait_until = Clock::now() + TransferService::WRONG_PASSWORD_WAIT;
            }
            DevLog::info("引き継ぎのパスワードが違います");
            fail(Failure::WrongPassword);
            return;
        case TransferSeal::Result::Opened: break;
    }
    s.wrong_in_a_row = 0;
    try {
        // The preview doubles as a test: only bytes that yield a summary reach Found, and
        // restore() accepts no other stage.
        s.found = SavePreview::read(opened.save_bytes);
    } catch (const SaveFormatError& e) {
        DevLog::error(std::string("引き継ぎデータのセーブを読み込めません: ") + e.what());
        keepUnreadable(opened.save_bytes);
        fail(Failure::Unreadable);
        return;
    }
    s.save_bytes = std::move(opened.save_bytes);
    s.stage = Stage::Found;
    s.step = Step::None;
}

// Claims the state for a new operation. While one is running, the call that came here is dropped
// without a failure; otherwise an opened save not yet restored is discarded.
bool startWork() {
    State& s = state();
    if (s.stage == Stage::Working) return false;
    s.stage = Stage::Working;
    s.failure = Failure::None;
    s.derived.reset();
    s.save_bytes.clear();
    return true;
}

std::string pending_password;  // find: until the GET answers; never logged

}  // namespace

bool TransferService::passwordLengthFits(std::string_view password) {
    // Counts characters, not bytes: three kana take 9 bytes in UTF-8 but count as 3.
    const std::size_t n = utf8::characters(password).size();
    return n >= PASSWORD_MIN && n <= PASSWORD_MAX;
}

void TransferService::issue(std::string_view password, std::string_view again) {
    if (!startWork()) return;
    // The stage is already Working, so each early exit from here on has to pass through fail(), or
    // later calls would be turned away.
    if (!passwordLengthFits(password)) return fail(Failure::PasswordLength);
    if (password != again) return fail(Failure::PasswordsDiffer);
    if (!useDatabase()) return;
    // Both calls come before the read, because what gets sealed is the content of the file and not
    // the record in memory.
    UserData::save();
    SaveData::Flush();
    State& s = state();
    try {
        const std::string file = SaveData::FilePath();
        if (!DurableFile::exists(file)) return fail(Failure::NoSave);
        s.save_bytes = RegularFile::read(file, SaveLimits::FILE_MAX_BYTES);
    } catch (const std::system_error& e) {
        DevLog::error(std::string("引き継ぎのためにセーブデータを読めません: ") + e.what());
        return fail(Failure::LocalWrite);
    }
    s.code = TransferCode::make();
    s.step = Step::Sealing;
    // One clock reading serves both the expiry shown to the caller and the one inside the node, so
    // the two agree.
    const Clock::TimePoint now = Clock::now();
    s.issued = Issued{};
    s.issued.expires_at = now + TransferSeal::LIFETIME;
    startWorker("引き継ぎデータを封印しました", [bytes = s.save_bytes, password = std::string(password), code = s.code, now](Derived& d) {
        d.sealed_text = TransferSeal::seal(bytes, password, code, now).dump();
    });
}

void TransferService::find(std::string_view typed_code, std::string_view password) {
    if (!startWork()) return;
    const std::optional<std::string> code = TransferCode::normalize(typed_code);
    if (!code) return fail(Failure::CodeForm);
    if (!passwordLengthFits(password)) return fail(Failure::PasswordLength);
    if (waitSeconds() > 0) return fail(Failure::Waiting);
    if (!useDatabase()) return;
    State& s = state();
    s.code = *code;
    s.step = Step::Fetching;
    // The password is needed only when the node has arrived; update() then moves it out of here.
    pending_password = std::string(password);
    client().send(HttpMethod::Get, *s.database, NODE + s.code, "", "取得 " + TransferCode::logForm(s.code),
                  NODE_MAX_BYTES);
}

bool TransferService::restore() {
    State& s = state();
    if (s.stage != Stage::Found) return false;
    // Taking the bytes out of the state means they cannot be restored a second time, whatever the
    // outcome.
    const std::string bytes = std::exchange(s.save_bytes, {});
    // A non-empty text means failure. The node is deleted only after success, so a failed attempt
    // leaves it in the database.
    if (!replaceSaveAndRestart(bytes, "replaced").empty()) {
        fail(Failure::LocalWrite);
        return false;
    }
    deleteNode(s.code, "使用済みのコードを削除");
    s.stage = Stage::Idle;
    return true;
}

// The client stays, so a request already sent still gets its answer; with step at None that answer
// is only logged.
void TransferService::reset() {
    State& s = state();
    s.stage = Stage::Idle;
    s.failure = Failure::None;
    s.step = Step::None;
    s.derived.reset();
    s.save_bytes.clear();
    pending_password.clear();
}

void TransferService::update() {
    State& s = state();
    // The client is created by the first request or job, so before that there is nothing to
    // collect.
    if (!s.client) return;
    if (std::shared_ptr<Derived> d = takeDerived()) {
        if (d->failed) {
            fail(Failure::LocalWrite);
        } else if (s.step == Step::Sealing) {
            // The size has to be read before the text is moved into the request.
            s.issued.sealed_bytes = d->sealed_text.size();
            s.step = Step::Uploading;
            s.save_bytes.clear();
            client().send(HttpMethod::Put, *s.database, NODE + s.code, std::move(d->sealed_text),
                          "発行 " + TransferCode::logForm(s.code));
        } else if (s.step == Step::Opening) {
            onOpened(std::move(d->opened));
        }
    }
    for (BackupOutcome& o : s.client->takeOutcomes()) {
        logOutcome(o);
        // The label's prefix ties an answer to its request. It must match the one given to send(),
        // or the operation would stay in Working.
        if (s.step == Step::Uploading && o.label.starts_with("発行")) onIssueAnswer(o);
        else if (s.step == Step::Fetching && o.label.starts_with("取得")) {
            onFindAnswer(o, std::exchange(pending_password, {}));
        }
    }
}

void TransferService::shutdown() {
    reset();
    state() = State{};  // the client goes, and with it the wrong passwords counted
}

TransferService::Stage TransferService::stage() { return state().stage; }
TransferService::Failure TransferService::failure() { return state().failure; }
const TransferService::Issued& TransferService::issued() { return state().issued; }
const SaveSummary& TransferService::found() { return state().found; }

int TransferService::waitSeconds() {
    const auto left = state().wait_until - Clock::now();
    if (left <= Clock::TimePoint::duration::zero()) return 0;
    // Rounded up, so 200 ms left still show as 1 and 0 means the wait is over, as find() expects.
    return static_cast<int>(std::chrono::ceil<std::chrono::seconds>(left).count());
}

}  // namespace ougon
