/*
 * Passes filled buffers through a bounded queue to one writing thread and takes the written ones
 * back as spares. One mutex guards the queue, the spares and the flags. Both threads wait on the
 * same condition variable, each for its own condition. A write error is kept until Finish reports
 * it.
 */
#include "cli/piece_writer.h"

#include <string_view>
#include <utility>

namespace tarq::cli {

PieceWriter::PieceWriter(OutputFile& output) : output_(output), thread_([this] { Run(); }) {}

PieceWriter::~PieceWriter() {
    std::string ignored;
    Finish(ignored);
}

bool PieceWriter::Write(std::vector<char>& piece, std::size_t size) {
    std::unique_lock lock(mutex_);
    // A failure ends this wait too, even with the queue still full.
    changed_.wait(lock, [this] { return failed_ || queued_.size() < kQueuedPieces; });
    if (failed_)
        return false;
    // The size travels with the buffer because the buffer may be longer than the part filled.
    queued_.push_back({std::move(piece), size});
    piece.clear();
    if (!spare_.empty()) {
        piece = std::move(spare_.back());
        spare_.pop_back();
    }
    changed_.notify_all();
    return true;
}

bool PieceWriter::Finish(std::string& error) {
    {
        std::lock_guard lock(mutex_);
        finishing_ = true;
    }
    changed_.notify_all();
    if (thread_.joinable())
        thread_.join();
    // Read without the lock: the thread has been joined. A second call, such as the destructor's,
    // skips the join and gives the same result.
    if (!failed_)
        return true;
    error = error_;
    return false;
}

void PieceWriter::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        // Finishing alone does not end the loop: pieces still queued are taken first, and only an
        // empty queue returns.
        changed_.wait(lock, [this] { return finishing_ || !queued_.empty(); });
        if (queued_.empty())
            return;
        Piece piece = std::move(queued_.front());
        queued_.pop_front();
        // The queue stays open to the other thread while this piece is written. After a
        // failure the rest are dropped unwritten, so the other thread never waits on them.
        if (!failed_) {
            lock.unlock();
            std::string error;
            const bool written =
                output_.Write(std::string_view(piece.bytes.data(), piece.size), error);
            lock.lock();
            if (!written) {
                failed_ = true;
                error_ = std::move(error);
            }
        }
        spare_.push_back(std::move(piece.bytes));
        changed_.notify_all();
    }
}

} // namespace tarq::cli
