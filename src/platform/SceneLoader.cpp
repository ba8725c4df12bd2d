// Builds scenes and template instances from their JSON descriptions (format in docs/scenes.md).

#include <cmath>
#include <cstdio>
#include <map>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/DevLog.h"
#include "platform/Animator.h"
#include "platform/Audio.h"
#include "platform/Controller.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/SceneLoader.h"
#include "platform/SceneManager.h"
#include "text/Texts.h"

namespace ougon {

using json = nlohmann::ordered_json;

namespace {

// Turns JSON descriptions into Node trees and stops with a ResourceError naming source and node at
// the first unknown key or wrong type. buildNode() handles one node and recurses into its
// children; a node with "prefab" goes through buildInstance(), which merges the instance over its
// template and hands the result back to buildNode(). Scenes and build() take this path directly
// and get their controllers at once. buildPrefab() instead keeps one controller-free tree per
// template and returns copies of it, adding new controllers to each copy.
constexpr int kMaxTemplateDepth = 16;

// Where in which file the loader is, for error messages.
struct Where {
    // Resource path or caller's label; each template entered adds " (template ...)" to it.
    std::string source;
    // Node names from the top joined by "/", empty while no node has been entered.
    std::string path;

    // A failure in node "Canvas/Menu" of a scene reads "Scenes/GameScene: Canvas/Menu: why". Since
    // this never returns, callers such as sprite() can end on it without a return value.
    [[noreturn]] void fail(const std::string& why) const {
        throw ResourceError(source + ": " + (path.empty() ? std::string("(top)") : path) + ": " + why);
    }
    Where child(const std::string& name) const { return {source, path.empty() ? name : path + "/" + name}; }
};

// A misspelled key stops the load instead of silently leaving a default in place. Values and
// missing keys are not looked at here, so callers still test contains() before each read:
// operator[] on a const json requires the key to exist.
void checkKeys(const json& obj, std::initializer_list<const char*> allowed, const Where& w, const char* what) {
    if (!obj.is_object()) w.fail(std::string(what) + " must be an object");
    for (auto it = obj.begin(); it != obj.end(); ++it) {
        bool ok = false;
        for (const char* a : allowed) ok = ok || it.key() == a;
        if (!ok) w.fail("unknown key \"" + it.key() + "\" in " + what);
    }
}

float number(const json& v, const Where& w, const std::string& key) {
    if (!v.is_number()) w.fail("\"" + key + "\" must be a number");
    return v.get<float>();
}

bool boolean(const json& v, const Where& w, const std::string& key) {
    if (!v.is_boolean()) w.fail("\"" + key + "\" must be true or false");
    return v.get<bool>();
}

std::string text(const json& v, const Where& w, const std::string& key) {
    if (!v.is_string()) w.fail("\"" + key + "\" must be a string");
    return v.get<std::string>();
}

// With number_allowed a single number fills both axes, so a scale of 2 means [2, 2].
Vec2 vec2(const json& v, const Where& w, const std::string& key, bool number_allowed = false) {
    if (number_allowed && v.is_number()) return {v.get<float>(), v.get<float>()};
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
        w.fail("\"" + key + "\" must be [x, y]" + (number_allowed ? " or a number" : ""));
    return {v[0].get<float>(), v[1].get<float>()};
}

// Two numbers are enough; z is then 0.
Vec3 vec3(const json& v, const Where& w, const std::string& key) {
    if (!v.is_array() || (v.size() != 2 && v.size() != 3))
        w.fail("\"" + key + "\" must be [x, y] or [x, y, z]");
    for (auto& e : v)
        if (!e.is_number()) w.fail("\"" + key + "\" must hold numbers");
    return {v[0].get<float>(), v[1].get<float>(), v.size() == 3 ? v[2].get<float>() : 0.f};
}

Color color(const json& v, const Where& w, const std::string& key) {
    // Anything but a string becomes an empty string here, so the length test below rejects it with
    // the same message. That test also comes before s[0] is read.
    const std::string s = v.is_string() ? v.get<std::string>() : std::string();
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#')
        w.fail("\"" + key + "\" must be a colour \"#rrggbb\" or \"#rrggbbaa\"");
    float c[4] = {1.f, 1.f, 1.f, 1.f};
    // Each round reads two hex digits into one channel. For "#ff8000" these are 255, 128 and 0,
    // giving 1, about 0.502 and 0; a fourth round would need 7 < 7, so alpha keeps its preset 1.
    // With nine characters the fourth round reads alpha.
    for (size_t i = 0; i * 2 + 1 < s.size(); ++i) {
        unsigned value = 0;
        for (size_t k = 1 + i * 2; k < 3 + i * 2; ++k) {
            const char ch = s[k];
            int d = ch >= '0' && ch <= '9' ? ch - '0'
                    : ch >= 'a' && ch <= 'f' ? ch - 'a' + 10
                    : ch >= 'A' && ch <= 'F' ? ch - 'A' + 10
                                             : -1;
            if (d < 0) w.fail("\"" + key + "\": \"" + s + "\" is not a hexadecimal colour");
            value = value * 16 + static_cast<unsigned>(d);
        }
        c[i] = static_cast<float>(value) / 255.f;
    }
    return {c[0], c[1], c[2], c[3]};
}

// A picture that cannot be had is reported again with the node that asked for it, since the inner
// error knows only the resource.
SpriteRef sprite(const json& v, const Where& w, const std::string& key) {
    const std::string path = text(v, w, key);
    try {
        return Resources::sprite(path);
    } catch (const ResourceError& e) {
        w.fail(e.what());
    }
}

// Template instance: the instance's keys over the template's (see docs/scenes.md).
json mergeTemplate(const json& tmpl, const json& inst) {
    // Works on a copy, because the template is the cached document that other instances read too.
    json merged = tmpl;
    for (auto it = inst.begin(); it != inst.end(); ++it) {
        const std::string& k = it.key();
        const json& v = it.value();
        // Only the instance's own "prefab" is dropped. If the template is itself an instance, its
        // "prefab" stays in the merged node, and buildNode() expands that next template in turn.
        if (k == "prefab") continue;
        // Instance children are added after the template's and are not matched by name, so an
        // instance can add children but not alter those of its template.
        if (k == "children") {
            if (!merged.contains("children")) merged["children"] = json::array();
            if (v.is_array() && merged["children"].is_array())
                for (auto& c : v) merged["children"].push_back(c);
            else
                merged["children"] = v;  // the type error is reported when built
            continue;
        }
        // Objects are merged one level deep: an instance's "label" with only "text" keeps the
        // template's font size and colour. Arrays, plain values and differing types replace the
        // template's value whole.
        if (v.is_object() && merged.contains(k) && merged[k].is_object()) {
            json& target = merged[k];
            // The four anchor keys are replaced as a set. rectOf() applies "anchor" before
            // "anchor_min", so a template's anchor_min [0, 0] left in place would override the
            // lower corner of an instance's anchor [0.5, 0.5].
            if (k == "rect" && (v.contains("anchor") || v.contains("anchor_min") || v.contains("anchor_max") ||
                                v.contains("stretch")))
                for (const char* a : {"anchor", "anchor_min", "anchor_max", "stretch"}) target.erase(a);
            for (auto f = v.begin(); f != v.end(); ++f) target[f.key()] = f.value();
        } else {
            merged[k] = v;
        }
    }
    return merged;
}

struct Handler {
    std::string controller, method;
    // Empty when the description gives no "arg", which keeps that case apart from an argument of
    // 0.
    std::optional<int> arg;
};

std::vector<Handler> handlers(const json& v, const Where& w, const std::string& key) {
    if (!v.is_array()) w.fail("\"" + key + "\" must be a list of handlers");
    std::vector<Handler> out;
    for (auto& h : v) {
        checkKeys(h, {"controller", "method", "arg"}, w, "a handler");
        if (!h.contains("controller") || !h.contains("method"))
            w.fail("a handler needs \"controller\" and \"method\"");
        Handler x{text(h["controller"], w, "controller"), text(h["method"], w, "method"), std::nullopt};
        // The class name is checked while loading. The method name is not checked here; a call
        // that finds no receiver is logged when the handler runs.
        if (!ControllerRegistry::instance().has(x.controller))
            w.fail("handler names unknown controller class \"" + x.controller + "\"");
        if (h.contains("arg")) {
            if (!h["arg"].is_number_integer()) w.fail("a handler's \"arg\" must be an integer");
            x.arg = h["arg"].get<int>();
        }
        out.push_back(std::move(x));
    }
    return out;
}

void reportFailedHandler(const Handler& h, const std::string& node_path) {
    DevLog::error(node_path + ": handler " + h.controller + "." + h.method + " found no receiver");
}

// Keys are applied from general to specific, so a later one refines an earlier one: "stretch" with
// anchor_max [1, 0] spans the full width but has no height between its anchors. native_size is the
// size of the node's picture, if it has one.
RectTransform rectOf(const json& r, const Where& w, std::optional<Vec2> native_size) {
    checkKeys(r, {"anchor_min", "anchor_max", "anchor", "stretch", "pivot", "pos", "size", "scale", "rotation"}, w,
              "\"rect\"");
    RectTransform t;
    bool stretch = false;
    if (r.contains("stretch") && boolean(r["stretch"], w, "stretch")) {
        stretch = true;
        t.anchor_min = {0.f, 0.f};
        t.anchor_max = {1.f, 1.f};
        // Zero makes the rect match its anchors exactly; an explicit "size" below still replaces
        // it.
        t.size_delta = {0.f, 0.f};
    }
    if (r.contains("anchor")) t.anchor_min = t.anchor_max = vec2(r["anchor"], w, "anchor");
    if (r.contains("anchor_min")) t.anchor_min = vec2(r["anchor_min"], w, "anchor_min");
    if (r.contains("anchor_max")) t.anchor_max = vec2(r["anchor_max"], w, "anchor_max");
    if (r.contains("pivot")) t.pivot = vec2(r["pivot"], w, "pivot");
    if (r.contains("pos")) t.anchored_position = vec2(r["pos"], w, "pos");
    // An explicit size wins, then the picture's own size. A stretched rect leaves the picture's
    // size out, as it would be added to the parent's extent.
    if (r.contains("size"))
        t.size_delta = vec2(r["size"], w, "size");
    else if (!stretch && native_size)
        t.size_delta = *native_size;
    if (r.contains("scale")) t.scale = vec2(r["scale"], w, "scale", true);
    if (r.contains("rotation")) t.rotation = number(r["rotation"], w, "rotation");
    return t;
}

// Controller classes for the nodes of a template built once, given to each copy's nodes instead.
using DeferredControllers = std::vector<std::pair<const Node*, std::vector<std::string>>>;

// Declared ahead because buildInstance() and buildNode() call each other. With a null `deferred`
// controllers are created during the build; otherwise only their class names are recorded there,
// next to their node.
std::unique_ptr<Node> buildNode(const json& desc, const Where& at, bool parent_is_ui, int depth,
                                DeferredControllers* deferred);

std::unique_ptr<Node> buildInstance(const json& desc, const Where& at, bool parent_is_ui, int depth,
                                    DeferredControllers* deferred) {
    const std::string path = text(desc["prefab"], at, "prefab");
    // The depth grows by one for each template entered, not for each level of children, so deep
    // trees are no problem. Depths 0 to 16 pass, which allows 17 templates inside one another; a
    // template that uses itself ends here instead of recursing without end.
    if (depth > kMaxTemplateDepth) at.fail("templates nest too deep at \"" + path + "\" (does one use itself?)");
    const json* tmpl = nullptr;
    try {
        tmpl = &Resources::json(path);
    } catch (const ResourceError& e) {
        at.fail(std::string("template: ") + e.what());
    }
    if (!tmpl->is_object()) at.fail("template \"" + path + "\" must hold one node object");
    // The path stays that of the parent, because the merged node adds its own name in buildNode().
    // Children that the instance added are also reported under the template's name, since they are
    // built from the merged description.
    const Where inside{at.source + " (template " + path + ")", at.path};
    return buildNode(mergeTemplate(*tmpl, desc), inside, parent_is_ui, depth + 1, deferred);
}

std::unique_ptr<Node> buildNode(const json& desc, const Where& parent_at, bool parent_is_ui, int depth,
                                DeferredControllers* deferred) {
    if (!desc.is_object()) parent_at.fail("a node must be an object");
    // This comes before the name check, as an instance may leave its name to the template. All
    // other keys are checked once the merge is done.
    if (desc.contains("prefab")) return buildInstance(desc, parent_at, parent_is_ui, depth, deferred);
    if (!desc.contains("name")) parent_at.fail("a node needs a \"name\"");
    const std::string name = text(desc["name"], parent_at, "name");
    const Where w = parent_at.child(name);
    checkKeys(desc,
              {"name", "active", "rect", "transform", "canvas", "group", "image", "label", "button", "slider",
               "scroll", "sprite", "animator", "audio", "controller", "children"},
              w, "a node");

    auto node = std::make_unique<Node>(name);
    if (desc.contains("active")) node->setActive(boolean(desc["active"], w, "active"));

    if (desc.contains("canvas")) {
        const json& c = desc["canvas"];
        checkKeys(c, {"sort_order", "reference_size"}, w, "\"canvas\"");
        Canvas canvas;
        // The number is cut to an integer, so 2.7 becomes 2.
        if (c.contains("sort_order")) canvas.sort_order = static_cast<int>(number(c["sort_order"], w, "sort_order"));
        if (c.contains("reference_size")) canvas.reference_size = vec2(c["reference_size"], w, "reference_size");
        node->canvas = canvas;
    }

    // Read before the rect, which falls back on the size of this picture.
    if (desc.contains("image")) {
        const json& i = desc["image"];
        checkKeys(i, {"sprite", "color", "raycast_target", "enabled"}, w, "\"image\"");
        Image img;
        if (i.contains("sprite")) img.sprite = sprite(i["sprite"], w, "sprite");
        if (i.contains("color")) img.color = color(i["color"], w, "color");
        if (i.contains("raycast_target")) img.raycast_target = boolean(i["raycast_target"], w, "raycast_target");
        if (i.contains("enabled")) img.enabled = boolean(i["enabled"], w, "enabled");
        node->image = img;
    }

    // Being UI passes down: below a UI node every node gets a rect, even if its description has
    // none. A node outside a UI tree starts one with "rect" or "canvas".
    const bool ui = parent_is_ui || desc.contains("rect") || desc.contains("canvas");
    if (ui) {
        // A transform would have no effect on a UI node's layout, so it is refused instead of
        // ignored.
        if (desc.contains("transform")) w.fail("a UI node is placed by \"rect\", not \"transform\"");
        std::optional<Vec2> native;
        if (node->image && node->image->sprite.valid()) native = node->image->sprite.size;
        // Without a "rect" an empty object goes through the same code, so the node still gets the
        // default placement and its picture's size.
        node->rect = desc.contains("rect") ? rectOf(desc["rect"], w, native) : rectOf(json::object(), w, native);
    } else if (desc.contains("transform")) {
        const json& t = desc["transform"];
        checkKeys(t, {"position", "rotation", "scale"}, w, "\"transform\"");
        if (t.contains("position")) node->transform.position = vec3(t["position"], w, "position");
        if (t.contains("rotation")) node->transform.rotation = number(t["rotation"], w, "rotation");
        if (t.contains("scale")) node->transform.scale = vec2(t["scale"], w, "scale", true);
    }

    if (desc.contains("group")) {
        const json& g = desc["group"];
        checkKeys(g, {"alpha", "blocks_raycasts"}, w, "\"group\"");
        Group group;
        if (g.contains("alpha")) group.alpha = number(g["alpha"], w, "alpha");
        if (g.contains("blocks_raycasts")) group.blocks_raycasts = boolean(g["blocks_raycasts"], w, "blocks_raycasts");
        node->group = group;
    }

    if (desc.contains("label")) {
        const json& l = desc["label"];
        checkKeys(l,
                  {"text", "font_size", "color", "align", "valign", "wrap", "line_spacing", "outline",
                   "outline_spans_only", "raycast_target"},
                  w, "\"label\"");
        Label label;
        if (l.contains("text")) {
            // The string as written is kept in `source` beside the text that Texts makes of it.
            label.source = text(l["text"], w, "text");
            label.text = Texts::ofSource(label.source);
        }
        if (l.contains("font_size")) label.font_size = number(l["font_size"], w, "font_size");
        if (l.contains("color")) label.color = color(l["color"], w, "color");
        if (l.contains("align")) {
            const std::string a = text(l["align"], w, "align");
            if (a == "left") label.align = HAlign::Left;
            else if (a == "center") label.align = HAlign::Center;
            else if (a == "right") label.align = HAlign::Right;
            else w.fail("\"align\" must be left, center or right");
        }
        if (l.contains("valign")) {
            const std::string a = text(l["valign"], w, "valign");
            if (a == "top") label.valign = VAlign::Top;
            else if (a == "middle") label.valign = VAlign::Middle;
            else if (a == "bottom") label.valign = VAlign::Bottom;
            else w.fail("\"valign\" must be top, middle or bottom");
        }
        if (l.contains("wrap")) label.wrap = boolean(l["wrap"], w, "wrap");
        if (l.contains("line_spacing")) label.line_spacing = number(l["line_spacing"], w, "line_spacing");
        if (l.contains("outline")) label.outline = color(l["outline"], w, "outline");
        if (l.contains("outline_spans_only"))
            label.outline_spans_only = boolean(l["outline_spans_only"], w, "outline_spans_only");
        if (l.contains("raycast_target")) label.raycast_target = boolean(l["raycast_target"], w, "raycast_target");
        node->label = label;
    }

    const std::string node_path = w.path;
    // The handler and the path are captured by value, because the listener outlives the
    // description. No node is captured: the receiver is looked up by class name at each call,
    // which is why copyTree() can copy a button with its listeners. For a template the path in the
    // log begins at the template's own root.
    auto bind = [node_path](const Handler& h) {
        return [h, node_path] {
            if (!SceneManager::instance().invoke(h.controller, h.method, h.arg)) reportFailedHandler(h, node_path);
        };
    };

    if (desc.contains("button")) {
        const json& b = desc["button"];
        checkKeys(b, {"interactable", "on_click"}, w, "\"button\"");
        Button button;
        if (b.contains("interactable")) button.interactable = boolean(b["interactable"], w, "interactable");
        if (b.contains("on_click"))
            for (auto& h : handlers(b["on_click"], w, "on_click")) button.addListener(bind(h));
        node->button = std::move(button);
    }

    if (desc.contains("sprite")) {
        const json& s = desc["sprite"];
        checkKeys(s, {"sprite", "order", "flip_x", "color"}, w, "\"sprite\"");
        Sprite sp;
        if (s.contains("sprite")) sp.sprite = sprite(s["sprite"], w, "sprite");
        if (s.contains("order")) sp.order = static_cast<int>(number(s["order"], w, "order"));
        if (s.contains("flip_x")) sp.flip_x = boolean(s["flip_x"], w, "flip_x");
        if (s.contains("color")) sp.color = color(s["color"], w, "color");
        node->sprite = sp;
    }

    if (desc.contains("animator")) {
        const json& a = desc["animator"];
        checkKeys(a, {"set", "state"}, w, "\"animator\"");
        if (!a.contains("set")) w.fail("\"animator\" needs a \"set\"");
        const std::string set = text(a["set"], w, "set");
        node->animator = std::make_unique<Animator>(set);
        // The state is looked up before it is played, so that a misspelled name stops the load.
        if (a.contains("state")) {
            const std::string state = text(a["state"], w, "state");
            try {
                if (!Animator::findState(set, state)) w.fail("animation set " + set + " has no state " + state);
            } catch (const ResourceError& e) {
                w.fail(e.what());
            }
            node->animator->play(state);
        }
    }

    if (desc.contains("audio")) {
        const json& a = desc["audio"];
        checkKeys(a, {"clips", "clip", "loop", "play_on_start", "volume"}, w, "\"audio\"");
        auto src = std::make_unique<AudioSource>();
        if (a.contains("clips")) {
            if (!a["clips"].is_array()) w.fail("\"clips\" must be a list of sound paths");
            for (auto& c : a["clips"]) src->clips.push_back(text(c, w, "clips"));
        }
        if (a.contains("clip")) src->clip = text(a["clip"], w, "clip");
        if (a.contains("loop")) src->loop = boolean(a["loop"], w, "loop");
        if (a.contains("play_on_start")) src->play_on_start = boolean(a["play_on_start"], w, "play_on_start");
        if (a.contains("volume")) src->volume = number(a["volume"], w, "volume");
        node->audio = std::move(src);
    }

    if (desc.contains("children")) {
        if (!desc["children"].is_array()) w.fail("\"children\" must be a list");
        // Children keep the order of the list and receive this node's `ui` and the unchanged
        // template depth. They are complete, controllers included unless deferred, before this
        // node gets its own.
        for (auto& c : desc["children"]) node->addChild(buildNode(c, w, ui, depth, deferred));
    }

    // Components that refer to children come after them.
    if (desc.contains("slider")) {
        const json& s = desc["slider"];
        checkKeys(s, {"value", "min", "max", "interactable", "fill", "handle", "on_change"}, w, "\"slider\"");
        Slider slider;
        if (s.contains("min")) slider.min = number(s["min"], w, "min");
        if (s.contains("max")) slider.max = number(s["max"], w, "max");
        if (s.contains("interactable")) slider.interactable = boolean(s["interactable"], w, "interactable");
        // Both parts are given as paths below this node, such as "Bar/Fill", and are found only
        // because the children are already attached. The slider holds plain pointers to them; the
        // node tree owns them.
        for (const char* key : {"fill", "handle"}) {
            if (!s.contains(key)) continue;
            Node* part = node->find(text(s[key], w, key));
            if (!part || !part->rect) w.fail(std::string("slider ") + key + " \"" + s[key].get<std::string>() + "\" is not a UI child");
            (std::string(key) == "fill" ? slider.fill : slider.handle) = part;
        }
        // The wrapper drops the slider's new value: a handler from a description receives only its
        // fixed "arg".
        if (s.contains("on_change"))
            for (auto& h : handlers(s["on_change"], w, "on_change"))
                slider.on_change.push_back([f = bind(h)](float) { f(); });
        // Set after min and max are known. Without a "value" the slider's default goes through the
        // same call.
        slider.setValueWithoutNotify(s.contains("value") ? number(s["value"], w, "value") : slider.value);
        node->slider = std::move(slider);
    }

    if (desc.contains("scroll")) {
        const json& s = desc["scroll"];
        checkKeys(s, {"content", "spacing", "padding_top", "padding_bottom", "flow"}, w, "\"scroll\"");
        ScrollView sv;
        if (s.contains("content")) {
            const std::string p = text(s["content"], w, "content");
            sv.content = node->find(p);
            // The content has to be a node below this one; the scroll node itself is refused.
            if (!sv.content || sv.content == node.get() || !sv.content->rect)
                w.fail("scroll content \"" + p + "\" is not a UI child");
        }
        if (s.contains("spacing")) sv.spacing = number(s["spacing"], w, "spacing");
        if (s.contains("flow")) sv.flow = boolean(s["flow"], w, "flow");
        if (s.contains("padding_top")) sv.padding_top = number(s["padding_top"], w, "padding_top");
        if (s.contains("padding_bottom")) sv.padding_bottom = number(s["padding_bottom"], w, "padding_bottom");
        // Given through setScroll() and not assigned, so that the view knows its node and the node
        // joins the list that the frame end lays out.
        node->setScroll(sv);
    }

    if (desc.contains("controller")) {
        const json& c = desc["controller"];
        std::vector<std::string> names;
        if (c.is_string())
            names.push_back(c.get<std::string>());
        else if (c.is_array())
            for (auto& e : c) names.push_back(text(e, w, "controller"));
        else
            w.fail("\"controller\" must be a class name or a list of them");
        // All names are checked before the first controller is made, so an unknown one leaves no
        // half-equipped node whose earlier controllers have already been created.
        for (auto& n : names)
            if (!ControllerRegistry::instance().has(n)) w.fail("unknown controller class \"" + n + "\"");
        // Recorded by address, which stays valid while the tree is moved about because each node
        // lives in its own allocation. Children come before their parent in this list, the same
        // order in which a direct build creates controllers.
        if (deferred)
            deferred->emplace_back(node.get(), std::move(names));
        else
            for (auto& n : names) node->addController(ControllerRegistry::instance().create(n));
    }
    return node;
}

// A template built once from its file. Its nodes carry no controllers (a controller may take
// its class's single instance when made); each copy gets new ones.
struct Prototype {
    // Serves only as the source for copies and is never handed out itself.
    std::unique_ptr<Node> root;
    // Its node pointers lead into `root`, so the two have to be kept and dropped together.
    DeferredControllers controllers;
};

// Copies `src` and its children; `copies` maps each node copied to its copy.
std::unique_ptr<Node> copyTree(const Node& src, std::vector<std::pair<const Node*, Node*>>& copies) {
    // The copy is a new node with its own alive token, so handles and tweens on one copy are not
    // tied to another. A component added to Node has to be added here as well, or template copies
    // will lack it.
    auto n = std::make_unique<Node>(src.name);
    copies.emplace_back(&src, n.get());
    n->setActive(src.activeSelf());
    n->transform = src.transform;
    n->rect = src.rect;
    n->canvas = src.canvas;
    n->group = src.group;
    n->image = src.image;
    n->label = src.label;
    n->button = src.button;
    n->sprite = src.sprite;
    if (src.animator) {
        // A copy plays the template's state from its beginning.
        n->animator = std::make_unique<Animator>(src.animator->setPath());
        if (!src.animator->state().empty()) n->animator->play(src.animator->state());
    }
    // Only the settings read from the description are carried over to a new source.
    if (src.audio) {
        n->audio = std::make_unique<AudioSource>();
        n->audio->clips = src.audio->clips;
        n->audio->clip = src.audio->clip;
        n->audio->loop = src.audio->loop;
        n->audio->play_on_start = src.audio->play_on_start;
        n->audio->volume = src.audio->volume;
    }
    // Children are copied before the slider and the scroll view, so that `copies` already holds
    // the nodes these point at.
    for (auto& c : src.children()) n->addChild(copyTree(*c, copies));
    // Components that point at children point at the copies.
    const auto copyOf = [&copies](const Node* from) -> Node* {
        for (auto& [original, copy] : copies)
            if (original == from) return copy;
        // An unset part stays unset: no recorded original is null, so a null pointer finds no
        // match.
        return nullptr;
    };
    if (src.slider) {
        // This copies the prototype's part pointers too; the next two lines replace them, as
        // otherwise every copy would move the prototype's nodes.
        n->slider = src.slider;
        n->slider->fill = copyOf(src.slider->fill);
        n->slider->handle = copyOf(src.slider->handle);
    }
    if (src.scroll) {
        ScrollView sv = *src.scroll;
        // Redirected before setScroll(), so the new node never holds a view of the prototype's
        // content.
        sv.content = copyOf(src.scroll->content);
        n->setScroll(sv);
    }
    return n;
}

std::unique_ptr<Node> instantiatePrototype(const Prototype& p) {
    std::vector<std::pair<const Node*, Node*>> copies;
    auto root = copyTree(*p.root, copies);
    // Runs after the whole tree is copied, so a controller is created only when all nodes and
    // components of the copy exist. Following the recorded order keeps children before parents, as
    // in a direct build.
    for (auto& [original, names] : p.controllers)
        for (auto& [from, copy] : copies)
            if (from == original)
                for (auto& name : names) copy->addController(ControllerRegistry::instance().create(name));
    return root;
}

}  // namespace

// Builds afresh on each call, with controllers made at once; `source` only labels error messages.
std::unique_ptr<Node> SceneLoader::build(const json& desc, std::string_view source, bool parent_is_ui) {
    return buildNode(desc, Where{std::string(source), {}}, parent_is_ui, 0, nullptr);
}

std::unique_ptr<Node> SceneLoader::buildPrefab(std::string_view prefab_path, bool parent_is_ui) {
    // A template may be made ten times a second: each is read from its JSON once and copied.
    // (Kept for the whole run, never destroyed: no static it relies on can go before it.)
    struct Cache {
        // Resources starts counting at 1, so the first call finds a difference and takes over the
        // current number.
        unsigned generation = 0;
        std::map<std::pair<std::string, bool>, Prototype, std::less<>> prototypes;
    };
    static auto* cache = new Cache;
    // A changed generation drops all prototypes, because their files may differ now.
    // Resources::forget() leaves the generation alone, so dropping a parsed document does not cost
    // its prototype.
    if (cache->generation != Resources::generation()) {
        cache->prototypes.clear();
        cache->generation = Resources::generation();
    }
    // The flag is part of the key because the same template yields rects under a UI parent and may
    // yield plain transforms elsewhere.
    auto key = std::make_pair(std::string(prefab_path), parent_is_ui);
    auto it = cache->prototypes.find(key);
    if (it == cache->prototypes.end()) {
        // A description holding only "prefab" sends the template through buildInstance(), with the
        // same checks and error messages as an instance in a scene.
        json desc = json::object();
        desc["prefab"] = key.first;
        Prototype p;
        p.root = buildNode(desc, Where{key.first, {}}, parent_is_ui, 0, &p.controllers);
        // Reached only when the build succeeded; a template that fails is not kept and is tried
        // again on the next call.
        it = cache->prototypes.emplace(std::move(key), std::move(p)).first;
    }
    // The first caller gets a copy too, so later changes to an instance never reach the prototype.
    return instantiatePrototype(it->second);
}

std::unique_ptr<Scene> SceneLoader::fromJson(std::string name, const json& desc, std::string_view source) {
    const Where w{std::string(source), {}};
    checkKeys(desc, {"camera", "nodes"}, w, "a scene");
    // The scene owns each node as soon as it is added, so an error further on frees all that was
    // built.
    auto scene = std::make_unique<Scene>(std::move(name));
    if (desc.contains("camera")) {
        const json& c = desc["camera"];
        checkKeys(c, {"position", "half_height", "background"}, w, "\"camera\"");
        if (c.contains("position")) scene->camera.position = vec3(c["position"], w, "position");
        if (c.contains("half_height")) scene->camera.half_height = number(c["half_height"], w, "half_height");
        if (c.contains("background")) scene->camera.background = color(c["background"], w, "background");
    }
    if (desc.contains("nodes")) {
        if (!desc["nodes"].is_array()) w.fail("\"nodes\" must be a list");
        // Top-level nodes start outside any UI tree; each becomes UI through its own "rect" or
        // "canvas". Their controllers are created during the load, before the later nodes of the
        // list exist.
        for (auto& n : desc["nodes"]) scene->root().addChild(buildNode(n, w, false, 0, nullptr));
    }
    return scene;
}

std::unique_ptr<Scene> SceneLoader::load(std::string_view name) {
    // Used both to find the file and as the source in error messages: "GameScene" gives
    // "Scenes/GameScene".
    const std::string path = "Scenes/" + std::string(name);
    return fromJson(std::string(name), Resources::json(path), path);
}

}  // namespace ougon
