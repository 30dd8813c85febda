#pragma once
// The rows of a batch rendered by worker threads and taken in their order by the one thread
// that tells them. Workers run ahead of the taker by a bounded number of rows, so that a
// table of any length holds only that many results at once.
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

// What became of a row.
struct RowResult
{
    std::string file;
    bool written = false;
    std::vector<std::string> errors; // empty: the row was done
    std::vector<std::string> notes;
    std::vector<std::string> layers; // each item's JSON
};

class RowWorkers
{
public:
    // Renders rows 0 to count - 1 with work, on threads workers, at most ahead rows before
    // the next one taken.
    RowWorkers(std::size_t count, unsigned threads, std::size_t ahead,
               std::function<RowResult(std::size_t)> work);
    ~RowWorkers();
    RowWorkers(const RowWorkers&) = delete;
    RowWorkers& operator=(const RowWorkers&) = delete;

    // Row r's result, once it is there (rows are taken in order); nothing for a row that
    // will not be rendered because Stop came first.
    std::optional<RowResult> Take(std::size_t row);
    // No row is begun from now on; the ones under way are finished.
    void Stop();
    // Waits for the workers to end (after the last row, or after Stop).
    void Join();

private:
    void Work();

    struct Slot
    {
        std::size_t row = 0;
        std::optional<RowResult> result;
    };

    const std::size_t m_count;
    const std::size_t m_ahead;
    const std::function<RowResult(std::size_t)> m_work;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<Slot> m_slots; // row r in slot r % ahead
    std::size_t m_next = 0;    // the next row to begin
    std::size_t m_taken = 0;   // rows taken so far
    bool m_stopped = false;
    std::vector<std::thread> m_threads;
};
