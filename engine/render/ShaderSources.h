#pragma once
// The renderer's GLSL, without the version line (ShaderProgram adds it). Every source
// stays within what both GLSL 3.30 core and GLSL ES 3.00 accept.

namespace engine::shader_sources {

// Lit and unlit surfaces: sun, ambient, shadow map, texture and fog.
inline constexpr const char* kSurfaceVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
uniform vec2 uTiling;
out vec3 vWorldPosition;
out vec3 vNormal;
out vec2 vUv;
out vec4 vLightPosition;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorldPosition = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    // Pictures are stored top row first; v = 1 is the top of a face.
    vUv = vec2(aUv.x, 1.0 - aUv.y) * uTiling;
    vLightPosition = uLightViewProjection * world;
    gl_Position = uViewProjection * world;
}
)";

inline constexpr const char* kSurfaceFragment = R"(
in vec3 vWorldPosition;
in vec3 vNormal;
in vec2 vUv;
in vec4 vLightPosition;
layout(location = 0) out vec4 outColour;
uniform vec4 uColour;
uniform sampler2D uAlbedo;
uniform sampler2DShadow uShadowMap;
uniform int uLit;
uniform int uReceiveShadows;
uniform vec3 uLightDirection;
uniform vec3 uLightColour;
uniform vec3 uAmbient;
uniform vec2 uShadowTexel;
uniform vec3 uCameraPosition;
uniform int uFogMode;
uniform vec3 uFogColour;
uniform float uFogDensity;
uniform float uFogStart;
uniform float uFogEnd;

float Shadow(float bias) {
    vec3 p = vLightPosition.xyz / vLightPosition.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float lit = 0.0;
    lit += texture(uShadowMap, vec3(p.xy + vec2(-0.5, -0.5) * uShadowTexel, p.z - bias));
    lit += texture(uShadowMap, vec3(p.xy + vec2(0.5, -0.5) * uShadowTexel, p.z - bias));
    lit += texture(uShadowMap, vec3(p.xy + vec2(-0.5, 0.5) * uShadowTexel, p.z - bias));
    lit += texture(uShadowMap, vec3(p.xy + vec2(0.5, 0.5) * uShadowTexel, p.z - bias));
    return lit * 0.25;
}

float FogFactor(float distance) {
    if (uFogMode == 1) return clamp((uFogEnd - distance) / max(uFogEnd - uFogStart, 0.0001), 0.0, 1.0);
    if (uFogMode == 2) return exp(-uFogDensity * distance);
    if (uFogMode == 3) return exp(-(uFogDensity * distance) * (uFogDensity * distance));
    return 1.0;
}

void main() {
    vec4 albedo = uColour * texture(uAlbedo, vUv);
    vec3 colour = albedo.rgb;
    if (uLit == 1) {
        vec3 n = normalize(vNormal);
        if (!gl_FrontFacing) n = -n;
        float facing = dot(n, -uLightDirection);
        float light = max(facing, 0.0);
        if (uReceiveShadows == 1 && light > 0.0) {
            light *= Shadow(0.0015 + 0.003 * (1.0 - clamp(facing, 0.0, 1.0)));
        }
        colour = albedo.rgb * (uAmbient + uLightColour * light);
    }
    colour = mix(uFogColour, colour, FogFactor(length(vWorldPosition - uCameraPosition)));
    outColour = vec4(colour, albedo.a);
}
)";

// Depth only, from the light, for the shadow map.
inline constexpr const char* kDepthVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uLightModelViewProjection;
void main() {
    gl_Position = uLightModelViewProjection * vec4(aPosition, 1.0);
}
)";

inline constexpr const char* kDepthFragment = R"(
void main() {
}
)";

// Camera-facing particle quads, one instance per particle.
inline constexpr const char* kParticleVertex = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aCentreSize;
layout(location = 2) in vec4 aColour;
uniform mat4 uViewProjection;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
out vec4 vColour;
out vec2 vCorner;
void main() {
    vec3 world = aCentreSize.xyz + (uCameraRight * aCorner.x + uCameraUp * aCorner.y) * aCentreSize.w;
    vColour = aColour;
    vCorner = aCorner;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

inline constexpr const char* kParticleFragment = R"(
in vec4 vColour;
in vec2 vCorner;
layout(location = 0) out vec4 outColour;
void main() {
    // A soft disc rather than a hard square.
    float edge = clamp(1.0 - length(vCorner) * 2.0, 0.0, 1.0);
    outColour = vec4(vColour.rgb, vColour.a * smoothstep(0.0, 0.4, edge));
}
)";

}  // namespace engine::shader_sources
