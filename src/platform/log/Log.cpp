/*
 * Delivers log entries to one process-wide sink, or to stderr while that sink is empty. Writing
 * takes a copy of the sink under a mutex and calls it after the lock is released. A capture swaps
 * in a sink that stores entries under its own mutex, then restores the previous one, so nested
 * captures must end in reverse order of creation.
 */
#include "platform/log/Log.h"

#include <cstdio>

namespace platform::log {
namespace {

// Reports can come from the audio thread as well as the main loop.
std::mutex& sinkMutex() {
    static std::mutex mutex;
    return mutex;
}

Sink& currentSink() {
    // Built on first use, so logging also works from other static initialisers.
    static Sink sink;
    return sink;
}

}  // namespace

void writeToStderr(const Entry& entry) {
    const char* mark = entry.level == Level::Error ? "error: " : "";
    std::fprintf(stderr, "%.*s: %s%.*s\n", int(entry.channel.size()), entry.channel.data(), mark,
                 int(entry.message.size()), entry.message.data());
}

void write(Level level, std::string_view channel, std::string_view message) {
    Entry entry{level, std::string(channel), std::string(message)};
    // Calling a copy outside the lock lets a sink call write() or setSink() itself without
    // deadlocking on the non-recursive mutex.
    Sink sink;
    {
        std::lock_guard lock(sinkMutex());
        sink = currentSink();
    }
    if (sink) {
        sink(entry);
    } else {
        writeToStderr(entry);
    }
}

Sink setSink(Sink sink) {
    std::lock_guard lock(sinkMutex());
    Sink previous = std::move(currentSink());
    currentSink() = std::move(sink);
    return previous;
}

Capture::Capture(bool echo) : echo_(echo) {
    // The sink holds a raw `this`, so the object must stay at its address until the destructor
    // swaps the sink out.
    previous_ = setSink([this](const Entry& entry) {
        {
            std::lock_guard lock(mutex_);
            entries_.push_back(entry);
        }
        if (echo_) writeToStderr(entry);
    });
}

Capture::~Capture() {
    setSink(std::move(previous_));
}

std::vector<Entry> Capture::entries() const {
    std::lock_guard lock(mutex_);
    return entries_;
}

bool Capture::contains(std::string_view channel, std::string_view text) const {
    std::lock_guard lock(mutex_);
    for (const Entry& entry : entries_) {
        if (!channel.empty() && entry.channel != channel) continue;
        if (entry.message.find(text) != std::string::npos) return true;
    }
    return false;
}

std::size_t Capture::count(std::string_view channel) const {
    std::lock_guard lock(mutex_);
    std::size_t n = 0;
    for (const Entry& entry : entries_) {
        if (channel.empty() || entry.channel == channel) ++n;
    }
    return n;
}

void Capture::clear() {
    std::lock_guard lock(mutex_);
    entries_.clear();
}

}  // namespace platform::log
