/*
 * Compiles and links the GLSL programs for meshes and flat geometry and remembers their uniform
 * locations. A mesh draw's features are packed by MeshKind into one index; Mesh looks that index
 * up and, on first use, has BuildMeshShader turn it back into preprocessor switches placed before
 * the shared fragment source. Program 0 means not built, from Link up to Build. Building, using
 * and destroying the programs need a current GL context.
 */
#include "engine/render/GlShaders.h"

#include "engine/core/Log.h"

#include <string>

namespace engine {
namespace {

// Has no #version line of its own: BuildMeshShader puts one in front, as GLSL wants it before
// anything else.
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
    float squared = max(dot(toLight, toLight), 1e-12);
    float inverse = inversesqrt(squared);
    float reach = clamp(1.0 - squared * inverse * uPointPlaces[i].w, 0.0, 1.0);
    light += uPointColors[i] * Wrapped(n, toLight * inverse) * reach * reach;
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

// Positions get no model matrix, so they must already be in the space that uViewProjection takes:
// world, screen pixels or, with the identity, clip space.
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

// Whether a shader compiled or a program linked (status says which); when not, logs why.
bool Built(GLuint object, GLenum status, PFNGLGETSHADERIVPROC parameter, PFNGLGETSHADERINFOLOGPROC infoLog,
           const char* failure) {
  GLint ok = 0;
  parameter(object, status, &ok);
  if (ok) return true;
  char log[1024] = {};
  infoLog(object, sizeof log, nullptr, log);
  Log::Error("renderer: {}: {}", failure, log);
  return false;
}

GLuint Compile(GLenum kind, const std::string& text) {
  const GLuint shader = glCreateShader(kind);
  const char* source = text.c_str();
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  if (Built(shader, GL_COMPILE_STATUS, glGetShaderiv, glGetShaderInfoLog, "a shader does not compile")) return shader;
  glDeleteShader(shader);
  return 0;
}

GLuint Link(const std::string& vertexSource, const std::string& fragmentSource) {
  // Both are compiled before either result is checked, so errors in both are logged in one run.
  const GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource);
  const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource);
  GLuint program = 0;
  if (vs != 0 && fs != 0) {
    program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
  }
  // A shader still attached is only marked here and goes when its program is deleted; 0 is
  // ignored.
  glDeleteShader(vs);
  glDeleteShader(fs);
  // When a compile failed, the program is 0 and the reason is logged already, so there is no link
  // to query.
  if (program == 0 || Built(program, GL_LINK_STATUS, glGetProgramiv, glGetProgramInfoLog, "shaders do not link")) {
    return program;
  }
  glDeleteProgram(program);
  return 0;
}

// The kinds of lighting: unlit, or lit by 0 to kMaxPointLights point lights.
constexpr std::size_t kLitKinds = FrameLighting::kMaxPointLights + 2;
static_assert(GlShaders::kMeshKinds == kLitKinds * 2, "each kind of lighting is built plain and textured");

// The version and switches that make the mesh fragment shader the build of one kind of draw.
std::string MeshFragmentHeader(std::size_t kind) {
  // Undoes MeshKind. If kMaxPointLights were 4, kLitKinds would be 6, and kind 9 would be textured
  // with lighting 3, which is lit with two point lights.
  const bool textured = kind >= kLitKinds;
  const std::size_t lighting = kind % kLitKinds;
  return "#version 330 core\n#define TEXTURED " + std::to_string(textured ? 1 : 0) + "\n#define LIT " +
         std::to_string(lighting > 0 ? 1 : 0) + "\n#define POINT_LIGHTS " +
         std::to_string(lighting > 0 ? lighting - 1 : 0) + "\n";
}

GlMeshShader BuildMeshShader(std::size_t kind) {
  GlMeshShader shader;
  shader.program = Link(std::string("#version 330 core\n") + kMeshVertex, MeshFragmentHeader(kind) + kMeshFragment);
  if (shader.program == 0) return shader;
  // Uniforms that a build's switches leave out get location -1, which glUniform calls silently
  // ignore, so the same calls can serve different builds.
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
  // glUniform1i writes to the program in use, so building a kind changes the current program; the
  // sampler's value then stays with the program.
  glUseProgram(shader.program);
  glUniform1i(shader.texture, 0);
  return shader;
}

GlSpriteShader BuildSpriteShader() {
  GlSpriteShader shader;
  shader.program = Link(kSpriteVertex, kSpriteFragment);
  if (shader.program == 0) return shader;
  shader.viewProjection = glGetUniformLocation(shader.program, "uViewProjection");
  shader.texture = glGetUniformLocation(shader.program, "uTexture");
  shader.alphaMask = glGetUniformLocation(shader.program, "uAlphaMask");
  return shader;
}

}  // namespace

// Unlit draws ignore pointLights. A lit one must have at most kMaxPointLights: one more on a plain
// mesh would give kLitKinds, the textured unlit kind.
std::size_t GlShaders::MeshKind(bool lit, bool textured, std::size_t pointLights) {
  return (textured ? kLitKinds : 0) + (lit ? 1 + pointLights : 0);
}

GlShaders::~GlShaders() {
  // Kinds never built hold program 0, which glDeleteProgram ignores.
  for (const GlMeshShader& shader : meshes_) glDeleteProgram(shader.program);
  glDeleteProgram(sprite_.program);
}

bool GlShaders::Build() {
  // This kind is the last slot, kMeshKinds - 1, and its switches compile in the texture, the
  // lighting and the point light loop together.
  if (Mesh(MeshKind(true, true, FrameLighting::kMaxPointLights)).program == 0) return false;
  sprite_ = BuildSpriteShader();
  return sprite_.program != 0;
}

const GlMeshShader& GlShaders::Mesh(std::size_t kind) {
  GlMeshShader& shader = meshes_[kind];
  // A failed build leaves program 0, so the kind is tried again on the next call. The array never
  // moves its elements, so the returned reference lasts as long as this object.
  if (shader.program == 0) shader = BuildMeshShader(kind);
  return shader;
}

void GlShaders::UseSprite(const Matrix4x4& viewProjection) const {
  glUseProgram(sprite_.program);
  glUniformMatrix4fv(sprite_.viewProjection, 1, GL_FALSE, viewProjection.m);
  glUniform1i(sprite_.texture, 0);
  // Uniforms keep their values between uses, so a mask left on by a glyph is reset here.
  glUniform1i(sprite_.alphaMask, 0);
}

// Acts on the program in use, so the sprite program must still be current from UseSprite.
void GlShaders::SetSpriteAlphaMask(bool alphaMask) const { glUniform1i(sprite_.alphaMask, alphaMask ? 1 : 0); }

}  // namespace engine
