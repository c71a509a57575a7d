/*
 * Draws the scene through one GLSL source compiled into variants that leave out shadow or haze
 * code. SetLighting picks the variant a frame's light needs, builds it on first use and makes it
 * current; the other setters write to that variant. Uniform values belong to a program, so a newly
 * chosen variant knows nothing of the camera or material given to another: lighting comes first,
 * then the camera, then a material or outline for each draw. SetCamera, SetMaterial and SetOutline
 * bind nothing themselves and need the current variant's program in use.
 */
#include "engine/render/GLSceneShader.h"

#include <epoxy/gl.h>

#include <string>

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/Material.h"

namespace engine {

namespace {
// aModel is a matrix attribute and takes locations 4 to 7. The outline push is worked out in
// pixels: 2 pixels on a viewport 1000 wide is 2 * 2 / 1000 = 0.004 of clip space, multiplied by
// clip.w so that the perspective divide leaves it unchanged. A normal pointing straight along the
// view has no direction on screen, and its vertex stays put.
const char* const kVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in mat4 aModel;
uniform mat4 uViewProjection;
uniform vec2 uViewport;
uniform vec2 uUvScale;
uniform vec2 uUvOffset;
uniform float uOutlineWidth;
out vec3 vNormal;
out vec3 vWorld;
out vec2 vUv;
out vec4 vColor;
void main() {
  // The normal turns with the inverse transpose of the model's 3x3, which is its cofactor matrix
  // over the determinant: the cofactors are three cross products, and only the determinant's sign
  // survives the normalising (a mirrored model keeps its normals pointing out).
  mat3 m = mat3(aModel);
  mat3 cofactor = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1]));
  float handedness = dot(m[0], cofactor[0]) < 0.0 ? -1.0 : 1.0;
  vec3 normal = normalize(cofactor * aNormal) * handedness;
  vec4 world = aModel * vec4(aPosition, 1.0);
  vec4 clip = uViewProjection * world;
  if (uOutlineWidth > 0.0) {
    vec2 across = (uViewProjection * vec4(normal, 0.0)).xy;
    float len = length(across);
    if (len > 1e-5) clip.xy += across / len * (2.0 * uOutlineWidth / uViewport) * clip.w;
  }
  gl_Position = clip;
  vNormal = normal;
  vWorld = world.xyz;
  vUv = aUv * uUvScale + uUvOffset;
  vColor = uOutlineWidth > 0.0 ? vec4(1.0) : aColor;  // an outline is one flat colour
}
)";

const char* const kFragment = R"(
in vec3 vNormal;
in vec3 vWorld;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform sampler2DShadow uShadowMap;
uniform sampler2DShadow uFarShadowMap;
uniform vec4 uColor;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uEye;
uniform vec3 uFogColor;
uniform vec3 uFog;       // start, end, amount
uniform float uRim;
uniform mat4 uShadowMatrix;
uniform vec3 uShadow;    // strength, texel in metres, texel in map units
uniform mat4 uFarShadowMatrix;
uniform vec2 uFarShadow; // on, texel in metres
uniform int uLit;
layout(location = 0) out vec4 fragColor;

#if SHADOW
bool InMap(vec4 p) { return p.x > 0.0 && p.x < 1.0 && p.y > 0.0 && p.y < 1.0 && p.z < 1.0; }

// Share of the sun that reaches this point. Near the camera: four filtered taps round it, each
// already a blend of four compared texels, so the edge of a shadow fades over a few texels.
// Farther off, one filtered tap of the coarse map over the whole course.
float Sunlit(vec3 normal) {
  vec3 lifted = vWorld + normal * (uShadow.y * 1.5);  // off the surface, against acne
  vec4 p = uShadowMatrix * vec4(lifted, 1.0);
  if (!InMap(p)) {
#if FAR_SHADOW
    if (uFarShadow.x <= 0.0) return 1.0;
    vec4 q = uFarShadowMatrix * vec4(vWorld + normal * (uFarShadow.y * 1.5), 1.0);
    return InMap(q) ? texture(uFarShadowMap, q.xyz) : 1.0;
#else
    return 1.0;
#endif
  }
  float t = uShadow.z;
  float sum = texture(uShadowMap, vec3(p.xy + vec2(-0.75, -0.75) * t, p.z));
  sum += texture(uShadowMap, vec3(p.xy + vec2(0.75, -0.75) * t, p.z));
  sum += texture(uShadowMap, vec3(p.xy + vec2(-0.75, 0.75) * t, p.z));
  sum += texture(uShadowMap, vec3(p.xy + vec2(0.75, 0.75) * t, p.z));
  return sum * 0.25;
}
#endif

void main() {
  vec4 base = texture(uTexture, vUv) * uColor * vColor;
  if (uLit != 0) {
    vec3 normal = normalize(vNormal);
    float facing = max(dot(normal, -uLightDirection), 0.0);
    float sun = facing;
#if SHADOW
    if (uShadow.x > 0.0 && facing > 0.0) sun *= 1.0 - uShadow.x * (1.0 - Sunlit(normal));
#endif
    vec3 ambient = mix(uGroundAmbient, uSkyAmbient, normal.y * 0.5 + 0.5);
    vec3 toEye = normalize(uEye - vWorld);
    // Edges of upright shapes catch the light; the flat ground does not glow at a low angle.
    float rim = pow(1.0 - max(dot(normal, toEye), 0.0), 3.0) * (1.0 - abs(normal.y)) * uRim;
    base.rgb = base.rgb * (ambient + uLightColor * sun) + uLightColor * rim * (0.35 + 0.65 * sun);
  }
#if FOG
  if (uFog.z > 0.0) {
    float haze = clamp((distance(uEye, vWorld) - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
    base.rgb = mix(base.rgb, uFogColor, haze * uFog.z);
  }
#endif
  fragColor = base;
}
)";

// The parts a variant leaves out are the ones the frame's lighting switches off anyway: without
// them the driver has far less to compile, and every pixel comes out the same.
std::string Defines(const GLSceneShader::Features& f) {
  // Each directive must end its own line, the last included, because kFragment is appended
  // directly.
  return std::string("#define SHADOW ") + (f.shadow ? "1" : "0") + "\n#define FAR_SHADOW " + (f.farShadow ? "1" : "0") +
         "\n#define FOG " + (f.fog ? "1" : "0") + "\n";
}
}  // namespace

GLSceneShader::Features GLSceneShader::FeaturesOf(const SceneLighting& l) {
  Features f;
  f.shadow = l.shadowStrength > 0.0f;
  // The coarse map is read only inside the SHADOW code, so without shadows this flag would merely
  // compile a duplicate. Indices 2 and 6 therefore never come from here.
  f.farShadow = f.shadow && l.farShadow;
  f.fog = l.fogAmount > 0.0f;
  return f;
}

// Looks the locations up once per program, as they can differ between variants. Parts cut by the
// defines leave uniforms unused; GL reports location -1 for those and ignores writes to it, so
// SetLighting can send the same values to every variant.
GLSceneShader::Variant::Variant(const Features& f, bool gles)
    : program(kVertex, Defines(f) + kFragment, gles) {
  viewProjection = program.Uniform("uViewProjection");
  viewport = program.Uniform("uViewport");
  lightDirection = program.Uniform("uLightDirection");
  lightColor = program.Uniform("uLightColor");
  skyAmbient = program.Uniform("uSkyAmbient");
  groundAmbient = program.Uniform("uGroundAmbient");
  eye = program.Uniform("uEye");
  fogColor = program.Uniform("uFogColor");
  fog = program.Uniform("uFog");
  rim = program.Uniform("uRim");
  shadowMatrix = program.Uniform("uShadowMatrix");
  shadow = program.Uniform("uShadow");
  farShadowMatrix = program.Uniform("uFarShadowMatrix");
  farShadow = program.Uniform("uFarShadow");
  color = program.Uniform("uColor");
  uvScale = program.Uniform("uUvScale");
  uvOffset = program.Uniform("uUvOffset");
  lit = program.Uniform("uLit");
  outlineWidth = program.Uniform("uOutlineWidth");
  // glUniform1i writes to the program in use, so this must come first. The units are set once and
  // stay with the program. The colour and shadow samplers differ in type, and GL refuses a draw
  // where such samplers share a unit.
  program.Use();
  glUniform1i(program.Uniform("uTexture"), 0);
  glUniform1i(program.Uniform("uShadowMap"), kShadowUnit);
  glUniform1i(program.Uniform("uFarShadowMap"), kFarShadowUnit);
}

// Needs a current GL context, as it compiles a program. It also gives current_ a target before any
// lighting is set.
GLSceneShader::GLSceneShader(bool gles, bool specialise) : gles_(gles), specialise_(specialise) {
  // Built at once, so a driver that cannot compile the scene's shader is known before the first frame.
  current_ = &VariantFor(Features{});
}

// The index is a bit mask: shadow 1, coarse map 2, haze 4, so shadow with haze is slot 5. It
// changes currentIndex_ too, so a caller must store the result in current_ to keep VariantIndex in
// step.
GLSceneShader::Variant& GLSceneShader::VariantFor(Features f) {
  // Has to precede the index, so that unspecialised drawing stays on slot 7.
  if (!specialise_) f = Features{true, true, true};
  currentIndex_ = (f.shadow ? 1 : 0) + (f.farShadow ? 2 : 0) + (f.fog ? 4 : 0);
  auto& slot = variants_[static_cast<size_t>(currentIndex_)];
  if (!slot) slot = std::make_unique<Variant>(f, gles_);
  return *slot;
}

void GLSceneShader::Use() const { current_->program.Use(); }

// Call after SetLighting, which may switch programs. The viewport size serves only to turn outline
// widths from pixels into clip space.
void GLSceneShader::SetCamera(const glm::mat4& viewProjection, const glm::vec2& viewportSize) const {
  glUniformMatrix4fv(current_->viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
  glUniform2f(current_->viewport, viewportSize.x, viewportSize.y);
}

void GLSceneShader::SetLighting(const SceneLighting& l) {
  current_ = &VariantFor(FeaturesOf(l));
  const Variant& v = *current_;
  // The glUniform calls below go to whichever program is bound, and the variant may just have
  // changed.
  v.program.Use();
  glUniform3fv(v.lightDirection, 1, glm::value_ptr(l.direction));
  glUniform3fv(v.lightColor, 1, glm::value_ptr(l.radiance));
  glUniform3fv(v.skyAmbient, 1, glm::value_ptr(l.skyAmbient));
  glUniform3fv(v.groundAmbient, 1, glm::value_ptr(l.groundAmbient));
  glUniform3fv(v.eye, 1, glm::value_ptr(l.eye));
  glUniform3fv(v.fogColor, 1, glm::value_ptr(l.fogColor));
  // With start 50, end 150 and amount 0.8, a point 100 m away has haze 0.5 and takes 0.4 of the
  // fog colour.
  glUniform3f(v.fog, l.fogStart, l.fogEnd, l.fogAmount);
  glUniform1f(v.rim, l.rim);
  glUniformMatrix4fv(v.shadowMatrix, 1, GL_FALSE, glm::value_ptr(l.shadowMatrix));
  glUniform3f(v.shadow, l.shadowStrength, l.shadowTexel, l.shadowTexelUv);
  glUniformMatrix4fv(v.farShadowMatrix, 1, GL_FALSE, glm::value_ptr(l.farShadowMatrix));
  // The flag still matters when every part is compiled in: the shader then tests it at run time,
  // as it does shadow strength and fog amount.
  glUniform2f(v.farShadow, l.farShadow ? 1.0f : 0.0f, l.farShadowTexel);
}

void GLSceneShader::SetMaterial(const Material& material) const {
  glUniform4fv(current_->color, 1, glm::value_ptr(material.color));
  glUniform2fv(current_->uvScale, 1, glm::value_ptr(material.mainTextureScale));
  glUniform2fv(current_->uvOffset, 1, glm::value_ptr(material.mainTextureOffset));
  glUniform1i(current_->lit, material.lit ? 1 : 0);
  // Ends outline mode, which would otherwise carry over from the last SetOutline on this program.
  glUniform1f(current_->outlineWidth, 0.0f);
}

// Overwrites the material's colour, tiling and lit flag, so SetMaterial must run before the next
// ordinary surface. The bound texture still multiplies the colour, and haze still applies.
void GLSceneShader::SetOutline(float width, const glm::vec4& color) const {
  glUniform1f(current_->outlineWidth, width);
  glUniform4fv(current_->color, 1, glm::value_ptr(color));
  glUniform2f(current_->uvScale, 1.0f, 1.0f);
  glUniform2f(current_->uvOffset, 0.0f, 0.0f);
  glUniform1i(current_->lit, 0);
}

}  // namespace engine
