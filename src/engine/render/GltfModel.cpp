/*
 * Flattens a glTF scene into one mesh in the engine's left-handed space. LoadGltfModel has
 * tinygltf parse the file, then VisitNode walks down from the root nodes, multiplying each node's
 * matrix onto its parent's. AppendPrimitive reads the attributes through the accessor readers,
 * places the vertices and appends them to the one MeshData passed along the whole walk. A reader
 * that returns false means the attribute is absent or in a form not handled: positions and indices
 * then end the primitive, while normals, texture coordinates and colours fall back to defaults.
 */
#include "engine/render/GltfModel.h"

#include <tiny_gltf.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <cstring>

namespace engine::render {
namespace {

// A node's local transform. A full 16-value matrix wins over separate translation, rotation and
// scale, and whichever of those three is missing counts as identity.
Matrix4 NodeMatrix(const tinygltf::Node& node) {
  if (node.matrix.size() == 16) {
    Matrix4 m(1.0f);
    // glTF stores matrices column by column, as glm does, so the values are copied straight across
    // without a transpose.
    for (int i = 0; i < 16; ++i)
      glm::value_ptr(m)[i] = static_cast<float>(node.matrix[static_cast<std::size_t>(i)]);
    return m;
  }
  // Multiplying in the order translation, rotation, scale makes a point get scaled first, then
  // turned, then moved. With scale 2 and translation (5, 0, 0), the point (1, 0, 0) lands on (7,
  // 0, 0); the other order would give (12, 0, 0).
  Matrix4 m(1.0f);
  if (node.translation.size() == 3)
    m = glm::translate(m, Vector3(node.translation[0], node.translation[1], node.translation[2]));
  // glTF keeps a quaternion as x, y, z, w but glm's constructor takes w first, hence index 3
  // leading.
  if (node.rotation.size() == 4)
    m *=
        glm::mat4_cast(glm::quat(static_cast<float>(node.rotation[3]), static_cast<float>(node.rotation[0]),
                                 static_cast<float>(node.rotation[1]), static_cast<float>(node.rotation[2])));
  if (node.scale.size() == 3) m = glm::scale(m, Vector3(node.scale[0], node.scale[1], node.scale[2]));
  return m;
}

// Reads float vectors of `components` from an accessor (tightly packed or strided).
bool ReadFloats(const tinygltf::Model& model, int accessorIndex, int components, std::vector<float>& out) {
  if (accessorIndex < 0 || accessorIndex >= static_cast<int>(model.accessors.size())) return false;
  const tinygltf::Accessor& acc = model.accessors[static_cast<std::size_t>(accessorIndex)];
  if (acc.componentType != TINYGLTF_COMPONENT_TYPE_FLOAT || acc.bufferView < 0) return false;
  const tinygltf::BufferView& view = model.bufferViews[static_cast<std::size_t>(acc.bufferView)];
  const tinygltf::Buffer& buffer = model.buffers[static_cast<std::size_t>(view.buffer)];
  // A byteStride of 0 means tightly packed. Otherwise the elements are interleaved with other data
  // and the stride steps over it.
  const std::size_t stride =
      view.byteStride ? view.byteStride : sizeof(float) * static_cast<std::size_t>(components);
  const std::size_t start = view.byteOffset + acc.byteOffset;
  // The last element needs only its own bytes, not a whole stride: 3 positions at stride 24 need 2
  // * 24 + 12 = 60 bytes after start. The count test comes first because count - 1 would wrap
  // around for an empty accessor.
  if (acc.count && start + stride * (acc.count - 1) + sizeof(float) * components > buffer.data.size())
    return false;
  out.resize(acc.count * static_cast<std::size_t>(components));
  for (std::size_t i = 0; i < acc.count; ++i)
    std::memcpy(&out[i * static_cast<std::size_t>(components)], buffer.data.data() + start + i * stride,
                sizeof(float) * static_cast<std::size_t>(components));
  return true;
}

// COLOR_0: vec3 or vec4, float or normalised unsigned byte / short; rgb only gets alpha 1.
bool ReadColors(const tinygltf::Model& model, int accessorIndex, std::size_t vertexCount,
                std::vector<Color>& out) {
  if (accessorIndex < 0 || accessorIndex >= static_cast<int>(model.accessors.size())) return false;
  const tinygltf::Accessor& acc = model.accessors[static_cast<std::size_t>(accessorIndex)];
  // One colour per position is required, since AppendPrimitive indexes the colours by vertex
  // number. On a mismatch the whole set is refused and the vertices count as white.
  if (acc.bufferView < 0 || acc.count != vertexCount) return false;
  const int components = acc.type == TINYGLTF_TYPE_VEC4 ? 4 : acc.type == TINYGLTF_TYPE_VEC3 ? 3 : 0;
  if (components == 0) return false;
  std::size_t size = 0;
  // Maps a normalised integer's full range to 0..1, so byte 51 becomes 0.2 and byte 255 becomes 1.
  // Floats are copied as they are and never scaled.
  float scale = 1.0f;
  switch (acc.componentType) {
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
      return false;
  }
  const tinygltf::BufferView& view = model.bufferViews[static_cast<std::size_t>(acc.bufferView)];
  const tinygltf::Buffer& buffer = model.buffers[static_cast<std::size_t>(view.buffer)];
  const std::size_t element = size * static_cast<std::size_t>(components);
  const std::size_t stride = view.byteStride ? view.byteStride : element;
  const std::size_t start = view.byteOffset + acc.byteOffset;
  if (acc.count && start + stride * (acc.count - 1) + element > buffer.data.size()) return false;
  out.resize(acc.count);
  for (std::size_t i = 0; i < acc.count; ++i) {
    const std::uint8_t* p = buffer.data.data() + start + i * stride;
    // Starting from ones leaves alpha at 1 when only three components are read.
    float c[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    for (int k = 0; k < components; ++k) {
      if (size == 4) {
        // Copied with memcpy because the stride and offsets need not put p on a float boundary;
        // the two-byte case below does the same.
        std::memcpy(&c[k], p + 4 * k, 4);
      } else if (size == 2) {
        std::uint16_t v = 0;
        std::memcpy(&v, p + 2 * k, 2);
        c[k] = static_cast<float>(v) * scale;
      } else {
        c[k] = static_cast<float>(p[k]) * scale;
      }
    }
    out[i] = {c[0], c[1], c[2], c[3]};
  }
  return true;
}

// The primitive's material's base colour factor (white without one).
Color BaseColor(const tinygltf::Model& model, const tinygltf::Primitive& prim) {
  if (prim.material < 0 || prim.material >= static_cast<int>(model.materials.size())) return Color::White();
  const std::vector<double>& f =
      model.materials[static_cast<std::size_t>(prim.material)].pbrMetallicRoughness.baseColorFactor;
  if (f.size() != 4) return Color::White();
  return {static_cast<float>(f[0]), static_cast<float>(f[1]), static_cast<float>(f[2]),
          static_cast<float>(f[3])};
}

// Widens 8, 16 or 32-bit indices to 32 bits. The values are read one after another, with no
// byteStride consulted, as glTF index data is tightly packed. They stay relative to their own
// primitive; AppendPrimitive adds the offset into the merged mesh.
bool ReadIndices(const tinygltf::Model& model, int accessorIndex, std::vector<std::uint32_t>& out) {
  const tinygltf::Accessor& acc = model.accessors.at(static_cast<std::size_t>(accessorIndex));
  if (acc.bufferView < 0) return false;
  const tinygltf::BufferView& view = model.bufferViews[static_cast<std::size_t>(acc.bufferView)];
  const tinygltf::Buffer& buffer = model.buffers[static_cast<std::size_t>(view.buffer)];
  const std::uint8_t* data = buffer.data.data() + view.byteOffset + acc.byteOffset;
  const auto size = static_cast<std::size_t>(
      tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(acc.componentType)));
  if (view.byteOffset + acc.byteOffset + size * acc.count > buffer.data.size()) return false;
  out.resize(acc.count);
  for (std::size_t i = 0; i < acc.count; ++i) {
    if (acc.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE)
      out[i] = data[i];
    else if (acc.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT)
      out[i] = reinterpret_cast<const std::uint16_t*>(data)[i];
    else if (acc.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT)
      out[i] = reinterpret_cast<const std::uint32_t*>(data)[i];
    else
      return false;
  }
  return true;
}

// Appends one primitive placed by m, the node's matrix in glTF space. Strips, fans, lines and
// points are passed over, and -1 is tinygltf's value for an unset mode, which glTF defines as
// triangles.
void AppendPrimitive(const tinygltf::Model& model, const tinygltf::Primitive& prim, const Matrix4& m,
                     MeshData& mesh) {
  if (prim.mode != TINYGLTF_MODE_TRIANGLES && prim.mode != -1) return;
  auto attr = [&](const char* name) {
    auto it = prim.attributes.find(name);
    return it == prim.attributes.end() ? -1 : it->second;
  };
  std::vector<float> pos, nrm, uv;
  if (!ReadFloats(model, attr("POSITION"), 3, pos)) return;
  const bool hasNormals = ReadFloats(model, attr("NORMAL"), 3, nrm) && nrm.size() == pos.size();
  // Two floats per vertex against three: 4 vertices give 8 / 2 == 12 / 3. A set of another length
  // is ignored and the coordinates become 0.
  const bool hasUv = ReadFloats(model, attr("TEXCOORD_0"), 2, uv) && uv.size() / 2 == pos.size() / 3;
  std::vector<Color> colors;
  const bool hasColors = ReadColors(model, attr("COLOR_0"), pos.size() / 3, colors);
  const Color factor = BaseColor(model, prim);
  // Taken before any vertex is pushed, so it is where this primitive's vertices begin. With 24
  // vertices already in the mesh, local index 2 becomes 26.
  const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
  // The inverse transpose keeps normals perpendicular to their surface under uneven scale: with x
  // scaled by 2, the direction (1, 1, 0) becomes (0.5, 1, 0). Its length changes too, so the
  // normal is normalised again below.
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(m)));
  const std::size_t count = pos.size() / 3;
  for (std::size_t i = 0; i < count; ++i) {
    Vector3 p = Vector3(m * Vector4(pos[3 * i], pos[3 * i + 1], pos[3 * i + 2], 1.0f));
    Vector3 n = hasNormals
                    ? glm::normalize(normalMatrix * Vector3(nrm[3 * i], nrm[3 * i + 1], nrm[3 * i + 2]))
                    : Vector3(0, 1, 0);
    // The flip comes after m because node matrices are written for glTF's right-handed axes.
    // Position and normal must be mirrored together or the lighting would no longer match the
    // shape.
    p.z = -p.z;
    n.z = -n.z;
    const Color c = hasColors ? colors[i] : Color::White();
    mesh.vertices.push_back({p,
                             n,
                             hasUv ? Vector2(uv[2 * i], uv[2 * i + 1]) : Vector2(0.0f),
                             {c.r * factor.r, c.g * factor.g, c.b * factor.b, c.a * factor.a}});
  }
  std::vector<std::uint32_t> indices;
  if (prim.indices >= 0) {
    if (!ReadIndices(model, prim.indices, indices)) return;
  } else {
    // Without an index accessor the vertices are already in triangle order, so they are numbered
    // 0, 1, 2 and so on.
    for (std::uint32_t i = 0; i < count; ++i) indices.push_back(i);
  }
  for (std::uint32_t i : indices)
    if (i < count) mesh.indices.push_back(base + i);
}

// Visits a node before its children, handing its combined matrix down as their parent. The depth
// limit bounds the recursion should nodes refer back to one another.
void VisitNode(const tinygltf::Model& model, int index, const Matrix4& parent, MeshData& mesh, int depth) {
  if (index < 0 || index >= static_cast<int>(model.nodes.size()) || depth > 64) return;
  const tinygltf::Node& node = model.nodes[static_cast<std::size_t>(index)];
  const Matrix4 m = parent * NodeMatrix(node);
  if (node.mesh >= 0 && node.mesh < static_cast<int>(model.meshes.size()))
    for (const tinygltf::Primitive& prim : model.meshes[static_cast<std::size_t>(node.mesh)].primitives)
      AppendPrimitive(model, prim, m, mesh);
  for (int child : node.children) VisitNode(model, child, m, mesh, depth + 1);
}

}  // namespace

std::optional<MeshData> LoadGltfModel(const std::filesystem::path& file, std::string& error) {
  tinygltf::Model model;
  tinygltf::TinyGLTF loader;
  std::string warning;
  const bool binary = file.extension() == ".glb";
  const bool ok = binary ? loader.LoadBinaryFromFile(&model, &error, &warning, file.string())
                         : loader.LoadASCIIFromFile(&model, &error, &warning, file.string());
  if (!ok) {
    if (error.empty()) error = "not a readable glTF file";
    return std::nullopt;
  }
  MeshData mesh;
  // tinygltf leaves defaultScene negative when the file names none, and the first scene is used
  // then.
  const int sceneIndex = model.defaultScene >= 0 ? model.defaultScene : 0;
  if (sceneIndex < static_cast<int>(model.scenes.size())) {
    for (int node : model.scenes[static_cast<std::size_t>(sceneIndex)].nodes)
      VisitNode(model, node, Matrix4(1.0f), mesh, 0);
  } else {
    // A file without that scene has no list of roots, so the walk starts from each node in turn
    // with an identity parent.
    for (int i = 0; i < static_cast<int>(model.nodes.size()); ++i)
      VisitNode(model, i, Matrix4(1.0f), mesh, 0);
  }
  // Primitives that were passed over leave no trace, so a file that parsed well can still end up
  // here with nothing to draw.
  if (mesh.Empty()) {
    error = "the model holds no triangles with float positions";
    return std::nullopt;
  }
  return mesh;
}

}  // namespace engine::render
