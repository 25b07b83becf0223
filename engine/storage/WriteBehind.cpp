/*
 * Hands texts from the posting thread to one writer thread through a map guarded by a mutex. Post,
 * Run and the destructor change the shared state under the lock and signal one condition variable,
 * on which Run waits for work and Drain for idleness. Without threads, Post writes directly and
 * Drain finds nothing to wait for.
 */
#include "engine/storage/WriteBehind.h"

#include <utility>

namespace engine {
namespace {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool kHasThreads = false;
#else
constexpr bool kHasThreads = true;
#endif
}  // namespace

WriteBehind::WriteBehind(WriteFunction write, void* owner) : write(write), owner(owner) {
    if constexpr (kHasThreads) thread = std::thread([this] { Run(); });
}

WriteBehind::~WriteBehind() {
    if (!thread.joinable())
        return;
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    changed.notify_all();
    thread.join();
}

void WriteBehind::Post(std::string_view key, std::string_view text) {
    if (!thread.joinable()) {
        WriteNow(key, text);
        return;
    }
    {
        std::lock_guard lock(mutex);
        if (auto it = pending.find(key); it != pending.end())
            it->second.assign(text);
        else
            pending.emplace(std::string(key), std::string(text));
    }
    changed.notify_all();
}

std::vector<std::string> WriteBehind::Drain() {
    std::unique_lock lock(mutex);
    changed.wait(lock, [this] { return pending.empty() && !writing; });
    return std::exchange(failed, {});
}

void WriteBehind::Run() {
    std::unique_lock lock(mutex);
    for (;;) {
        changed.wait(lock, [this] { return stopping || !pending.empty(); });
        // Reached with nothing pending only when stopping, so texts still queued are written
        // before the thread ends.
        if (pending.empty())
            return;
        // The entry leaves the map before the unlocked write, so a Post of the same key meanwhile
        // queues a new one; writing keeps Drain waiting.
        auto entry = pending.extract(pending.begin());
        writing = true;
        lock.unlock();
        const bool ok = write(owner, entry.key(), entry.mapped());
        lock.lock();
        writing = false;
        if (!ok)
            failed.push_back(std::move(entry.key()));
        changed.notify_all();
    }
}

void WriteBehind::WriteNow(std::string_view key, std::string_view text) {
    if (!write(owner, key, text))
        failed.emplace_back(key);
}

}  // namespace engine
