// Keeps the screens library buildable while no subsystem has added a screen to it.
