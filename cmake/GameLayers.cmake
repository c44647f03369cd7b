# The game's subsystems in layers, lowest first: each builds on the engine and the layers
# below it. game/app sits on top of them all.
set(ALLEY_GAME_LAYERS localisation progression promotion effects combat opponents match)
