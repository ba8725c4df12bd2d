"""Ougon's picture generator: every sprite of the game, drawn in one style."""
