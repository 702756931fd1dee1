/*
 * Keeps the faults set by tests in one shared state and answers from it when asked about an open
 * or a write. A write budget belongs to a path, while writes name a descriptor, so Opened and
 * Closed keep the link between the two.
 */
#include "platform/FaultInjection.h"

#include <map>

namespace platform::fault {
namespace {

struct Faults {
    std::function<bool(const std::string&, bool)> open;
    std::map<std::string, std::size_t> budgets;  // path -> bytes left
    std::map<int, std::string> paths;            // open descriptors of budgeted paths
};

Faults& State() {
    static Faults faults;
    return faults;
}

}  // namespace

void SetOpenFault(std::function<bool(const std::string&, bool)> fault) {
    State().open = std::move(fault);
}

void SetWriteBudget(const std::string& path, std::size_t bytes) { State().budgets[path] = bytes; }

void ClearFaults() { State() = Faults(); }

bool OpenFails(const std::string& path, bool writing) {
    return State().open && State().open(path, writing);
}

void Opened(int fd, const std::string& path) {
    // Only paths that already have a budget are tracked, so SetWriteBudget must come before the
    // open.
    if (State().budgets.count(path)) State().paths[fd] = path;
}

void Closed(int fd) {
    if (!State().paths.empty()) State().paths.erase(fd);
}

std::size_t WriteAllowance(int fd, std::size_t count) {
    auto at = State().paths.find(fd);
    if (at == State().paths.end()) return count;
    // Taken by reference, so the budget shrinks with each call: with 10 bytes left, two writes of
    // 6 are allowed 6 and 4, and the next gets 0.
    std::size_t& left = State().budgets[at->second];
    std::size_t allowed = count < left ? count : left;
    left -= allowed;
    return allowed;
}

}  // namespace platform::fault
