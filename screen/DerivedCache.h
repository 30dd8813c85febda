#pragma once
// What an item makes of its value (an encoded symbol, a converted picture), made the first
// time it is drawn and kept for the next. The cache is no part of the item's value: caches
// always compare equal, so an item's == ignores them. Copies of an item share their cache,
// so that an item moved to another place (a copy with a new position) is not encoded again;
// the key says what the kept result was made from, and a copy whose value differs makes its
// own result in its place.
//
// Items are shared between screens and may be drawn from several threads at once: the
// cache is guarded by a lock, held while a result is made.
#include <memory>
#include <mutex>
#include <utility>

template <class Key, class Value> class DerivedCache
{
public:
    DerivedCache() : m_slot(std::make_shared<Slot>()) {}

    // The result kept for key, or what make() returns for it, kept from now on.
    template <class Make> std::shared_ptr<const Value> Get(const Key& key, Make&& make) const
    {
        const std::lock_guard lock(m_slot->mutex);
        if (!m_slot->value || !(m_slot->key == key)) {
            m_slot->value = std::forward<Make>(make)();
            m_slot->key = key;
        }
        return m_slot->value;
    }

    // Keeps a result made elsewhere for key (one made while the value was built).
    void Keep(const Key& key, std::shared_ptr<const Value> value) const
    {
        const std::lock_guard lock(m_slot->mutex);
        m_slot->key = key;
        m_slot->value = std::move(value);
    }

    friend bool operator==(const DerivedCache&, const DerivedCache&) { return true; }

private:
    struct Slot
    {
        std::mutex mutex;
        Key key{};
        std::shared_ptr<const Value> value;
    };
    std::shared_ptr<Slot> m_slot;
};
