/*
 * Holds a material's colour and named floats, and pushes word of each change out to the renderers
 * drawing with it. Setters end in Changed, which marks each listed renderer stale; the renderer
 * collects its parameters again when next asked. Known properties are read through indices that
 * IndexKnown caches, other names through a linear search. The user list holds plain pointers, so a
 * renderer must take itself off before it goes.
 */
#include "engine/render/Material.h"

#include "engine/render/MeshRenderer.h"

namespace eng {

namespace {
// In the order of Material::Known, since IndexKnown pairs name and enum value by position.
constexpr std::array<std::string_view, static_cast<std::size_t>(Material::Known::Count)> kKnownNames{
    "origin", "_Transparency", "_Blacked", "_Emission_Strength", "_Fill_Amount"};

std::vector<std::pair<std::string, float>> StandardProperties() {
    return {{"origin", 5000.0f}, {"_Blacked", 0.0f}, {"_Emission_Strength", 0.0f}};
}
}  // namespace

Material::Material(std::string shader, std::vector<std::pair<std::string, float>> properties)
    : name(shader), shader_(std::move(shader)), properties_(std::move(properties)) {
    IndexKnown();
}

// The cached indices can be copied because the property list keeps its order; users_ starts empty.
Material::Material(const Material& other)
    : Entity(other),
      name(other.name),
      color_(other.color_),
      shader_(other.shader_),
      properties_(other.properties_),
      known_(other.known_) {}

std::shared_ptr<Material> Material::Standard() {
    return std::make_shared<Material>("Standard", StandardProperties());
}

std::shared_ptr<Material> Material::Transparent() {
    auto props = StandardProperties();
    props.emplace_back("_Transparency", 0.0f);
    return std::make_shared<Material>("Transparent", std::move(props));
}

std::shared_ptr<Material> Material::Ring() {
    return std::make_shared<Material>("Ring",
                                      std::vector<std::pair<std::string, float>>{{"_Fill_Amount", 0.0f}});
}

std::shared_ptr<Material> Material::Luggage() {
    auto props = StandardProperties();
    // Relies on "origin" being first in StandardProperties.
    props[0].second = -50.0f;  // 50 lights the bag up, -50 dims it again
    return std::make_shared<Material>("Luggage", std::move(props));
}

std::shared_ptr<Material> Material::Clone() const {
    // Entity's copy gives the clone a life (and a handle identity) of its own.
    return std::make_shared<Material>(*this);
}

int Material::Find(std::string_view property) const {
    for (std::size_t i = 0; i < properties_.size(); ++i)
        if (properties_[i].first == property) return static_cast<int>(i);
    return -1;
}

float Material::GetFloat(std::string_view property) const {
    const int i = Find(property);
    return i >= 0 ? properties_[static_cast<std::size_t>(i)].second : 0.0f;
}

void Material::SetColor(const Vec4& color) {
    color_ = color;
    Changed();
}

void Material::SetFloat(std::string_view property, float value) {
    const int i = Find(property);
    if (i < 0) return;
    properties_[static_cast<std::size_t>(i)].second = value;
    Changed();
}

void Material::AddProperty(std::string property, float defaultValue) {
    if (Find(property) >= 0) return;
    properties_.emplace_back(std::move(property), defaultValue);
    // The new name may be a known one: adding "_Transparency" to a Standard material turns its
    // cached index from -1 to 3.
    IndexKnown();
    Changed();
}

int Material::AddUser(MeshRenderer& renderer, int index) {
    users_.push_back({&renderer, index});
    return static_cast<int>(users_.size()) - 1;
}

void Material::RemoveUser(int place) {
    // The last user fills the gap and learns its new place.
    const User moved = users_.back();
    users_[static_cast<std::size_t>(place)] = moved;
    // With users A, B, C, removing place 0 leaves C, B, and C's renderer must now hold 0 or its
    // own removal would strike the wrong entry. Removing the last user just rewrites its own place
    // before the pop.
    moved.renderer->userPlaces_[static_cast<std::size_t>(moved.index)] = place;
    users_.pop_back();
}

void Material::Changed() const {
    for (const User& u : users_) u.renderer->paramsStale_ = true;
}

// A name the material lacks gets -1, which Has and Get test for.
void Material::IndexKnown() {
    for (std::size_t k = 0; k < kKnownNames.size(); ++k) known_[k] = Find(kKnownNames[k]);
}

}  // namespace eng
