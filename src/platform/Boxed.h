/*
 * Holds the value through a unique_ptr whose null state means absent. Copying clones the value, so
 * each box owns its own; moving hands over the pointer. Assigning a bare value reuses the object
 * already there, while emplace and assignment from another box replace it, so pointers to the old
 * one dangle.
 */
#pragma once
// An optional value kept on the heap, with std::optional's interface: an absent value costs one
// pointer. For the components most nodes lack (a node's size is paid by every node of a screen).

#include <memory>
#include <optional>
#include <utility>

namespace ougon {

template <class T>
class Boxed {
public:
    Boxed() = default;
    Boxed(std::nullopt_t) {}
    Boxed(const T& value) : p_(std::make_unique<T>(value)) {}
    Boxed(T&& value) : p_(std::make_unique<T>(std::move(value))) {}
    Boxed(const Boxed& other) : p_(other.p_ ? std::make_unique<T>(*other.p_) : nullptr) {}
    // The source ends up empty, whereas a moved-from std::optional still holds a value.
    Boxed(Boxed&&) noexcept = default;
    Boxed& operator=(const Boxed& other) {
        if (this != &other) p_ = other.p_ ? std::make_unique<T>(*other.p_) : nullptr;
        return *this;
    }
    Boxed& operator=(Boxed&&) noexcept = default;
    Boxed& operator=(std::nullopt_t) {
        p_.reset();
        return *this;
    }
    Boxed& operator=(const T& value) { return assign(value); }
    Boxed& operator=(T&& value) { return assign(std::move(value)); }

    template <class... Args>
    T& emplace(Args&&... args) {
        // The new value is built before the old one is freed, so args may refer to the old value,
        // and a throwing constructor leaves it in place.
        p_ = std::make_unique<T>(std::forward<Args>(args)...);
        return *p_;
    }
    void reset() { p_.reset(); }

    bool has_value() const { return p_ != nullptr; }
    explicit operator bool() const { return p_ != nullptr; }
    T& value() {
        if (!p_) throw std::bad_optional_access();
        return *p_;
    }
    const T& value() const {
        if (!p_) throw std::bad_optional_access();
        return *p_;
    }
    // Unchecked, unlike value(): the box must not be empty.
    T& operator*() { return *p_; }
    const T& operator*() const { return *p_; }
    T* operator->() { return p_.get(); }
    const T* operator->() const { return p_.get(); }

private:
    template <class V>
    Boxed& assign(V&& value) {
        if (p_)
            *p_ = std::forward<V>(value);
        else
            p_ = std::make_unique<T>(std::forward<V>(value));
        return *this;
    }

    std::unique_ptr<T> p_;
};

}  // namespace ougon
