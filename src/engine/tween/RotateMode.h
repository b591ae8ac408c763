#pragma once
// engine::RotateMode: how a rotation tween reaches its goal given in Euler degrees.
//   Shortest      turns to the goal orientation the shortest way (at most 180 degrees).
//   Beyond360     interpolates the Euler angles themselves, so (0, 720, 0) spins twice.
//   LocalAxisAdd  adds the angles about the object's own axes, on top of any other rotation it
//                 gets meanwhile (spins, swings, gates that open "by 90 degrees").
//   WorldAxisAdd  the same about the world axes.
namespace engine {

enum class RotateMode { Shortest, Beyond360, LocalAxisAdd, WorldAxisAdd };

}  // namespace engine
