#pragma once
// Qorvex::Runner::ResourceEntity: an amount of a resource outside any holder (what processors
// work on). No limits: Gain and Drop add and subtract whatever they are given.
namespace Qorvex::Runner {

class ResourceEntity {
 public:
  ResourceEntity(int id, float value) : id(id), _value(value) {}

  float Value() const { return _value; }
  void SetValue(float value) { _value = value; }
  // The smallest whole number not below Value (2.1 counts as 3); saturates outside int, NaN is 0.
  int CurrentInt() const;

  void Gain(float amount) { _value += amount; }
  void Drop(float amount) { _value -= amount; }

  int id;
  float _value;
};

}  // namespace Qorvex::Runner
