#include "engine/render/GltfModel.h"

#include <tiny_gltf.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cstring>
#include <exception>
#include <filesystem>
#include <limits>

#include "engine/storage/BoundedRead.h"

namespace engine::render {
namespace {

// A model's failure: the first reason found, kept until the load returns.
struct Failure {
  std::string reason;
  bool Set(std::string why) {
    if (reason.empty()) reason = std::move(why);
    return false;
  }
};

// a + b and a * b, false when the result would not fit.
bool Add(std::size_t a, std::size_t b, std::size_t& out) { return !__builtin_add_overflow(a, b, &out); }
bool Mul(std::size_t a, std::size_t b, std::size_t& out) { return !__builtin_mul_overflow(a, b, &out); }

template <typename T>
const T* At(const std::vector<T>& list, int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return nullptr;
  return &list[static_cast<std::size_t>(index)];
}

// The bytes an accessor reads: `count` elements of `elementSize` bytes, `stride` apart, all inside
// its buffer view and the view inside its buffer.
struct Span {
  const std::uint8_t* first = nullptr;
  std::size_t count = 0;
  std::size_t stride = 0;
};

bool AccessorSpan(const tinygltf::Model& model, int accessorIndex, std::size_t elementSize, bool strided,
                  Span& out, Failure& failure) {
  const tinygltf::Accessor* acc = At(model.accessors, accessorIndex);
  if (!acc) return failure.Set("accessor " + std::to_string(accessorIndex) + " does not exist");
  const std::string name = "accessor " + std::to_string(accessorIndex);
  if (acc->sparse.isSparse) return failure.Set(name + " is sparse, which models here may not be");
  const tinygltf::BufferView* view = At(model.bufferViews, acc->bufferView);
  if (!view)
    return failure.Set(name + ": buffer view " + std::to_string(acc->bufferView) + " does not exist");
  const tinygltf::Buffer* buffer = At(model.buffers, view->buffer);
  if (!buffer) return failure.Set(name + ": buffer " + std::to_string(view->buffer) + " does not exist");
  std::size_t viewEnd = 0;
  if (!Add(view->byteOffset, view->byteLength, viewEnd) || viewEnd > buffer->data.size())
    return failure.Set(name + ": its buffer view lies outside buffer " + std::to_string(view->buffer));
  const std::size_t stride = strided && view->byteStride ? view->byteStride : elementSize;
  out = {nullptr, acc->count, stride};
  if (acc->count == 0) return true;
  // start + stride × (count − 1) + elementSize ≤ byteLength, each step checked.
  std::size_t last = 0, end = 0;
  if (acc->byteOffset > view->byteLength || !Mul(stride, acc->count - 1, last) ||
      !Add(last, acc->byteOffset, last) || !Add(last, elementSize, end) || end > view->byteLength)
    return failure.Set(name + ": " + std::to_string(acc->count) + " elements do not fit in its buffer view");
  out.first = buffer->data.data() + view->byteOffset + acc->byteOffset;
  return true;
}

// Reads float vectors of `components` from an accessor (tightly packed or strided).
bool ReadFloats(const tinygltf::Model& model, int accessorIndex, int components, std::vector<float>& out,
                Failure& failure) {
  const tinygltf::Accessor* acc = At(model.accessors, accessorIndex);
  if (acc && acc->componentType != TINYGLTF_COMPONENT_TYPE_FLOAT)
    return failure.Set("accessor " + std::to_string(accessorIndex) + " does not hold floats");
  const std::size_t elementSize = sizeof(float) * static_cast<std::size_t>(components);
  Span span;
  if (!AccessorSpan(model, accessorIndex, elementSize, true, span, failure)) return false;
  if (span.count > kMaxModelVertices)
    return failure.Set("accessor " + std::to_string(accessorIndex) + " holds more vertices than a model may");
  out.resize(span.count * static_cast<std::size_t>(components));
  for (std::size_t i = 0; i < span.count; ++i)
    std::memcpy(&out[i * static_cast<std::size_t>(components)], span.first + i * span.stride, elementSize);
  return true;
}

// Index data need not be aligned in the buffer: each index is copied out, never read in place.
template <typename T>
std::uint32_t IndexAt(const std::uint8_t* bytes) {
  T value;
  std::memcpy(&value, bytes, sizeof value);
  return value;
}

bool ReadIndices(const tinygltf::Model& model, int accessorIndex, std::vector<std::uint32_t>& out,
                 Failure& failure) {
  const tinygltf::Accessor* acc = At(model.accessors, accessorIndex);
  if (!acc) return failure.Set("index accessor " + std::to_string(accessorIndex) + " does not exist");
  std::size_t size = 0;
  if (acc->componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE)
    size = 1;
  else if (acc->componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT)
    size = 2;
  else if (acc->componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT)
    size = 4;
  else
    return failure.Set("index accessor " + std::to_string(accessorIndex) + " is not of unsigned integers");
  // Indices are tightly packed (a view's byte stride is for vertex attributes).
  Span span;
  if (!AccessorSpan(model, accessorIndex, size, false, span, failure)) return false;
  if (span.count > kMaxModelIndices)
    return failure.Set("index accessor " + std::to_string(accessorIndex) +
                       " holds more indices than a model may");
  out.resize(span.count);
  for (std::size_t i = 0; i < span.count; ++i) {
    const std::uint8_t* at = span.first + i * size;
    out[i] = size == 1 ? *at : size == 2 ? IndexAt<std::uint16_t>(at) : IndexAt<std::uint32_t>(at);
  }
  return true;
}

// COLOR_0: vec3 or vec4, float or normalised unsigned byte / short; rgb only gets alpha 1. Values are
// copied out, so their alignment in the buffer does not matter.
bool ReadColors(const tinygltf::Model& model, int accessorIndex, std::size_t vertexCount,
                std::vector<Color>& out, Failure& failure) {
  const tinygltf::Accessor* acc = At(model.accessors, accessorIndex);
  const std::string name = "colour accessor " + std::to_string(accessorIndex);
  if (!acc) return failure.Set(name + " does not exist");
  if (acc->count != vertexCount) return failure.Set(name + ": its count differs from its POSITION count");
  const int components = acc->type == TINYGLTF_TYPE_VEC4 ? 4 : acc->type == TINYGLTF_TYPE_VEC3 ? 3 : 0;
  if (components == 0) return failure.Set(name + " is neither rgb nor rgba");
  std::size_t size = 0;
  float scale = 1.0f;
  switch (acc->componentType) {
    case TINYGLTF_COMPONENT_TYPE_FLOAT:
      size = 4;
      break;
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
      size = 1;
      scale = 1.0f / 255.0f;
      break;
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT:
      size = 2;
      scale = 1.0f / 65535.0f;
      break;
    default:
      return failure.Set(name + " is not of floats or normalised unsigned bytes or shorts");
  }
  Span span;
  if (!AccessorSpan(model, accessorIndex, size * static_cast<std::size_t>(components), true, span, failure))
    return false;
  out.resize(span.count);
  for (std::size_t i = 0; i < span.count; ++i) {
    const std::uint8_t* p = span.first + i * span.stride;
    float c[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    for (int k = 0; k < components; ++k) {
      const std::uint8_t* at = p + size * static_cast<std::size_t>(k);
      if (size == 4) {
        std::memcpy(&c[k], at, 4);
      } else if (size == 2) {
        c[k] = static_cast<float>(IndexAt<std::uint16_t>(at)) * scale;
      } else {
        c[k] = static_cast<float>(*at) * scale;
      }
    }
    out[i] = {c[0], c[1], c[2], c[3]};
  }
  return true;
}

// The primitive's material's base colour factor (white without one).
Color BaseColor(const tinygltf::Model& model, const tinygltf::Primitive& prim) {
  const tinygltf::Material* material = At(model.materials, prim.material);
  if (!material) return Color::White();
  const std::vector<double>& f = material->pbrMetallicRoughness.baseColorFactor;
  if (f.size() != 4) return Color::White();
  return {static_cast<float>(f[0]), static_cast<float>(f[1]), static_cast<float>(f[2]),
          static_cast<float>(f[3])};
}

Matrix4 NodeMatrix(const tinygltf::Node& node) {
  if (node.matrix.size() == 16) {
    Matrix4 m(1.0f);
    for (int i = 0; i < 16; ++i)
      glm::value_ptr(m)[i] = static_cast<float>(node.matrix[static_cast<std::size_t>(i)]);
    return m;
  }
  Matrix4 m(1.0f);
  if (node.translation.size() == 3)
    m = glm::translate(m, Vector3(node.translation[0], node.translation[1], node.translation[2]));
  if (node.rotation.size() == 4)
    m *=
        glm::mat4_cast(glm::quat(static_cast<float>(node.rotation[3]), static_cast<float>(node.rotation[0]),
                                 static_cast<float>(node.rotation[1]), static_cast<float>(node.rotation[2])));
  if (node.scale.size() == 3) m = glm::scale(m, Vector3(node.scale[0], node.scale[1], node.scale[2]));
  return m;
}

bool AppendPrimitive(const tinygltf::Model& model, const tinygltf::Primitive& prim, const Matrix4& m,
                     MeshData& mesh, Failure& failure) {
  if (prim.mode != TINYGLTF_MODE_TRIANGLES && prim.mode != -1) return true;  // lines, points: not drawn
  auto attr = [&](const char* name) {
    auto it = prim.attributes.find(name);
    return it == prim.attributes.end() ? -1 : it->second;
  };
  std::vector<float> pos, nrm, uv;
  if (attr("POSITION") < 0) return true;
  if (!ReadFloats(model, attr("POSITION"), 3, pos, failure)) return false;
  const bool hasNormals = attr("NORMAL") >= 0;
  const bool hasUv = attr("TEXCOORD_0") >= 0;
  if (hasNormals && !ReadFloats(model, attr("NORMAL"), 3, nrm, failure)) return false;
  if (hasUv && !ReadFloats(model, attr("TEXCOORD_0"), 2, uv, failure)) return false;
  const std::size_t count = pos.size() / 3;
  if ((hasNormals && nrm.size() != pos.size()) || (hasUv && uv.size() / 2 != count))
    return failure.Set("a primitive's NORMAL or TEXCOORD_0 count differs from its POSITION count");
  // Each vertex's colour is its COLOR_0 times the material's base colour: the mesh's colours multiply
  // the drawing material's.
  std::vector<Color> colors;
  const bool hasColors = attr("COLOR_0") >= 0;
  if (hasColors && !ReadColors(model, attr("COLOR_0"), count, colors, failure)) return false;
  const Color factor = BaseColor(model, prim);
  std::vector<std::uint32_t> indices;
  if (prim.indices >= 0) {
    if (!ReadIndices(model, prim.indices, indices, failure)) return false;
  } else {
    indices.resize(count);
    for (std::size_t i = 0; i < count; ++i) indices[i] = static_cast<std::uint32_t>(i);
  }
  if (mesh.vertices.size() + count > kMaxModelVertices ||
      mesh.indices.size() + indices.size() > kMaxModelIndices)
    return failure.Set("the model holds more than " + std::to_string(kMaxModelVertices) + " vertices or " +
                       std::to_string(kMaxModelIndices) + " indices");
  const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(m)));
  for (std::size_t i = 0; i < count; ++i) {
    Vector3 p = Vector3(m * Vector4(pos[3 * i], pos[3 * i + 1], pos[3 * i + 2], 1.0f));
    Vector3 n = hasNormals
                    ? glm::normalize(normalMatrix * Vector3(nrm[3 * i], nrm[3 * i + 1], nrm[3 * i + 2]))
                    : Vector3(0, 1, 0);
    p.z = -p.z;
    n.z = -n.z;
    const Color c = hasColors ? colors[i] : Color::White();
    mesh.vertices.push_back({p,
                             n,
                             hasUv ? Vector2(uv[2 * i], uv[2 * i + 1]) : Vector2(0.0f),
                             {c.r * factor.r, c.g * factor.g, c.b * factor.b, c.a * factor.a}});
  }
  for (std::uint32_t i : indices)
    if (i < count) mesh.indices.push_back(base + i);
  return true;
}

// Walks the node tree once: a node reached a second time (listed twice, shared, or in a cycle) is
// skipped, so no file makes the walk longer than its node list.
class NodeWalk {
 public:
  NodeWalk(const tinygltf::Model& model, MeshData& mesh, Failure& failure)
      : model_(model), mesh_(mesh), failure_(failure), visited_(model.nodes.size(), false) {}

  bool Visit(int root) {
    stack_.push_back({root, Matrix4(1.0f)});
    while (!stack_.empty()) {
      const auto [index, parent] = stack_.back();
      stack_.pop_back();
      if (index < 0 || static_cast<std::size_t>(index) >= visited_.size() ||
          visited_[static_cast<std::size_t>(index)])
        continue;
      visited_[static_cast<std::size_t>(index)] = true;
      const tinygltf::Node& node = model_.nodes[static_cast<std::size_t>(index)];
      const Matrix4 m = parent * NodeMatrix(node);
      if (const tinygltf::Mesh* meshDef = At(model_.meshes, node.mesh))
        for (const tinygltf::Primitive& prim : meshDef->primitives)
          if (!AppendPrimitive(model_, prim, m, mesh_, failure_)) return false;
      for (int child : node.children) stack_.push_back({child, m});
    }
    return true;
  }

 private:
  struct Pending {
    int index;
    Matrix4 parent;
  };
  const tinygltf::Model& model_;
  MeshData& mesh_;
  Failure& failure_;
  std::vector<bool> visited_;
  std::vector<Pending> stack_;
};

// Buffers and images named by URI are content paths relative to the model's folder; tinygltf asks
// for them through these callbacks, so nothing outside the content folder is ever opened.
struct FileAccess {
  const ContentRoot* content;
  std::string refused;                            // the first URI refused, for the error
  std::uint64_t budget = 4 * read_limit::kModel;  // what all of them together may read
};

std::optional<ContentPath> ResolveUri(const std::string& path, FileAccess& access) {
  std::string error;
  auto resolved = access.content->ResolveFile(path, error);
  if (!resolved && access.refused.empty()) access.refused = error;
  return resolved;
}

bool UriExists(const std::string& path, void* user) {
  auto resolved = ResolveUri(path, *static_cast<FileAccess*>(user));
  std::error_code ec;
  return resolved && std::filesystem::is_regular_file(resolved->absolute, ec);
}

std::string KeepPath(const std::string& path, void*) { return path; }

bool ReadUri(std::vector<unsigned char>* out, std::string* err, const std::string& path, void* user) {
  auto& access = *static_cast<FileAccess*>(user);
  auto resolved = ResolveUri(path, access);
  if (!resolved) {
    if (err) *err = access.refused;
    return false;
  }
  std::string error;
  auto bytes = ReadFileBounded(resolved->absolute, std::min(read_limit::kModel, access.budget), error);
  if (!bytes) {
    if (err) *err = resolved->display + ": " + error;
    return false;
  }
  access.budget -= bytes->size();
  out->assign(bytes->begin(), bytes->end());
  return true;
}

bool RefuseWrite(std::string* err, const std::string&, const std::vector<unsigned char>&, void*) {
  if (err) *err = "models are not written";
  return false;
}

// Images are the materials' business, not the mesh's: their bytes are not decoded here.
bool SkipImage(tinygltf::Image*, const int, std::string*, std::string*, int, int, const unsigned char*, int,
               void*) {
  return true;
}

std::uint32_t Word(const std::string& bytes, std::size_t at) {
  std::uint32_t value;
  std::memcpy(&value, bytes.data() + at, sizeof value);
  return value;
}

// The GLB container's own lengths, checked before the parser trusts them: the header, the JSON
// chunk and the optional BIN chunk (header and payload) must lie inside the file.
bool CheckGlbLayout(const std::string& bytes, Failure& failure) {
  if (bytes.size() < 20 || bytes.compare(0, 4, "glTF") != 0) return failure.Set("not a GLB file");
  const std::uint64_t length = Word(bytes, 8);
  const std::uint64_t jsonEnd = 20ull + Word(bytes, 12);
  if (length > bytes.size() || jsonEnd > length) return failure.Set("GLB chunk lengths exceed the file");
  if (jsonEnd < length) {
    if (jsonEnd + 8 > length) return failure.Set("GLB BIN chunk header is cut short");
    const std::uint64_t binEnd = jsonEnd + 8 + Word(bytes, static_cast<std::size_t>(jsonEnd));
    if (binEnd > length) return failure.Set("GLB BIN chunk exceeds the file");
  }
  return true;
}

std::optional<MeshData> Parse(const ContentRoot& content, const ContentPath& file, const std::string& bytes,
                              Failure& failure) {
  if (bytes.size() > std::numeric_limits<unsigned int>::max()) {
    failure.Set("the model file is too large");
    return std::nullopt;
  }
  FileAccess access{&content, {}};
  tinygltf::TinyGLTF loader;
  loader.SetFsCallbacks({UriExists, KeepPath, ReadUri, RefuseWrite, &access});
  loader.SetImageLoader(SkipImage, nullptr);
  tinygltf::Model model;
  std::string error, warning;
  const std::string folder = std::filesystem::path(file.relative).parent_path().generic_string();
  const bool binary = std::filesystem::path(file.relative).extension() == ".glb";
  if (binary && !CheckGlbLayout(bytes, failure)) return std::nullopt;
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  const auto size = static_cast<unsigned int>(bytes.size());
  const bool ok = binary ? loader.LoadBinaryFromMemory(&model, &error, &warning, data, size, folder)
                         : loader.LoadASCIIFromString(&model, &error, &warning, bytes.data(), size, folder);
  if (!ok) {
    failure.Set(!access.refused.empty() ? access.refused
                : !error.empty()        ? error
                                        : "not a readable glTF file");
    return std::nullopt;
  }
  MeshData mesh;
  NodeWalk walk(model, mesh, failure);
  const int sceneIndex = model.defaultScene >= 0 ? model.defaultScene : 0;
  bool walked = true;
  if (const tinygltf::Scene* scene = At(model.scenes, sceneIndex)) {
    for (int node : scene->nodes) walked = walked && walk.Visit(node);
  } else {
    for (int i = 0; walked && i < static_cast<int>(model.nodes.size()); ++i) walked = walk.Visit(i);
  }
  if (!walked) return std::nullopt;
  if (mesh.Empty()) {
    failure.Set("the model holds no triangles with float positions");
    return std::nullopt;
  }
  return mesh;
}

}  // namespace

std::optional<MeshData> LoadGltfModel(const ContentRoot& content, std::string_view contentPath,
                                      std::string& error) {
  std::optional<ContentPath> file = content.ResolveFile(contentPath, error);
  if (!file) return std::nullopt;
  const auto bytes = ReadFileBounded(file->absolute, read_limit::kModel, error);
  if (!bytes) {
    error = file->display + ": " + error;
    return std::nullopt;
  }
  Failure failure;
  std::optional<MeshData> mesh;
  try {
    mesh = Parse(content, *file, *bytes, failure);
  } catch (const std::exception& e) {
    // The parser's own allocation or conversion failures (a huge count it trusted, say).
    failure.Set(std::string("unreadable: ") + e.what());
  }
  if (!mesh) error = file->display + ": " + failure.reason;
  return mesh;
}

}  // namespace engine::render
