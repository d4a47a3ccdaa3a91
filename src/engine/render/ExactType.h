#pragma once
// The component as a T when it is exactly a T: a type-id comparison instead of a dynamic_cast, which
// walks the class tree and compares names. The renderer scans every component of a scene every
// frame, so this matters; only final classes qualify.
#include <type_traits>
#include <typeinfo>

namespace engine::render {

template <typename T, typename C> T* ExactType(C* c) {
    static_assert(std::is_final_v<T>, "only a final class is exactly itself");
    return c && typeid(*c) == typeid(T) ? static_cast<T*>(c) : nullptr;
}

// The first component of `o` that is exactly a T.
template <typename T, typename O> T* ExactComponent(const O& o) {
    for (auto& c : o.components())
        if (T* t = ExactType<T>(c.get())) return t;
    return nullptr;
}

} // namespace engine::render
