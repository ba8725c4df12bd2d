#pragma once
// A short line of text over the HUD that fades in, stays a moment and fades out: tells the player
// why a button did nothing (no video to show, no skill to reset).

#include <string>

#include "platform/Controller.h"
#include "platform/SingleInstance.h"
#include "platform/Tween.h"

namespace ougon {

struct Label;

class ToastController : public Controller, public SingleInstance<ToastController> {
public:
    static constexpr float SHOW_SECONDS = 2.0f;
    static constexpr float FADE_SECONDS = 0.25f;

    void onCreated() override;
    // Shows `text` at once; a toast still showing is replaced.
    void show(const std::string& text);

private:
    Label* _text = nullptr;
    TweenPtr _tween;
};

}  // namespace ougon
