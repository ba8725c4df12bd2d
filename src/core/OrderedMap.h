#pragma once
// A map that keeps its entries in the order of first insertion; every walk follows that order.
// Setting an existing key replaces its value in place. References to entries stay valid until
// that entry is erased or the map is cleared.

#include <atomic>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace ougon {

// The index's hash; text keys are found by any text (std::string_view, literals) without a copy.
template <typename K>
struct OrderedMapHash {
    std::size_t operator()(const K& key) const { return std::hash<K>{}(key); }
};
template <>
struct OrderedMapHash<std::string> {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
};

// Revisions of every ordered map come from one counter, so two maps (or one map before and after
// it is replaced) never share one.
inline std::uint64_t nextOrderedMapRevision() {
    static std::atomic<std::uint64_t> counter{0};
    return counter.fetch_add(1, std::memory_order_relaxed) + 1;
}

template <typename K, typename V>
class OrderedMap {
public:
    using value_type = std::pair<const K, V>;
    using iterator = typename std::list<value_type>::iterator;
    using const_iterator = typename std::list<value_type>::const_iterator;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<std::pair<K, V>> init) {
        for (const auto& [k, v] : init) insert_or_assign(k, v);
    }
    OrderedMap(const OrderedMap& other) { *this = other; }
    OrderedMap& operator=(const OrderedMap& other) {
        if (this != &other) {
            clear();
            for (const auto& [k, v] : other.entries_) insert_or_assign(k, v);
        }
        return *this;
    }
    OrderedMap(OrderedMap&& other) noexcept
        : entries_(std::move(other.entries_)), index_(std::move(other.index_)), revision_(other.revision_) {
        other.revision_ = nextOrderedMapRevision();
    }
    OrderedMap& operator=(OrderedMap&& other) noexcept {
        entries_ = std::move(other.entries_);
        index_ = std::move(other.index_);
        revision_ = nextOrderedMapRevision();
        other.revision_ = nextOrderedMapRevision();
        return *this;
    }

    // Changes whenever an entry is added or removed or the map is assigned; a value changed in
    // place leaves it as it is.
    std::uint64_t revision() const { return revision_; }

    iterator begin() { return entries_.begin(); }
    iterator end() { return entries_.end(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    void clear() {
        index_.clear();
        entries_.clear();
        revision_ = nextOrderedMapRevision();
    }

    template <typename Q>
    iterator find(const Q& key) {
        auto it = index_.find(key);
        return it == index_.end() ? entries_.end() : it->second;
    }
    template <typename Q>
    const_iterator find(const Q& key) const {
        auto it = index_.find(key);
        return it == index_.end() ? entries_.end() : const_iterator(it->second);
    }
    template <typename Q>
    bool contains(const Q& key) const {
        return index_.find(key) != index_.end();
    }

    // The entry under `key`; std::out_of_range when there is none.
    template <typename Q>
    V& at(const Q& key) {
        auto it = index_.find(key);
        if (it == index_.end()) throw std::out_of_range("OrderedMap: no such key");
        return it->second->second;
    }
    template <typename Q>
    const V& at(const Q& key) const {
        auto it = index_.find(key);
        if (it == index_.end()) throw std::out_of_range("OrderedMap: no such key");
        return it->second->second;
    }

    // The entry under `key`, appended with a default value when absent.
    V& operator[](const K& key) { return try_emplace(key).first->second; }

    // Appends (key, V(args...)) when absent; never replaces. Returns the entry and whether it is new.
    template <typename... Args>
    std::pair<iterator, bool> try_emplace(const K& key, Args&&... args) {
        if (auto it = index_.find(key); it != index_.end()) return {it->second, false};
        entries_.emplace_back(std::piecewise_construct, std::forward_as_tuple(key),
                              std::forward_as_tuple(std::forward<Args>(args)...));
        auto pos = std::prev(entries_.end());
        index_.emplace(key, pos);
        revision_ = nextOrderedMapRevision();
        return {pos, true};
    }

    // Replaces the value in place when present, else appends.
    template <typename M>
    std::pair<iterator, bool> insert_or_assign(const K& key, M&& value) {
        auto [it, inserted] = try_emplace(key, std::forward<M>(value));
        if (!inserted) it->second = std::forward<M>(value);
        return {it, inserted};
    }

    template <typename Q>
    bool erase(const Q& key) {
        auto it = index_.find(key);
        if (it == index_.end()) return false;
        entries_.erase(it->second);
        index_.erase(it);
        revision_ = nextOrderedMapRevision();
        return true;
    }

    friend bool operator==(const OrderedMap& a, const OrderedMap& b) { return a.entries_ == b.entries_; }

private:
    std::list<value_type> entries_;
    // Hashed: the game looks entries up by key every frame (missions, facilities) and on every save.
    std::unordered_map<K, iterator, OrderedMapHash<K>, std::equal_to<>> index_;
    std::uint64_t revision_ = nextOrderedMapRevision();
};

}  // namespace ougon
