# A game source may include headers of its own layer and of the layers below it (the order
# in cmake/GameLayers.cmake, with app on top); reaching upwards goes through an interface,
# a component base, an event or a message by name that the lower layer declares (as
# game/combat/IFighterHud.h does).
# Run as a build step: cmake -DSOURCE_DIR=<checkout> -P cmake/CheckLayers.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/GameLayers.cmake)
set(layers ${ALLEY_GAME_LAYERS} app)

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
      if(used GREATER own)
        message(SEND_ERROR "${rel} includes ${header}, a layer above its own (${layer})")
        set(failed TRUE)
      endif()
    endforeach()
  endforeach()
endforeach()
if(failed)
  message(FATAL_ERROR "Game layers, lowest first: ${layers}")
endif()
