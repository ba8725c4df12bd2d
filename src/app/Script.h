#pragma once
// The headless runner's script: one command a line, "#" starts a comment.
//
//   wait S                  run frames for S seconds of game time
//   wait-scene NAME [S]     run frames until the game state is NAME; fail after S s (default 30)
//   press X Y | move X Y | release X Y     primary button or first touch at screen pixel X Y
//   tap X Y                 press, one frame, release
//   click PATH              tap the centre of the one active node whose full path ends with /PATH
//   click-text TEXT         tap the centre of the topmost shown control whose label reads TEXT
//   type TEXT               type TEXT into the text field that has the focus, one frame
//   wait-text TEXT          run frames until a line of a shown label reads TEXT; fail after 30 s of real
//                           time (what it waits for lies outside the game: the network, a worker)
//   background | foreground the app leaves / regains the foreground
//   clock +S | clock -S     shift the wall clock by S seconds
//   screenshot FILE         the current frame as PNG
//   dump FILE               the game state and every node as JSON
//   quit                    quit through the normal quit path

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace ougon {

struct ScriptCommand {
    enum class Kind {
        Wait, WaitScene, Press, Move, Release, Tap, Click, ClickText, Type, WaitText,
        Background, Foreground, Clock, Screenshot, Dump, Quit,
    };
    Kind kind = Kind::Wait;
    double a = 0.0, b = 0.0;  // seconds, or x and y
    std::string text;         // scene name, node path or file
    int line = 0;             // 1-based line number in the script
    std::string source;       // the line as written
};

struct ScriptError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

inline constexpr double DEFAULT_WAIT_SCENE_SECONDS = 30.0;
inline constexpr double WAIT_TEXT_REAL_SECONDS = 30.0;

// One line; nullopt for a blank or comment line. Throws ScriptError saying what is wrong.
std::optional<ScriptCommand> parseScriptLine(std::string_view line);
// Every line; throws ScriptError starting with "line N: <line>: ".
std::vector<ScriptCommand> parseScript(std::string_view text);

}  // namespace ougon
