#pragma once
// engine::di::InjectionError: what the container throws when it cannot satisfy a request: a
// missing binding, an ambiguous or circular resolution, a component lookup that found nothing.
// The text always names the type asked for and the type that asked.
#include <stdexcept>
#include <string>

namespace engine::di {

class InjectionError : public std::runtime_error {
 public:
  explicit InjectionError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace engine::di
