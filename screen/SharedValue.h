#pragma once
// A value kept once and shared by every copy that holds it, compared by what it holds. Items
// keep their large parts (a picture's file, a bitmap's pixels) and screens their base raster
// this way, so that 500 stored screens holding the same picture cost one copy of it.
#include <functional>
#include <memory>
#include <utility>

template <class T, class Equal = std::equal_to<T>> class SharedValue
{
public:
    SharedValue() = default;
    explicit SharedValue(T value) : m_value(std::make_shared<const T>(std::move(value))) {}
    explicit SharedValue(std::shared_ptr<const T> value) : m_value(std::move(value)) {}

    bool HasValue() const { return m_value != nullptr; }
    const T& operator*() const { return *m_value; }
    const T* operator->() const { return m_value.get(); }
    const T* Get() const { return m_value.get(); }
    const std::shared_ptr<const T>& Pointer() const { return m_value; }

    friend bool operator==(const SharedValue& a, const SharedValue& b)
    {
        if (a.m_value == b.m_value) return true;
        return a.m_value && b.m_value && Equal{}(*a.m_value, *b.m_value);
    }

private:
    std::shared_ptr<const T> m_value;
};
