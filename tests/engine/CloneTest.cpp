/*
 * Copies object trees with World::Instantiate and compares the copy with the original. Part holds
 * references singly, in a list and inside a nested struct, and its Reflect names the fields that a
 * copy takes over. References that point into the copied tree must end up in the copy, while the
 * others stay as they were. The second test copies a staged template, which itself stays asleep.
 */
#include <gtest/gtest.h>

#include "engine/core/World.hpp"

namespace dw {
namespace {

class Part : public Behaviour {
public:
    // Has its own Reflect so that copying can reach the reference inside each element of a vector.
    struct Link {
        Ref<GameObject> target;
        float weight = 0;
        static void Reflect(RecordBuilder<Link>& r) { r.Field("target", &Link::target).Field("weight", &Link::weight); }
    };
    float speed = 1;
    std::string label;
    Ref<GameObject> object;
    Ref<Transform> transformRef;
    Ref<Part> sibling;
    std::vector<Ref<GameObject>> list;
    std::vector<Link> links;
    int untracked = 0;  // not reflected: a copy starts from the default

    static void Reflect(TypeBuilder<Part>& t) {
        t.Field("speed", &Part::speed)
            .Field("label", &Part::label)
            .Field("object", &Part::object)
            .Field("transform", &Part::transformRef)
            .Field("sibling", &Part::sibling)
            .Field("list", &Part::list)
            .Field("links", &Part::links);
    }
};

TEST(CloneTest, CopiesFieldsAndPointsInnerReferencesIntoTheCopy) {
    World world;
    GameObject* outside = world.CreateObject("outside");
    GameObject* root = world.CreateObject("root");
    GameObject* child = world.CreateObject("child", root);
    child->SetActive(false);
    auto* rootPart = root->AddComponent<Part>();
    auto* childPart = child->AddComponent<Part>();
    rootPart->speed = 7;
    rootPart->label = "hull";
    rootPart->untracked = 5;
    rootPart->object = child;
    rootPart->transformRef = &child->transform();
    rootPart->sibling = childPart;
    // One reference into the tree, one out of it and an empty one: in the copy they become the
    // copied child, the same outside object and null.
    rootPart->list = {child, outside, nullptr};
    rootPart->links = {{child, 0.5f}, {outside, 2}};
    childPart->object = outside;
    root->tag = "Player";
    root->layer = 6;

    // Position and rotation come from these arguments, not from the original, which was never
    // moved or turned.
    GameObject* copy = world.Instantiate(*root, Vector3{4, 2}, 30);
    ASSERT_NE(copy, root);
    GameObject* copyChild = &copy->transform().GetChild(0)->gameObject();
    auto* part = copy->GetComponent<Part>();
    auto* copyChildPart = copyChild->GetComponent<Part>();
    ASSERT_TRUE(part && copyChildPart);

    EXPECT_EQ(part->speed, 7);
    EXPECT_EQ(part->label, "hull");
    EXPECT_EQ(part->untracked, 0);
    EXPECT_EQ(copy->tag, "Player");
    EXPECT_EQ(copy->layer, 6);
    EXPECT_FALSE(copyChild->activeSelf());
    EXPECT_NEAR(copy->transform().position().x, 4, 1e-5f);
    EXPECT_NEAR(copy->transform().rotation(), 30, 1e-4f);

    EXPECT_EQ(part->object.get(), copyChild);
    EXPECT_EQ(part->transformRef.get(), &copyChild->transform());
    EXPECT_EQ(part->sibling.get(), copyChildPart);
    EXPECT_EQ(part->list[0].get(), copyChild);
    EXPECT_EQ(part->list[1].get(), outside) << "references outside the original are kept";
    EXPECT_EQ(part->list[2].get(), nullptr);
    EXPECT_EQ(part->links[0].target.get(), copyChild);
    EXPECT_EQ(part->links[0].weight, 0.5f);
    EXPECT_EQ(part->links[1].target.get(), outside);
    EXPECT_EQ(copyChildPart->object.get(), outside);
    EXPECT_EQ(rootPart->object.get(), child) << "the original is untouched";
}

TEST(CloneTest, CopyOfAStagedTemplateComesToLife) {
    World world;
    // Without a Reflect the count is not carried over, so the 1 in the copy comes from its own
    // Awake.
    struct Counter : Behaviour {
        int awakes = 0;
        void Awake() override { ++awakes; }
    };
    GameObject* templ = world.CreateStagedObject("template");
    auto* original = templ->AddComponent<Counter>();
    GameObject* copy = world.Instantiate(*templ);
    EXPECT_EQ(original->awakes, 0) << "a template is never awoken";
    EXPECT_EQ(copy->GetComponent<Counter>()->awakes, 1);
    // The search finds the living copy and passes over the staged original.
    EXPECT_TRUE(world.FindObjectsOfType<Counter>().size() == 1);
}

}  // namespace
}  // namespace dw
