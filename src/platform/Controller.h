#pragma once
// Behaviour attached to a node. The scene loader creates controllers by class name from the
// registry; the engine calls the life-cycle hooks.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace ougon {

class Node;

class Controller {
public:
    virtual ~Controller() = default;

    Node& node() const { return *node_; }

    // Engine hooks. They carry an "on" prefix so that a game controller's own init()/update(),
    // which the game manager calls, never doubles as an engine hook.
    // Right after the whole scene (or template instance) has been created and attached.
    virtual void onCreated() {}
    // Before the first per-frame call of this controller (its first frame).
    virtual void onStart() {}
    // Every frame while the node is active in the hierarchy, unless framedByEngine() is false.
    virtual void onFrame() {}
    // False for a controller of which there are many alike that one owner ticks in a loop of
    // its own, which costs less than the engine's call of each. Asked when the engine lists the
    // shown controllers; onStart() still comes from the engine.
    virtual bool framedByEngine() const { return true; }
    virtual void onBackground() {}
    virtual void onForeground() {}
    virtual void onQuit() {}
    // After the language shown changed (SceneManager::changeLanguage): redo the texts it wrote.
    virtual void onLanguageChanged() {}

    // Handlers named in scene files ("method" with an optional integer argument). Returns false
    // when the controller has no such method.
    virtual bool invoke(std::string_view method, std::optional<int> arg) {
        (void)method;
        (void)arg;
        return false;
    }

    bool started() const { return started_; }
    // The registered class name it was created under (empty when made directly).
    const std::string& className() const { return class_name_; }

private:
    friend class Node;
    friend class SceneManager;
    friend class ControllerRegistry;
    Node* node_ = nullptr;
    bool started_ = false;
    std::string class_name_;
};

// Controller classes by name, as scene files name them.
class ControllerRegistry {
public:
    using Factory = std::function<std::unique_ptr<Controller>()>;
    static ControllerRegistry& instance();
    void add(std::string name, Factory f);
    template <class T>
    void add(std::string name) {
        add(std::move(name), [] { return std::make_unique<T>(); });
    }
    // nullptr when the name is unknown.
    std::unique_ptr<Controller> create(std::string_view name) const;
    bool has(std::string_view name) const;

private:
    std::map<std::string, Factory, std::less<>> factories_;
};

}  // namespace ougon
