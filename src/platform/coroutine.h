// One place that pulls in C++20 coroutines (some toolchains only have <experimental/coroutine>).
#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
namespace chipfall::co {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace chipfall::co
#else
#include <experimental/coroutine>
namespace chipfall::co {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace chipfall::co
#endif
