/*
 * Holds the GLSL text for three pairs of stages: surfaces, depth from the light, and particles.
 * The surface vertex stage takes a point to world space by the model matrix or, with PARTS, by the
 * matrix that aPart picks, then to clip space, passing on only what the enabled features need.
 * Both surface stages therefore need the same defines, or a fragment input would lack its output.
 * Surface and depth stages share locations 0 and 3, so one vertex layout can serve both. The part
 * arrays have 32 entries, so uPartCount must lie between 1 and 32.
 */
#pragma once
// The renderer's GLSL, without the version line (ShaderProgram adds it). Every source
// stays within what both GLSL 3.30 core and GLSL ES 3.00 accept.

namespace engine::shader_sources {

// Lit and unlit surfaces: sun, ambient, shadow map, texture, part palette and fog. Each
// feature is switched at compile time (TEXTURED, LIT, SHADOWED, PARTS defined 0 or 1, FOG
// the fog mode 0 to 3, before the source): a software rasteriser pays for every branch it
// cannot skip.
inline constexpr const char* kSurfaceVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in float aPart;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
#if FOG
out vec3 vWorldPosition;
#endif
#if LIT
out vec3 vNormal;
#endif
#if TEXTURED
uniform vec2 uTiling;
out vec2 vUv;
#endif
#if SHADOWED
uniform mat4 uLightViewProjection;
out vec4 vLightPosition;
#endif
#if PARTS
// Each part's own matrix to world space, the item's model matrix already applied.
uniform int uPartCount;
uniform mat4 uParts[32];
uniform vec4 uPartColours[32];
// A part's colour is the same at all three corners: nothing to interpolate.
flat out vec4 vTint;
#endif
void main() {
#if PARTS
    int part = clamp(int(aPart + 0.5), 0, uPartCount - 1);
    vec4 world = uParts[part] * vec4(aPosition, 1.0);
    vTint = uPartColours[part];
#else
    vec4 world = uModel * vec4(aPosition, 1.0);
#endif
#if FOG
    vWorldPosition = world.xyz;
#endif
#if LIT && PARTS
    // Jointed figures scale evenly (bigger builds), so a part's matrix turns its normals.
    vNormal = mat3(uParts[part]) * aNormal;
#elif LIT
    vNormal = uNormalMatrix * aNormal;
#endif
#if TEXTURED
    // Pictures are stored top row first; v = 1 is the top of a face.
    vUv = vec2(aUv.x, 1.0 - aUv.y) * uTiling;
#endif
#if SHADOWED
    vLightPosition = uLightViewProjection * world;
#endif
    gl_Position = uViewProjection * world;
}
)";

// Light and fog change only the colour; alpha passes through. Normals of back faces are flipped,
// so both sides take light. Shadow maps the light's clip range -1 to 1 onto 0 to 1 for the lookup,
// and is skipped where the sun adds nothing. Its bias grows from 0.0015 facing the sun to nearly
// 0.0045 at grazing angles, where depth changes faster across a texel. FogFactor is the share of
// surface colour kept: in mode 1 with start 10 and end 50, distance 30 gives 20 / 40 = 0.5. The
// 0.0001 floor prevents a division by zero when start equals end.
inline constexpr const char* kSurfaceFragment = R"(
#if FOG
in vec3 vWorldPosition;
#endif
#if LIT
in vec3 vNormal;
uniform vec3 uLightDirection;
uniform vec3 uLightColour;
uniform vec3 uAmbient;
#endif
#if TEXTURED
in vec2 vUv;
uniform sampler2D uAlbedo;
#endif
#if SHADOWED
in vec4 vLightPosition;
uniform sampler2DShadow uShadowMap;
// The map reaches further than shadows are shown (its light view is kept while the camera
// moves): outside the limits everything is lit, and its depth range is wider than the one
// the biases below were chosen for.
uniform vec2 uShadowLow;
uniform vec3 uShadowHigh;
uniform float uShadowBiasScale;
#endif
#if PARTS
flat in vec4 vTint;
#endif
layout(location = 0) out vec4 outColour;
uniform vec4 uColour;
#if FOG
uniform vec3 uCameraPosition;
uniform vec3 uFogColour;
uniform float uFogDensity;
uniform float uFogStart;
uniform float uFogEnd;
#endif

#if SHADOWED
float Shadow(float bias) {
    vec3 p = vLightPosition.xyz / vLightPosition.w * 0.5 + 0.5;
    if (p.x <= uShadowLow.x || p.x >= uShadowHigh.x || p.y <= uShadowLow.y || p.y >= uShadowHigh.y ||
        p.z >= uShadowHigh.z)
        return 1.0;
    // One tap: linear filtering of the compared depth already blends 2x2 texels.
    return texture(uShadowMap, vec3(p.xy, p.z - bias * uShadowBiasScale));
}
#endif

#if FOG
float FogFactor(float distance) {
#if FOG == 1
    return clamp((uFogEnd - distance) / max(uFogEnd - uFogStart, 0.0001), 0.0, 1.0);
#elif FOG == 2
    return exp(-uFogDensity * distance);
#else
    return exp(-(uFogDensity * distance) * (uFogDensity * distance));
#endif
}
#endif

void main() {
    vec4 albedo = uColour;
#if PARTS
    albedo *= vTint;
#endif
#if TEXTURED
    albedo *= texture(uAlbedo, vUv);
#endif
    vec3 colour = albedo.rgb;
#if LIT
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    float facing = dot(n, -uLightDirection);
    float light = max(facing, 0.0);
#if SHADOWED
    if (light > 0.0) light *= Shadow(0.0015 + 0.003 * (1.0 - clamp(facing, 0.0, 1.0)));
#endif
    colour = albedo.rgb * (uAmbient + uLightColour * light);
#endif
#if FOG
    colour = mix(uFogColour, colour, FogFactor(length(vWorldPosition - uCameraPosition)));
#endif
    outColour = vec4(colour, albedo.a);
}
)";

// Depth only, from the light, for the shadow map (PARTS as above).
inline constexpr const char* kDepthVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 3) in float aPart;
uniform mat4 uLightModelViewProjection;
#if PARTS
// Each part's matrix straight to the light's clip space.
uniform int uPartCount;
uniform mat4 uParts[32];
#endif
void main() {
#if PARTS
    gl_Position = uParts[clamp(int(aPart + 0.5), 0, uPartCount - 1)] * vec4(aPosition, 1.0);
#else
    gl_Position = uLightModelViewProjection * vec4(aPosition, 1.0);
#endif
}
)";

// Empty because depth comes from the fragment's position and there is no colour to write. The
// stage must still exist: an ES 3.00 program does not link without a fragment shader, and
// ShaderProgram::Build compiles both.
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

// edge falls from 1 at the centre to 0 at distance 0.5 in corner units, and the smoothstep keeps
// full alpha while edge is at least 0.4, which is out to distance 0.3. At distance 0.4, edge is
// 0.2 and alpha is halved. Beyond 0.5 the fragment is fully transparent but still written, so the
// disc only shows as one with blending on.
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
