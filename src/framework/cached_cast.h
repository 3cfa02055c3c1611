// dynamic_cast remembered per dynamic type, for the casts the board makes many times a frame.
#pragma once

#include <cstddef>
#include <type_traits>
#include <typeinfo>

namespace chipfall {

/// The same answer as dynamic_cast<T*>(object). Where the T part sits inside an object never
/// changes for a given most-derived type, so the answer is computed once per type and thread
/// and then found in a short table. Types beyond the table's size fall back to dynamic_cast.
template <class T, class B>
T* CachedCast(B* object) {
  static_assert(std::is_polymorphic_v<B>);
  if (!object) return nullptr;
  struct Entry {
    const std::type_info* type;
    std::ptrdiff_t offset;
    bool found;
  };
  constexpr int kSize = 24;
  static constinit thread_local Entry table[kSize] = {};
  static constinit thread_local int used = 0;
  using Bytes = std::conditional_t<std::is_const_v<B>, const char*, char*>;
  const std::type_info* type = &typeid(*object);
  for (int i = 0; i < used; ++i) {
    const Entry& e = table[i];
    if (e.type != type) continue;
    if (!e.found) return nullptr;
    return reinterpret_cast<T*>(reinterpret_cast<Bytes>(object) + e.offset);
  }
  T* cast = dynamic_cast<T*>(object);
  if (used < kSize) {
    std::ptrdiff_t offset =
        cast ? reinterpret_cast<Bytes>(cast) - reinterpret_cast<Bytes>(object) : 0;
    table[used++] = Entry{type, offset, cast != nullptr};
  }
  return cast;
}

}  // namespace chipfall
