#pragma once
// The transfer code (引き継ぎ): the save file's own bytes, sealed with the player's password
// (TransferSeal), go to the cloud database under "transfers/<code>" with the time of issue and an
// expiry; another device fetches the node by its exact path, opens it, reads the save as a start
// would and, once the player agrees, puts it in place of its own and deletes the node, so a code
// works once. The password and the key never leave the device, and no log line holds the code
// whole, the password or the key.
//
// Everything runs on the main thread but the derivations and the requests, which go to a client of
// their own (never the backup's, so neither takes the other's outcomes): issue() and find() start
// the work and return at once, update() (every frame) moves it on, stage() tells where it stands.
// The causes of failure are returned; the screen chooses the words.
//
// Requests (the database's REST interface, JSON bodies):
//   issue:   PUT    transfers/<code>.json  the sealed node (TransferSeal.h)
//            DELETE transfers/<earlier code>.json  when this device had issued one
//   find:    GET    transfers/<code>.json
//   restore: DELETE transfers/<code>.json  after the save is in place

#include <chrono>
#include <string>
#include <string_view>

#include "base/Clock.h"
#include "data/SavePreview.h"

namespace ougon {

class TransferService {
public:
    static constexpr int PASSWORD_MIN = 4, PASSWORD_MAX = 32;  // characters
    static constexpr int WRONG_PASSWORDS_BEFORE_WAIT = 5;
    static constexpr std::chrono::seconds WRONG_PASSWORD_WAIT{60};
    // A sealed node of the largest save file the game reads is about 5.6 MB of text.
    static constexpr std::size_t NODE_MAX_BYTES = 8 << 20;

    enum class Stage { Idle, Working, Issued, Found, Failed };
    enum class Failure {
        None,
        NoDatabase,       // no database address in this build
        PasswordLength,   // not PASSWORD_MIN to PASSWORD_MAX characters
        PasswordsDiffer,  // the second entry is another
        CodeForm,         // not 12 characters of the code's alphabet
        Waiting,          // five wrong passwords in a row: waitSeconds() left
        NoNetwork,        // no answer: no network, the server down
        Timeout,          // no answer within the request's bound (10 s)
        DatabaseError,    // an answer, but a refusal or an error
        UnknownCode,      // no node under the code
        Expired,
        WrongPassword,    // the seal does not open (a tampered node looks the same)
        Broken,           // the node is no sealed save of ours
        Unreadable,       // opened, but no save a start could load (kept aside)
        NoSave,           // nothing to issue: no save file yet
        LocalWrite,       // the save file could not be read or replaced
    };
    struct Issued {
        std::string code;
        Clock::TimePoint expires_at{};
        std::size_t sealed_bytes = 0;  // the node's JSON text
    };

    // Seals the save file as it is after a save of the running record and writes it under a new
    // code; the node this device issued before is deleted once the new one is in place.
    static void issue(std::string_view password, std::string_view again);
    // Fetches the node of the code a player typed and opens it with `password`.
    static void find(std::string_view typed_code, std::string_view password);
    // After find() reached Found: puts the save in place (the file replaced kept as
    // ".replaced-YYYYMMDD-HHMMSS"), deletes the node and starts the game over from the logo scene.
    // False (stage Failed, LocalWrite) when the file could not be replaced: nothing changed.
    static bool restore();
    // Back to Idle, forgetting a save found; work under way is dropped when it comes back.
    static void reset();
    // Every frame: takes what the worker and the requests finished.
    static void update();
    // Drops unfinished work and the client and forgets the wrong passwords (the end of the run).
    static void shutdown();

    static Stage stage();
    static Failure failure();
    static const Issued& issued();
    static const SaveSummary& found();
    // Seconds left of the wait after five wrong passwords; 0 when none.
    static int waitSeconds();
    // Whether `password` has PASSWORD_MIN to PASSWORD_MAX characters.
    static bool passwordLengthFits(std::string_view password);
};

}  // namespace ougon
