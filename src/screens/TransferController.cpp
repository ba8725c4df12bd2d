#include "screens/TransferController.h"

#include <ctime>

#include "core/Common.h"
#include "core/Const.h"
#include "data/TransferCode.h"
#include "platform/Node.h"
#include "platform/NodeLookup.h"
#include "platform/System.h"
#include "services/SeManager.h"

namespace ougon {

namespace {

using Failure = TransferService::Failure;
using Stage = TransferService::Stage;

constexpr const char* ERROR_COLOR = "<color=#b02a1a>";

std::string failureText(Failure failure) {
    switch (failure) {
        case Failure::None: return "";
        case Failure::NoDatabase: return "この版ではデータベースが設定されていないため、引き継ぎは使えません";
        case Failure::PasswordLength: return "パスワードは4〜32文字で入力してください";
        case Failure::PasswordsDiffer: return "2つのパスワードが一致しません";
        case Failure::CodeForm: return "引き継ぎコードは12文字です（0・O・1・I は使われていません）";
        case Failure::Waiting:
            return "パスワードを5回まちがえたため、あと" + std::to_string(TransferService::waitSeconds()) +
                   "秒お待ちください";
        case Failure::NoNetwork: return "通信できませんでした。ネットワークを確かめて、もう一度お試しください";
        case Failure::Timeout: return "データベースが応答しません。しばらくしてから、もう一度お試しください";
        case Failure::DatabaseError: return "データベースでエラーが起きました。しばらくしてから、もう一度お試しください";
        case Failure::UnknownCode: return "この引き継ぎコードは見つかりません（使用済みか、コードがちがいます）";
        case Failure::Expired: return "この引き継ぎコードは有効期限が切れています。元の端末で発行しなおしてください";
        case Failure::WrongPassword: return "パスワードがちがいます";
        case Failure::Broken: return "引き継ぎデータが壊れているため、使えません";
        case Failure::Unreadable: return "引き継いだセーブデータを読み込めませんでした（端末に別名で残しました）";
        case Failure::NoSave: return "引き継ぐセーブデータが、まだありません";
        case Failure::LocalWrite: return "セーブデータを読み書きできませんでした";
    }
    return "";
}

// "2027/02/02 13:05" in local time.
std::string localMinute(Clock::TimePoint t) {
    const std::time_t tt = std::chrono::system_clock::to_time_t(t);
    std::tm local{};
    localtime_r(&tt, &local);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d/%02d/%02d %02d:%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                  local.tm_hour, local.tm_min);
    return buf;
}

// "12時間34分" of play.
std::string playTime(int seconds) {
    const int hours = seconds / 3600, minutes = seconds / 60 % 60;
    return hours > 0 ? std::to_string(hours) + "時間" + std::to_string(minutes) + "分" : std::to_string(minutes) + "分";
}

void bindField(TextField& field, Node& node, TextField::Kind kind, std::string placeholder, std::size_t max_chars) {
    field.node = &node;
    field.label = &labelAt(node, "Text");
    field.kind = kind;
    field.placeholder = std::move(placeholder);
    field.max_chars = max_chars;
    TextInput::add(field);
}

}  // namespace

TransferController::~TransferController() {
    for (TextField* f : {&issue_password_, &issue_again_, &enter_code_, &enter_password_}) TextInput::remove(*f);
}

void TransferController::onCreated() {
    Node& window = childAt(node(), "Window");
    pages_[int(Page::Menu)] = &childAt(window, "Menu");
    pages_[int(Page::Issue)] = &childAt(window, "Issue");
    pages_[int(Page::Enter)] = &childAt(window, "Enter");
    pages_[int(Page::Confirm)] = &childAt(window, "Confirm");
    issue_form_ = &childAt(window, "Issue/Form");
    issue_result_ = &childAt(window, "Issue/Result");
    back_ = &childAt(window, "Back");
    status_ = &labelAt(window, "Status");
    code_ = &labelAt(window, "Issue/Result/Code");
    expiry_ = &labelAt(window, "Issue/Result/Expiry");
    summary_ = &labelAt(window, "Confirm/Summary");

    const auto code_length = TransferCode::LENGTH + 2 * 3;  // room for separators typed
    const auto password = TextField::Kind::Password;
    bindField(issue_password_, childAt(window, "Issue/Form/Password"), password, "パスワード", TransferService::PASSWORD_MAX);
    bindField(issue_again_, childAt(window, "Issue/Form/Again"), password, "もう一度", TransferService::PASSWORD_MAX);
    bindField(enter_code_, childAt(window, "Enter/Code"), TextField::Kind::Code, "XXXX-XXXX-XXXX", code_length);
    bindField(enter_password_, childAt(window, "Enter/Password"), password, "パスワード", TransferService::PASSWORD_MAX);
    issue_password_.on_submit = [this] { TextInput::focus(&issue_again_); };
    issue_again_.on_submit = [this] { invoke("issue", std::nullopt); };
    enter_code_.on_submit = [this] { TextInput::focus(&enter_password_); };
    enter_password_.on_submit = [this] { invoke("enter", std::nullopt); };
}

bool TransferController::isOpen() const { return node().activeSelf(); }

void TransferController::open() {
    if (TransferService::stage() != Stage::Working) TransferService::reset();
    shown_stage_ = TransferService::stage();
    node().setActive(true);
    // A new visit starts with empty fields; within one, the code typed stays for another try.
    for (TextField* f : {&issue_password_, &issue_again_, &enter_code_, &enter_password_}) TextInput::setValue(*f, "");
    show(Page::Menu);
}

void TransferController::close() {
    TextInput::focus(nullptr);
    TransferService::reset();
    node().setActive(false);
}

void TransferController::show(Page page) {
    page_ = page;
    TextInput::focus(nullptr);
    for (int i = 0; i < 4; ++i) pages_[i]->setActive(i == int(page));
    back_->setActive(page != Page::Menu && page != Page::Confirm);
    setStatus("", false);
    if (page == Page::Issue) {
        issue_form_->setActive(true);
        issue_result_->setActive(false);
        TextInput::setValue(issue_password_, "");
        TextInput::setValue(issue_again_, "");
    } else if (page == Page::Enter) {
        TextInput::setValue(enter_password_, "");
    }
}

void TransferController::setStatus(std::string_view text, bool error) {
    status_->text = error && !text.empty() ? ERROR_COLOR + std::string(text) + "</color>" : std::string(text);
}

void TransferController::follow(Stage stage) {
    switch (stage) {
        case Stage::Idle: break;
        case Stage::Working: setStatus(page_ == Page::Issue ? "発行しています…" : "確かめています…", false); break;
        case Stage::Issued: {
            const TransferService::Issued& issued = TransferService::issued();
            issue_form_->setActive(false);
            issue_result_->setActive(true);
            code_->text = TransferCode::grouped(issued.code);
            expiry_->text = "有効期限 " + localMinute(issued.expires_at) + " まで";
            setStatus("", false);
            break;
        }
        case Stage::Found: {
            const SaveSummary& found = TransferService::found();
            show(Page::Confirm);
            summary_->text = "このデータを引き継ぎますか？\n\nプレイ時間 " + playTime(found.play_time) + "\nゴールド " +
                             Common::getReadableString(found.gold / Const::CALC_GOLD_COEFFICIENT) + "\n施設 " +
                             std::to_string(found.facilities_owned) +
                             "\n\nいまのデータは置き換えられます（元のデータは端末に残ります）";
            break;
        }
        case Stage::Failed: setStatus(failureText(TransferService::failure()), true); break;
    }
}

void TransferController::onFrame() {
    const Stage stage = TransferService::stage();
    if (stage != shown_stage_) {
        shown_stage_ = stage;
        follow(stage);
    }
}

bool TransferController::invoke(std::string_view method, std::optional<int>) {
    const auto sound = [] { SeManager::instance->playSe(SE::SE0); };
    if (method == "open") {
        sound();
        open();
    } else if (method == "close") {
        sound();
        close();
    } else if (method == "showIssue") {
        sound();
        show(Page::Issue);
    } else if (method == "showEnter") {
        sound();
        show(Page::Enter);
    } else if (method == "back") {
        sound();
        if (TransferService::stage() != Stage::Working) TransferService::reset();
        shown_stage_ = TransferService::stage();
        show(page_ == Page::Confirm ? Page::Enter : Page::Menu);
    } else if (method == "issue") {
        sound();
        TextInput::focus(nullptr);
        shown_stage_ = Stage::Idle;  // a new outcome shows even when it is the last one again
        TransferService::issue(issue_password_.value, issue_again_.value);
    } else if (method == "enter") {
        sound();
        TextInput::focus(nullptr);
        shown_stage_ = Stage::Idle;
        TransferService::find(enter_code_.value, enter_password_.value);
    } else if (method == "copy") {
        sound();
        System::copyText(TransferCode::grouped(TransferService::issued().code));
        setStatus("コピーしました", false);
    } else if (method == "restore") {
        sound();
        TransferService::restore();
    } else {
        return false;
    }
    // A step that ended at once (a password too short) shows in this frame.
    onFrame();
    return true;
}

}  // namespace ougon
