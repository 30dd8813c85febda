#pragma once
// Counts the heap allocations the calling thread makes while a HeapCount lives: every
// global operator new, and (outside sanitizer builds) every malloc, calloc, realloc and
// aligned allocation, which is how C libraries such as libqrencode and Qt's own containers
// take memory. Include this header in exactly one file of a benchmark program: it
// replaces the global operator new and delete and puts its own C allocator in front of
// glibc's, forwarding every call to it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define QUILLON_COUNT_MALLOC 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) ||                         \
    __has_feature(memory_sanitizer)
#define QUILLON_COUNT_MALLOC 0
#endif
#endif
#ifndef QUILLON_COUNT_MALLOC
#define QUILLON_COUNT_MALLOC 1
#endif

namespace heap_counter {

// Only the thread that counts is counted; the others (Qt's, the benchmark library's) may
// allocate as they like.
inline thread_local bool t_counting = false;
inline std::uint64_t g_news = 0;
inline std::uint64_t g_mallocs = 0;

} // namespace heap_counter

// Whether C allocations are counted too (a sanitizer owns the C allocator otherwise).
constexpr bool kHeapCountsMalloc = QUILLON_COUNT_MALLOC != 0;

struct HeapTotals
{
    std::uint64_t news = 0;    // operator new
    std::uint64_t mallocs = 0; // the C allocator, operator new's own calls included
};

// Counts from construction to destruction into the totals given.
class HeapCount
{
public:
    explicit HeapCount(HeapTotals& totals)
        : m_totals(totals), m_news(heap_counter::g_news), m_mallocs(heap_counter::g_mallocs)
    {
        heap_counter::t_counting = true;
    }
    ~HeapCount()
    {
        heap_counter::t_counting = false;
        m_totals.news += heap_counter::g_news - m_news;
        m_totals.mallocs += heap_counter::g_mallocs - m_mallocs;
    }
    HeapCount(const HeapCount&) = delete;
    HeapCount& operator=(const HeapCount&) = delete;

private:
    HeapTotals& m_totals;
    std::uint64_t m_news;
    std::uint64_t m_mallocs;
};

#if QUILLON_COUNT_MALLOC
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void* p);

void* malloc(std::size_t size)
{
    if (heap_counter::t_counting) ++heap_counter::g_mallocs;
    return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size)
{
    if (heap_counter::t_counting) ++heap_counter::g_mallocs;
    return __libc_calloc(count, size);
}
void* realloc(void* p, std::size_t size)
{
    if (heap_counter::t_counting) ++heap_counter::g_mallocs;
    return __libc_realloc(p, size);
}
void free(void* p)
{
    __libc_free(p);
}
void* memalign(std::size_t alignment, std::size_t size)
{
    if (heap_counter::t_counting) ++heap_counter::g_mallocs;
    return __libc_memalign(alignment, size);
}
void* aligned_alloc(std::size_t alignment, std::size_t size)
{
    if (heap_counter::t_counting) ++heap_counter::g_mallocs;
    return __libc_memalign(alignment, size);
}
int posix_memalign(void** out, std::size_t alignment, std::size_t size)
{
    if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0) return 22; // EINVAL
    if (heap_counter::t_counting) ++heap_counter::g_mallocs;
    void* p = __libc_memalign(alignment, size);
    if (!p) return 12; // ENOMEM
    *out = p;
    return 0;
}
}
#endif

namespace heap_counter {

inline void* New(std::size_t size)
{
    if (t_counting) ++g_news;
    if (size == 0) size = 1;
    for (;;) {
        if (void* p = std::malloc(size)) return p;
        std::new_handler handler = std::get_new_handler();
        if (!handler) throw std::bad_alloc();
        handler();
    }
}

inline void* NewAligned(std::size_t size, std::align_val_t alignment)
{
    if (t_counting) ++g_news;
    std::size_t align = static_cast<std::size_t>(alignment);
    if (align < sizeof(void*)) align = sizeof(void*);
    if (size == 0) size = 1;
    for (;;) {
        void* p = nullptr;
        if (posix_memalign(&p, align, size) == 0) return p;
        std::new_handler handler = std::get_new_handler();
        if (!handler) throw std::bad_alloc();
        handler();
    }
}

} // namespace heap_counter

void* operator new(std::size_t size)
{
    return heap_counter::New(size);
}
void* operator new[](std::size_t size)
{
    return heap_counter::New(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    try {
        return heap_counter::New(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    try {
        return heap_counter::New(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new(std::size_t size, std::align_val_t alignment)
{
    return heap_counter::NewAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment)
{
    return heap_counter::NewAligned(size, alignment);
}
void operator delete(void* p) noexcept
{
    std::free(p);
}
void operator delete[](void* p) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept
{
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept
{
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept
{
    std::free(p);
}
