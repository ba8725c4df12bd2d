// Scene files, templates, pictures and the scene manager's life cycle.

#include <algorithm>

#include "EngineFixture.h"
#include "platform/Animator.h"

namespace ougon::test {
namespace {

// The inherited set-up registers Probe, empties its log and points Resources at the fixtures
// before each test; a scene is there only once the test loads or activates one.
class Scenes : public EngineTest {};

// The expected values come from the Main fixture scene, its templates and its pictures, so a
// change to those files has to be matched here.
TEST_F(Scenes, LoadsNodesComponentsAndTemplatesFromFile) {
    // Switches scenes at once, whereas loadScene waits for the end of the frame.
    SceneManager::instance().loadSceneNow("Main");
    Scene& s = *SceneManager::instance().active();
    EXPECT_EQ(SceneManager::instance().activeSceneName(), "Main");
    EXPECT_FLOAT_EQ(s.camera.position.z, -10.f);
    // Hexadecimal colour bytes become fractions of 255: 0xeb is 235, so the blue part is about
    // 0.922.
    EXPECT_NEAR(s.camera.background.b, 0xeb / 255.f, 1e-6);

    Node& sun = at("Field/Sun");
    EXPECT_FALSE(sun.isUi());
    EXPECT_FLOAT_EQ(sun.transform.rotation, 15.f);
    EXPECT_EQ(sun.transform.scale, (Vec2{2.f, 3.f}));
    EXPECT_EQ(sun.sprite->bounds(), (Vec2{64.f, 64.f}));

    // Template with an overridden placement; the rest comes from the template.
    Node& chest = at("Field/Chest1");
    EXPECT_EQ(chest.transform.position, (Vec3{5.f, 6.f, 0.f}));
    EXPECT_EQ(chest.sprite->order, 6000);
    EXPECT_TRUE(chest.sprite->flip_x);
    EXPECT_EQ(chest.sprite->bounds(), (Vec2{250.f, 110.f}));
    ASSERT_NE(chest.controller<Probe>(), nullptr);
    EXPECT_EQ(chest.controller<Probe>()->className(), "Probe");

    // A UI image without a size takes its picture's size.
    Node& coin = at("Canvas/Coin");
    EXPECT_EQ(coin.rect->size_delta, (Vec2{64.f, 64.f}));

    Node& gold = at("Canvas/Gold");
    EXPECT_FALSE(gold.activeSelf());
    EXPECT_FALSE(gold.group->blocks_raycasts);
    // The label keeps its colour tag and line break exactly as text; loading does not interpret
    // them.
    EXPECT_EQ(gold.label->text, "<color=#ffd700>1.234A</color>\nゴールド");
    EXPECT_EQ(gold.label->align, HAlign::Right);
    EXPECT_EQ(gold.label->valign, VAlign::Top);
    EXPECT_FALSE(gold.label->wrap);
    EXPECT_NEAR(gold.label->color.g, 0x20 / 255.f, 1e-6);
    EXPECT_NEAR(gold.label->outline->a, 0x80 / 255.f, 1e-6);
    EXPECT_EQ(gold.rect->anchor_max, (Vec2{1.f, 1.f}));

    // Instances: overrides key by key, added children after the template's own.
    Node& row1 = at("Canvas/List/Content/Row1");
    EXPECT_EQ(row1.rect->size_delta, (Vec2{-20.f, 150.f}));
    EXPECT_EQ(row1.image->sprite.path, "Sprites/Dot");
    EXPECT_EQ(row1.image->sprite.size, (Vec2{3.f, 2.f}));
    // The template's own children hold places 0 and 1, so the one added by the instance comes
    // third.
    EXPECT_EQ(row1.child(2)->name, "Extra");
    EXPECT_TRUE(row1.child(2)->isUi());
    Node& row2 = at("Canvas/List/Content/Row2");
    EXPECT_FALSE(row2.activeSelf());
    EXPECT_EQ(row2.rect->size_delta, (Vec2{0.f, 80.f}));
    EXPECT_EQ(row2.rect->anchor_min, (Vec2{0.f, 1.f}));
    // Overriding only the colour must leave the template's picture in place: keys are merged
    // inside a component, not the component replaced as a whole.
    EXPECT_EQ(row2.image->sprite.path, "Sprites/Dot");  // kept
    EXPECT_FLOAT_EQ(row2.image->color.g, 1.f);          // overridden
    EXPECT_FLOAT_EQ(row2.image->color.a, 1.f);
    // The file gives the content by name; after loading it must be a pointer to the node in this
    // scene, with the owner pointing back at the list.
    EXPECT_EQ(at("Canvas/List").scroll->content, &at("Canvas/List/Content"));
    EXPECT_EQ(at("Canvas/List").scroll->owner, &at("Canvas/List"));

    // The template's scene-bound handler reaches the first Probe of the scene.
    at("Canvas/List/Content/Row1/Buy").button->on_click.front()();
    EXPECT_EQ(Probe::log.back(), "ping(3)");
}

// Every case is valid JSON that breaks a rule of the scene format. The expected message is only a
// part of the whole text, so some cases check the file and node path and others just the reason.
TEST_F(Scenes, ErrorsNameTheFileTheNodeAndTheReason) {
    struct Case {
        const char* json;
        const char* message;
    } cases[] = {
        {R"({"nodes": [{"name": "A", "children": [{"name": "B", "colour": "#fff"}]}]})",
         "inline: A/B: unknown key \"colour\" in a node"},
        {R"({"nodes": [{"name": "A", "rect": {}, "image": {"color": "#ffff"}}]})",
         "inline: A: \"color\" must be a colour"},
        {R"({"nodes": [{"name": "A", "image": {"color": "#gg0000"}}]})", "is not a hexadecimal colour"},
        {R"({"nodes": [{"name": "A", "controller": "NoSuchController"}]})",
         "inline: A: unknown controller class \"NoSuchController\""},
        {R"({"nodes": [{"name": "A", "children": [{"prefab": "Prefabs/Missing"}]}]})",
         "inline: A: template: resource not found: Prefabs/Missing"},
        {R"({"nodes": [{"name": "A", "sprite": {"sprite": "Sprites/Missing"}}]})",
         "inline: A: picture not found: Sprites/Missing"},
        {R"({"nodes": [{"prefab": "Prefabs/Loop"}]})", "templates nest too deep"},
        {R"({"nodes": [{"name": "A", "rect": {"pos": [1]}}]})", "inline: A: \"pos\" must be [x, y]"},
        {R"({"nodes": [{"name": "A", "rect": {}, "transform": {}}]})", "placed by \"rect\""},
        {R"({"nodes": [{"name": "L", "rect": {}, "scroll": {"content": "Nope"}}]})",
         "inline: L: scroll content \"Nope\" is not a UI child"},
        {R"({"nodes": [{"name": "A", "button": {"on_click": [{"controller": "Probe"}]}}]})",
         "needs \"controller\" and \"method\""},
        {R"({"nodes": [{"name": "A", "animator": {"set": "Anims/Facility", "state": "Z9-1"}}]})",
         "inline: A: animation set Anims/Facility has no state Z9-1"},
        {R"({"nodes": [{"active": true}]})", "inline: (top): a node needs a \"name\""},
        {R"({"nodes": [{"name": "A", "children": [{"prefab": "Prefabs/Row", "label": {"size": 3}}]}]})",
         "inline (template Prefabs/Row): A/Row: unknown key \"size\" in \"label\""},
    };
    for (const Case& c : cases) {
        try {
            // Only ResourceError is caught below, so a syntax slip in a case's JSON would throw
            // another type and fail the test instead of passing as the expected error.
            SceneLoader::fromJson("Bad", nlohmann::ordered_json::parse(c.json), "inline");
            ADD_FAILURE() << "no error for " << c.json;
        } catch (const ResourceError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
    try {
        SceneManager::instance().loadSceneNow("NoSuchScene");
        ADD_FAILURE() << "no error for a missing scene";
    } catch (const ResourceError& e) {
        // The error names the resource path that was looked for, not just the scene's name.
        EXPECT_NE(std::string(e.what()).find("Scenes/NoSuchScene"), std::string::npos);
    }
}

TEST_F(Scenes, LifeCycleRunsCreatedStartFrameAndBroadcasts) {
    activate(R"({"nodes": [{"name": "A", "controller": "Probe"},
                           {"name": "Hidden", "active": false, "controller": "Probe"}]})");
    // Creation reaches hidden nodes too; start and frame wait until the node is active.
    EXPECT_EQ(Probe::log, (std::vector<std::string>{"A:created", "Hidden:created"}));
    Probe::log.clear();
    frame();
    frame();
    EXPECT_EQ(Probe::log, (std::vector<std::string>{"A:start", "A:frame", "A:frame"}));
    Probe::log.clear();
    at("Hidden").setActive(true);
    frame();
    // Hidden starts before A's frame although A comes first in the tree, because the loop starts
    // all pending controllers before it updates any.
    EXPECT_EQ(Probe::log, (std::vector<std::string>{"Hidden:start", "A:frame", "Hidden:frame"}));
    Probe::log.clear();
    // With A switched off, the three broadcasts must reach only the active Hidden.
    at("A").setActive(false);
    SceneManager::instance().broadcastBackground();
    SceneManager::instance().broadcastForeground();
    SceneManager::instance().broadcastQuit();
    EXPECT_EQ(Probe::log, (std::vector<std::string>{"Hidden:background", "Hidden:foreground", "Hidden:quit"}));
}

// The manager keeps what its walks of the tree found from one frame to the next; every change
// made between frames must still reach the next frame.
TEST_F(Scenes, EachFrameSeesTheTreeAsItIsNow) {
    activate(R"({"nodes": [{"name": "A", "controller": "Probe"}, {"name": "B", "controller": "Probe"},
                           {"name": "Box", "children": [{"name": "C", "controller": "Probe"}]},
                           {"name": "Canvas", "canvas": {}, "children": [
                             {"name": "List", "rect": {"size": [680, 500]}, "scroll": {"content": "Content"},
                              "children": [{"name": "Content", "children": [
                                {"name": "Row1", "rect": {"size": [0, 100]}}]}]}]}]})");
    // Uses up the start calls, so the logs compared below begin with frame calls alone.
    frame();
    // The lambda's return type is deduced as a value, so each call hands back a copy of the log
    // that a later clear cannot change.
    const auto frameLog = [&] {
        Probe::log.clear();
        frame();
        return Probe::log;
    };
    using Log = std::vector<std::string>;
    EXPECT_EQ(frameLog(), (Log{"A:frame", "B:frame", "C:frame"}));
    // Frame calls follow the order of the tree, so moving B to the front changes who is called
    // first.
    at("B").setAsFirstSibling();
    EXPECT_EQ(frameLog(), (Log{"B:frame", "A:frame", "C:frame"}));
    // C itself stays active, but a hidden parent is enough to keep it from being called.
    at("Box").setActive(false);
    at("A").setActive(false);
    EXPECT_EQ(frameLog(), (Log{"B:frame"}));
    at("Box").setActive(true);
    EXPECT_EQ(frameLog(), (Log{"B:frame", "C:frame"}));
    at("B").destroy();
    // Lets the end of a frame remove B before the next log is taken.
    frame();
    EXPECT_EQ(frameLog(), (Log{"C:frame"}));
    // C moves while A is hidden and is called again once A shows. It had already started, so no
    // second start may appear.
    at("Box/C").setParent(&at("A"), false);
    at("A").setActive(true);
    EXPECT_EQ(frameLog(), (Log{"A:frame", "C:frame"}));

    // Plain nodes come and go (tap effects) without new walks; what joins below one later is
    // still found, and goes with it.
    Node* plain = at("A").addChild(std::make_unique<Node>("Plain"));
    EXPECT_EQ(frameLog(), (Log{"A:frame", "C:frame"}));
    auto d = std::make_unique<Node>("D");
    d->addController(ControllerRegistry::instance().create("Probe"));
    plain->addChild(std::move(d));
    // D starts before any frame call, then takes its turn after C, because Plain was added behind
    // C among A's children. What was logged while D joined is cleared by frameLog.
    EXPECT_EQ(frameLog(), (Log{"D:start", "A:frame", "C:frame", "D:frame"}));
    plain->destroy();
    EXPECT_EQ(frameLog(), (Log{"A:frame", "C:frame"}));
    // Only C is left: Plain was deleted at the end of the frame and took D with it.
    EXPECT_EQ(at("A").childCount(), 1u);
    // So does showing and hiding one; what joins it while it is hidden starts when it shows.
    Node* folded = at("A").addChild(std::make_unique<Node>("Folded"));
    folded->setActive(false);
    EXPECT_EQ(frameLog(), (Log{"A:frame", "C:frame"}));
    auto e = std::make_unique<Node>("E");
    e->addController(ControllerRegistry::instance().create("Probe"));
    folded->addChild(std::move(e));
    // E has joined the tree but its parent is hidden, so it gets neither start nor frame yet.
    EXPECT_EQ(frameLog(), (Log{"A:frame", "C:frame"}));
    folded->setActive(true);
    EXPECT_EQ(frameLog(), (Log{"E:start", "A:frame", "C:frame", "E:frame"}));
    folded->setActive(false);
    EXPECT_EQ(frameLog(), (Log{"A:frame", "C:frame"}));
    folded->destroy();
    frame();

    // A row added to a list is laid out below the ones before it at the end of that frame.
    auto row = std::make_unique<Node>("Row2");
    row->rect.emplace().size_delta = {0.f, 50.f};
    Node* row2 = at("Canvas/List/Content").addChild(std::move(row));
    frame();
    // Row1 takes the first 100 units and the middle of the 50 high Row2 lies 25 further down, so y
    // is -(100 + 25) = -125, with y pointing up.
    EXPECT_FLOAT_EQ(row2->rect->anchored_position.y, -125.f);
}

// In its frame, deletes "Gone" (a controller, and an animator below), or deletes the plain node
// "Plain" and then gives it a newly animated child.
class Remover : public Controller {
public:
    // Static because the registry creates the controller from its name, leaving the test no way to
    // pass it arguments; the test sets both fields anew for each round.
    static inline bool plain_then_child = false;
    // Borrowed: the tree owns the node, and it goes with Plain at the end of the frame, so it may
    // be read only before endFrame.
    static inline Node* late = nullptr;
    void onFrame() override {
        // The lookups start at the parent, so Gone and Plain are found as siblings of this
        // controller's node.
        Node& scene = *node().parent();
        if (!plain_then_child) {
            scene.find("Gone")->destroy();
            return;
        }
        Node* plain = scene.find("Plain");
        // Destroying only marks the node; it stays in memory until the end of the frame, which is
        // why a child can still be added to it below.
        plain->destroy();
        auto child = std::make_unique<Node>("Late");
        child->animator = std::make_unique<Animator>("Anims/Facility");
        child->animator->play("H1-1");
        late = plain->addChild(std::move(child));
    }
};

// A node marked for deletion during the frame gets nothing more that frame: no controller call,
// no animator's tick, neither for what it held nor for what joined it after.
TEST_F(Scenes, WhatIsDeletedDuringTheFrameIsNotCalledOrAnimated) {
    ControllerRegistry::instance().add<Remover>("Remover");
    for (bool plain_then_child : {false, true}) {
        SCOPED_TRACE(plain_then_child ? "a plain node, then a child" : "a controller and an animator");
        // Remover stands before Gone and Stays so that its frame call comes first and Gone is
        // already marked when its turn would come. It has no controller yet, so the first frame
        // runs undisturbed.
        activate(R"({"nodes": [{"name": "Root", "children": [
                      {"name": "Remover"},
                      {"name": "Gone", "controller": "Probe", "children": [
                        {"name": "H1", "animator": {"set": "Anims/Facility", "state": "H1-1"}}]},
                      {"name": "Plain"},
                      {"name": "Stays", "controller": "Probe"}]}]})");
        // Gets the Probes' start calls out of the way and advances H1's animation by a quarter of
        // a second, which leaves its offset at 5.
        frame(0.25f);
        Node& h1 = at("Root/Gone/H1");
        at("Root/Remover").addController(ControllerRegistry::instance().create("Remover"));
        Remover::plain_then_child = plain_then_child;
        Remover::late = nullptr;
        Probe::log.clear();
        // Runs the steps of a frame by hand and stops before endFrame, because the marked nodes
        // must still exist when their poses are read.
        Time::beginFrame(0.25f);
        SceneManager::instance().startPending();
        SceneManager::instance().updateAll();
        if (plain_then_child) {
            ASSERT_NE(Remover::late, nullptr);
            // The late child was set to play before it joined, yet a zero offset shows that its
            // animator was not ticked under a deleted parent.
            EXPECT_EQ(Remover::late->pose().offset, (Vec2{0.f, 0.f}));
        } else {
            EXPECT_EQ(Probe::log, (std::vector<std::string>{"Stays:frame"}));
            EXPECT_NEAR(h1.pose().offset.y, 5.f, 1e-4);  // as the frame before left it
        }
        SceneManager::instance().endFrame();
        // Root began with four children; each round deletes one of them, Gone or Plain, with
        // everything below it.
        EXPECT_EQ(at("Root").childCount(), 3u);
    }
}

// Instantiates a template from its first frame, as managers do.
class Spawner : public Controller {
public:
    static inline Node* made = nullptr;
    // Runs while the manager is starting pending controllers, so the new node joins in the middle
    // of that step.
    void onStart() override { made = SceneManager::instance().instantiate("Prefabs/Chest", &node(), keep_world); }
    static inline bool keep_world = false;
};

TEST_F(Scenes, InstancesKeepLocalLayoutOrWorldPlacementAndStartNextFrame) {
    ControllerRegistry::instance().add<Spawner>("Spawner");
    for (bool keep : {false, true}) {
        Spawner::keep_world = keep;
        activate(R"({"nodes": [{"name": "Manager", "transform": {"position": [100, 0]}, "controller": "Spawner"}]})");
        Probe::log.clear();
        frame();
        ASSERT_NE(Spawner::made, nullptr);
        EXPECT_EQ(Spawner::made->path(), "Manager/Chest");
        // The instance is created at once, but even though it appeared during the start step it
        // gets no start or frame call until the next frame.
        EXPECT_EQ(Probe::log, (std::vector<std::string>{"Chest:created"}));
        frame();
        EXPECT_EQ(Probe::log, (std::vector<std::string>{"Chest:created", "Chest:start", "Chest:frame"}));
        const Vec3 w = Spawner::made->worldPosition();
        // The template places the chest at x 40 and its parent stands at 100. Kept as a local
        // placement this gives 100 + 40 = 140 in the world; with keep_world the chest stays at 40.
        EXPECT_FLOAT_EQ(w.x, keep ? 40.f : 140.f) << keep;
        EXPECT_FLOAT_EQ(w.y, -120.f);
    }
}

// Each template is read once and copied: every instance is a whole copy of its own, with new
// controllers, and pointing only at its own children.
TEST_F(Scenes, TemplateInstancesAreIndependentCopies) {
    activate(R"({"nodes": [{"name": "Canvas", "canvas": {}}]})");
    Probe::log.clear();
    Node* a = SceneManager::instance().instantiate("Prefabs/Panel", &at("Canvas"));
    Node* b = SceneManager::instance().instantiate("Prefabs/Panel", &at("Canvas"));
    using Log = std::vector<std::string>;
    // Creation runs inside instantiate, before any frame, parent before child and for the hidden
    // child too.
    EXPECT_EQ(Probe::log, (Log{"Panel:created", "Hidden:created", "Panel:created", "Hidden:created"}));
    for (Node* n : {a, b}) {
        SCOPED_TRACE(n == a ? "first" : "second");
        ASSERT_EQ(n->controllers().size(), 1u);
        EXPECT_EQ(n->controllers()[0]->className(), "Probe");
        EXPECT_FALSE(n->find("Hidden")->activeSelf());
        ASSERT_TRUE(n->audio);
        EXPECT_EQ(n->audio->clips, (std::vector<std::string>{"Sounds/SE0"}));
        EXPECT_FLOAT_EQ(n->audio->volume, 0.5f);
        const Slider& volume = *n->find("Volume")->slider;
        // These pointers must lead into this instance's own tree; copying them unchanged would tie
        // the slider to the template's nodes or to another instance's.
        EXPECT_EQ(volume.fill, n->find("Volume/Fill"));
        EXPECT_EQ(volume.handle, n->find("Volume/Handle"));
        // The fill already reflects the slider's value, its right anchor at a quarter of the
        // width, with no drag needed.
        EXPECT_FLOAT_EQ(volume.fill->rect->anchor_max.x, 0.25f);
        EXPECT_EQ(n->find("List")->scroll->content, n->find("List/Content"));
        EXPECT_EQ(n->find("List")->scroll->owner, n->find("List"));
        // The shared list of nodes with scroll views must hold each copy exactly once, neither
        // missing nor added twice.
        EXPECT_EQ(std::count(Node::withScrollView().begin(), Node::withScrollView().end(), n->find("List")), 1);
    }
    EXPECT_NE(a->controllers()[0].get(), b->controllers()[0].get());
    a->find("List/Content/Item")->label->text = "changed";
    EXPECT_EQ(b->find("List/Content/Item")->label->text, "item");
    Probe::log.clear();
    frame();
    // Both copies start before either gets its frame call, and their hidden children get neither.
    EXPECT_EQ(Probe::log, (Log{"Panel:start", "Panel:start", "Panel:frame", "Panel:frame"}));

    // A template that cannot be built fails at every instance, not only the first.
    for (int i = 0; i < 2; ++i)
        EXPECT_THROW(SceneManager::instance().instantiate("Prefabs/NoSuch", &at("Canvas")), ResourceError);
}

TEST_F(Scenes, SceneChangesAtFrameEnd) {
    activate(R"({"nodes": [{"name": "A", "controller": "Probe"}]})", "First");
    frame();
    SceneManager::instance().loadScene("Second");
    // loadScene only notes the request; the running scene stays active for the rest of its frame.
    EXPECT_EQ(SceneManager::instance().activeSceneName(), "First");
    Probe::log.clear();
    SceneManager::instance().updateAll();
    SceneManager::instance().endFrame();
    EXPECT_EQ(SceneManager::instance().activeSceneName(), "Second");
    // A still gets its frame call in the old scene, then endFrame swaps the scenes and the new
    // one's controller is created. Its start waits for the next frame.
    EXPECT_EQ(Probe::log, (std::vector<std::string>{"A:frame", "Only:created"}));
}

TEST_F(Scenes, PicturesReportTheirSizeAndFoldersListInNaturalOrder) {
    EXPECT_EQ(Resources::sprite("Sprites/Coin").size, (Vec2{64.f, 64.f}));  // width/height win
    EXPECT_EQ(Resources::sprite("Sprites/Wide").size, (Vec2{250.f, 110.f}));  // % width: viewBox
    EXPECT_EQ(Resources::sprite("Sprites/Dot").size, (Vec2{3.f, 2.f}));
    const auto clouds = Resources::sprites("Sprites/Cloud/Front");
    ASSERT_EQ(clouds.size(), 3u);
    EXPECT_EQ(clouds[0].path, "Sprites/Cloud/Front/Cloud1");
    EXPECT_EQ(clouds[1].path, "Sprites/Cloud/Front/Cloud2");
    // Numbers in names compare by value: plain alphabetical order would put Cloud10 before Cloud2.
    EXPECT_EQ(clouds[2].path, "Sprites/Cloud/Front/Cloud10");
    EXPECT_THROW(Resources::sprite("Sprites/None"), ResourceError);
    EXPECT_THROW(Resources::sprites("Sprites/Nothing"), ResourceError);
    // A folder path that climbs out of the resource root is refused with the same error as a
    // missing one.
    EXPECT_THROW(Resources::sprites("../platform"), ResourceError);
}

}  // namespace
}  // namespace ougon::test
