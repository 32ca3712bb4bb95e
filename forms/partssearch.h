#pragma once
// The search for a calculation's standard parts, on a thread of its own. One
// search runs at a time: a new one stops the one running, as does Stop. The
// end of a search that was not stopped is reported by Ended, delivered on
// the thread this object lives on (the window's); Take then gives what it
// found. Most searches take milliseconds, a few (a target of 0 in E192 pairs)
// seconds.

#include <QObject>
#include <chrono>
#include <future>
#include <thread>

#include "calculation/calculation.h"

class PartsSearch : public QObject {
    Q_OBJECT
public:
    explicit PartsSearch(QObject* parent = nullptr);
    ~PartsSearch() override;  // stops a search still running

    // Searches the parts of a copy of `job` with `options`; a search still
    // running is stopped first.
    void Start(const calculation::Calculation& job, const realisation::Options& options);
    // Stops the search running, if any: its end is not reported, nothing of
    // it is taken. It stops soon after being asked (the search looks at its
    // stop token between its steps).
    void Stop();
    // A search was started and what it found is not taken yet.
    bool Running() const { return found.valid(); }
    // Waits at most `wait` for the running search; true when it has ended.
    // Only for a test that reads the tables at once; the window never waits.
    bool EndsWithin(std::chrono::milliseconds wait) const;
    // The choices the running (or last taken) search searches with.
    const realisation::Options& Options() const { return options; }
    // What the search that ended found; it is then no longer running. Only
    // after Ended or a true EndsWithin.
    realisation::Result Take();

signals:
    // The search running has ended and its parts can be taken.
    void Ended();

private:
    void Report(unsigned number);  // on this object's thread: search `number` has ended

    unsigned searches = 0;  // each new search counts up; only the latest is reported
    realisation::Options options;
    std::future<realisation::Result> found;
    std::jthread searcher;
};
