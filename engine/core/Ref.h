#pragma once
/// Intrusive reference counting for engine objects.
///
/// Every engine object (nodes, actions, dictionaries, textures) derives from `Ref`.
/// `RefPtr<T>` holds a strong reference; raw pointers are non-owning back references that stay
/// valid while the owner (a parent node, a dictionary) holds the object.
#include <cstddef>
#include <utility>

namespace engine {

class Ref {
public:
    Ref() = default;
    Ref(const Ref&) : _refCount(0) {}
    Ref& operator=(const Ref&) { return *this; }
    virtual ~Ref() = default;

    void retain() const { ++_refCount; }
    void release() const {
        if (--_refCount == 0) delete this;
    }
    int referenceCount() const { return _refCount; }

private:
    mutable int _refCount = 0;
};

template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    RefPtr(T* p) : _p(p) {
        if (_p) _p->retain();
    }
    RefPtr(const RefPtr& o) : _p(o._p) {
        if (_p) _p->retain();
    }
    RefPtr(RefPtr&& o) noexcept : _p(o._p) { o._p = nullptr; }
    template <class U>
    RefPtr(const RefPtr<U>& o) : _p(o.get()) {
        if (_p) _p->retain();
    }
    ~RefPtr() {
        if (_p) _p->release();
    }

    RefPtr& operator=(const RefPtr& o) {
        RefPtr(o).swap(*this);
        return *this;
    }
    RefPtr& operator=(RefPtr&& o) noexcept {
        RefPtr(std::move(o)).swap(*this);
        return *this;
    }
    RefPtr& operator=(T* p) {
        RefPtr(p).swap(*this);
        return *this;
    }

    void swap(RefPtr& o) noexcept { std::swap(_p, o._p); }
    void reset() { RefPtr().swap(*this); }

    T* get() const { return _p; }
    T* operator->() const { return _p; }
    T& operator*() const { return *_p; }
    explicit operator bool() const { return _p != nullptr; }
    bool operator==(const RefPtr& o) const { return _p == o._p; }
    bool operator==(const T* p) const { return _p == p; }

private:
    T* _p = nullptr;
};

/// Makes a `RefPtr` to a new object: `auto n = makeRef<Node>();`
template <class T, class... Args>
RefPtr<T> makeRef(Args&&... args) {
    return RefPtr<T>(new T(std::forward<Args>(args)...));
}

/// Casts a `RefPtr` to a derived type; null when the object is not of that type.
template <class T, class U>
RefPtr<T> dynamicRefCast(const RefPtr<U>& p) {
    return RefPtr<T>(dynamic_cast<T*>(p.get()));
}

}  // namespace engine
