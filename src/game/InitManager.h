#pragma once
// The start-up object of the logo scene: runs the application-wide initialisation when it is
// created, and tells the player when the master tables or the save file could not be read.

#include <functional>
#include <string>

#include "platform/Controller.h"
#include "platform/SingleInstance.h"

namespace ougon {

class InitManager : public Controller, public SingleInstance<InitManager> {
public:
    void onCreated() override;

    // Development mode, cloud set-up, ads, tween defaults, master tables, game state, player record.
    // Also run by the game manager when the game scene starts without the logo scene.
    static void initializeApplication();

    // What went wrong at the last initialisation, in words for the player; empty when nothing did.
    static const std::string& startupNotice() { return _notice; }
    // The game cannot be played (the master tables are broken).
    static bool startupBlocked() { return _blocked; }
    // Runs `next` once the player has read the start-up notice: at once when there is none, never
    // while the game cannot be played.
    static void whenStartupCleared(std::function<void()> next);

private:
    void showNotice();
    void acknowledgeNotice();

    static inline std::string _notice;
    static inline bool _blocked = false;
    static inline bool _acknowledged = true;
    static inline std::function<void()> _after_notice;
};

}  // namespace ougon
