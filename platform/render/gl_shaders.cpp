#include "platform/render/gl_shaders.hpp"

namespace ft::shaders {

// Light is worked out per vertex, where the crowd's small parts need it no finer, so that a software
// rasterizer's fragments pay for one texture and one shadow lookup only. Without the shadow, ambient and
// sun are only ever added, so they travel as one: every value handed on costs a software rasterizer's
// triangle set-up, on the game's own thread. The haze is not linear in distance, so the vector to the eye
// is handed on and the haze worked out per fragment: a ground plane of two triangles would otherwise fog
// its near end like its far one. An unlit mesh gets full light and no haze, which leaves it its own colour.
const char* const kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 aModel;
layout(location = 7) in vec3 aNormal0;
layout(location = 8) in vec3 aNormal1;
layout(location = 9) in vec3 aNormal2;
uniform mat4 uViewProjection;
uniform vec2 uUvOffset;
uniform vec2 uUvScale;
uniform int uUnlit;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uEye;
uniform float uFogDensity;
uniform mat4 uShadowMatrix;
uniform float uShadowNormalOffset;
out vec2 vUv;
out vec3 vToEye;
#ifdef SHADOWS
out vec3 vAmbient;
out vec3 vSun;
out vec3 vShadow;
#else
out vec3 vLight;
#endif
void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    vec3 n = normalize(mat3(aNormal0, aNormal1, aNormal2) * aNormal);
    vUv = aUv * uUvScale + uUvOffset;
    bool lit = uUnlit == 0;
    vec3 ambient = lit ? mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5) : vec3(1.0);
    vec3 sun = lit ? uLightColor * max(dot(n, -uLightDirection), 0.0) : vec3(0.0);
    vToEye = (uEye - world.xyz) * (lit ? uFogDensity : 0.0);
#ifdef SHADOWS
    vAmbient = ambient;
    vSun = sun;
    // Looking the map up a little off the surface keeps a face from shadowing itself.
    vec4 shadow = uShadowMatrix * vec4(world.xyz + n * uShadowNormalOffset, 1.0);
    vShadow = shadow.xyz * 0.5 + 0.5;
#else
    vLight = ambient + sun;
#endif
    gl_Position = uViewProjection * world;
}
)";

// Only depth is written; the model matrix comes in the same instance stream as the lit pass.
const char* const kDepthVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 3) in mat4 aModel;
uniform mat4 uViewProjection;
void main() {
    gl_Position = uViewProjection * aModel * vec4(aPosition, 1.0);
}
)";

const char* const kDepthFragment = R"(
void main() {}
)";

// Textures are stored with their top row first, so v is flipped to keep (0, 0) at the bottom-left.
// With SHADOWS defined, the sun is looked up in its map: one comparison through the linear filter
// blends the four nearest texels' answers, which softens the edge.
const char* const kMeshFragment = R"(
in vec2 vUv;
in vec3 vToEye;
#ifdef SHADOWS
in vec3 vAmbient;
in vec3 vSun;
in vec3 vShadow;
uniform highp sampler2DShadow uShadowMap;
#else
in vec3 vLight;
#endif
uniform sampler2D uTexture;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform vec3 uFogColor;
out vec4 fragColor;
void main() {
    vec4 base = texture(uTexture, vec2(vUv.x, 1.0 - vUv.y)) * uColor;
#ifdef SHADOWS
    vec3 light = vAmbient + vSun * texture(uShadowMap, vShadow);
#else
    vec3 light = vLight;
#endif
    vec3 lit = base.rgb * light + uEmission;
    fragColor = vec4(mix(uFogColor, lit, exp(-dot(vToEye, vToEye))), base.a);
}
)";

const char* const kSkyVertex = R"(
out vec2 vNdc;
void main() {
    vec2 corner = vec2(float((gl_VertexID & 1) * 4 - 1), float((gl_VertexID & 2) * 2 - 1));
    vNdc = corner;
    gl_Position = vec4(corner, 0.0, 1.0);
}
)";

const char* const kSkyFragment = R"(
in vec2 vNdc;
uniform mat4 uInverseViewProjection;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
out vec4 fragColor;
void main() {
    vec4 nearPoint = uInverseViewProjection * vec4(vNdc, -1.0, 1.0);
    vec4 farPoint = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w);
    vec3 color = dir.y >= 0.0 ? mix(uHorizon, uTop, sqrt(dir.y)) : mix(uHorizon, uBottom, sqrt(-dir.y));
    fragColor = vec4(color, 1.0);
}
)";

const char* const kQuadVertex = R"(
uniform mat4 uTransform;
uniform vec4 uRect;
uniform vec4 uUvRect;
out vec2 vLocal;
out vec2 vUv;
void main() {
    vec2 corner = vec2(float(gl_VertexID & 1), float((gl_VertexID >> 1) & 1));
    vLocal = corner;
    vUv = uUvRect.xy + corner * uUvRect.zw;
    gl_Position = uTransform * vec4(uRect.xy + corner * uRect.zw, 0.0, 1.0);
}
)";

// vLocal runs 0..1 with y downward; the radial mask sweeps from the origin side around the centre.
const char* const kQuadFragment = R"(
in vec2 vLocal;
in vec2 vUv;
uniform sampler2D uTexture;
uniform vec4 uColor;
uniform int uAlphaOnly;
uniform int uRadial;
uniform float uFill;
uniform vec2 uFillStart;
uniform int uClockwise;
out vec4 fragColor;
void main() {
    if (uRadial != 0) {
        vec2 d = vLocal - vec2(0.5);
        float angle = atan(uFillStart.x * d.y - uFillStart.y * d.x, dot(uFillStart, d));
        float turn = (angle < 0.0 ? angle + 6.28318530718 : angle) / 6.28318530718;
        if (uClockwise == 0) turn = 1.0 - turn;
        if (turn > uFill) discard;
    }
    vec4 texel = texture(uTexture, vUv);
    if (uAlphaOnly != 0) texel = vec4(1.0, 1.0, 1.0, texel.a);
    fragColor = texel * uColor;
    if (fragColor.a <= 0.0) discard;
}
)";

const char* const kParticleVertex = R"(
layout(location = 0) in vec4 aCentreSize;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
out vec2 vLocal;
out vec4 vColor;
void main() {
    vec2 corner = vec2(float(gl_VertexID & 1), float((gl_VertexID >> 1) & 1)) * 2.0 - 1.0;
    vLocal = corner;
    vColor = aColor;
    vec3 world = aCentreSize.xyz + (uCameraRight * corner.x + uCameraUp * corner.y) * (0.5 * aCentreSize.w);
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

const char* const kParticleFragment = R"(
in vec2 vLocal;
in vec4 vColor;
out vec4 fragColor;
void main() {
    float r = dot(vLocal, vLocal);
    if (r > 1.0) discard;
    fragColor = vec4(vColor.rgb, vColor.a * (1.0 - r * r));
}
)";

}  // namespace ft::shaders
