#pragma once
// Qorvex::Runner::ResourceData: the descriptor of one kind of resource (a settings asset, shared
// read-only). Holders key their amounts by the asset itself, so two resources are the same exactly
// when they are the same asset: two files with the same `id` are still two resources.
//
// Fields are authored in content; the read-only properties return them.
#include <memory>
#include <string>

namespace engine {
class Template;
}

namespace Qorvex::Runner {

struct ResourceData {
  int id = 0;
  std::string preview;                                  // sprite of the 2D icon
  std::shared_ptr<const engine::Template> preview3d;    // model shown while the resource is carried
  std::shared_ptr<const engine::Template> collectible;  // pickup (a ResourceGain) that gives it

  int Id() const { return id; }
  const std::string& Preview() const { return preview; }
  const std::shared_ptr<const engine::Template>& Preview3d() const { return preview3d; }
  const std::shared_ptr<const engine::Template>& Collectible() const { return collectible; }
};

// How resources are passed and held: by the shared asset, whose address is its identity.
using ResourceDataPtr = std::shared_ptr<const ResourceData>;

}  // namespace Qorvex::Runner
