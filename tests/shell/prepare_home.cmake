# A fresh user folder for the whole-game script, with one saved game in slot 3.
file(REMOVE_RECURSE ${HOME})
file(MAKE_DIRECTORY ${HOME}/skivvle/Saves)
configure_file(${SLOT} ${HOME}/skivvle/Saves/3.save COPYONLY)
