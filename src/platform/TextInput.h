#pragma once
// Text fields and the keyboard: a field is a node with a button (a press on it takes the focus)
// and a label that shows what was typed (stars for a secret), the placeholder while it is empty,
// and a caret while it has the focus. What is typed goes to the focused field: SDL's text input
// on the desktop, an HTML input laid over the field in a web page (the phone's own keyboard and
// paste), the headless runner's `type`. The owner registers its fields and removes them before
// they go.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace ougon {

class Node;
struct Label;

struct TextField {
    enum class Kind { Text, Code, Password };  // a web page picks its input's type by it
    Node* node = nullptr;
    Label* label = nullptr;
    Kind kind = Kind::Text;
    std::string placeholder;
    std::size_t max_chars = 32;
    std::string value;
    std::function<void()> on_submit;  // Enter
};

// What the facade keeps, one per engine context.
struct TextInputState {
    std::vector<TextField*> fields;
    TextField* focused = nullptr;
    std::function<void(const TextField*)> focus_hook;
};

class TextInput {
public:
    // Registers a field (its button's click takes the focus) and shows its text.
    static void add(TextField& field);
    static void remove(TextField& field);
    static const std::vector<TextField*>& fields();

    static void focus(TextField* field);  // nullptr: none
    static TextField* focused();
    // Appends to the focused field as far as its length allows (line breaks dropped); false
    // when no field has the focus.
    static bool type(std::string_view utf8);
    // Removes the focused field's last character.
    static void backspace();
    // Enter on the focused field.
    static void submit();
    // Sets a field's whole text (a web page's input changed, a panel cleared it).
    static void setValue(TextField& field, std::string_view utf8);

    // The platform's keyboard follows the focus (SDL's text input, a page's input element).
    static void setFocusHook(std::function<void(const TextField*)> hook);

    // What the field's label shows.
    static std::string shownText(const TextField& field);
};

}  // namespace ougon
