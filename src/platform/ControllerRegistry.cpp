// Controller classes by the names scene files give them.

#include "platform/Controller.h"

namespace ougon {

// Built on the first call, so it can already be used while other files' static objects are being
// initialised.
ControllerRegistry& ControllerRegistry::instance() {
    static ControllerRegistry r;
    return r;
}

// A name added again replaces its earlier factory.
void ControllerRegistry::add(std::string name, Factory f) { factories_[std::move(name)] = std::move(f); }

std::unique_ptr<Controller> ControllerRegistry::create(std::string_view name) const {
    auto it = factories_.find(name);
    if (it == factories_.end()) return nullptr;
    auto c = it->second();
    // Set after construction, so className() is still empty inside the controller's constructor.
    if (c) c->class_name_ = std::string(name);
    return c;
}

bool ControllerRegistry::has(std::string_view name) const { return factories_.find(name) != factories_.end(); }

}  // namespace ougon
