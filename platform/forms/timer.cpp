#include "platform/forms/timer.h"

#include <QPointer>
#include <algorithm>
#include <vector>

namespace forms {

namespace {
bool manual = false;
long long manualNow = 0;
std::vector<Timer *> &manualTimers()
{
    static std::vector<Timer *> all;
    return all;
}
} // namespace

Timer::Timer(QObject *owner) : QObject(owner)
{
    qtimer_.setTimerType(Qt::PreciseTimer);
    connect(&qtimer_, &QTimer::timeout, this, &Timer::fire);
    if (manual)
        manualTimers().push_back(this);
}

Timer::~Timer()
{
    auto &all = manualTimers();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

void Timer::Interval(int ms)
{
    interval_ = std::max(0, ms);
    restart();
}

void Timer::Enabled(bool on)
{
    enabled_ = on;
    restart();
}

int Timer::effectiveInterval() const { return std::max(interval_, ShortestInterval); }

void Timer::kill()
{
    dead_ = true;
    qtimer_.stop();
}

void Timer::hold()
{
    held_ = true;
    restart();
}

void Timer::release()
{
    held_ = false;
    restart();
}

void Timer::restart()
{
    qtimer_.stop();
    if (dead_ || held_ || !enabled_ || interval_ == 0)
        return;
    if (manual)
        due_ = manualNow + effectiveInterval();
    else
        qtimer_.start(effectiveInterval());
}

void Timer::fire()
{
    if (dead_ || held_ || !enabled_ || interval_ == 0)
        return;
    if (OnTimer)
        OnTimer();
}

void ManualClock::install() { manual = true; }
bool ManualClock::installed() { return manual; }
long long ManualClock::now() { return manualNow; }

void ManualClock::advance(int ms)
{
    const long long target = manualNow + ms;
    for (;;) {
        // A handler may create, stop or destroy timers, so look again after every tick.
        QPointer<Timer> next;
        for (Timer *t : manualTimers())
            if (!t->dead_ && !t->held_ && t->enabled_ && t->interval_ > 0 && t->due_ <= target &&
                (!next || t->due_ < next->due_))
                next = t;
        if (!next)
            break;
        manualNow = next->due_;
        next->due_ += next->effectiveInterval();
        next->fire();
    }
    manualNow = target;
}

} // namespace forms
