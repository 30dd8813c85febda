/*
 * Worker threads claim rows in order under one mutex, run the work with the lock released, and
 * park each result in ring slot row % ahead. Take waits for its row's slot, empties it and
 * advances m_taken, which lets workers begin rows up to m_taken + ahead - 1. One condition
 * variable wakes both sides on every change.
 */
#include "cli/RowWorkers.h"

RowWorkers::RowWorkers(std::size_t count, unsigned threads, std::size_t ahead,
                       std::function<RowResult(std::size_t)> work)
    : m_count(count), m_ahead(ahead == 0 ? 1 : ahead), m_work(std::move(work)), m_slots(m_ahead)
{
    for (unsigned i = 0; i < threads && i < count; ++i) m_threads.emplace_back([this] { Work(); });
}

RowWorkers::~RowWorkers()
{
    Stop();
    Join();
}

void RowWorkers::Work()
{
    std::unique_lock lock(m_mutex);
    while (true) {
        m_changed.wait(
            lock, [this] { return m_stopped || m_next >= m_count || m_next < m_taken + m_ahead; });
        if (m_stopped || m_next >= m_count) return;
        const std::size_t row = m_next++;
        lock.unlock();
        RowResult result = m_work(row);
        lock.lock();
        m_slots[row % m_ahead] = Slot{row, std::move(result)};
        m_changed.notify_all();
    }
}

std::optional<RowResult> RowWorkers::Take(std::size_t row)
{
    std::unique_lock lock(m_mutex);
    Slot& slot = m_slots[row % m_ahead];
    m_changed.wait(lock, [&] {
        return (slot.result && slot.row == row) || (m_stopped && row >= m_next) ||
               m_threads.empty();
    });
    if (!slot.result || slot.row != row) return std::nullopt;
    std::optional<RowResult> result = std::move(slot.result);
    slot.result.reset();
    m_taken = row + 1;
    m_changed.notify_all();
    return result;
}

void RowWorkers::Stop()
{
    const std::lock_guard lock(m_mutex);
    m_stopped = true;
    m_changed.notify_all();
}

void RowWorkers::Join()
{
    for (std::thread& t : m_threads)
        if (t.joinable()) t.join();
}
