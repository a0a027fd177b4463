#pragma once
// A log of raised events for the control and form tests: handlers append a short name, the
// tests compare the whole sequence so that order and count are checked together.
#include <string>
#include <vector>

namespace testing_support {

struct EventLog {
    std::vector<std::string> events;

    auto add(std::string name) {
        return [this, name = std::move(name)] { events.push_back(name); };
    }
    std::vector<std::string> take() {
        std::vector<std::string> out;
        out.swap(events);
        return out;
    }
};

using Events = std::vector<std::string>;

}  // namespace testing_support
