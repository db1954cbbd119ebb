#pragma once

// Whether a test may count what it asks of the allocator: the sanitizers bring an allocator of their own, and
// under them nothing is counted.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define ORZA_COUNTS_ALLOCATIONS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
#define ORZA_COUNTS_ALLOCATIONS 0
#endif
#endif
#ifndef ORZA_COUNTS_ALLOCATIONS
#define ORZA_COUNTS_ALLOCATIONS 1
#endif
