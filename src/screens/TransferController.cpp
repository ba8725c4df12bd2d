/*
 * Shows the transfer panel's four pages and turns button names into TransferService calls.
 * invoke() starts the work; onFrame() compares the service's stage with shown_stage_ and, on a
 * change, has follow() put the result on the page: a code, a summary of the save or the text of a
 * failure. onCreated() must run before the panel is opened, since it fills the node pointers that
 * show() and follow() use. The service keeps the results, while this class keeps the page, the
 * last stage shown and the typed fields.
 */
#include "screens/TransferController.h"

#include <ctime>

#include "core/Common.h"
#include "core/Const.h"
#include "core/Enums.h"
#include "data/TransferCode.h"
#include "platform/Node.h"
#include "platform/NodeLookup.h"
#include "platform/System.h"
#include "services/SeManager.h"
#include "text/Texts.h"

namespace ougon {

namespace {

using Failure = TransferService::Failure;
using Stage = TransferService::Stage;

constexpr const char* ERROR_COLOR = "<color=#b02a1a>";

// None gives an empty text, which setStatus() leaves without colour tags. The wait is read when
// the text is made, and follow() runs once per stage change, so the seconds shown do not count
// down by themselves.
std::string failureText(Failure failure) {
    switch (failure) {
        case Failure::None: return "";
        case Failure::NoDatabase: return Texts::get(TextId::TransferNoDatabase);
        case Failure::PasswordLength: return Texts::get(TextId::TransferPasswordLength);
        case Failure::PasswordsDiffer: return Texts::get(TextId::TransferPasswordsDiffer);
        case Failure::CodeForm: return Texts::get(TextId::TransferCodeForm);
        case Failure::Waiting:
            return Texts::format(TextId::TransferWaiting, {std::to_string(TransferService::waitSeconds())});
        case Failure::NoNetwork: return Texts::get(TextId::TransferNoNetwork);
        case Failure::Timeout: return Texts::get(TextId::TransferTimeout);
        case Failure::DatabaseError: return Texts::get(TextId::TransferDatabaseError);
        case Failure::UnknownCode: return Texts::get(TextId::TransferUnknownCode);
        case Failure::Expired: return Texts::get(TextId::TransferExpired);
        case Failure::WrongPassword: return Texts::get(TextId::TransferWrongPassword);
        case Failure::Broken: return Texts::get(TextId::TransferBroken);
        case Failure::Unreadable: return Texts::get(TextId::TransferUnreadable);
        case Failure::NoSave: return Texts::get(TextId::TransferNoSave);
        case Failure::LocalWrite: return Texts::get(TextId::TransferLocalWrite);
    }
    // Reached only by a value that names no enumerator; with no default above, compilers can warn
    // of a Failure left without a case.
    return "";
}

// "2027/02/02 13:05" in local time.
std::string localMinute(Clock::TimePoint t) {
    const std::time_t tt = std::chrono::system_clock::to_time_t(t);
    std::tm local{};
    localtime_r(&tt, &local);
    char buf[64];
    // tm_year counts from 1900 and tm_mon from 0: 127 and 1 print as 2027/02.
    std::snprintf(buf, sizeof buf, "%04d/%02d/%02d %02d:%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                  local.tm_hour, local.tm_min);
    return buf;
}

// "12時間34分" of play.
std::string playTime(int seconds) {
    // Whole minutes, rounded down: 45240 s gives 45240 / 3600 = 12 hours and 754 % 60 = 34
    // minutes. Below 3600 s the hours are left out, so 125 s reads as 2 minutes.
    const std::string hours = std::to_string(seconds / 3600), minutes = std::to_string(seconds / 60 % 60);
    return seconds >= 3600 ? Texts::format(TextId::TransferHoursMinutes, {hours, minutes})
                           : Texts::format(TextId::TransferMinutes, {minutes});
}

// Ties a field to its node and the "Text" label under it, then registers it with TextInput. The
// destructor removes the same four fields, so a field added here must be added to its list too.
void bindField(TextField& field, Node& node, TextField::Kind kind, std::size_t max_chars) {
    field.node = &node;
    field.label = &labelAt(node, "Text");
    field.kind = kind;
    field.max_chars = max_chars;
    TextInput::add(field);
}

}  // namespace

TransferController::~TransferController() {
    for (TextField* f : {&issue_password_, &issue_again_, &enter_code_, &enter_password_}) TextInput::remove(*f);
}

void TransferController::onCreated() {
    Node& window = childAt(node(), "Window");
    // Indexed by the value of Page: a new page needs a larger array, a node here and a longer loop
    // in show().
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

    // Six characters beyond the code itself, more than the two hyphens of the grouped form in the
    // placeholder.
    const auto code_length = TransferCode::LENGTH + 2 * 3;  // room for separators typed
    const auto password = TextField::Kind::Password;
    bindField(issue_password_, childAt(window, "Issue/Form/Password"), password, TransferService::PASSWORD_MAX);
    bindField(issue_again_, childAt(window, "Issue/Form/Again"), password, TransferService::PASSWORD_MAX);
    bindField(enter_code_, childAt(window, "Enter/Code"), TextField::Kind::Code, code_length);
    bindField(enter_password_, childAt(window, "Enter/Password"), password, TransferService::PASSWORD_MAX);
    placeholders();
    // Submitting a first field moves on to the second. Submitting the second goes through
    // invoke(), so it gets the same sound, loss of focus and immediate result as the button.
    issue_password_.on_submit = [this] { TextInput::focus(&issue_again_); };
    issue_again_.on_submit = [this] { invoke("issue", std::nullopt); };
    enter_code_.on_submit = [this] { TextInput::focus(&enter_password_); };
    enter_password_.on_submit = [this] { invoke("enter", std::nullopt); };
}

void TransferController::placeholders() {
    const std::string& password = Texts::get(TextId::TransferPassword);
    issue_password_.placeholder = password;
    issue_again_.placeholder = Texts::get(TextId::TransferAgainPlaceholder);
    enter_code_.placeholder = "XXXX-XXXX-XXXX";
    enter_password_.placeholder = password;
    // Each field is set again to its own value, so what the player has typed survives a change of
    // placeholder.
    for (TextField* f : {&issue_password_, &issue_again_, &enter_code_, &enter_password_}) TextInput::setValue(*f, f->value);
}

// Following the stage already shown writes its texts again in the new language, such as the expiry
// line or a failure.
void TransferController::onLanguageChanged() {
    placeholders();
    follow(shown_stage_);
}

bool TransferController::isOpen() const { return node().activeSelf(); }

void TransferController::open() {
    // Work under way is not reset. Its stage is taken over as shown, so follow() next runs when
    // that work moves on to its outcome.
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

// Clears the status line, so a status meant for the new page must be set after this call. Entering
// Issue also brings the form back in place of an earlier code and empties both passwords; entering
// Enter empties the password alone.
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
    // "Wrong password" becomes "<color=#b02a1a>Wrong password</color>"; an empty text gets no tags
    // and stays empty.
    status_->text = error && !text.empty() ? ERROR_COLOR + std::string(text) + "</color>" : std::string(text);
}

void TransferController::follow(Stage stage) {
    switch (stage) {
        case Stage::Idle: break;
        case Stage::Working:
            // The Issue page says it is issuing; any other page, Confirm during a restore
            // included, says it is checking.
            setStatus(Texts::get(page_ == Page::Issue ? TextId::TransferIssuing : TextId::TransferChecking), false);
            break;
        case Stage::Issued: {
            const TransferService::Issued& issued = TransferService::issued();
            issue_form_->setActive(false);
            issue_result_->setActive(true);
            code_->text = TransferCode::grouped(issued.code);
            expiry_->text = Texts::format(TextId::TransferExpiry, {localMinute(issued.expires_at)});
            setStatus("", false);
            break;
        }
        case Stage::Found: {
            const SaveSummary& found = TransferService::found();
            // The page turns by itself once a save is found, and show() also clears the "checking"
            // line left by the Working stage.
            show(Page::Confirm);
            summary_->text = Texts::format(TextId::TransferSummary,
                                           {playTime(found.play_time),
                                            Common::getReadableString(found.gold / Const::CALC_GOLD_COEFFICIENT),
                                            std::to_string(found.facilities_owned)});
            break;
        }
        case Stage::Failed: setStatus(failureText(TransferService::failure()), true); break;
    }
}

// The stage is polled, and shown_stage_ is updated before follow(), so each change is handled once
// and an unchanged frame costs one comparison.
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
        // From Confirm the way back is the Enter page, where the typed code still stands but the
        // password must be entered again.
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
        // Copying does not change the stage, so the onFrame() below leaves this notice standing.
        setStatus(Texts::get(TextId::TransferCopied), false);
    } else if (method == "restore") {
        sound();
        TransferService::restore();
    } else {
        // An unknown name plays no sound and changes nothing, which is why each branch calls
        // sound() for itself.
        return false;
    }
    // A step that ended at once (a password too short) shows in this frame.
    onFrame();
    return true;
}

}  // namespace ougon
