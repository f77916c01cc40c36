// Finding components by type: scene order (depth first, children in order), components of inactive or
// destroyed objects left out, disabled components and derived types found, through every change of the tree.
// An object's own component of a type and a transform's place among its siblings stay right through them too.
#include <gtest/gtest.h>

#include "engine/EngineTestSupport.h"

namespace eng::test {
namespace {

class Marker : public Behaviour<Marker> {
public:
    int id = 0;
};
class SubMarker : public Behaviour<SubMarker, Marker> {};
class Plain : public Behaviour<Plain> {};
class Late : public Behaviour<Late> {};  // first looked for after the edits

// What a walk of the active tree finds: the order the lookups keep.
template <class T>
std::vector<T*> Walked(const World& world) {
    std::vector<T*> out;
    world.ForEachActive([&](Object& o) {
        for (auto& c : o.components())
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return true;
    });
    return out;
}

std::vector<int> Ids(const std::vector<Marker*>& markers) {
    std::vector<int> ids;
    for (const Marker* m : markers) ids.push_back(m->id);
    return ids;
}

// On every object, inactive ones too: the first component that casts to T, and the transform's place in
// its parent's children (or among the roots).
template <class T>
void ExpectOwnLookupsAgree(const World& world) {
    std::vector<const Object*> stack(world.roots().begin(), world.roots().end());
    for (std::size_t i = 0; i < world.roots().size(); ++i)
        ASSERT_EQ(world.roots()[i]->transform().siblingIndex(), static_cast<int>(i));
    while (!stack.empty()) {
        const Object* o = stack.back();
        stack.pop_back();
        T* first = nullptr;
        for (auto& c : o->components())
            if ((first = dynamic_cast<T*>(c.get()))) break;
        ASSERT_EQ(o->GetComponent<T>(), first) << o->name();
        const auto& children = o->transform().children();
        for (std::size_t i = 0; i < children.size(); ++i) {
            ASSERT_EQ(children[i]->siblingIndex(), static_cast<int>(i)) << o->name();
            stack.push_back(&children[i]->object());
        }
    }
}

Marker& Mark(Object& o, int id) {
    auto& m = o.AddComponent<Marker>();
    m.id = id;
    return m;
}

TEST(FindByType, FollowsSceneOrderNotCreationOrder) {
    World world;
    Object& a = world.CreateObject("a");
    Object& b = world.CreateObject("b");
    Mark(b, 4);
    Mark(world.CreateObject("a2", &a), 3);  // created after b, found before it
    Mark(a, 1);
    Mark(world.CreateObject("a1", &a), 2);
    world.Step();
    EXPECT_EQ(Ids(world.FindObjectsOfType<Marker>()), (std::vector<int>{1, 3, 2, 4}));
    a.Child(1)->transform().SetSiblingIndex(0);
    EXPECT_EQ(Ids(world.FindObjectsOfType<Marker>()), (std::vector<int>{1, 2, 3, 4}));
    a.transform().SetParent(&b.transform());
    EXPECT_EQ(Ids(world.FindObjectsOfType<Marker>()), (std::vector<int>{4, 1, 2, 3}));
    EXPECT_EQ(world.FindObjectOfType<Marker>()->id, 4);
}

TEST(FindByType, LeavesOutInactiveAndDestroyedObjectsButNotDisabledComponents) {
    World world;
    Object& shown = world.CreateObject("shown");
    Object& hidden = world.CreateObject("hidden");
    Mark(shown, 1).SetEnabled(false);
    Mark(world.CreateObject("under hidden", &hidden), 2);
    hidden.SetActive(false);
    Object& doomed = world.CreateObject("doomed");
    Mark(world.CreateObject("child", &doomed), 3);
    world.Step();
    world.Destroy(doomed);  // gone from the lookups at once, before the purge
    EXPECT_EQ(Ids(world.FindObjectsOfType<Marker>()), (std::vector<int>{1}));
    hidden.SetActive(true);
    EXPECT_EQ(Ids(world.FindObjectsOfType<Marker>()), (std::vector<int>{1, 2}));
    EXPECT_EQ(world.FindObjectOfType<Plain>(), nullptr);
}

// Random edits of a tree, each followed by a comparison of every lookup with a walk of the tree.
TEST(FindByType, AgreesWithAWalkOfTheTreeThroughRandomEdits) {
    World world;
    Random random(11);
    std::vector<Ref<Object>> objects;
    Object& templ = world.CreateObject("template", &world.templates());
    Mark(templ, 100);
    templ.AddComponent<SubMarker>();
    Mark(world.CreateObject("template child", &templ), 101);
    int nextId = 0;
    const auto pick = [&]() -> Object* {
        std::erase_if(objects, [](const Ref<Object>& o) { return !o; });
        if (objects.empty()) return nullptr;
        return objects[static_cast<std::size_t>(random.Range(0, static_cast<int>(objects.size())))].get();
    };
    for (int edit = 0; edit < 600; ++edit) {
        Object* target = pick();
        switch (random.Range(0, 10)) {
            case 0:
            case 1: {
                Object& o = world.CreateObject("o", random.Range(0, 3) == 0 ? nullptr : target);
                if (random.Range(0, 2) == 0) Mark(o, nextId++);
                if (random.Range(0, 4) == 0) o.AddComponent<SubMarker>().id = nextId++;
                if (random.Range(0, 4) == 0) o.AddComponent<Plain>();
                if (random.Range(0, 4) == 0) o.AddComponent<Late>();
                objects.emplace_back(o);
                break;
            }
            case 2:
                objects.emplace_back(world.Instantiate(templ, target));
                break;
            case 3:
                if (target) target->SetActive(!target->activeSelf());
                break;
            case 4:
                if (Object* other = pick(); target && other)
                    target->transform().SetParent(random.Range(0, 4) == 0 ? nullptr : &other->transform());
                break;
            case 5:
                if (target) target->transform().SetSiblingIndex(random.Range(0, 4));
                break;
            case 6:
                if (target && random.Range(0, 3) == 0) world.Destroy(*target);
                break;
            case 7:
                if (auto* m = target ? target->GetComponent<Marker>() : nullptr) {
                    if (random.Range(0, 2) == 0)
                        world.Destroy(*m);
                    else
                        m->SetEnabled(!m->enabled());
                }
                break;
            case 8:
                if (target) Mark(*target, nextId++);
                break;
            default:
                world.Step();
                break;
        }
        ASSERT_EQ(world.FindObjectsOfType<Marker>(), Walked<Marker>(world)) << "after edit " << edit;
        ASSERT_EQ(world.FindObjectsOfType<SubMarker>(), Walked<SubMarker>(world)) << "after edit " << edit;
        ASSERT_EQ(world.FindObjectsOfType<Plain>(), Walked<Plain>(world)) << "after edit " << edit;
        ASSERT_NO_FATAL_FAILURE(ExpectOwnLookupsAgree<Marker>(world)) << "after edit " << edit;
        ASSERT_NO_FATAL_FAILURE(ExpectOwnLookupsAgree<SubMarker>(world)) << "after edit " << edit;
        const auto walked = Walked<Marker>(world);
        ASSERT_EQ(world.FindObjectOfType<Marker>(), walked.empty() ? nullptr : walked.front());
    }
    EXPECT_FALSE(Walked<Late>(world).empty());
    EXPECT_EQ(world.FindObjectsOfType<Late>(), Walked<Late>(world));
}

}  // namespace
}  // namespace eng::test
