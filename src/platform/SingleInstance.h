#pragma once
// The object of a class that exists once at a time, reachable as T::instance. Deriving T from
// SingleInstance<T> makes each new T the instance when it is created; its destruction clears the
// instance only while it is still that T, so a newer one made meanwhile stays reachable.

namespace ougon {

template <class T>
class SingleInstance {
public:
    static inline T* instance = nullptr;

    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

protected:
    // The T around this base is still being built, so its dynamic type is not T yet; the
    // sanitizer's type check would reject the downcast that only takes its address.
    __attribute__((no_sanitize("vptr"))) SingleInstance() { instance = static_cast<T*>(this); }
    ~SingleInstance() {
        if (static_cast<SingleInstance*>(instance) == this) instance = nullptr;
    }
};

}  // namespace ougon
