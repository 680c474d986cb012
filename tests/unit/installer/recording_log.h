// The log as a test sees it: every event, in order.
#pragma once
#include <algorithm>
#include <string>
#include <vector>

#include "installer/install_log.h"

class RecordingLog final : public InstallLog {
public:
    void Event(const std::string& text) override { events.push_back(text); }

    // True when some event begins with `start`.
    bool Has(const std::string& start) const {
        return std::any_of(events.begin(), events.end(),
                           [&](const std::string& event) { return event.rfind(start, 0) == 0; });
    }

    // The first event that begins with `start`, or "" when there is none.
    std::string Find(const std::string& start) const {
        for (const std::string& event : events)
            if (event.rfind(start, 0) == 0) return event;
        return {};
    }

    std::vector<std::string> events;
};
