#pragma once
// engine::bridge::BridgeError: a call across the Java bridge that cannot be made: the class is not
// there, it has no method of that name taking those arguments, or the result is not of the kind the
// caller asked for. On a phone these are the bridge's own exceptions; they are programmer errors.
#include <stdexcept>
#include <string>

namespace engine::bridge {

class BridgeError : public std::runtime_error {
 public:
  BridgeError(std::string className, std::string method, const std::string& what)
      : std::runtime_error(what), className_(std::move(className)), method_(std::move(method)) {}

  const std::string& ClassName() const { return className_; }
  const std::string& Method() const { return method_; }

 private:
  std::string className_;
  std::string method_;
};

}  // namespace engine::bridge
