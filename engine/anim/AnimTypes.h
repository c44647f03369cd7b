#pragma once
// Makes the animation module's component known by name and registers the loaders of
// clips ("anim/x.clip") and controllers ("anim/x.controller").
namespace engine {

void RegisterAnimTypes();

}  // namespace engine
