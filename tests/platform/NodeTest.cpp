// Node tree: paths, sibling order, visibility, deferred destruction, reparenting.

#include <functional>

#include "EngineFixture.h"

namespace ougon::test {
namespace {

// Checks how nodes are found, ordered, shown, moved and destroyed. tree builds Root with A and D
// under it, and B and C in a chain below A; each parent owns its children, and the raw pointers
// from addChild only refer to them. names and shape turn a layout into a string, so a whole order
// or nesting is compared at once. The NodeTree tests hold their trees themselves, while the
// NodeLifetime tests use an active scene, because destruction is completed by the scene manager at
// the end of a frame.
std::unique_ptr<Node> tree() {
    auto root = std::make_unique<Node>("Root");
    Node* a = root->addChild(std::make_unique<Node>("A"));
    a->addChild(std::make_unique<Node>("B"))->addChild(std::make_unique<Node>("C"));
    root->addChild(std::make_unique<Node>("D"));
    return root;
}

// The names are joined without a separator. With one-letter names a character's position in the
// string is then its sibling index, which the clamping test relies on.
std::string names(const Node& parent) {
    std::string s;
    for (auto& c : parent.children()) s += c->name;
    return s;
}

using NodeTree = WithEngine;

TEST_F(NodeTree, FindsByChildPathAndNamesFullPaths) {
    auto root = tree();
    Node* c = root->find("A/B/C");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->path(), "A/B/C");  // the root itself is not part of a path
    EXPECT_EQ(root->find("A/X"), nullptr);
    EXPECT_EQ(root->find("B"), nullptr);  // only direct children at each step
    // The path starts at the node asked, so the same C is reached from A by the shorter "B/C".
    EXPECT_EQ(root->find("A")->find("B/C"), c);
}

TEST_F(NodeTree, SiblingIndexClampsToFirstAndLast) {
    struct Case {
        int index;
        // The index is the place X has after the move: from XPQR, index 2 gives PQXR. Anything
        // past the end acts as 3 and anything below zero as 0.
        const char* order;
    } cases[] = {{0, "XPQR"}, {2, "PQXR"}, {3, "PQRX"}, {99, "PQRX"}, {-5, "XPQR"}};
    for (const Case& k : cases) {
        Node parent("P0");
        for (const char* n : {"P", "Q", "R"}) parent.addChild(std::make_unique<Node>(n));
        // X starts in front, so every case but those ending at index 0 has to move it.
        Node* x = parent.addChild(std::make_unique<Node>("X"), 0);
        x->setSiblingIndex(k.index);
        EXPECT_EQ(names(parent), k.order) << "index " << k.index;
        EXPECT_EQ(x->siblingIndex(), static_cast<int>(names(parent).find('X')));
    }
    Node parent("P0");
    for (const char* n : {"P", "Q", "R"}) parent.addChild(std::make_unique<Node>(n));
    parent.child(0)->setAsLastSibling();
    EXPECT_EQ(names(parent), "QRP");
    // P is at index 2 after the step before, so this brings back the first order.
    parent.child(2)->setAsFirstSibling();
    EXPECT_EQ(names(parent), "PQR");
}

TEST_F(NodeTree, ActiveIsInheritedButKeepsOwnFlag) {
    auto root = tree();
    Node* a = root->find("A");
    Node* c = root->find("A/B/C");
    a->setActive(false);
    EXPECT_FALSE(c->activeInHierarchy());
    // Hiding A leaves C's own flag set, which is why showing A again is enough to show C.
    EXPECT_TRUE(c->activeSelf());
    a->setActive(true);
    EXPECT_TRUE(c->activeInHierarchy());
}

TEST_F(NodeTree, GroupOpacityMultipliesDownTheTree) {
    auto root = tree();
    root->find("A")->group = Group{0.5f};
    root->find("A/B")->group = Group{0.4f};
    // C has no group of its own and takes 0.5 * 0.4 = 0.2 from A and B. D has no group above it
    // and stays at 1.
    EXPECT_FLOAT_EQ(root->find("A/B/C")->effectiveAlpha(), 0.2f);
    EXPECT_FLOAT_EQ(root->find("D")->effectiveAlpha(), 1.f);
}

// Every node's path in the tree, depth first, with its sibling order.
std::string shape(const Node& n) {
    // The brackets tell a child from a sibling: tree() gives "Root(A(B(C()))D())".
    std::string s = n.name + "(";
    for (auto& c : n.children()) s += shape(*c);
    return s + ")";
}

TEST_F(NodeTree, MisuseLeavesTheTreeAsItWasAndLogsWhatWasAsked) {
    struct Case {
        const char* what;
        std::function<void(Node& root)> call;
        // The whole message is compared. Putting a root last is logged as setSiblingIndex(0),
        // since that is the index it comes down to.
        const char* logged;
    } cases[] = {
        {"a node under itself", [](Node& r) { r.find("A")->setParent(r.find("A"), false); },
         "setParent: \"A\" cannot go under \"A\", which is itself or below it"},
        {"a node under its grandchild", [](Node& r) { r.find("A")->setParent(r.find("A/B/C"), true); },
         "setParent: \"A\" cannot go under \"A/B/C\", which is itself or below it"},
        {"the root under its child", [](Node& r) { r.setParent(r.find("D"), false); },
         "setParent: the root \"Root\" cannot go under \"D\", which is itself or below it"},
        {"a root under another tree", [](Node& r) {
             // This root lives on the stack, so a tree that took it over would be a second owner.
             Node other("Other");
             other.setParent(r.find("D"), false);
         },
         "setParent: the root \"Other\" cannot go under \"D\": a root stays with its owner"},
        {"a root reordered", [](Node& r) { r.setSiblingIndex(1); },
         "setSiblingIndex(1): the root \"Root\" has no siblings"},
        {"a root put last", [](Node& r) { r.setAsLastSibling(); },
         "setSiblingIndex(0): the root \"Root\" has no siblings"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto root = tree();
        const std::string before = shape(*root);
        // Emptied just before the call, so the single entry expected below can only come from it.
        DevLog::clearRecent();
        c.call(*root);
        EXPECT_EQ(shape(*root), before);
        // Stops the test here if the log is empty, as back() needs an entry.
        ASSERT_EQ(DevLog::recent().size(), 1u);
        EXPECT_TRUE(DevLog::recent().back().error);
        EXPECT_EQ(DevLog::recent().back().text, c.logged);
    }
}

class NodeLifetime : public EngineTest {};

TEST_F(NodeLifetime, DestroyWaitsForFrameEndAndTakesChildrenAndControllers) {
    activate(R"({"nodes": [{"name": "Keep", "controller": "Probe"},
                           {"name": "Gone", "controller": "Probe",
                            "children": [{"name": "Kid", "controller": "Probe"}]}]})");
    // Lets the controllers start first, so that only the frame hook is left to look for in the
    // later update.
    frame();
    Node& gone = at("Gone");
    // The token tells whether Kid is alive without touching the node, which may not be used once
    // endFrame has run.
    auto token = at("Gone/Kid").aliveToken();
    gone.destroy();
    EXPECT_TRUE(at("Gone/Kid").destroyed());  // marked through its parent, still there
    Probe::log.clear();
    // The update and the end of the frame are called separately here to look at the state between
    // them: marked nodes get no more frame hooks but can still be found.
    SceneManager::instance().updateAll();
    EXPECT_EQ(Probe::log, (std::vector<std::string>{"Keep:frame"}));
    SceneManager::instance().endFrame();
    EXPECT_EQ(SceneManager::instance().active()->findPath("Gone"), nullptr);
    EXPECT_TRUE(token.expired());
}

TEST_F(NodeLifetime, ReparentingKeepsWorldPositionOrLocalPlacement) {
    activate(R"({"nodes": [{"name": "From", "transform": {"position": [100, 50]}, "children": [
                              {"name": "Item", "transform": {"position": [10, 5, 2]}}]},
                           {"name": "To", "transform": {"position": [-20, 0], "scale": 2}}]})");
    Node& item = at("From/Item");
    // With true the world position is kept and the local one worked out anew. The item was at 100
    // + 10 = 110 and 50 + 5 = 55.
    item.setParent(&at("To"), true);
    EXPECT_EQ(item.path(), "To/Item");
    const Vec3 w = item.worldPosition();
    EXPECT_FLOAT_EQ(w.x, 110.f);
    EXPECT_FLOAT_EQ(w.y, 55.f);
    EXPECT_FLOAT_EQ(item.transform.position.x, 65.f);  // (110 - -20) / 2
    // With false the local 65 is kept, so the item moves in the world to 100 + 65 = 165.
    item.setParent(&at("From"), false);
    EXPECT_FLOAT_EQ(item.transform.position.x, 65.f);
    EXPECT_FLOAT_EQ(item.worldPosition().x, 165.f);
}

}  // namespace
}  // namespace ougon::test
