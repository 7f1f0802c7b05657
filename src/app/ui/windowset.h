#pragma once
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

// Owns the program's windows: creates all of them at start in the prescribed order, sets
// their global instances, and destroys them in reverse order at the end.
class WindowSet {
public:
    WindowSet();
    ~WindowSet();
    WindowSet(const WindowSet&) = delete;
    WindowSet& operator=(const WindowSet&) = delete;

    QStringList creationOrder() const;

private:
    struct Entry {
        std::unique_ptr<QWidget> window;
        std::function<void()> clearInstance;
    };
    template <typename T> void make(T*& instance) {
        auto window = std::make_unique<T>();
        instance = window.get();
        m_windows.push_back({std::move(window), [&instance] { instance = nullptr; }});
    }
    std::vector<Entry> m_windows;
};
