#include "engine/render/GlRenderer.h"

#include "engine/core/Log.h"
#include "engine/render/ImageFile.h"
#include "engine/render/LineRibbon.h"
#include "engine/render/ParticleQuads.h"
#include "engine/render/RenderFrame.h"
#include "engine/scene/Texture2D.h"
#include "engine/render/Window.h"
#include "engine/scene/Mesh.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {
namespace {

constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = uNormalMatrix * aNormal;
  vUv = aUv;
  vColor = aColor;
  gl_Position = uViewProjection * world;
}
)";

// Wrapped (half-Lambert) diffuse keeps the shadow side soft and readable; a weak highlight and
// rim give the low-poly shapes their sheen without looking like plastic. Each kind of draw gets
// its own build (lit or not, textured or not, the number of point lights), so that a software
// rasteriser, which runs this for every pixel, runs no loop, branch or texture fetch it does not
// need; the powers are multiplications for the same reason.
constexpr const char* kMeshFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform vec4 uColor;
#if TEXTURED
uniform sampler2D uTexture;
#endif
#if LIT
uniform vec3 uEye;
uniform vec3 uToSun;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
#if POINT_LIGHTS > 0
uniform vec4 uPointPlaces[POINT_LIGHTS];
uniform vec3 uPointColors[POINT_LIGHTS];
#endif
#endif
out vec4 fragColor;
float Wrapped(vec3 n, vec3 l) {
  float w = dot(n, l) * 0.5 + 0.5;
  return w * w;
}
void main() {
  vec4 base = uColor * vColor;
#if TEXTURED
  base *= texture(uTexture, vUv);
#endif
#if !LIT
  fragColor = base;
#else
  vec3 n = normalize(gl_FrontFacing ? vNormal : -vNormal);
  vec3 v = normalize(uEye - vWorld);
  vec3 light = uAmbient + uSunColor * (0.8 * Wrapped(n, uToSun));
#if POINT_LIGHTS > 0
  for (int i = 0; i < POINT_LIGHTS; ++i) {
    vec3 toLight = uPointPlaces[i].xyz - vWorld;
    float distance = length(toLight);
    float reach = clamp(1.0 - distance / uPointPlaces[i].w, 0.0, 1.0);
    light += uPointColors[i] * Wrapped(n, toLight / max(distance, 1e-6)) * reach * reach;
  }
#endif
  float h = max(dot(n, normalize(uToSun + v)), 0.0);
  float h3 = h * h * h;
  float h6 = h3 * h3;
  float h12 = h6 * h6;
  float highlight = h12 * h12 * 0.15;
  float r = 1.0 - max(dot(n, v), 0.0);
  float rim = r * r * r * 0.2;
  vec3 sheen = uSunColor * highlight + (uAmbient + uSunColor) * 0.5 * rim;
  fragColor = vec4(base.rgb * light + sheen, base.a);
#endif
}
)";

constexpr const char* kSpriteVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

constexpr const char* kSpriteFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform int uAlphaMask;
out vec4 fragColor;
void main() {
  vec4 texel = texture(uTexture, vUv);
  if (uAlphaMask == 1) texel = vec4(1.0, 1.0, 1.0, texel.r);
  fragColor = vColor * texel;
}
)";

// The Skybox clear: a soft sky from a pale horizon to a clear blue overhead.
constexpr Color kSkyTop(0.47f, 0.68f, 0.90f, 1.0f);
constexpr Color kSkyHorizon(0.85f, 0.90f, 0.95f, 1.0f);
constexpr std::uint64_t kEvictAfterFrames = 600;

struct MeshVertex {
  float position[3];
  float normal[3];
  float uv[2];
  float color[4];
};

struct GpuMesh {
  GLuint vao = 0, vbo = 0, ibo = 0;
  GLsizei indexCount = 0;
  unsigned revision = 0;
  std::uint64_t lastUsed = 0;
};

struct GpuTexture {
  GLuint id = 0;
  unsigned revision = 0;
  std::uint64_t lastUsed = 0;
};

struct Target {
  GLuint fbo = 0, color = 0, depth = 0;
  int width = 0, height = 0;
};

GLuint Compile(GLenum kind, const std::string& text) {
  const GLuint shader = glCreateShader(kind);
  const char* source = text.c_str();
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    Log::Error("renderer: a shader does not compile: {}", log);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

GLuint Link(const std::string& vertexSource, const std::string& fragmentSource) {
  const GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource);
  const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource);
  if (vs == 0 || fs == 0) return 0;
  const GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetProgramInfoLog(program, sizeof log, nullptr, log);
    Log::Error("renderer: shaders do not link: {}", log);
    glDeleteProgram(program);
    return 0;
  }
  return program;
}

void Attribute(GLuint index, GLint size, GLsizei stride, std::size_t offset) {
  glEnableVertexAttribArray(index);
  glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
}

void NormalMatrix(const Matrix4x4& model, float out[9]) {
  Matrix4x4 inverse;
  if (!model.TryInverse(inverse)) inverse = Matrix4x4::identity();
  // The inverse transpose keeps normals perpendicular under non-uniform scale.
  for (int col = 0; col < 3; ++col) {
    for (int row = 0; row < 3; ++row) out[col * 3 + row] = inverse(col, row);
  }
}

void SetColor(GLint location, const Color& c) { glUniform4f(location, c.r, c.g, c.b, c.a); }
void SetRgb(GLint location, const Color& c) { glUniform3f(location, c.r, c.g, c.b); }
void SetVector(GLint location, const Vector3& v) { glUniform3f(location, v.x, v.y, v.z); }

void PixelBox(const Rect& r, GLint& x, GLint& y, GLsizei& w, GLsizei& h) {
  x = static_cast<GLint>(std::floor(r.x));
  y = static_cast<GLint>(std::floor(r.y));
  w = static_cast<GLsizei>(std::ceil(r.xMax())) - x;
  h = static_cast<GLsizei>(std::ceil(r.yMax())) - y;
}

void Scissor(const Rect& clip) {
  if (clip.width <= 0 || clip.height <= 0) {
    glDisable(GL_SCISSOR_TEST);
    return;
  }
  GLint x, y;
  GLsizei w, h;
  PixelBox(clip, x, y, w, h);
  glEnable(GL_SCISSOR_TEST);
  glScissor(x, y, w, h);
}

// How the UI's meshes are seen: straight along +z onto the screen's pixels, with a depth range
// holding every one of them, so that none is cut by the near or far plane.
struct UiMeshView {
  Matrix4x4 viewProjection;
  Vector3 eye;  ///< Far in front of the screen's centre, for the highlight and rim.
};

UiMeshView UiMeshViewOf(const UiDrawList& ui, int width, int height) {
  float nearest = 0.0f, farthest = 0.0f;
  for (const UiMesh& item : ui.meshes) {
    const Bounds& bounds = item.mesh->bounds();
    const float centre = item.model.MultiplyPoint3x4(bounds.center).z;
    const float reach = std::fabs(item.model(2, 0)) * bounds.extents.x +
                        std::fabs(item.model(2, 1)) * bounds.extents.y + std::fabs(item.model(2, 2)) * bounds.extents.z;
    nearest = std::min(nearest, centre - reach);
    farthest = std::max(farthest, centre + reach);
  }
  const auto w = static_cast<float>(width);
  const auto h = static_cast<float>(height);
  return {Matrix4x4::OrthoLH(0, w, 0, h, nearest - 1.0f, farthest + 1.0f),
          Vector3(w * 0.5f, h * 0.5f, nearest - 2.0f * std::max(w, h))};
}

// One build of the mesh shaders, for one kind of draw.
struct MeshShader {
  GLuint program = 0;
  GLint model = -1, viewProjection = -1, normal = -1, color = -1, texture = -1, eye = -1, toSun = -1, sunColor = -1,
        ambient = -1, pointPlaces = -1, pointColors = -1;
  std::uint64_t passSerial = 0;  ///< The pass whose view and light it holds.
  unsigned pointLights = 0;      ///< Which of the pass's point lights it holds, one bit each.
};

// The kinds of mesh draw: unlit, or lit by 0 to kMaxPointLights point lights; each plain or textured.
constexpr std::size_t kLitKinds = FrameLighting::kMaxPointLights + 2;

std::size_t MeshShaderKind(bool lit, bool textured, std::size_t pointLights) {
  return (textured ? kLitKinds : 0) + (lit ? 1 + pointLights : 0);
}

MeshShader BuildMeshShader(std::size_t kind) {
  const bool textured = kind >= kLitKinds;
  const std::size_t lighting = kind % kLitKinds;
  const std::string defines = "#version 330 core\n#define TEXTURED " + std::to_string(textured ? 1 : 0) +
                              "\n#define LIT " + std::to_string(lighting > 0 ? 1 : 0) + "\n#define POINT_LIGHTS " +
                              std::to_string(lighting > 0 ? lighting - 1 : 0) + "\n";
  MeshShader shader;
  shader.program = Link(std::string("#version 330 core\n") + kMeshVertex, defines + kMeshFragment);
  if (shader.program == 0) return shader;
  const auto at = [&](const char* name) { return glGetUniformLocation(shader.program, name); };
  shader.model = at("uModel");
  shader.viewProjection = at("uViewProjection");
  shader.normal = at("uNormalMatrix");
  shader.color = at("uColor");
  shader.texture = at("uTexture");
  shader.eye = at("uEye");
  shader.toSun = at("uToSun");
  shader.sunColor = at("uSunColor");
  shader.ambient = at("uAmbient");
  shader.pointPlaces = at("uPointPlaces");
  shader.pointColors = at("uPointColors");
  glUseProgram(shader.program);
  glUniform1i(shader.texture, 0);
  return shader;
}

// The point lights of the frame whose reach touches a world box, one bit each: the others add
// nothing to its pixels, and a shader without them is cheaper.
unsigned PointLightsReaching(const FrameLighting& lighting, const Vector3& center, const Vector3& extents) {
  unsigned reaching = 0;
  for (std::size_t i = 0; i < lighting.points.size(); ++i) {
    const PointLightData& light = lighting.points[i];
    const Vector3 offset = light.position - center;
    const Vector3 outside(std::fmax(std::fabs(offset.x) - extents.x, 0.0f),
                          std::fmax(std::fabs(offset.y) - extents.y, 0.0f),
                          std::fmax(std::fabs(offset.z) - extents.z, 0.0f));
    if (outside.sqrMagnitude() < light.range * light.range) reaching |= 1u << i;
  }
  return reaching;
}

// The view and light shared by the meshes of one pass.
struct MeshPass {
  const FrameLighting* lighting = nullptr;
  Vector3 eye;
  Matrix4x4 viewProjection;
  std::uint64_t serial = 0;
};

}  // namespace

struct GlRenderer::State {
  std::array<MeshShader, kLitKinds * 2> meshShaders;
  MeshPass meshPass;
  const MeshShader* meshShaderInUse = nullptr;
  GLuint spriteProgram = 0;
  GLint spriteViewProjection = -1, spriteTexture = -1, spriteAlphaMask = -1;

  GLuint streamVao = 0, streamVbo = 0, streamIbo = 0;  // sprites: SpriteVertex
  GLuint uiVao = 0, uiVbo = 0, uiIbo = 0;              // UI: UiVertex
  GLuint white = 0;

  std::unordered_map<std::uint64_t, GpuMesh> meshes;
  std::unordered_map<std::uint64_t, GpuTexture> textures;
  std::uint64_t frame = 0;
  Target capture;

  std::vector<MeshVertex> meshScratch;
  std::vector<SpriteVertex> spriteVertices;
  std::vector<std::uint32_t> spriteIndices;

  ~State() {
    for (auto& [uid, m] : meshes) Release(m);
    for (auto& [uid, t] : textures) glDeleteTextures(1, &t.id);
    Release(capture);
    GLuint vaos[] = {streamVao, uiVao};
    GLuint buffers[] = {streamVbo, streamIbo, uiVbo, uiIbo};
    glDeleteVertexArrays(2, vaos);
    glDeleteBuffers(4, buffers);
    glDeleteTextures(1, &white);
    for (const MeshShader& shader : meshShaders) glDeleteProgram(shader.program);
    glDeleteProgram(spriteProgram);
  }

  static void Release(GpuMesh& m) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ibo);
  }
  static void Release(Target& t) {
    if (t.fbo == 0) return;
    glDeleteFramebuffers(1, &t.fbo);
    glDeleteRenderbuffers(1, &t.color);
    glDeleteRenderbuffers(1, &t.depth);
    t = Target();
  }

  bool Build() {
    // The other kinds are built when first drawn; the fullest one now, so that a shader that
    // cannot be built fails here and not mid-game.
    const std::size_t fullest = MeshShaderKind(true, true, FrameLighting::kMaxPointLights);
    meshShaders[fullest] = BuildMeshShader(fullest);
    if (meshShaders[fullest].program == 0) return false;
    spriteProgram = Link(kSpriteVertex, kSpriteFragment);
    if (spriteProgram == 0) return false;
    spriteViewProjection = glGetUniformLocation(spriteProgram, "uViewProjection");
    spriteTexture = glGetUniformLocation(spriteProgram, "uTexture");
    spriteAlphaMask = glGetUniformLocation(spriteProgram, "uAlphaMask");

    glGenVertexArrays(1, &streamVao);
    glGenBuffers(1, &streamVbo);
    glGenBuffers(1, &streamIbo);
    glBindVertexArray(streamVao);
    glBindBuffer(GL_ARRAY_BUFFER, streamVbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, streamIbo);
    Attribute(0, 3, sizeof(SpriteVertex), offsetof(SpriteVertex, position));
    Attribute(1, 2, sizeof(SpriteVertex), offsetof(SpriteVertex, uv));
    Attribute(2, 4, sizeof(SpriteVertex), offsetof(SpriteVertex, color));

    glGenVertexArrays(1, &uiVao);
    glGenBuffers(1, &uiVbo);
    glGenBuffers(1, &uiIbo);
    glBindVertexArray(uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIbo);
    Attribute(0, 2, sizeof(UiVertex), offsetof(UiVertex, position));
    Attribute(1, 2, sizeof(UiVertex), offsetof(UiVertex, uv));
    Attribute(2, 4, sizeof(UiVertex), offsetof(UiVertex, color));
    glBindVertexArray(0);

    const std::uint8_t texel[4] = {255, 255, 255, 255};
    glGenTextures(1, &white);
    glBindTexture(GL_TEXTURE_2D, white);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, texel);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return glGetError() == GL_NO_ERROR;
  }

  bool EnsureTarget(Target& t, int width, int height) {
    if (t.fbo != 0 && t.width == width && t.height == height) return true;
    Release(t);
    glGenFramebuffers(1, &t.fbo);
    glGenRenderbuffers(1, &t.color);
    glGenRenderbuffers(1, &t.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, t.color);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, t.color);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    t.width = width;
    t.height = height;
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      Log::Error("renderer: cannot make a {}x{} offscreen picture", width, height);
      Release(t);
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
      return false;
    }
    return true;
  }

  // wrap, when given, replaces the texture's own wrap mode for this draw.
  GLuint TextureFor(const Texture2D* texture, std::optional<WrapMode> wrap = {}) {
    if (texture == nullptr || texture->width() == 0 || texture->height() == 0) return white;
    GpuTexture& gpu = textures[texture->uid()];
    gpu.lastUsed = frame;
    if (gpu.id == 0) glGenTextures(1, &gpu.id);
    glBindTexture(GL_TEXTURE_2D, gpu.id);
    if (gpu.revision != texture->revision()) {
      gpu.revision = texture->revision();
      glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
      const bool single = texture->format() == TextureFormat::R8;
      // Texture rows are bottom first, as GL expects.
      glTexImage2D(GL_TEXTURE_2D, 0, single ? GL_R8 : GL_RGBA8, texture->width(), texture->height(), 0,
                   single ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE, texture->rawPixels().data());
      // One channel samples as that value in all four, as the texture reads back.
      const GLint swizzle[4] = {GL_RED, single ? GL_RED : GL_GREEN, single ? GL_RED : GL_BLUE,
                                single ? GL_RED : GL_ALPHA};
      glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
    }
    // Modes are public fields that may change without a new revision; setting them is cheap.
    const GLint filter = texture->filterMode == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    const GLint wrapping = wrap.value_or(texture->wrapMode) == WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrapping);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrapping);
    return gpu.id;
  }

  void BindTexture(const Texture2D* texture, std::optional<WrapMode> wrap = {}) {
    glActiveTexture(GL_TEXTURE0);
    const GLuint id = TextureFor(texture, wrap);
    glBindTexture(GL_TEXTURE_2D, id);
  }

  GpuMesh& MeshFor(const Mesh& mesh) {
    GpuMesh& gpu = meshes[mesh.uid()];
    gpu.lastUsed = frame;
    if (gpu.vao != 0 && gpu.revision == mesh.revision()) return gpu;
    if (gpu.vao == 0) {
      glGenVertexArrays(1, &gpu.vao);
      glGenBuffers(1, &gpu.vbo);
      glGenBuffers(1, &gpu.ibo);
      glBindVertexArray(gpu.vao);
      glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
      glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
      Attribute(0, 3, sizeof(MeshVertex), offsetof(MeshVertex, position));
      Attribute(1, 3, sizeof(MeshVertex), offsetof(MeshVertex, normal));
      Attribute(2, 2, sizeof(MeshVertex), offsetof(MeshVertex, uv));
      Attribute(3, 4, sizeof(MeshVertex), offsetof(MeshVertex, color));
    }
    gpu.revision = mesh.revision();
    const bool valid = mesh.IsValid();
    if (!valid) Log::Warning("renderer: a mesh's normals, uvs, colours or indices do not match its vertices");
    meshScratch.clear();
    for (std::size_t i = 0; valid && i < mesh.vertices().size(); ++i) {
      const Vector3& p = mesh.vertices()[i];
      const Vector3& n = mesh.normals()[i];
      const Vector2& uv = mesh.uv()[i];
      const Color c = mesh.colors().empty() ? Color::white() : mesh.colors()[i];
      meshScratch.push_back({{p.x, p.y, p.z}, {n.x, n.y, n.z}, {uv.x, uv.y}, {c.r, c.g, c.b, c.a}});
    }
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(meshScratch.size() * sizeof(MeshVertex)), meshScratch.data(),
                 GL_STATIC_DRAW);
    const auto indexBytes = static_cast<GLsizeiptr>(valid ? mesh.indices().size() * sizeof(std::uint32_t) : 0);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, indexBytes, mesh.indices().data(), GL_STATIC_DRAW);
    gpu.indexCount = valid ? static_cast<GLsizei>(mesh.indices().size()) : 0;
    return gpu;
  }

  void Evict() {
    if (frame % 120 != 0) return;
    for (auto it = meshes.begin(); it != meshes.end();) {
      if (frame - it->second.lastUsed > kEvictAfterFrames) {
        Release(it->second);
        it = meshes.erase(it);
      } else {
        ++it;
      }
    }
    for (auto it = textures.begin(); it != textures.end();) {
      if (frame - it->second.lastUsed > kEvictAfterFrames) {
        glDeleteTextures(1, &it->second.id);
        it = textures.erase(it);
      } else {
        ++it;
      }
    }
  }

  // Starts the meshes of a pass: each shader takes the pass's view and light when first used in it.
  void UseMeshProgram(const FrameLighting& lighting, const Vector3& eye, const Matrix4x4& viewProjection) {
    meshPass = {&lighting, eye, viewProjection, meshPass.serial + 1};
    meshShaderInUse = nullptr;
  }

  void SetPassUniforms(MeshShader& shader) const {
    const FrameLighting& lighting = *meshPass.lighting;
    shader.passSerial = meshPass.serial;
    shader.pointLights = 0;
    glUniformMatrix4fv(shader.viewProjection, 1, GL_FALSE, meshPass.viewProjection.m);
    SetVector(shader.eye, meshPass.eye);
    SetVector(shader.toSun, lighting.toSun);
    SetRgb(shader.sunColor, lighting.hasSun ? lighting.sunColor : Color::black());
    SetRgb(shader.ambient, lighting.ambient);
  }

  void SetPointLights(MeshShader& shader, unsigned lights) const {
    shader.pointLights = lights;
    float places[FrameLighting::kMaxPointLights * 4] = {};
    float colors[FrameLighting::kMaxPointLights * 3] = {};
    GLint count = 0;
    for (std::size_t i = 0; i < meshPass.lighting->points.size(); ++i) {
      if ((lights & (1u << i)) == 0) continue;
      const PointLightData& light = meshPass.lighting->points[i];
      float* place = places + count * 4;
      float* color = colors + count * 3;
      place[0] = light.position.x;
      place[1] = light.position.y;
      place[2] = light.position.z;
      place[3] = light.range > 0 ? light.range : 1e-3f;
      color[0] = light.color.r;
      color[1] = light.color.g;
      color[2] = light.color.b;
      ++count;
    }
    glUniform4fv(shader.pointPlaces, count, places);
    glUniform3fv(shader.pointColors, count, colors);
  }

  const MeshShader& UseMeshShader(bool lit, bool textured, unsigned lights) {
    const auto count = static_cast<std::size_t>(std::popcount(lights));
    const std::size_t kind = MeshShaderKind(lit, textured, count);
    MeshShader& shader = meshShaders[kind];
    if (shader.program == 0) shader = BuildMeshShader(kind);
    if (&shader != meshShaderInUse) glUseProgram(shader.program);
    meshShaderInUse = &shader;
    if (shader.passSerial != meshPass.serial) SetPassUniforms(shader);
    if (count > 0 && shader.pointLights != lights) SetPointLights(shader, lights);
    return shader;
  }

  // lights: which of the pass's point lights reach the mesh (see PointLightsReaching).
  void DrawMesh(const Mesh& mesh, const Matrix4x4& model, const Color& color, bool lit, const Texture2D* texture,
                unsigned lights) {
    GpuMesh& gpu = MeshFor(mesh);
    if (gpu.indexCount == 0) return;
    const bool textured = texture != nullptr && texture->width() > 0 && texture->height() > 0;
    const MeshShader& shader = UseMeshShader(lit, textured, lit ? lights : 0);
    glUniformMatrix4fv(shader.model, 1, GL_FALSE, model.m);
    SetColor(shader.color, color);
    if (lit) {
      float normal[9];
      NormalMatrix(model, normal);
      glUniformMatrix3fv(shader.normal, 1, GL_FALSE, normal);
    }
    if (textured) BindTexture(texture);
    glBindVertexArray(gpu.vao);
    glDrawElements(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr);
  }

  void DrawMesh(const MeshItem& item) {
    const unsigned lights = PointLightsReaching(*meshPass.lighting, item.center, item.extents);
    DrawMesh(*item.mesh, item.model, item.color, item.lit, item.texture.get(), lights);
  }

  void UseSpriteProgram(const Matrix4x4& viewProjection) {
    meshShaderInUse = nullptr;
    glUseProgram(spriteProgram);
    glUniformMatrix4fv(spriteViewProjection, 1, GL_FALSE, viewProjection.m);
    glUniform1i(spriteTexture, 0);
    glUniform1i(spriteAlphaMask, 0);
  }

  // Draws the sprite geometry built in the scratch lists, then empties them.
  void FlushSprites(const Texture2D* texture, std::optional<WrapMode> wrap = {}) {
    if (!spriteIndices.empty()) {
      BindTexture(texture, wrap);
      glBindVertexArray(streamVao);
      glBindBuffer(GL_ARRAY_BUFFER, streamVbo);
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(spriteVertices.size() * sizeof(SpriteVertex)),
                   spriteVertices.data(), GL_STREAM_DRAW);
      glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(spriteIndices.size() * sizeof(std::uint32_t)),
                   spriteIndices.data(), GL_STREAM_DRAW);
      glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(spriteIndices.size()), GL_UNSIGNED_INT, nullptr);
    }
    spriteVertices.clear();
    spriteIndices.clear();
  }

  void DrawSky() {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    UseSpriteProgram(Matrix4x4::identity());
    const Vector2 uv(0, 0);
    spriteVertices = {{{-1, -1, 0}, uv, kSkyHorizon}, {{-1, 1, 0}, uv, kSkyTop}, {{1, 1, 0}, uv, kSkyTop},
                      {{1, -1, 0}, uv, kSkyHorizon}};
    spriteIndices = {0, 1, 2, 0, 2, 3};
    FlushSprites(nullptr);
  }

  void Clear(const CameraPass& pass) {
    glDepthMask(GL_TRUE);
    switch (pass.clearFlags) {
      case CameraClearFlags::SolidColor:
        glClearColor(pass.background.r, pass.background.g, pass.background.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        break;
      case CameraClearFlags::Skybox:
        DrawSky();
        glClear(GL_DEPTH_BUFFER_BIT);
        break;
      case CameraClearFlags::DepthOnly: glClear(GL_DEPTH_BUFFER_BIT); break;
      case CameraClearFlags::Nothing: break;
    }
  }

  void DrawPass(const RenderFrame& frame, const CameraPass& pass) {
    GLint x, y;
    GLsizei w, h;
    PixelBox(pass.pixelRect, x, y, w, h);
    if (w <= 0 || h <= 0) return;
    glViewport(x, y, w, h);
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
    Clear(pass);
    const Matrix4x4 viewProjection = pass.projection * pass.view;

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    UseMeshProgram(frame.lighting, pass.position, viewProjection);
    for (const DrawRef& ref : pass.opaque) DrawMesh(frame.meshes[ref.index]);

    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    const bool orthographic = pass.projection(3, 3) == 1.0f;
    bool meshProgramInUse = true;
    for (const DrawRef& ref : pass.transparent) {
      if (ref.kind == RenderableKind::Mesh) {
        if (!meshProgramInUse) UseMeshProgram(frame.lighting, pass.position, viewProjection);
        meshProgramInUse = true;
        glEnable(GL_CULL_FACE);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        DrawMesh(frame.meshes[ref.index]);
        continue;
      }
      if (meshProgramInUse) UseSpriteProgram(viewProjection);
      meshProgramInUse = false;
      glDisable(GL_CULL_FACE);
      if (ref.kind == RenderableKind::Line) {
        const LineItem& line = frame.lines[ref.index];
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        LineRibbon::Append(line, &frame.linePoints[line.first], pass.position, pass.forward, orthographic,
                           spriteVertices, spriteIndices);
        // A line's texture repeats along it as its scale and offset move, whatever else uses it.
        FlushSprites(line.texture.get(), WrapMode::Repeat);
      } else {
        const ParticleItem& particles = frame.particles[ref.index];
        if (particles.additive) {
          glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        } else {
          glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        }
        ParticleQuads::AppendBillboards(&frame.sprites[particles.first], particles.count, pass.right, pass.up,
                                        spriteVertices, spriteIndices);
        FlushSprites(particles.texture ? particles.texture.get() : ParticleQuads::DefaultSprite().get());
      }
    }
    glDepthMask(GL_TRUE);
  }

  void UploadUi(const UiDrawList& ui) {
    glBindVertexArray(uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(ui.vertices.size() * sizeof(UiVertex)), ui.vertices.data(),
                 GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(ui.indices.size() * sizeof(std::uint32_t)),
                 ui.indices.data(), GL_STREAM_DRAW);
  }

  void BeginUiQuads(const Matrix4x4& screen) {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    UseSpriteProgram(screen);
  }

  void BeginUiMeshes(const FrameLighting& lighting, const UiMeshView& view) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    UseMeshProgram(lighting, view.eye, view.viewProjection);
  }

  void DrawUiMesh(const UiMesh& mesh, const Rect& clip) {
    if (mesh.clearsDepth) {
      glDisable(GL_SCISSOR_TEST);
      glDepthMask(GL_TRUE);
      glClear(GL_DEPTH_BUFFER_BIT);
    }
    Scissor(clip);
    glDepthMask(mesh.transparent ? GL_FALSE : GL_TRUE);
    DrawMesh(*mesh.mesh, mesh.model, mesh.color, mesh.lit, mesh.texture.get(), 0);
  }

  void DrawUiTriangles(const UiDrawCommand& command) {
    Scissor(command.clip);
    glUniform1i(spriteAlphaMask, command.alphaMask ? 1 : 0);
    BindTexture(command.texture);
    glBindVertexArray(uiVao);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(command.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(static_cast<std::size_t>(command.firstIndex) * sizeof(std::uint32_t)));
  }

  // Flat UI and the UI's meshes take turns in the list's order, each with its own drawing state.
  void DrawUi(const RenderFrame& frame, int width, int height) {
    const UiDrawList& ui = frame.ui;
    if (ui.commands.empty()) return;
    glViewport(0, 0, width, height);
    UploadUi(ui);
    const Matrix4x4 screen = Matrix4x4::OrthoLH(0, static_cast<float>(width), 0, static_cast<float>(height), -1, 1);
    const UiMeshView meshView = UiMeshViewOf(ui, width, height);
    FrameLighting meshLighting = frame.lighting;
    // Point lights stand among the world's objects, not in the screen space of the UI's meshes.
    meshLighting.points.clear();
    enum class Mode { None, Quads, Meshes } mode = Mode::None;
    for (const UiDrawCommand& command : ui.commands) {
      if (command.mesh >= 0) {
        if (mode != Mode::Meshes) BeginUiMeshes(meshLighting, meshView);
        mode = Mode::Meshes;
        DrawUiMesh(ui.meshes[static_cast<std::size_t>(command.mesh)], command.clip);
      } else if (command.indexCount > 0) {
        if (mode != Mode::Quads) BeginUiQuads(screen);
        mode = Mode::Quads;
        DrawUiTriangles(command);
      }
    }
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
  }

  void DrawFrame(const RenderFrame& frame, int width, int height) {
    ++this->frame;
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    for (const CameraPass& pass : frame.passes) DrawPass(frame, pass);
    DrawUi(frame, width, height);
    glBindVertexArray(0);
    Evict();
  }
};

std::unique_ptr<GlRenderer> GlRenderer::Create(Window* window) {
  std::unique_ptr<GlRenderer> renderer(new GlRenderer(window));
  if (!renderer->s_->Build()) {
    Log::Error("renderer: cannot set up OpenGL drawing");
    return nullptr;
  }
  return renderer;
}

GlRenderer::GlRenderer(Window* window)
    : s_(std::make_unique<State>()), window_(window), picturesOnly_(window == nullptr) {}

GlRenderer::~GlRenderer() = default;

void GlRenderer::SetPicturesOnly(bool picturesOnly) { picturesOnly_ = picturesOnly || window_ == nullptr; }

void GlRenderer::Finish() { glFinish(); }

void GlRenderer::Draw(const RenderFrame& frame) {
  if (picturesOnly_) return;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  s_->DrawFrame(frame, frame.width, frame.height);
  window_->SwapBuffers();
}

bool GlRenderer::Capture(const RenderFrame& frame, const std::string& path) {
  if (!s_->EnsureTarget(s_->capture, frame.width, frame.height)) return false;
  glBindFramebuffer(GL_FRAMEBUFFER, s_->capture.fbo);
  s_->DrawFrame(frame, frame.width, frame.height);
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(frame.width) * static_cast<std::size_t>(frame.height) * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, frame.width, frame.height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // The picture is the screen as seen, so it is opaque whatever alpha the blending left.
  for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
  return ImageFile::WritePng(path, frame.width, frame.height, pixels.data());
}

}  // namespace engine
