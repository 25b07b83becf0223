#pragma once
// A thread that writes texts by key after the caller has moved on, so that a slow sync of the
// disk costs the caller nothing. It holds at most one pending text per key: a newer text replaces
// one not yet written, since only the latest matters. The write function runs on the thread, so
// the owner touches what that function uses only between a Drain and its next Post.
// Where there are no threads (the web build), Post writes at once, on the caller's thread.
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace engine {

class WriteBehind {
public:
    // Writes text under key; true when it did.
    using WriteFunction = bool (*)(void* owner, std::string_view key, std::string_view text);

    WriteBehind(WriteFunction write, void* owner);
    // Writes what is pending, then stops the thread.
    ~WriteBehind();
    WriteBehind(const WriteBehind&) = delete;
    WriteBehind& operator=(const WriteBehind&) = delete;

    void Post(std::string_view key, std::string_view text);
    // Waits until nothing is pending or being written; returns the keys whose write failed since
    // the last Drain.
    std::vector<std::string> Drain();

private:
    void Run();
    void WriteNow(std::string_view key, std::string_view text);

    WriteFunction write;
    void* owner;
    std::mutex mutex;
    std::condition_variable changed;
    std::map<std::string, std::string, std::less<>> pending;
    std::vector<std::string> failed;
    bool writing = false;
    bool stopping = false;
    std::thread thread;
};

}  // namespace engine
