// Keeps the game library non-empty before its subsystems exist.
