#pragma once

// Writes the pieces of a long output on a thread of its own, so that the thread making them
// goes on with the next while the kernel copies the last into the file. Pieces are written in
// the order given; their buffers go round between the two threads instead of being copied,
// and at most a few are queued, so a slow output holds back the thread making them rather
// than filling memory.

#include "cli/safe_output.h"

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace tarq::cli {

class PieceWriter {
public:
    // Pieces waiting to be written, beside the one being written.
    static constexpr std::size_t kQueuedPieces = 3;

    // Starts writing to `output`, which must stay open and be used by nothing else until
    // Finish has returned.
    explicit PieceWriter(OutputFile& output);
    PieceWriter(const PieceWriter&) = delete;
    PieceWriter& operator=(const PieceWriter&) = delete;
    // Waits for the queued pieces, as Finish does.
    ~PieceWriter();

    // Queues the first `size` bytes of `piece` and leaves in `piece` a buffer to fill next: one
    // already written, or an empty one. Waits while the queue is full. False, queueing
    // nothing, once a write has failed: the output then has to be given up.
    bool Write(std::vector<char>& piece, std::size_t size);

    // Waits until every queued piece is written and stops the thread. False with the error of
    // the first write that failed ("cannot write NAME: REASON"); nothing after it was written.
    bool Finish(std::string& error);

private:
    struct Piece {
        std::vector<char> bytes;
        std::size_t size = 0;
    };

    void Run();

    OutputFile& output_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Piece> queued_;             // in the order to write them
    std::vector<std::vector<char>> spare_; // written, to be filled again
    bool finishing_ = false;
    bool failed_ = false;
    std::string error_;
    std::thread thread_; // last, so it starts when everything it uses is made
};

} // namespace tarq::cli
