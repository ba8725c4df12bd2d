#pragma once
// Registers every controller class of the game with the ControllerRegistry, so that scene files
// can name them. Defined with the game's controllers (GameControllers.cpp).

namespace ougon {

void registerGameControllers();

}  // namespace ougon
