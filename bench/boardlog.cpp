// The board log's cost: what recording a whole "Send Display to Target" adds to the link's
// calls (the log is always recording), and what formatting costs once someone reads the log.
// The send itself takes about two seconds on the wire; the log's share must not show.
#include <benchmark/benchmark.h>

#include "board/BoardLog.h"
#include "board/BoardProtocol.h"

#include <cstdint>
#include <vector>

namespace {

// The link calls of one send, as the tap sees them: ping and reply, the load announcement
// and its reply, 96 pieces of 200 bytes, the completion byte.
void FeedOneSend(BoardLog& log, ClockMicros& now)
{
    static const std::uint8_t ping[] = {PACKET_START, 0x04, CMD_PING, 0xF4};
    static const std::uint8_t pong[] = {PACKET_START, 0x09, CMD_PING + 1, '1', '.',
                                        '2',          '.',  '0',          0xCB};
    static const std::uint8_t load[] = {PACKET_START, 0x05, CMD_RAM_LOAD, 0x11, 0xE6};
    static const std::uint8_t loaded[] = {PACKET_START, 0x04, CMD_RAM_LOAD + 1, 0xF7};
    static const std::vector<std::uint8_t> piece(kImagePieceBytes, 0xAA);
    static const std::uint8_t done[] = {0x00};

    log.BeginCommand();
    log.Opened(true, "simulated board", now);
    log.Wrote(ping, sizeof ping, now);
    log.Received(pong, sizeof pong, now += 200000);
    log.Wrote(load, sizeof load, now);
    log.Received(loaded, sizeof loaded, now += 200000);
    log.NoteStatus("start...");
    for (int i = 0; i < kImageStreamBytes / kImagePieceBytes; ++i)
        log.Wrote(piece.data(), piece.size(), now += 17360);
    log.Received(done, sizeof done, now += 50000);
    log.NoteStatus("              ");
    log.Closed(now);
}

void BM_BoardLogRecordsASend(benchmark::State& state)
{
    BoardLog log;
    ClockMicros now = 0;
    for (auto _ : state) {
        FeedOneSend(log, now);
        benchmark::DoNotOptimize(log.Size());
    }
    state.counters["steps"] = static_cast<double>(log.Size());
}

// With the log full: every new step takes the place of the oldest.
void BM_BoardLogRecordsASendWhenFull(benchmark::State& state)
{
    BoardLog log;
    ClockMicros now = 0;
    while (log.Size() < BoardLog::kCapacity) FeedOneSend(log, now);
    for (auto _ : state) {
        FeedOneSend(log, now);
        benchmark::DoNotOptimize(log.Size());
    }
}

// One row as the log window draws it, and the whole full log as copied or saved.
void BM_BoardLogFormatsARow(benchmark::State& state)
{
    BoardLog log;
    ClockMicros now = 0;
    FeedOneSend(log, now);
    std::size_t row = 0;
    for (auto _ : state) {
        BoardLogLine line = log.Line(row);
        benchmark::DoNotOptimize(line);
        row = (row + 1) % log.Size();
    }
}

void BM_BoardLogTextOfAFullLog(benchmark::State& state)
{
    BoardLog log;
    ClockMicros now = 0;
    while (log.Size() < BoardLog::kCapacity) FeedOneSend(log, now);
    for (auto _ : state) {
        std::string text = log.Text();
        benchmark::DoNotOptimize(text);
    }
}

} // namespace

BENCHMARK(BM_BoardLogRecordsASend);
BENCHMARK(BM_BoardLogRecordsASendWhenFull);
BENCHMARK(BM_BoardLogFormatsARow);
BENCHMARK(BM_BoardLogTextOfAFullLog)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
