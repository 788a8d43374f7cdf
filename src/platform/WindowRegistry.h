#pragma once
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

// The long-lived windows of a run, kept in creation order so that a window can reach another
// (a picker its caller, an archive window the main window). Destroyed in reverse order.
class WindowRegistry {
public:
    WindowRegistry() = default;
    WindowRegistry(const WindowRegistry&) = delete;
    WindowRegistry& operator=(const WindowRegistry&) = delete;
    ~WindowRegistry() {
        while (!windows_.empty())
            windows_.pop_back();
    }

    template <class T> T& add(std::unique_ptr<T> window) {
        T& ref = *window;
        windows_.push_back(std::move(window));
        if (added_)
            added_(ref);
        return ref;
    }

    // Called with each window once it is added: the start shows its first window at once and
    // builds the others behind it.
    void setAddedHook(std::function<void(QWidget&)> hook) { added_ = std::move(hook); }

    // The first window of type T, or nullptr when none was created.
    template <class T> T* find() const {
        for (const auto& w : windows_)
            if (auto* t = dynamic_cast<T*>(w.get()))
                return t;
        return nullptr;
    }

    // Every window of type T, in creation order.
    template <class T> std::vector<T*> all() const {
        std::vector<T*> found;
        for (const auto& w : windows_)
            if (auto* t = dynamic_cast<T*>(w.get()))
                found.push_back(t);
        return found;
    }

private:
    std::vector<std::unique_ptr<QWidget>> windows_;
    std::function<void(QWidget&)> added_;
};
