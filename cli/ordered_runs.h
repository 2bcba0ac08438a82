#pragma once

// Output made in runs on several threads and handed on strictly in run order, so that it is
// the same as if one thread had made it all. Threads take the runs in order; a run's pieces
// wait until every earlier run has been handed on, and the threads stop taking runs while too
// many wait, so the memory in flight stays bounded however slow the output is. The buffers of
// pieces handed on come back to be filled again rather than new ones being made.

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace tarq::cli {

// The first `size` bytes of `bytes`.
struct OutputPiece {
    std::vector<char> bytes;
    std::size_t size = 0;
};

class OrderedRuns {
public:
    // Makes the pieces of `run`, on one of the threads.
    using MakeRun = std::function<void(std::size_t run, std::vector<OutputPiece>& pieces)>;
    // Hands on the pieces of `run`, on the calling thread; the buffers it leaves in them are
    // filled again. False stops the output.
    using TakeRun = std::function<bool(std::size_t run, std::vector<OutputPiece>& pieces)>;

    // `runs` runs, at most `runsAhead` (at least 1) of them made and not yet handed on.
    OrderedRuns(std::size_t runs, std::size_t runsAhead);

    // A buffer to fill: one whose piece was handed on, or an empty one. Any thread.
    std::vector<char> SpareBuffer();

    // Makes every run on `threads` threads and hands each on in run order, until every run
    // is handed on or `take` fails (false), after which no run is handed on and the threads
    // stop after the run they are making.
    bool Run(unsigned threads, const MakeRun& make, const TakeRun& take);

private:
    void MakeRuns(const MakeRun& make);

    std::size_t runs_;
    std::size_t runsAhead_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::size_t next_ = 0;  // the first run no thread has taken
    std::size_t taken_ = 0; // the runs handed on
    bool stopped_ = false;
    std::vector<std::vector<OutputPiece>> made_; // by run, until handed on
    std::vector<char> ready_;                    // by run: made
    std::vector<std::vector<char>> spare_;
};

} // namespace tarq::cli
