#pragma once
// The transfer panel (データ引き継ぎ), opened from the options screen and from the title: issue a
// code with a password entered twice (then the code in groups of four, a copy button and its
// expiry), or enter a code and its password, see what the save found holds and agree before it
// replaces this one. The work is TransferService's; this panel shows it and says every failure
// in the player's words. Buttons are bound in the template and arrive through invoke().

#include <optional>
#include <string_view>

#include "data/TransferService.h"
#include "platform/Controller.h"
#include "platform/SingleInstance.h"
#include "platform/TextInput.h"

namespace ougon {

class Node;
struct Label;

class TransferController : public Controller, public SingleInstance<TransferController> {
public:
    ~TransferController() override;
    void onCreated() override;
    void onFrame() override;
    void onLanguageChanged() override;
    bool invoke(std::string_view method, std::optional<int> arg) override;

    bool isOpen() const;
    void open();
    void close();

private:
    enum class Page { Menu, Issue, Enter, Confirm };
    void show(Page page);
    void setStatus(std::string_view text, bool error);
    // What the service's stage means here, once per change.
    void follow(TransferService::Stage stage);
    // The placeholders in the language shown.
    void placeholders();

    Page page_ = Page::Menu;
    TransferService::Stage shown_stage_ = TransferService::Stage::Idle;
    Node* pages_[4] = {};
    Node* issue_form_ = nullptr;
    Node* issue_result_ = nullptr;
    Node* back_ = nullptr;
    Label* status_ = nullptr;
    Label* code_ = nullptr;
    Label* expiry_ = nullptr;
    Label* summary_ = nullptr;
    TextField issue_password_, issue_again_, enter_code_, enter_password_;
};

}  // namespace ougon
