#pragma once

// Which sanitizers this translation unit is built with, under either compiler: gcc defines
// __SANITIZE_ADDRESS__ and __SANITIZE_THREAD__, clang answers __has_feature instead.
#if defined(__SANITIZE_ADDRESS__)
#define QV_ADDRESS_SANITIZED 1
#endif
#if defined(__SANITIZE_THREAD__)
#define QV_THREAD_SANITIZED 1
#endif
#if defined(__has_feature)
#if __has_feature(address_sanitizer) && !defined(QV_ADDRESS_SANITIZED)
#define QV_ADDRESS_SANITIZED 1
#endif
#if __has_feature(thread_sanitizer) && !defined(QV_THREAD_SANITIZED)
#define QV_THREAD_SANITIZED 1
#endif
#endif
