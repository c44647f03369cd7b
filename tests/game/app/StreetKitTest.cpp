/*
 * Checks the street pieces, the street level and the two showroom scenes by loading them and
 * measuring what they draw. The fixture registers the component types before a test loads anything
 * into its world. The three layout tests place the street level and reduce its meshes to boxes
 * along the world axes. From these they look for faces in one plane, for lines of sight from the
 * camera to the back lane, and for cars that overlap other things. The remaining tests look at the
 * components of the loaded pieces and scenes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Content.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/render/Light.h"
#include "engine/render/MannequinRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/app/Registration.h"
#include "game/effects/MovingCar.h"

namespace {

// Gives the way from the root down to the object, so that a failure can tell apart the many pieces
// that bear the same name.
std::string PathOf(const engine::GameObject& go) {
    std::string path = go.name;
    for (const engine::Transform* t = go.transform().parent(); t; t = t->parent()) path = t->gameObject().name + "/" + path;
    return path;
}

// The world box of a box mesh standing square to the world axes; nothing for a turned one.
std::optional<engine::Bounds> SquareBox(const engine::MeshRenderer& r) {
    // Only for a box do the bounds coincide with its faces; another shape's bounds would report
    // faces that are not drawn.
    if (r.mesh != engine::MeshKind::Box) return std::nullopt;
    const glm::mat4 m = r.meshToWorld();
    for (int axis = 0; axis < 3; ++axis) {
        // A column of the matrix is where one of the mesh's own axes points, and normalizing takes
        // the scale out. A box turned by 90 degrees still has a largest part of 1 and passes; at
        // 45 degrees it is about 0.71 and the box is left out. The tolerance lets through a turn
        // of about 0.8 degrees.
        const glm::vec3 d = glm::abs(glm::normalize(glm::vec3(m[axis])));
        if (std::max({d.x, d.y, d.z}) < 1.0f - 1e-4f) return std::nullopt;
    }
    return r.bounds();
}

// How far the two boxes share each axis (negative when they are apart).
glm::vec3 Shared(const engine::Bounds& a, const engine::Bounds& b) { return glm::min(a.max, b.max) - glm::max(a.min, b.min); }

// Whether the straight line from a to b passes through the box.
bool Crosses(const glm::vec3& a, const glm::vec3& b, const engine::Bounds& box) {
    // The line is followed as a share of its length, 0 at a and 1 at b. Starting from these limits
    // rules out boxes that lie behind a or beyond b. With z going from 10 to -14 and a box from -8
    // to -4, the z axis gives 0.75 and about 0.58, so the line is between those faces from 0.58 to
    // 0.75.
    float enter = 0.0f;
    float leave = 1.0f;
    for (int axis = 0; axis < 3; ++axis) {
        const float d = b[axis] - a[axis];
        // A line that does not move along this axis would divide by almost zero. It is either
        // outside the box for its whole length, or this axis sets no limit.
        if (std::abs(d) < 1e-6f) {
            if (a[axis] < box.min[axis] || a[axis] > box.max[axis]) return false;
            continue;
        }
        const float t0 = (box.min[axis] - a[axis]) / d;
        const float t1 = (box.max[axis] - a[axis]) / d;
        // When the line runs towards smaller values the box's max face is met first, so the two
        // shares are ordered before they narrow the range.
        enter = std::max(enter, std::min(t0, t1));
        leave = std::min(leave, std::max(t0, t1));
    }
    // The line is inside only while it is within the limits of all three axes at once. Being
    // strict, this does not count a corner touched at a single point.
    return enter < leave;
}

// A new fixture is made for each test, so each has its own world and objects placed by one test
// cannot disturb the measurements of another.
class StreetKit : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetQuiet(true);
        // Prefabs name their components by type, so the types must be known before the first one
        // is loaded.
        RegisterAllTypes();
    }
    engine::World world;
};

// The pieces are taken from the folder rather than from a list, so a newly added prefab is checked
// without a change here.
TEST_F(StreetKit, EveryPieceLoadsAndDrawsOnTheEnvironmentLayer) {
    const int environment = engine::Layers::NameToLayer("Environment");
    int pieces = 0;
    for (const auto& entry : std::filesystem::directory_iterator(engine::Content::Path("prefabs/street"))) {
        const std::string name = "street/" + entry.path().stem().string();
        engine::GameObject& piece = world.scenes().Prefab(name);
        std::vector<engine::MeshRenderer*> renderers = piece.GetComponentsInChildren<engine::MeshRenderer>(true);
        EXPECT_FALSE(renderers.empty()) << name;
        // A piece with render settings on its root is a lighting prefab, whose meshes are excused
        // from the layer check.
        const bool lighting = piece.GetComponent<engine::RenderSettings>() != nullptr;
        // The sky belongs to the lighting; everything else is street.
        for (engine::MeshRenderer* r : renderers) {
            if (!lighting) {
                EXPECT_EQ(r->gameObject().layer(), environment) << name << " / " << r->gameObject().name;
            }
        }
        ++pieces;
    }
    // Guards the loop itself: with an almost empty folder it would find nothing wrong and pass.
    EXPECT_GE(pieces, 14);
}

TEST_F(StreetKit, DayAndNightBringASunSettingsAndASky) {
    for (const char* name : {"street/daylight", "street/night"}) {
        engine::GameObject& lighting = world.scenes().Prefab(name);
        const engine::RenderSettings* settings = lighting.GetComponent<engine::RenderSettings>();
        // The pointer is used on the next line, so the test has to stop here if it is null; the
        // plain checks go on.
        ASSERT_NE(settings, nullptr) << name;
        EXPECT_TRUE(settings->fog) << name;
        const engine::Light* sun = lighting.GetComponentInChildren<engine::Light>(true);
        ASSERT_NE(sun, nullptr) << name;
        EXPECT_NE(sun->shadows, engine::LightShadows::None) << name;
        ASSERT_NE(lighting.transform().Find("Sky"), nullptr) << name;
    }
    const auto* day = world.scenes().Prefab("street/daylight").GetComponent<engine::RenderSettings>();
    const auto* night = world.scenes().Prefab("street/night").GetComponent<engine::RenderSettings>();
    // Only red and green are added up, so a strong blue in the night's ambient light cannot upset
    // the comparison.
    EXPECT_GT(day->ambientLight.r + day->ambientLight.g, night->ambientLight.r + night->ambientLight.g);
}

// Two faces in one plane facing the same way flicker through each other as the camera
// moves (faces back to back are culled and harmless): building fronts side by side, a
// cornice end on the next front, one tower's side on another's.
TEST_F(StreetKit, NoTwoBoxesOfTheShippedStreetLieFaceOnFace) {
    const engine::GameObject& street = world.Instantiate(world.scenes().Prefab("levels/street_level"));
    struct Box {
        std::string path;
        engine::Bounds bounds;
    };
    std::vector<Box> boxes;
    for (const engine::MeshRenderer* r : street.GetComponentsInChildren<engine::MeshRenderer>()) {
        if (const auto b = SquareBox(*r)) boxes.push_back({PathOf(r->gameObject()), *b});
    }
    // With few or no boxes the pair loop would pass without having checked anything.
    ASSERT_GT(boxes.size(), 50u);
    constexpr float kSamePlane = 1e-3f;
    for (size_t i = 0; i < boxes.size(); ++i) {
        for (size_t j = i + 1; j < boxes.size(); ++j) {
            const engine::Bounds& a = boxes[i].bounds;
            const engine::Bounds& b = boxes[j].bounds;
            const glm::vec3 shared = Shared(a, b);
            for (int axis = 0; axis < 3; ++axis) {
                // The other two axes, which span the face: for axis 1 (y) they are 2 (z) and 0
                // (x).
                const int u = (axis + 1) % 3;
                const int v = (axis + 2) % 3;
                // Faces in one plane only flicker where they cover each other, so the boxes must
                // overlap along both directions of the face. Boxes that merely meet at an edge are
                // let through.
                if (shared[u] <= kSamePlane || shared[v] <= kSamePlane) continue;
                // Low is compared with low and high with high, as only those faces look the same
                // way. Boxes spanning z 0 to 4 and 1 to 4 share their high face and fail; with x 0
                // to 5 and 5 to 9 they stand back to back and pass.
                const bool lows = std::abs(a.min[axis] - b.min[axis]) < kSamePlane;
                const bool highs = std::abs(a.max[axis] - b.max[axis]) < kSamePlane;
                EXPECT_FALSE(lows || highs) << boxes[i].path << " and " << boxes[j].path << " share a face across axis " << axis
                                            << " at " << (lows ? a.min[axis] : a.max[axis]);
            }
        }
    }
}

// The traffic drives a back street behind the buildings. The fighting camera (2 m up,
// 10 m out) sees the near lane between them, well inside its view and over a drawn road,
// from nearly everywhere along the fight: a few steps at most from any place it stands.
TEST_F(StreetKit, TheBackStreetTrafficShowsBetweenTheBuildingsAllAlongTheFight) {
    const engine::GameObject& street = world.Instantiate(world.scenes().Prefab("levels/street_level"));
    std::vector<engine::Bounds> walls;
    std::vector<engine::Bounds> backRoads;
    for (const engine::MeshRenderer* r : street.GetComponentsInChildren<engine::MeshRenderer>()) {
        const engine::Bounds b = r->bounds();
        // Only what is taller than 3 counts as blocking the view; lower things are ignored even
        // where a line passes through them.
        if (b.size().y > 3.0f) walls.push_back(b);
        // A back road has its top at ground height and reaches across z -14, the depth of the lane
        // that is aimed at below.
        if (std::abs(b.max.y) < 1e-3f && b.min.z < -14.0f && b.max.z > -14.0f) backRoads.push_back(b);
    }
    ASSERT_FALSE(backRoads.empty());
    // Tries points of the lane every quarter metre, up to 12 m to either side of the camera, and
    // is content with the first that lies over a road and has no wall in the way.
    const auto inSight = [&](float eye) {
        constexpr float kHalfView = 12.0f;  // of the lane, short of the screen's edges
        const glm::vec3 from{eye, 2.0f, 10.0f};
        for (float x = eye - kHalfView; x <= eye + kHalfView; x += 0.25f) {
            const glm::vec3 car{x, 0.8f, -14.0f};
            const bool overRoad = std::any_of(backRoads.begin(), backRoads.end(),
                                              [&](const engine::Bounds& b) { return b.min.x <= x && x <= b.max.x; });
            if (overRoad && std::none_of(walls.begin(), walls.end(), [&](const engine::Bounds& b) { return Crosses(from, car, b); })) {
                return true;
            }
        }
        return false;
    };
    constexpr float kLongestBlind = 10.0f;
    float blind = 0.0f;
    for (float eye = -60.0f; eye <= 60.0f; eye += 1.0f) {
        // The eye moves 1 m at a time, so the count of blind places is also their length. Ten in a
        // row are allowed; the eleventh fails, and one place with a view starts the count again.
        blind = inSight(eye) ? 0.0f : blind + 1.0f;
        EXPECT_LE(blind, kLongestBlind) << "no traffic in sight for the last " << blind << " m up to x " << eye;
    }
}

TEST_F(StreetKit, ParkedCarsStandClearOfEachOtherAndOfTheStreetFurniture) {
    const engine::GameObject& street = world.Instantiate(world.scenes().Prefab("levels/street_level"));
    std::vector<const engine::GameObject*> cars;
    for (const engine::Transform* t : street.GetComponentsInChildren<engine::Transform>()) {
        // Cars are known by this exact name, so renaming them in the level makes the count below
        // fail.
        if (t->gameObject().name == "Parked Car") cars.push_back(&t->gameObject());
    }
    ASSERT_GE(cars.size(), 5u);
    const std::vector<engine::MeshRenderer*> renderers = street.GetComponentsInChildren<engine::MeshRenderer>();
    for (const engine::GameObject* car : cars) {
        std::optional<engine::Bounds> body;
        for (const engine::MeshRenderer* r : car->GetComponentsInChildren<engine::MeshRenderer>()) {
            const engine::Bounds b = r->bounds();
            // The first part becomes the box and each further part widens it, so no made-up
            // starting box can distort the result.
            body = body ? engine::Bounds{glm::min(body->min, b.min), glm::max(body->max, b.max)} : b;
        }
        ASSERT_TRUE(body.has_value());
        for (const engine::MeshRenderer* r : renderers) {
            // The list holds the whole street, this car's own parts included, and those lie inside
            // its box.
            if (r->transform().IsChildOf(car->transform())) continue;
            const engine::Bounds other = r->bounds();
            if (other.max.y <= body->min.y + 1e-3f) continue;  // the pavement it stands on
            const glm::vec3 shared = Shared(*body, other);
            // Two boxes collide only when they overlap along all three axes; touching within a
            // thousandth is allowed. A part that stands at an angle is measured by its enclosing
            // box, which takes more room than the part does.
            EXPECT_FALSE(shared.x > 1e-3f && shared.y > 1e-3f && shared.z > 1e-3f)
                << "the car at x " << body->center().x << " runs into " << PathOf(r->gameObject()) << " at x "
                << other.center().x;
        }
    }
}

// The world is not stepped after the load, so the animator states compared here are those the
// fighters have as soon as the scene is loaded.
TEST_F(StreetKit, TheShowroomHasThreeAnimatedFightersSparksTrafficAndNineLines) {
    world.scenes().LoadSceneNow("showroom");
    const auto mannequins = world.FindObjectsOfType<engine::MannequinRenderer>();
    ASSERT_EQ(mannequins.size(), 3u);
    std::set<std::string> looks;
    std::set<std::string> states;
    for (const engine::MannequinRenderer* m : mannequins) {
        ASSERT_NE(m->look, nullptr);
        looks.insert(m->look->key);
        const engine::Animator* animator = m->GetComponent<engine::Animator>();
        ASSERT_NE(animator, nullptr);
        states.insert(animator->currentStateName());
    }
    EXPECT_EQ(looks.size(), 3u) << "three colour schemes";
    EXPECT_EQ(states, (std::set<std::string>{"Idle", "Walk", "Jab"}));
    EXPECT_EQ(world.FindObjectsOfType<engine::ParticleSystem>().size(), 1u);
    EXPECT_EQ(world.FindObjectsOfType<MovingCar>().size(), 1u);

    engine::GameObject* panel = engine::GameObject::Find("TextPanel");
    ASSERT_NE(panel, nullptr);
    EXPECT_NE(panel->GetComponentInParent<engine::Canvas>(), nullptr);
    const auto lines = panel->GetComponentsInChildren<engine::Text>();
    ASSERT_EQ(lines.size(), 9u);
    // A set drops repeats, so nine entries mean that no two lines show the same text.
    std::set<std::string> texts;
    for (const engine::Text* line : lines) texts.insert(line->text);
    EXPECT_EQ(texts.size(), 9u) << "one line per language";

    // The night variant builds from the same kit.
    world.scenes().LoadSceneNow("showroom_night");
    // Two and not five: the second load must also have cleared away the three fighters of the
    // first scene.
    EXPECT_EQ(world.FindObjectsOfType<engine::MannequinRenderer>().size(), 2u);
}

}  // namespace
