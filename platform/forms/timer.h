// Timer: an interval in milliseconds, an enabled flag and a Timer event on the UI thread.
//
// Ticks come from a clock. The real one is Qt's event loop; tests install the manual clock
// and move time forward themselves, so nothing in a test waits on the wall clock.
// Intervals shorter than ShortestInterval run at ShortestInterval, like a platform whose
// timer has a coarse resolution; 0 means the timer never ticks.
#pragma once

#include <QObject>
#include <QTimer>
#include <functional>

namespace forms {

constexpr int ShortestInterval = 15;

class Timer : public QObject {
    Q_OBJECT
public:
    explicit Timer(QObject *owner = nullptr);
    ~Timer() override;

    int Interval() const { return interval_; }
    void Interval(int ms);
    bool Enabled() const { return enabled_; }
    void Enabled(bool on);

    // The Timer event.
    std::function<void()> OnTimer;

    // The interval the clock really waits: the platform's resolution applied.
    int effectiveInterval() const;

    // The owner went away: no tick is delivered from now on, even one already due.
    void kill();

    // A form's design timers wait for the form's load: held, they keep their settings but
    // do not run; release() starts them as their settings say.
    void hold();
    void release();

private:
    friend class ManualClock;
    void restart();
    void fire();

    int interval_ = 0;
    bool enabled_ = true;
    bool dead_ = false;
    bool held_ = false;
    QTimer qtimer_;
    long long due_ = 0; // manual clock only
};

// Time that moves only when a test says so. Install it before any window is created.
class ManualClock {
public:
    static void install();
    static bool installed();
    static long long now();
    // Delivers every tick that falls due within the next ms milliseconds, in order.
    static void advance(int ms);
};

} // namespace forms
