#pragma once
// engine::Scene: one loaded scene: its name, its build index (-1 when made in code), and its root
// objects in order. The World owns scenes; the scene manager (scene/SceneManager.h) loads them.
#include <string>
#include <vector>

namespace engine {

class GameObject;

class Scene {
 public:
  Scene(std::string name, int buildIndex, int id)
      : name_(std::move(name)), buildIndex_(buildIndex), id_(id) {}

  const std::string& Name() const { return name_; }
  int BuildIndex() const { return buildIndex_; }
  // Unique for the World's lifetime (a reload of the same file gets a new id).
  int Id() const { return id_; }
  // Loaded: its objects exist and it is part of the world. A scene being loaded with activation
  // held back is not loaded yet.
  bool IsLoaded() const { return loaded_; }
  const std::vector<GameObject*>& Roots() const { return roots_; }
  int RootCount() const { return static_cast<int>(roots_.size()); }

 private:
  friend class World;
  friend class Transform;
  friend class GameObject;

  std::string name_;
  int buildIndex_;
  int id_;
  bool loaded_ = false;
  std::vector<GameObject*> roots_;
};

}  // namespace engine
