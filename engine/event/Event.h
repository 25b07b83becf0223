#pragma once
// Multicast event. Listeners are called in the order they were added.
// Adding or removing listeners while the event is being invoked is safe:
// listeners added during an invoke are first called by the next invoke, and
// listeners removed during an invoke are not called afterwards.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

struct ListenerId {
    uint32_t value = 0;  // 0 = no listener
    explicit operator bool() const { return value != 0; }
    bool operator==(const ListenerId&) const = default;
};

template <typename... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    // Adds a listener; the returned id removes it again.
    ListenerId Add(Listener listener) {
        ListenerId id{++lastId_};
        std::unique_ptr<Entry> entry;
        if (!spare_.empty()) {
            // Reuse a box a removed listener left, so re-adding in play does not allocate.
            entry = std::move(spare_.back());
            spare_.pop_back();
            *entry = Entry{id, std::move(listener), true};
        } else {
            entry = std::make_unique<Entry>(Entry{id, std::move(listener), true});
        }
        entries_.push_back(std::move(entry));
        return id;
    }

    // Makes room for `count` listeners up front, so adding that many later (in
    // play) does not touch the heap.
    void Reserve(size_t count) {
        entries_.reserve(count);
        spare_.reserve(count);
        while (spare_.size() < count) spare_.push_back(std::make_unique<Entry>(Entry{{}, nullptr, false}));
    }

    // Removes the listener with this id; false when it is not (or no longer) added.
    bool Remove(ListenerId id) {
        for (auto& entry : entries_) {
            if (entry->id == id && entry->live) {
                entry->live = false;
                ++removed_;
                CompactIfIdle();
                return true;
            }
        }
        return false;
    }

    // Removes every listener.
    void Clear() {
        for (auto& entry : entries_) {
            if (entry->live) {
                entry->live = false;
                ++removed_;
            }
        }
        CompactIfIdle();
    }

    // Calls every listener added before this call, in order.
    void Invoke(Args... args) {
        ++depth_;
        const size_t count = entries_.size();
        for (size_t i = 0; i < count; ++i) {
            // Entries are boxed so a listener that adds listeners (growing the
            // vector) or removes itself never moves or frees the running callable.
            Entry& entry = *entries_[i];
            if (entry.live) entry.fn(args...);
        }
        --depth_;
        CompactIfIdle();
    }

    size_t ListenerCount() const { return entries_.size() - removed_; }
    bool Empty() const { return ListenerCount() == 0; }

private:
    struct Entry {
        ListenerId id;
        Listener fn;
        bool live;
    };

    void CompactIfIdle() {
        if (depth_ > 0 || removed_ == 0) return;
        size_t out = 0;
        for (auto& entry : entries_) {
            if (entry->live) {
                entries_[out++] = std::move(entry);
            } else {
                entry->fn = nullptr;  // let go of what the listener captured
                spare_.push_back(std::move(entry));
            }
        }
        entries_.resize(out);
        removed_ = 0;
    }

    std::vector<std::unique_ptr<Entry>> entries_;
    std::vector<std::unique_ptr<Entry>> spare_;  // boxes of removed listeners, for reuse
    uint32_t lastId_ = 0;
    size_t removed_ = 0;
    int depth_ = 0;
};

}  // namespace engine
