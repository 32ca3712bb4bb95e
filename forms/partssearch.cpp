#include "forms/partssearch.h"

#include <utility>

PartsSearch::PartsSearch(QObject* parent) : QObject(parent) {}

PartsSearch::~PartsSearch() { Stop(); }

void PartsSearch::Start(const calculation::Calculation& job, const realisation::Options& chosen) {
    Stop();
    const unsigned number = ++searches;
    options = chosen;
    std::promise<realisation::Result> promise;
    found = promise.get_future();
    // The thread has its own copy of the calculation; it touches this object
    // only through the queued call, which runs on this object's thread.
    searcher = std::jthread([this, number, job, chosen, promise = std::move(promise)](std::stop_token stop) mutable {
        promise.set_value(job.Search(chosen, stop));
        if (!stop.stop_requested())
            QMetaObject::invokeMethod(this, [this, number] { Report(number); }, Qt::QueuedConnection);
    });
}

void PartsSearch::Stop() {
    if (searcher.joinable()) {
        searcher.request_stop();
        searcher.join();
    }
    found = {};
}

bool PartsSearch::EndsWithin(std::chrono::milliseconds wait) const {
    return Running() && found.wait_for(wait) == std::future_status::ready;
}

realisation::Result PartsSearch::Take() {
    realisation::Result result = found.get();
    searcher.join();  // it has set its result: it is ending
    return result;
}

void PartsSearch::Report(unsigned number) {
    // A search stopped or taken since it posted this is not reported.
    if (number == searches && Running()) emit Ended();
}
