/*
 * Keeps the text of the registered fields and which one has the focus, and redraws a field's label
 * whenever either changes. Typed text is appended and passed through setValue, which filters and
 * shortens it, while backspace edits the value directly. The state belongs to the engine context
 * and holds bare pointers, so a field must be removed before it is destroyed.
 */
#include "platform/TextInput.h"

#include <algorithm>

#include "base/Utf8.h"
#include "platform/EngineContext.h"
#include "platform/Node.h"

namespace ougon {

namespace {

TextInputState& state() { return EngineContext::state().text_input; }

void refresh(const TextField& field) {
    if (field.label) field.label->text = TextInput::shownText(field);
}

// `utf8` cut to the field's length, without line breaks or other control characters.
std::string fitted(const TextField& field, std::string_view utf8) {
    std::string out;
    std::size_t count = 0;
    for (const std::string_view c : utf8::characters(utf8)) {
        // Dropped characters don't count towards the limit. Only one-byte characters are tested,
        // so multi-byte ones pass whole.
        if (c.size() == 1 && static_cast<unsigned char>(c[0]) < 0x20) continue;
        if (count == field.max_chars) break;
        out += c;
        ++count;
    }
    return out;
}

}  // namespace

void TextInput::add(TextField& field) {
    TextInputState& s = state();
    if (std::find(s.fields.begin(), s.fields.end(), &field) == s.fields.end()) s.fields.push_back(&field);
    // The listener captures the field's address, so the field must not move after it is added.
    if (field.node && field.node->button) field.node->button->addListener([f = &field] { TextInput::focus(f); });
    refresh(field);
}

void TextInput::remove(TextField& field) {
    // A field may outlive the engine context; its list is then gone and there is nothing to undo.
    TextInputState* s = EngineContext::live() ? &state() : nullptr;
    if (!s) return;
    if (s->focused == &field) focus(nullptr);
    std::erase(s->fields, &field);
}

const std::vector<TextField*>& TextInput::fields() { return state().fields; }

void TextInput::focus(TextField* field) {
    TextInputState& s = state();
    if (s.focused == field) return;
    // The focus switches before the refreshes because shownText reads it to place the caret.
    TextField* was = std::exchange(s.focused, field);
    if (was) refresh(*was);
    if (field) refresh(*field);
    if (s.focus_hook) s.focus_hook(field);
}

TextField* TextInput::focused() { return state().focused; }

bool TextInput::type(std::string_view utf8) {
    TextField* field = focused();
    if (!field) return false;
    // The joined text is fitted again: with 30 of 32 characters used, typing "abcd" keeps "ab",
    // and the result is still true.
    setValue(*field, field->value + std::string(utf8));
    return true;
}

void TextInput::backspace() {
    TextField* field = focused();
    if (!field || field->value.empty()) return;
    const auto chars = utf8::characters(field->value);
    // Cuts all bytes of the last character, two for "é", so the value stays valid UTF-8.
    field->value.resize(field->value.size() - chars.back().size());
    refresh(*field);
}

void TextInput::submit() {
    if (TextField* field = focused(); field && field->on_submit) field->on_submit();
}

void TextInput::setValue(TextField& field, std::string_view utf8) {
    field.value = fitted(field, utf8);
    refresh(field);
}

void TextInput::setFocusHook(std::function<void(const TextField*)> hook) { state().focus_hook = std::move(hook); }

std::string TextInput::shownText(const TextField& field) {
    const bool has_focus = EngineContext::live() && state().focused == &field;
    const std::string caret = has_focus ? "<color=#c07020>|</color>" : "";
    // The caret stands before the placeholder but after typed text.
    if (field.value.empty()) return caret + "<color=#a89880>" + field.placeholder + "</color>";
    if (field.kind != TextField::Kind::Password) return field.value + caret;
    std::string dots;
    // One star per character, not per byte.
    for (std::size_t i = utf8::characters(field.value).size(); i > 0; --i) dots += "*";
    return dots + caret;
}

}  // namespace ougon
