/*
 * Holds the GLSL sources for meshes, shadows, lines, particles and UI, and compiles them in two
 * steps. Build compiles the mesh and UI programs and stores the GL flavour; BuildRest compiles the
 * other three with that stored flavour, so Build has to run first. The vertex inputs are bound by
 * fixed location numbers, so a vertex layout set up for one of these programs must use the same
 * numbers and component order.
 */
#include "app/Shaders.h"

namespace app {
namespace {

const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 iModel0;
layout(location = 3) in vec4 iModel1;
layout(location = 4) in vec4 iModel2;
layout(location = 5) in vec4 iModel3;
layout(location = 6) in vec4 iColor;
layout(location = 7) in vec4 iParams;  // origin, blacked, emission, fill amount
uniform mat4 uViewProj;
uniform float uHalo;      // world units to grow the mesh by, for a halo; 0 otherwise
out vec3 vWorld;
out vec3 vNormal;
out vec3 vLocal;
flat out vec4 vColor;
flat out vec4 vParams;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec3 size = max(vec3(length(model[0].xyz), length(model[1].xyz), length(model[2].xyz)), vec3(1e-3));
    vec4 world = model * vec4(aPos * (1.0 + 2.0 * uHalo / size), 1.0);
    vWorld = world.xyz;
    vNormal = transpose(inverse(mat3(model))) * aNormal;
    vLocal = aPos;
    vColor = iColor;
    vParams = iParams;
    gl_Position = uViewProj * world;
}
)";

// The scan test comes first and splits a mesh exactly: with origin 3, a fragment at z = 2 survives
// only when uXray is 1, and one at z = 4 only when it is 0. It applies to the silhouette and halo
// as well. Ring fill is measured from local +z toward +x, so 0.25 keeps a quarter turn.
// Silhouette, halo and scan each return early, in that order of precedence; only what is left gets
// lighting.
const char* kMeshFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec3 vLocal;
flat in vec4 vColor;
flat in vec4 vParams;
uniform vec3 uLightDir;   // the way the light travels, normalised
uniform vec3 uCameraPos;
uniform int uXray;        // 0: the plain part, 1: the scanned part
uniform int uRingFill;    // 1 for ring meshes: cut by angle beyond the fill
uniform float uHalo;
uniform float uTime;
uniform int uSilhouette;  // 1: the hidden part of a figure, flat
out vec4 fragColor;
const float kTau = 6.2831853;
void main() {
    // An origin of 5000 or more switches the scan off.
    bool scanned = vParams.x < 4999.0 && vWorld.z < vParams.x;
    if ((uXray == 1) != scanned) discard;
    if (uRingFill == 1 && vParams.w < 0.9999) {
        float a = atan(vLocal.x, vLocal.z);
        if (a < 0.0) a += kTau;
        if (a > vParams.w * kTau) discard;
    }
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 toEye = normalize(uCameraPos - vWorld);
    if (uSilhouette == 1) {
        // A pale, flat ghost of the figure's own colours with a white rim: it reads through a building of
        // any colour and still looks like the player.
        float edge = pow(1.0 - abs(dot(n, toEye)), 1.5);
        vec3 ghost = mix(vColor.rgb, vec3(1.0), 0.45);
        fragColor = vec4(mix(ghost, vec3(1.0), 0.7 * edge), 0.8);
        return;
    }
    if (uHalo > 0.0) {
        fragColor = vec4(mix(vColor.rgb, vec3(1.0, 0.95, 0.55), 0.35), 0.85);
        return;
    }
    if (uXray == 1) {
        // A thin glassy shell: faint where it faces the eye, so what is inside keeps its colours, bright at
        // the edges so the car's outline stays.
        float rim = pow(1.0 - abs(dot(n, toEye)), 2.0);
        float band = abs(fract(vWorld.y * 5.0 - uTime * 1.2) - 0.5);
        float lines = smoothstep(0.30, 0.42, band);
        vec3 c = mix(vec3(0.30, 0.85, 1.00), vec3(0.85, 1.00, 1.00), rim);
        fragColor = vec4(c, clamp(0.08 + 0.60 * rim + 0.08 * lines, 0.0, 0.85));
        return;
    }
    vec3 base = vColor.rgb * (1.0 - clamp(vParams.y, 0.0, 1.0));
    float diffuse = max(dot(n, -uLightDir), 0.0);
    vec3 ambient = mix(vec3(0.46, 0.43, 0.48), vec3(0.66, 0.70, 0.78), 0.5 + 0.5 * n.y);
    vec3 lit = base * (ambient + vec3(1.00, 0.96, 0.88) * diffuse * 0.52);
    lit += base * vParams.z * 0.04;
    fragColor = vec4(lit, vColor.a);
}
)";

// The corner is doubled before scaling by the radius, so a radius of 1.5 gives a quad 3 units
// wide. iShadow.y carries the world z; the height comes from uGroundY alone.
const char* kShadowVertex = R"(
layout(location = 0) in vec2 aCorner;   // -0.5 .. 0.5
layout(location = 1) in vec4 iShadow;   // x, z, radius, strength
uniform mat4 uViewProj;
uniform float uGroundY;
out vec2 vCorner;
flat out float vStrength;
void main() {
    vCorner = aCorner * 2.0;
    vStrength = iShadow.w;
    vec3 p = vec3(iShadow.x + aCorner.x * 2.0 * iShadow.z, uGroundY, iShadow.y + aCorner.y * 2.0 * iShadow.z);
    gl_Position = uViewProj * vec4(p, 1.0);
}
)";

// Strength is full out to 0.45 of the radius and fades to nothing at the rim; the quad's corners
// lie beyond 1 and are dropped.
const char* kShadowFragment = R"(
in vec2 vCorner;
flat in float vStrength;
out vec4 fragColor;
void main() {
    float r = length(vCorner);
    if (r > 1.0) discard;
    fragColor = vec4(0.05, 0.07, 0.12, vStrength * (1.0 - smoothstep(0.45, 1.0, r)));
}
)";

// The side vector is perpendicular to both the line and the direction to the eye, and is worked
// out anew at each end. A width of 0.2 puts the edges 0.1 to either side. When the line has no
// length or points straight at the eye, the cross product vanishes and the quad collapses to
// nothing instead of dividing by zero.
const char* kLineVertex = R"(
layout(location = 0) in vec2 aCorner;   // x: 0 at from, 1 at to; y: -1 or 1 across
layout(location = 1) in vec3 iFrom;
layout(location = 2) in vec3 iTo;
layout(location = 3) in vec4 iColor;
layout(location = 4) in float iWidth;
uniform mat4 uViewProj;
uniform vec3 uCameraPos;
flat out vec4 vColor;
void main() {
    vec3 p = mix(iFrom, iTo, aCorner.x);
    vec3 along = iTo - iFrom;
    vec3 side = cross(along, uCameraPos - p);
    float len = length(side);
    side = len > 1e-6 ? side / len : vec3(0.0);
    p += side * iWidth * 0.5 * aCorner.y;
    vColor = iColor;
    gl_Position = uViewProj * vec4(p, 1.0);
}
)";

// The input has to match the line vertex shader's output in name and type, or the program does not
// link.
const char* kFlatFragment = R"(
flat in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

// The quad is spanned by the camera's right and up vectors, so it stays parallel to the view
// plane. iPosSize.w is the full width: 0.4 reaches 0.2 each way, given unit vectors.
const char* kParticleVertex = R"(
layout(location = 0) in vec2 aCorner;    // -0.5 .. 0.5
layout(location = 1) in vec4 iPosSize;
layout(location = 2) in vec4 iColor;
uniform mat4 uViewProj;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
out vec2 vCorner;
flat out vec4 vColor;
void main() {
    vec3 p = iPosSize.xyz + (uCameraRight * aCorner.x + uCameraUp * aCorner.y) * iPosSize.w;
    vCorner = aCorner * 2.0;
    vColor = iColor;
    gl_Position = uViewProj * vec4(p, 1.0);
}
)";

const char* kParticleFragment = R"(
in vec2 vCorner;
flat in vec4 vColor;
out vec4 fragColor;
void main() {
    float r = length(vCorner);
    if (r > 1.0) discard;
    fragColor = vec4(vColor.rgb, vColor.a * (1.0 - smoothstep(0.55, 1.0, r)));
}
)";

// The matrix alone decides whether a quad lands in the world or on the screen. vFill is flat, so a
// triangle takes it from a single vertex; an element's vertices must all carry the same fill.
const char* kUiVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec2 aRect;    // 0..1 across the element, y down from its top
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec3 aFill;    // method, amount, origin
uniform mat4 uMatrix;
out vec2 vUv;
out vec2 vRect;
out vec4 vColor;
flat out vec3 vFill;
void main() {
    vUv = aUv;
    vRect = aRect;
    vColor = aColor;
    vFill = aFill;
    gl_Position = uMatrix * vec4(aPos, 1.0);
}
)";

// Method and origin arrive as floats and are rounded by adding 0.5. Any method other than 1 to 3
// draws the whole element. For the radial fill, y points down, so atan(d.x, -d.y) is 0 at the top
// and a quarter turn at the right; with origin 1 the right becomes 0 and mod wraps the top from
// minus a quarter to three quarters.
const char* kUiFragment = R"(
in vec2 vUv;
in vec2 vRect;
in vec4 vColor;
flat in vec3 vFill;
uniform sampler2D uAtlas;
out vec4 fragColor;
const float kTau = 6.2831853;
void main() {
    int method = int(vFill.x + 0.5);
    float amount = vFill.y;
    int origin = int(vFill.z + 0.5);
    if (method == 1) {          // horizontal: from the left (0) or the right (1)
        float x = origin == 1 ? 1.0 - vRect.x : vRect.x;
        if (x > amount) discard;
    } else if (method == 2) {   // vertical: from the bottom (0) or the top (1)
        float y = origin == 1 ? vRect.y : 1.0 - vRect.y;
        if (y > amount) discard;
    } else if (method == 3) {   // radial, clockwise from the top (0), right (1), bottom (2) or left (3)
        vec2 d = vRect - vec2(0.5);
        float a = atan(d.x, -d.y) - float(origin) * kTau * 0.25;
        a = mod(a, kTau);
        if (a > amount * kTau) discard;
    }
    vec4 c = texture(uAtlas, vUv) * vColor;
    if (c.a <= 0.002) discard;
    fragColor = c;
}
)";

}  // namespace

// Clearing restTried_ lets BuildRest compile again after a rebuild.
bool Shaders::Build(bool desktopGl) {
    desktopGl_ = desktopGl;
    restTried_ = false;
    bool ok = mesh.Build("mesh", kMeshVertex, kMeshFragment, desktopGl);
    // The call stands left of && so that the UI program is still compiled, and its errors logged,
    // when the mesh program failed.
    ok = ui.Build("ui", kUiVertex, kUiFragment, desktopGl) && ok;
    return ok;
}

bool Shaders::BuildRest() {
    if (!restTried_) {
        restTried_ = true;  // a program that does not compile is reported once, not every frame
        shadow.Build("shadow", kShadowVertex, kShadowFragment, desktopGl_);
        line.Build("line", kLineVertex, kFlatFragment, desktopGl_);
        particle.Build("particle", kParticleVertex, kParticleFragment, desktopGl_);
    }
    // Asks the programs themselves, so later calls give the same answer without compiling.
    return shadow.ok() && line.ok() && particle.ok();
}

}  // namespace app
