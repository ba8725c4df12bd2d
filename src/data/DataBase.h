#pragma once
// Cloud backup of the player record: once per run, at quit, the record and a description of the
// device go to the hosted JSON-tree database under "users/<UserData::firebase_key>". The game
// never reads the copy back, and nothing here ever makes a frame wait for the network. Without a
// database address (the build's default) there is no backup at all.
//
// Quit path, in this order:
//     DataBase::save();
//     DataBase::waitForPending(DataBase::QUIT_WAIT);
//     UserData::save();        // holds a key made by this save
//     DataBase::shutdown();

#include <chrono>
#include <memory>
#include <string>

#include "data/BackupRef.h"

namespace ougon {

class DataBase {
public:
    // How long quitting waits for the cloud save before the local save goes on.
    static constexpr std::chrono::milliseconds QUIT_WAIT{2000};

    // Starts the dependency check on the worker thread and returns at once (without a database,
    // only logs that there is none). When the check
    // passes, the "users" reference of the database at databaseUrl() is published; until then,
    // and for good if it fails, there is none.
    static void init();

    // Sends the player's record as one update of the children of "users/<key>", making the key
    // first when the player has none. Returns at once. Before the check has passed it only
    // starts a new check.
    static void save();

    // Waits until the check and every request have finished, at most `limit`, then logs how each
    // finished request ended. True when nothing is left running.
    static bool waitForPending(std::chrono::milliseconds limit);

    // Drops unfinished work, stops the worker and forgets the reference (back to the start).
    static void shutdown();

    // The database address for this run: the command line's --cloud-url when given, else the
    // development or production setting by development mode.
    static std::string databaseUrl();
    // Whether this run has a database at all. Without one (the build's default) there is no
    // backup: init() logs that once and starts nothing, save() does nothing.
    static bool configured() { return !databaseUrl().empty(); }

    // Whether the "users" reference has been published.
    static bool isReady() { return usersDb() != nullptr; }

private:
    // The "users" reference: published by the dependency check's callback on the worker
    // thread, read by save().
    static std::shared_ptr<const BackupRef> usersDb();
    static void publishUsersDb(std::shared_ptr<const BackupRef> users);
};

}  // namespace ougon
