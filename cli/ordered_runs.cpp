/*
 * Maker threads claim run numbers and fill pieces, while the calling thread takes finished runs in
 * order and gives their buffers back for reuse. One mutex guards the counters, the stop flag, the
 * finished runs and the spare buffers; one condition variable signals both a finished run and a
 * freed place. Nothing resets the counters, so an object serves one call of Run.
 */
#include "cli/ordered_runs.h"

#include <algorithm>
#include <thread>
#include <utility>

namespace tarq::cli {

OrderedRuns::OrderedRuns(std::size_t runs, std::size_t runsAhead)
    : runs_(runs), runsAhead_(std::max<std::size_t>(runsAhead, 1)), made_(runs), ready_(runs) {}

std::vector<char> OrderedRuns::SpareBuffer() {
    std::lock_guard lock(mutex_);
    if (spare_.empty())
        return {};
    std::vector<char> buffer = std::move(spare_.back());
    spare_.pop_back();
    return buffer;
}

bool OrderedRuns::Run(unsigned threads, const MakeRun& make, const TakeRun& take) {
    std::vector<std::thread> makers;
    for (unsigned i = 0; i < std::max(threads, 1u); ++i)
        makers.emplace_back([&] { MakeRuns(make); });
    bool taken = true;
    for (std::size_t run = 0; run < runs_ && taken; ++run) {
        std::vector<OutputPiece> pieces;
        {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [&] { return ready_[run] != 0; });
            pieces = std::move(made_[run]);
        }
        // Called without the lock, so makers can go on finishing and claiming runs while the
        // output is slow.
        taken = take(run, pieces);
        {
            std::lock_guard lock(mutex_);
            taken_ = run + 1;
            stopped_ = !taken;
            for (OutputPiece& piece : pieces) {
                if (piece.bytes.capacity() != 0)
                    spare_.push_back(std::move(piece.bytes));
            }
        }
        changed_.notify_all();
    }
    for (std::thread& maker : makers)
        maker.join();
    return taken;
}

void OrderedRuns::MakeRuns(const MakeRun& make) {
    for (;;) {
        std::size_t run = 0;
        {
            // With runsAhead_ 2 and taken_ 0, runs 0 and 1 can be claimed; run 2 waits until run 0
            // is handed on and taken_ becomes 1.
            std::unique_lock lock(mutex_);
            // The run handed on next is always taken or free to take, so this never waits
            // on itself.
            changed_.wait(lock, [this] { return stopped_ || next_ < taken_ + runsAhead_; });
            if (stopped_ || next_ >= runs_)
                return;
            run = next_++;
        }
        std::vector<OutputPiece> pieces;
        make(run, pieces);
        {
            std::lock_guard lock(mutex_);
            made_[run] = std::move(pieces);
            ready_[run] = 1;
        }
        changed_.notify_all();
    }
}

} // namespace tarq::cli
