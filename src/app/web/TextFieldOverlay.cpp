/*
 * Keeps HTML inputs in step with the game's text fields, in both directions. After a frame,
 * syncTextFieldOverlay() describes the active fields as JSON and, if that differs from last_sent,
 * has the page create, move, fill or hide inputs. Listeners on those inputs call the exported
 * ougon_text_field_* functions, which find the field by index and change it through TextInput.
 * Focus changes made by the game reach the page through the hook set in startTextFieldOverlay().
 * The index in TextInput::fields() is the only link between an input and its field.
 */
#include "TextFieldOverlay.h"

#include <emscripten.h>

#include <string>

#include <nlohmann/json.hpp>

#include "platform/EngineContext.h"
#include "platform/EventSystem.h"
#include "platform/Node.h"
#include "platform/System.h"
#include "platform/TextInput.h"

namespace {

// The JSON of the last sync, compared as a whole: a change in one field sends all shown fields
// again.
std::string last_sent;

// The inputs, one per field by its index in TextInput::fields(), placed in canvas pixels.
EM_JS(void, js_sync_text_fields, (const char* json), {
    const fields = JSON.parse(UTF8ToString(json));
    const canvas = Module.canvas;
    const layer = Module.ougonTextFields || (Module.ougonTextFields = new Map());
    const box = canvas.getBoundingClientRect();
    const scale = canvas.width > 0 ? box.width / canvas.width : 1;
    const shown = new Set();
    for (const f of fields) {
        shown.add(f.index);
        // Inputs stay in the map once made; a field that is no longer shown has its input hidden,
        // and the same element is used when that index returns.
        let input = layer.get(f.index);
        if (!input) {
            input = document.createElement("input");
            input.className = "ougon-text-field";
            input.autocomplete = "off";
            input.spellcheck = false;
            // Fixed positioning counts from the browser's viewport, as getBoundingClientRect()
            // does, so the two can be combined without scroll offsets.
            input.style.cssText = "position:fixed;z-index:1;box-sizing:border-box;margin:0;border:0;outline:none;" +
                "border-radius:4px;background:#fffaf0;color:#3a2010;font-weight:700;user-select:text;" +
                "-webkit-user-select:text;touch-action:manipulation;font-family:inherit";
            const index = f.index;
            // The UTF-8 text is put on the wasm stack and is gone once withStackSave returns, so
            // the pointer is good only during the call.
            input.addEventListener("input", () => withStackSave(() => _ougon_text_field_input(index, allocateUTF8OnStack(input.value))));
            input.addEventListener("focus", () => _ougon_text_field_focus(index, 1));
            input.addEventListener("blur", () => _ougon_text_field_focus(index, 0));
            input.addEventListener("keydown", (e) => { if (e.key === "Enter") { e.preventDefault(); _ougon_text_field_submit(index); } });
            document.body.appendChild(input);
            layer.set(f.index, input);
        }
        // An input belongs to an index, not to a particular field, so its kind, placeholder, limit
        // and value are set at each sync and not just on creation.
        input.type = f.kind === "password" ? "password" : "text";
        input.setAttribute("autocapitalize", f.kind === "code" ? "characters" : "off");
        input.setAttribute("aria-label", f.placeholder);
        input.placeholder = f.placeholder;
        input.maxLength = f.max;
        // Typed text comes back here as the field's value; writing only on a difference leaves the
        // caret alone while the player types.
        if (input.value !== f.value) input.value = f.value;
        // Canvas pixels to CSS pixels: with a canvas 1170 wide shown 390 wide, scale is 1/3, so a
        // field 120 high becomes 40px, with a 16.8px font and 7.2px side padding.
        const h = f.h * scale;
        Object.assign(input.style, {
            display: "block", left: (box.left + f.x * scale) + "px", top: (box.top + f.y * scale) + "px",
            width: (f.w * scale) + "px", height: h + "px", fontSize: (h * 0.42) + "px", padding: "0 " + (h * 0.18) + "px",
        });
    }
    // (No destructuring here: this toolchain's minifier breaks it.)
    layer.forEach((input, index) => {
        if (shown.has(index)) return;
        if (document.activeElement === input) input.blur();
        input.style.display = "none";
    });
});

// The game moved the focus: the input follows (none: the one that has it lets it go).
EM_JS(void, js_focus_text_field, (int index), {
    const layer = Module.ougonTextFields;
    if (!layer) return;
    const input = layer.get(index);
    if (input && input.style.display !== "none") input.focus();
    else if (document.activeElement && document.activeElement.className === "ougon-text-field") document.activeElement.blur();
});

// The clipboard, with the older way where writeText is refused.
EM_JS(void, js_copy_text, (const char* text), {
    const value = UTF8ToString(text);
    const fallback = () => {
        const area = document.createElement("textarea");
        area.value = value;
        area.style.cssText = "position:fixed;left:-1000px;top:0;opacity:0";
        document.body.appendChild(area);
        area.select();
        try { document.execCommand("copy"); } catch (e) {}
        area.remove();
    };
    if (navigator.clipboard && navigator.clipboard.writeText) navigator.clipboard.writeText(value).catch(fallback);
    else fallback();
});

ougon::TextField* fieldAt(int index) {
    // Page events can arrive when no engine context lives, so this is checked before the field
    // list is touched; an index outside the list also gives null, which the callers ignore.
    if (!ougon::EngineContext::live()) return nullptr;
    const auto& fields = ougon::TextInput::fields();
    return index >= 0 && index < int(fields.size()) ? fields[std::size_t(index)] : nullptr;
}

// Gives -1 for a field not in the list; no input has that index, so js_focus_text_field then blurs
// the overlay input that has the focus.
int indexOf(const ougon::TextField* field) {
    const auto& fields = ougon::TextInput::fields();
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (fields[i] == field) return int(i);
    return -1;
}

// js_sync_text_fields compares these strings: "password" masks the input, "code" asks for
// capitals, and anything else is plain text.
const char* kindName(ougon::TextField::Kind kind) {
    switch (kind) {
        case ougon::TextField::Kind::Password: return "password";
        case ougon::TextField::Kind::Code: return "code";
        case ougon::TextField::Kind::Text: return "text";
    }
    return "text";
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void ougon_text_field_input(int index, const char* value) {
    if (ougon::TextField* field = fieldAt(index)) ougon::TextInput::setValue(*field, value ? value : "");
}

EMSCRIPTEN_KEEPALIVE void ougon_text_field_focus(int index, int focused) {
    ougon::TextField* field = fieldAt(index);
    if (!field) return;
    if (focused) ougon::TextInput::focus(field);
    else if (ougon::TextInput::focused() == field) ougon::TextInput::focus(nullptr);
}

EMSCRIPTEN_KEEPALIVE void ougon_text_field_submit(int index) {
    if (ougon::TextField* field = fieldAt(index)) {
        // submit() takes no field, so the focus is first put on the one where Enter was pressed.
        ougon::TextInput::focus(field);
        ougon::TextInput::submit();
    }
}

}  // extern "C"

namespace ougon::web {

void startTextFieldOverlay() {
    // Must run after the WindowedGame constructor, which sets these same two hooks to the SDL
    // versions.
    TextInput::setFocusHook([](const TextField* field) { js_focus_text_field(field ? indexOf(field) : -1); });
    System::setCopyTextHook([](const std::string& text) { js_copy_text(text.c_str()); });
}

void syncTextFieldOverlay(Vec2 origin) {
    nlohmann::json fields = nlohmann::json::array();
    const auto& all = TextInput::fields();
    for (std::size_t i = 0; i < all.size(); ++i) {
        const TextField& f = *all[i];
        // Skipped fields are missing from the JSON, which makes the page hide their inputs. The
        // others keep their index in the full list: with field 1 of three inactive, 0 and 2 are
        // sent.
        if (!f.node || !f.node->activeInHierarchy()) continue;
        const Rect r = EventSystem::screenRect(*f.node);
        fields.push_back({{"index", i}, {"kind", kindName(f.kind)}, {"x", origin.x + r.x}, {"y", origin.y + r.y},
                          {"w", r.w}, {"h", r.h}, {"value", f.value}, {"placeholder", f.placeholder},
                          {"max", f.max_chars}});
    }
    // Invalid UTF-8 in a value or placeholder is replaced by U+FFFD; by default dump() would
    // throw.
    std::string text = fields.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (text == last_sent) return;
    js_sync_text_fields(text.c_str());
    last_sent = std::move(text);
}

}  // namespace ougon::web
