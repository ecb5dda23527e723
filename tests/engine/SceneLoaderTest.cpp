/*
 * Writes small content folders, builds scene files from them into a world and checks the objects
 * that result. Further tests dump an object and load the text back, and run a table of broken
 * scenes that must each fail with a given message and leave nothing behind. Crew is the component
 * the scenes fill in, with fields of many kinds, and Loading ties a content folder, project, world
 * and template library together for one test. A test writes its files first and builds afterwards;
 * built objects stay staged until the world awakens them.
 */
#include <gtest/gtest.h>

#include "support/ContentFolder.hpp"
#include "engine/core/World.hpp"
#include "engine/data/ContentError.hpp"
#include "engine/data/SceneDumper.hpp"
#include "engine/data/SceneLoader.hpp"
#include "engine/data/SceneManager.hpp"
#include "engine/data/TemplateLibrary.hpp"

namespace dw {
namespace {

// The order matters: the names given in Crew's Reflect follow it, so the number 1 in a scene file
// loads as Angry.
enum class Mood { Calm, Angry };

// A component made for these tests. It does nothing at run time beyond counting Awake calls; its
// fields exist to be read from JSON and written back.
class Crew : public Behaviour {
public:
    // One entry of a list field, itself reflected by name. A key left out of the JSON keeps the
    // default given here, so {"wait": 1} loads with at as (0, 0), and a key not named in Reflect
    // is an error.
    struct Step {
        Vector2 at;
        float wait = 0;
        static void Reflect(RecordBuilder<Step>& r) { r.Field("at", &Step::at).Field("wait", &Step::wait); }
    };
    int count = 0;
    float speed = 0;
    bool brave = false;
    std::string motto;
    Vector2 heading;
    Vector3 spot;
    Color paint;
    Mood mood = Mood::Calm;
    // Written in a scene as an object path that starts at a root's name, such as "Ship/Mast/Top".
    // A path that leads nowhere fails the load.
    Ref<GameObject> buddy;
    // Also written as an object path, but it resolves to the Crew component on that object. Naming
    // an object without a Crew is an error.
    Ref<Crew> captain;
    // Filled from {"template": name}, and then points at the library's own template object, not at
    // a copy.
    Ref<GameObject> prefab;
    std::vector<Step> steps;
    std::vector<float> weights;
    // The name of a reflected method, held as plain text. CheckLoaded is what ties it to a method
    // that exists.
    std::string method;
    // One bit per layer number, written as a list of layer names or as a number from 0 to
    // 4294967295.
    std::uint32_t mask = 0;
    // Kept out of Reflect, so it only counts calls to Awake and is no key for scene files.
    int awakes = 0;

    // The texts given here are the keys used in scene files, so renaming one means changing the
    // JSON in the tests too. Mood lists its names in the order of the enum's values.
    static void Reflect(TypeBuilder<Crew>& t) {
        t.Field("count", &Crew::count)
            .Field("speed", &Crew::speed)
            .Field("brave", &Crew::brave)
            .Field("motto", &Crew::motto)
            .Field("heading", &Crew::heading)
            .Field("spot", &Crew::spot)
            .Field("paint", &Crew::paint)
            .Field("mood", &Crew::mood, {"Calm", "Angry"})
            .Field("buddy", &Crew::buddy)
            .Field("captain", &Crew::captain)
            .Field("prefab", &Crew::prefab)
            .Field("steps", &Crew::steps)
            .Field("weights", &Crew::weights)
            .Field("method", &Crew::method)
            .Field("mask", &Crew::mask)
            .Method("Wave", &Crew::Wave);
    }
    void Wave() {}
    void Awake() override { ++awakes; }
    // An empty result accepts the component; any other text becomes the load error, after the
    // component's place in the file. The lookup goes through the methods registered in Reflect, so
    // "Wave" passes and "Dance" is refused. An unset method is accepted, because scenes may leave
    // the field out.
    std::string CheckLoaded() const override {
        if (method.empty() || type().FindMethod(method)) return {};
        return "no method \"" + method + "\" on Crew";
    }
};
DW_COMPONENT(Crew);

// Member order is part of the design: content must exist before the constructor loads the project
// from it, and world and project before templates, which takes both. Destruction runs the other
// way, so the library goes before the world and project it was given.
struct Loading {
    ContentFolder content;
    Project project;
    World world;
    TemplateLibrary templates{world, project};
    Loading() : project(content.LoadProject()) {}
    // Each call makes a new loader over the same world and library, so two builds in one test
    // share their templates and their objects live side by side in one world.
    std::vector<GameObject*> Build(const std::string& file) {
        return SceneLoader(world, project, templates).Build(file);
    }
};

TEST(SceneLoaderTest, LoadsObjectsFieldsReferencesAndTemplates) {
    Loading l;
    // The buddy path starts with the template root's own name, Boat. The scene renames its copy to
    // Escort, so the reference cannot be found by that path among the finished scene's objects and
    // has to be carried over into the copy.
    l.content.Write("templates/boat.json", R"({"objects": [{"name": "Boat", "layer": "Enemy",
        "components": [{"type": "Crew", "count": 2, "buddy": "Boat/Deck"}],
        "children": [{"name": "Deck", "position": [0, 1]}]}]})");
    l.content.Write("scenes/a.json", R"({"objects": [
        {"name": "Ship", "tag": "Player", "layer": "Player", "position": [1, 2, 3], "rotation": 45, "scale": [2, 3],
         "components": [{"type": "Crew", "count": 3, "speed": 1.5, "brave": true, "motto": "ahoy",
                         "heading": [1, 0], "spot": [1, 2, 3], "paint": "#ff000080", "mood": "Angry",
                         "buddy": "Ship/Mast/Top", "captain": "Ship", "prefab": {"template": "boat"},
                         "steps": [{"at": [1, 1], "wait": 0.5}, {"at": [2, 2]}], "weights": [1, 2.5],
                         "method": "Wave", "mask": ["Player", "Enemy"]}],
         "children": [{"name": "Mast", "active": false, "children": [{"name": "Top"}]}]},
        {"template": "boat", "name": "Escort", "position": [5, 0], "override": [{"type": "Crew", "count": 9}]}
    ]})");
    auto roots = l.Build("scenes/a.json");
    ASSERT_EQ(roots.size(), 2u);
    GameObject& ship = *roots[0];
    EXPECT_TRUE(ship.staged());
    auto* crew = ship.GetComponent<Crew>();
    ASSERT_NE(crew, nullptr);
    EXPECT_EQ(crew->awakes, 0) << "staged objects wait for Awaken";
    EXPECT_EQ(ship.tag, "Player");
    EXPECT_EQ(ship.layer, 1);
    EXPECT_EQ(ship.transform().position(), (Vector3{1, 2, 3}));
    // A scale given as two numbers gets 1 for z, so [2, 3] leaves depth unscaled.
    EXPECT_EQ(ship.transform().localScale(), (Vector3{2, 3, 1}));
    EXPECT_EQ(crew->count, 3);
    EXPECT_FLOAT_EQ(crew->speed, 1.5f);
    EXPECT_TRUE(crew->brave);
    EXPECT_EQ(crew->motto, "ahoy");
    EXPECT_EQ(crew->spot, (Vector3{1, 2, 3}));
    // The last pair of digits in "#ff000080" is the alpha: 0x80 is 128, and 128 / 255 is about
    // 0.502.
    EXPECT_NEAR(crew->paint.a, 128 / 255.0f, 1e-6f);
    EXPECT_EQ(crew->mood, Mood::Angry);
    // Find starts below the ship, so the path here lacks the leading "Ship/" that the scene file
    // needs. Top is reached although its parent Mast is inactive.
    EXPECT_EQ(crew->buddy.get(), &ship.transform().Find("Mast/Top")->gameObject());
    EXPECT_EQ(crew->captain.get(), crew);
    EXPECT_EQ(crew->prefab.get(), &l.templates.Get("boat"));
    ASSERT_EQ(crew->steps.size(), 2u);
    EXPECT_EQ(crew->steps[1].at, (Vector2{2, 2}));
    EXPECT_EQ(crew->weights, (std::vector<float>{1, 2.5f}));
    // Player is layer 1 and Enemy is layer 2, so the list sets bits 1 and 2: 2 + 4 = 6, or 0b110.
    EXPECT_EQ(crew->mask, 0b110u);
    EXPECT_FALSE(ship.transform().Find("Mast")->gameObject().activeSelf());

    GameObject& escort = *roots[1];
    EXPECT_EQ(escort.name, "Escort");
    // The scene gives the copy no layer of its own, so Enemy, layer 2, comes from the template.
    EXPECT_EQ(escort.layer, 2);
    EXPECT_EQ(escort.GetComponent<Crew>()->count, 9);
    EXPECT_EQ(escort.GetComponent<Crew>()->buddy.get(), &escort.transform().Find("Deck")->gameObject())
        << "a template's inner reference points into each copy";
    EXPECT_EQ(l.templates.Get("boat").GetComponent<Crew>()->count, 2) << "overrides leave the template alone";

    l.world.Awaken(ship);
    EXPECT_EQ(crew->awakes, 1);
}

// An override says what the copy holds: null empties a reference and a list
// replaces the template's list whole, as they would in a full object.
TEST(SceneLoaderTest, OverrideNullAndListsReplaceWhatTheTemplateHad) {
    Loading l;
    l.content.Write("templates/plain.json", R"({"objects": [{"name": "plain"}]})");
    // Each overridden field starts out filled here; otherwise a null that was ignored would look
    // the same as one that was applied.
    l.content.Write("templates/boat.json", R"({"objects": [{"name": "Boat", "components": [{"type": "Crew",
        "prefab": {"template": "plain"}, "captain": "Boat", "steps": [{"at": [5, 5], "wait": 2}]}]}]})");
    l.content.Write("scenes/a.json", R"({"objects": [{"template": "boat", "override": [{"type": "Crew",
        "prefab": null, "captain": null, "steps": [{"wait": 1}]}]}]})");
    auto* crew = l.Build("scenes/a.json")[0]->GetComponent<Crew>();
    EXPECT_EQ(crew->prefab.get(), nullptr);
    EXPECT_EQ(crew->captain.get(), nullptr);
    ASSERT_EQ(crew->steps.size(), 1u);
    // The template's step had at as (5, 5). Merging the lists entry by entry would have kept that
    // value; (0, 0) shows that the entry was built afresh from Step's defaults.
    EXPECT_EQ(crew->steps[0].at, (Vector2{0, 0}));
    EXPECT_EQ(crew->steps[0].wait, 1.0f);
}

TEST(SceneDumperTest, DumpLoadsBackToTheSameObjects) {
    Loading l;
    l.content.Write("templates/boat.json", R"({"objects": [{"name": "Boat"}]})");
    // Some values use a form other than the usual one, such as a colour as four numbers and the
    // mood as 1, so the first dump has to settle on its own way of writing them.
    l.content.Write("scenes/a.json", R"({"objects": [{"name": "Ship", "tag": "Player", "layer": "Enemy",
        "position": [1, 2], "rotation": 30, "scale": [1, -1],
        "components": [{"type": "Crew", "count": 3, "paint": [0.5, 0.25, 1, 1], "mood": 1, "buddy": "Ship/Mast",
                        "captain": "Ship", "prefab": {"template": "boat"}, "steps": [{"at": [1, 1], "wait": 0.5}],
                        "weights": [1, 2], "enabled": false}],
        "children": [{"name": "Mast", "active": false}]}]})");
    GameObject& ship = *l.Build("scenes/a.json")[0];
    std::string dumped = SceneDumper().Dump(ship);
    l.content.Write("scenes/b.json", dumped);
    // The first Ship is still in the world, so two roots now share the name. Paths in b.json must
    // resolve among the objects of that file, which the buddy check below confirms.
    GameObject& again = *l.Build("scenes/b.json")[0];
    // Dumps are compared with each other, not with a.json, whose layout and spellings may differ.
    // Equal text alone would miss a field that both dumps dropped, so the checks that follow read
    // values from the reloaded object.
    EXPECT_EQ(SceneDumper().Dump(again), dumped);
    auto* crew = again.GetComponent<Crew>();
    EXPECT_FALSE(crew->enabled());
    EXPECT_EQ(crew->mood, Mood::Angry);
    EXPECT_EQ(crew->buddy.get(), &again.transform().Find("Mast")->gameObject());
    EXPECT_EQ(crew->prefab.get(), &l.templates.Get("boat"));
    EXPECT_NE(dumped.find("\"mood\": \"Angry\""), std::string::npos) << dumped;
}

// One broken file and the error it must give. The place in a message is a path counted from 0:
// /objects/1/components/1/speed is the second component of the second object. An error inside a
// template is appended to the place that asked for it, so a chain of templates reads from the
// scene inwards. The pointers must outlive the test run, which string literals and the constant
// strings below do.
struct BrokenCase {
    const char* name;
    const char* file;      // written as scenes/broken.json unless it names a template
    const char* message;   // the error's text, or its start where the rest comes from a library
};
// GoogleTest finds this by argument-dependent lookup and shows the case's name where it would
// otherwise print the struct's raw bytes.
void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.name; }

std::string Repeated(const std::string& piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += piece;
    return text;
}
// Deep enough to overflow the stack of any recursive reader (or printer) of the value.
const std::string kDeep =
    R"({"objects": [{"components": [{"type": "Crew", "count": )" + Repeated("[", 100000) + Repeated("]", 100000) + "}]}]}";
// A flat list of 100,001 numbers: long, but shallow enough to pass the depth limit and reach the
// field's type check. Both this string and the deep one must stay above the table, which takes
// their c_str() while it is initialised; within one source file such objects are set up in order
// of definition.
const std::string kHugeValue =
    R"({"objects": [{"components": [{"type": "Crew", "count": [)" + Repeated("1, ", 100000) + "1]}]}]}";

class BrokenFile : public ::testing::TestWithParam<BrokenCase> {};

// Runs once per row of kBroken, with a fresh content folder and world each time.
TEST_P(BrokenFile, NamesTheFileAndThePlaceAndLeavesNothingBehind) {
    const BrokenCase& c = GetParam();
    Loading l;
    l.content.Write("scenes/broken.json", c.file);
    // Four of these five templates fail when used, each in its own way: a wrong value, two roots,
    // a missing child template and a reference to itself. Only "plain" loads. Cases that name none
    // of them must still report their own error, so an unused broken template must not disturb a
    // scene.
    l.content.Write("templates/bad.json", R"({"objects": [{"components": [{"type": "Crew", "count": "many"}]}]})");
    l.content.Write("templates/plain.json", R"({"objects": [{"name": "plain"}]})");
    l.content.Write("templates/two.json", R"({"objects": [{"name": "a"}, {"name": "b"}]})");
    l.content.Write("templates/outer.json", R"({"objects": [{"name": "outer", "children": [{"template": "nothing"}]}]})");
    l.content.Write("templates/self.json", R"({"objects": [{"components": [{"type": "Crew", "prefab": {"template": "self"}}]}]})");
    try {
        l.Build("scenes/broken.json");
        // FAIL returns from the test at once, so the check for leftovers is skipped when no error
        // came. An exception of another type is not caught here and GoogleTest reports it as a
        // failure.
        FAIL() << "no error for " << c.file;
    } catch (const ContentError& e) {
        // Cutting the text to the expected length makes this a prefix match, for messages that end
        // in a library's words or a path that changes from run to run. An error shorter than
        // expected is compared whole and fails.
        EXPECT_EQ(std::string(e.what()).substr(0, std::string(c.message).size()), c.message);
        // The limit matters most for HugeValueQuotedShort, whose bad value is about 300,000
        // characters long.
        EXPECT_LT(std::string(e.what()).size(), 400u) << "quotes bad values briefly";
    }
    // A load can fail after some objects already exist: in BrokenTemplate the valid root "ok"
    // comes before the bad one. Only persistent roots may remain.
    for (GameObject* root : l.world.roots()) EXPECT_TRUE(root->persistent()) << root->name << " was left behind";
}

// Several numbers are picked to look valid if they were cut to a smaller type. 4294967297 is 2^32
// + 1 and would wrap to 1, which is a real mood and a real layer; 4294967296 would wrap to an
// empty mask; 18446744073709551615 would turn into -1 as a signed 64-bit integer. 2147483648 is
// just one past the largest int. Each must be refused, not wrapped.
const BrokenCase kBroken[] = {
    // A content file named any file the player could read.
    {"SpriteOutsideTheContent", R"({"objects": [{"components": [{"type": "SpriteRenderer", "sprite": "../../secret.svg"}]}]})",
     "scenes/broken.json: /objects/0/components/0/sprite: cannot load \"../../secret.svg\": names a file outside the content folder"},
    {"SoundByAnAbsoluteName", R"({"objects": [{"components": [{"type": "AudioSource", "clip": "/etc/passwd"}]}]})",
     "scenes/broken.json: /objects/0/components/0/clip: cannot load \"/etc/passwd\": names a file outside the content folder"},
    {"FontOutsideTheContent", R"({"objects": [{"components": [{"type": "Text", "font": "../../../usr/share/fonts/x.ttf"}]}]})",
     "scenes/broken.json: /objects/0/components/0/font: cannot load \"../../../usr/share/fonts/x.ttf\": names a file outside"},
    {"AnimatorOutsideTheContent", R"({"objects": [{"components": [{"type": "Animator", "controller": "a/../../b.anim.json"}]}]})",
     "scenes/broken.json: /objects/0/components/0/controller: cannot load \"a/../../b.anim.json\": names a file outside"},
    {"NotJson", "{\"objects\": [", "scenes/broken.json: not valid JSON: "},
    {"NoObjectList", R"({"things": []})", "scenes/broken.json: expected an object {\"objects\": [...]}, got {\"things\": []}"},
    {"UnknownRootKey", R"({"objects": [], "object": []})", "scenes/broken.json: /object: unknown key"},
    {"NestedTooDeep", kDeep.c_str(), "scenes/broken.json: nested deeper than 100 levels"},
    {"NumberBeyondADouble", R"({"objects": [{"rotation": 1e400}]})", "scenes/broken.json: a value cannot be read: "},
    {"NumberBeyondAFloat", R"({"objects": [{"components": [{"type": "Crew", "speed": 1e300}]}]})",
     "scenes/broken.json: /objects/0/components/0/speed: expected a number within the range of a float, got 1e+300"},
    {"IntegerBeyondAnInt", R"({"objects": [{"components": [{"type": "Crew", "count": 2147483648}]}]})",
     "scenes/broken.json: /objects/0/components/0/count: expected an integer from -2147483648 to 2147483647, got 2147483648"},
    {"IntegerBeyondAnInt64", R"({"objects": [{"components": [{"type": "Crew", "count": 18446744073709551615}]}]})",
     "scenes/broken.json: /objects/0/components/0/count: expected an integer, got 18446744073709551615"},
    {"EnumBeyondAnInt", R"({"objects": [{"components": [{"type": "Crew", "mood": 4294967297}]}]})",
     "scenes/broken.json: /objects/0/components/0/mood: expected an integer from"},
    {"LayerThatWrapsToAGoodOne", R"({"objects": [{"layer": 4294967297}]})",
     "scenes/broken.json: /objects/0/layer: unknown layer 4294967297"},
    {"MaskBeyond32Bits", R"({"objects": [{"components": [{"type": "Crew", "mask": 4294967296}]}]})",
     "scenes/broken.json: /objects/0/components/0/mask: expected a list of layer names or a mask from 0 to 4294967295"},
    {"HugeValueQuotedShort", kHugeValue.c_str(),
     "scenes/broken.json: /objects/0/components/0/count: expected an integer, got [1, 1, 1, 1"},
    {"UnknownKeyBesideATemplateReference",
     R"({"objects": [{"components": [{"type": "Crew", "prefab": {"template": "plain", "name": "x"}}]}]})",
     "scenes/broken.json: /objects/0/components/0/prefab: expected null, an object path or {\"template\": name}"},
    {"WrongNumber", R"({"objects": [{}, {"components": [{"type": "Crew"}, {"type": "Crew", "speed": "fast"}]}]})",
     "scenes/broken.json: /objects/1/components/1/speed: expected a number, got \"fast\""},
    {"UnknownType", R"({"objects": [{"components": [{"type": "Kraken"}]}]})",
     "scenes/broken.json: /objects/0/components/0/type: unknown component type \"Kraken\""},
    {"UnknownField", R"({"objects": [{"components": [{"type": "Crew", "sped": 1}]}]})",
     "scenes/broken.json: /objects/0/components/0/sped: unknown field"},
    {"UnknownObjectKey", R"({"objects": [{"nmae": "x"}]})", "scenes/broken.json: /objects/0/nmae: unknown key"},
    {"IntegerExpected", R"({"objects": [{"components": [{"type": "Crew", "count": 2.5}]}]})",
     "scenes/broken.json: /objects/0/components/0/count: expected an integer, got 2.5"},
    {"BadVector", R"({"objects": [{"position": [1]}]})",
     "scenes/broken.json: /objects/0/position: expected [x, y] or [x, y, z], got [1]"},
    {"BadColour", R"({"objects": [{"components": [{"type": "Crew", "paint": "#12"}]}]})",
     "scenes/broken.json: /objects/0/components/0/paint: expected a colour \"#rrggbb\" or \"#rrggbbaa\", got \"#12\""},
    {"UnknownEnumName", R"({"objects": [{"components": [{"type": "Crew", "mood": "Sleepy"}]}]})",
     "scenes/broken.json: /objects/0/components/0/mood: expected an integer or one of Calm, Angry, got \"Sleepy\""},
    {"BadRecordField", R"({"objects": [{"components": [{"type": "Crew", "steps": [{"at": [0, 0]}, {"when": 1}]}]}]})",
     "scenes/broken.json: /objects/0/components/0/steps/1/when: unknown field"},
    {"MissingPath", R"({"objects": [{"name": "a", "components": [{"type": "Crew", "buddy": "a/b"}]}]})",
     "scenes/broken.json: /objects/0/components/0/buddy: no object at the path \"a/b\""},
    {"PathWithoutTheComponent", R"({"objects": [{"name": "a", "components": [{"type": "Crew", "captain": "b"}]}, {"name": "b"}]})",
     "scenes/broken.json: /objects/0/components/0/captain: \"b\" has no component of the type this field needs"},
    {"UnknownLayerInAMask", R"({"objects": [{"components": [{"type": "Crew", "mask": ["Player", "Sky"]}]}]})",
     "scenes/broken.json: /objects/0/components/0/mask/1: unknown layer \"Sky\" (not in project.json)"},
    {"UnknownTag", R"({"objects": [{"tag": "Pirate"}]})",
     "scenes/broken.json: /objects/0/tag: unknown tag \"Pirate\" (not in project.json)"},
    {"UnknownLayer", R"({"objects": [{"layer": "Sky"}]})",
     "scenes/broken.json: /objects/0/layer: unknown layer \"Sky\" (not in project.json)"},
    {"MissingTemplate", R"({"objects": [{"template": "nothing"}]})",
     "scenes/broken.json: /objects/0/template: template \"nothing\": templates/nothing.json: cannot open the file "},
    {"MissingTemplateInAField",
     R"({"objects": [{"components": [{"type": "Crew", "prefab": {"template": "nothing"}}]}]})",
     "scenes/broken.json: /objects/0/components/0/prefab/template: template \"nothing\": templates/nothing.json: "
     "cannot open the file "},
    {"MissingTemplateInsideATemplate", R"({"objects": [{"template": "outer"}]})",
     "scenes/broken.json: /objects/0/template: template \"outer\": templates/outer.json: /objects/0/children/0/template: "
     "template \"nothing\": templates/nothing.json: cannot open the file "},
    {"BrokenTemplate", R"({"objects": [{"name": "ok"}, {"template": "bad"}]})",
     "scenes/broken.json: /objects/1/template: template \"bad\": "
     "templates/bad.json: /objects/0/components/0/count: expected an integer, got \"many\""},
    {"TemplateWithTwoRoots", R"({"objects": [{"template": "two"}]})",
     "scenes/broken.json: /objects/0/template: template \"two\": "
     "templates/two.json: /objects: a template file holds exactly one root object"},
    {"TemplateInsideItself", R"({"objects": [{"template": "self"}]})",
     "scenes/broken.json: /objects/0/template: template \"self\": templates/self.json: "
     "/objects/0/components/0/prefab/template: template \"self\": templates/self.json: the template contains itself"},
    {"TemplatePathEscapes", R"({"objects": [{"template": "../scenes/broken"}]})",
     "scenes/broken.json: /objects/0/template: template \"../scenes/broken\": "
     "templates/../scenes/broken.json: not a valid template name"},
    {"OverrideOfAMissingComponent", R"({"objects": [{"template": "plain", "override": [{"type": "Crew"}]}]})",
     "scenes/broken.json: /objects/0/override/0/type: the template has no component \"Crew\""},
    {"FailedCheck", R"({"objects": [{"components": [{"type": "Crew", "method": "Dance"}]}]})",
     "scenes/broken.json: /objects/0/components/0: no method \"Dance\" on Crew"},
};

// The case name becomes the last part of the test's name, so it must be unique in the table and
// hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(Loader, BrokenFile, ::testing::ValuesIn(kBroken),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dw
