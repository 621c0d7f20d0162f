#pragma once
#include <QEvent>
#include <QObject>
#include <functional>

// Hands every event of the watched object to a function, which lets it through; for as long as it lives.
class EventWatch : public QObject {
public:
    EventWatch(QObject* watched, std::function<void(QEvent*)> seen) : watched_(watched), seen_(std::move(seen)) {
        watched_->installEventFilter(this);
    }
    ~EventWatch() override { watched_->removeEventFilter(this); }
    EventWatch(const EventWatch&) = delete;
    EventWatch& operator=(const EventWatch&) = delete;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        seen_(event);
        return false;
    }

private:
    QObject* watched_;
    std::function<void(QEvent*)> seen_;
};
