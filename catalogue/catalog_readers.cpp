/*
 * Gives every sweeping thread a catalogue reader of its own and runs one callback over all of them
 * in parallel. The constructor settles the reader list, and ForEachReader pairs thread k with
 * entry k. The threads share only the callback and the first-failure slot.
 */
#include "catalogue/catalog_readers.h"

#include <exception>
#include <mutex>
#include <thread>

namespace tarq {

CatalogReaders::CatalogReaders(Catalog& loaded, int count, const CatalogSourceOpener& open) {
    if (count <= 1) {
        readers_.push_back(&loaded);
        return;
    }
    for (int k = 0; k < count; ++k) {
        auto copy = std::make_unique<Copy>();
        copy->source = open();
        // The catalogue gets plain pointers into its Copy, whose heap address stays put as copies_
        // grows.
        copy->catalog = std::make_unique<Catalog>(loaded, copy->source.get(), &copy->diagnostics);
        readers_.push_back(copy->catalog.get());
        copies_.push_back(std::move(copy));
    }
}

void CatalogReaders::ForEachReader(
    const std::function<void(Catalog& reader, std::size_t index)>& work) {
    std::mutex failureMutex;
    std::exception_ptr failure;
    auto run = [&](std::size_t index) {
        // An exception leaving a thread's function would end the process, so it is carried to the
        // caller.
        try {
            work(*readers_[index], index);
        } catch (...) {
            const std::lock_guard<std::mutex> lock(failureMutex);
            if (!failure)
                failure = std::current_exception();
        }
    };
    // The calling thread works with the first reader meanwhile.
    std::vector<std::thread> threads;
    threads.reserve(readers_.size() - 1);
    for (std::size_t index = 1; index < readers_.size(); ++index)
        threads.emplace_back(run, index);
    run(0);
    for (std::thread& thread : threads)
        thread.join();
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace tarq
