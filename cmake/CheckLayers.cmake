# The game's layers, lowest first. A game source may include headers of its own layer and
# of the layers below it; reaching upwards goes through an interface, an event or a message
# by name that the lower layer declares (as game/combat/IFighterHud.h does).
# Run as a build step: cmake -DSOURCE_DIR=<checkout> -P cmake/CheckLayers.cmake
cmake_minimum_required(VERSION 3.25)
set(layers progression effects combat opponents match app)

# Upward includes not yet replaced. The list may only shrink: a new upward include fails.
set(pending
  "game/combat/BreakableObject.cpp -> game/match/GlobalAudioPlayer.h"
  "game/combat/PlayerCombat.cpp -> game/match/CameraFollow.h"
  "game/combat/PlayerCombat.cpp -> game/match/InputManager.h"
  "game/combat/PlayerCombat.cpp -> game/opponents/UnitAnimator.h"
  "game/combat/PlayerCombatAttacks.cpp -> game/match/InputManager.h"
  "game/combat/PlayerCombatAttacks.cpp -> game/match/UIJoystick.h"
  "game/combat/PlayerCombatAttacks.cpp -> game/opponents/EnemyAI.h"
  "game/combat/PlayerCombatAttacks.cpp -> game/opponents/EnemyManager.h"
  "game/combat/PlayerCombatAttacks.cpp -> game/opponents/UnitAnimator.h"
  "game/combat/PlayerCombatDamage.cpp -> game/match/GlobalAudioPlayer.h"
  "game/combat/PlayerCombatDamage.cpp -> game/opponents/CamShake.h"
  "game/combat/PlayerCombatDamage.cpp -> game/opponents/EnemyManager.h"
  "game/combat/PlayerCombatDamage.cpp -> game/opponents/UnitAnimator.h"
  "game/combat/PlayerMovement.cpp -> game/match/GlobalAudioPlayer.h"
  "game/combat/PlayerMovement.cpp -> game/match/InputManager.h"
  "game/combat/PlayerMovement.cpp -> game/match/UIJoystick.h"
  "game/combat/PlayerMovement.cpp -> game/opponents/UnitAnimator.h"
  "game/combat/TrainingDummy.cpp -> game/match/GlobalAudioPlayer.h"
  "game/combat/WeaponPickup.cpp -> game/match/GlobalAudioPlayer.h"
  "game/combat/WeaponPickup.cpp -> game/opponents/EnemyAI.h"
  "game/opponents/EnemyAI.cpp -> game/match/GlobalAudioPlayer.h"
  "game/opponents/EnemyActions.cpp -> game/match/GlobalAudioPlayer.h"
  "game/opponents/EnemyActions.cpp -> game/match/IngameGui.h"
  "game/opponents/EnemyActionsDamage.cpp -> game/match/GlobalAudioPlayer.h"
  "game/opponents/EnemyActionsDamage.cpp -> game/match/UIJoystick.h"
  "game/opponents/EnemyWave_System.cpp -> game/match/GameManager.h"
  "game/opponents/EnemyWave_System.cpp -> game/match/IngameGui.h"
  "game/opponents/EnemyWave_System.cpp -> game/match/UIJoystick.h"
  "game/opponents/EnemyWave_System.cpp -> game/match/game_starter.h"
  "game/opponents/EnemyWave_SystemBoss.cpp -> game/match/game_starter.h"
  "game/opponents/UnitAnimator.cpp -> game/match/GlobalAudioPlayer.h"
  "game/opponents/time_controller.cpp -> game/match/GameManager.h"
  "game/opponents/time_controller.cpp -> game/match/IngameGui.h"
  "game/progression/store_item_controller.cpp -> game/match/IngameGui.h"
)

set(failed FALSE)
foreach(layer ${layers})
  list(FIND layers ${layer} own)
  file(GLOB sources ${SOURCE_DIR}/game/${layer}/*.h ${SOURCE_DIR}/game/${layer}/*.cpp)
  foreach(source ${sources})
    file(RELATIVE_PATH rel ${SOURCE_DIR} ${source})
    file(STRINGS ${source} includes REGEX "^#include \"game/")
    foreach(line ${includes})
      string(REGEX MATCH "game/([a-z]+)/[^\"]+" header "${line}")
      list(FIND layers "${CMAKE_MATCH_1}" used)
      if(used GREATER own AND NOT "${rel} -> ${header}" IN_LIST pending)
        message(SEND_ERROR "${rel} includes ${header}, a layer above its own (${layer})")
        set(failed TRUE)
      endif()
    endforeach()
  endforeach()
endforeach()
if(failed)
  message(FATAL_ERROR "Game layers, lowest first: ${layers}")
endif()
